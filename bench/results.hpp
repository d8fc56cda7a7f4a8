// What one run of the benchmark program measured: Google Benchmark's runs by name (time
// per iteration in milliseconds and their counters), collected by a reporter that also
// prints them as usual, and the table of figures against their targets printed at the
// end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// One benchmark's result.
struct Measured {
    double ms = 0.0;  // real time per iteration
    std::map<std::string, double> counters;
    std::string label;
    std::string error;  // set when it was skipped
};

// Prints like the console reporter and keeps every run by its name ("BM_Draw/…").
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // The run of this name, or nullopt when it did not run.
    std::optional<Measured> find(const std::string& name) const;

  private:
    std::map<std::string, Measured> runs_;
};

// The closing table: a heading per section, then rows of figure, value, target, verdict.
class Table {
  public:
    void section(const std::string& title);
    // A row with a target; `ok` nullopt means not measured here (no verdict).
    void row(const std::string& figure, const std::string& value, const std::string& target,
             std::optional<bool> ok);
    // A row that only informs.
    void note(const std::string& figure, const std::string& value);
    void print() const;
    // Rows whose target was missed.
    int misses() const { return misses_; }

  private:
    struct Row {
        std::string figure, value, target, verdict;
        bool heading = false;
    };
    std::vector<Row> rows_;
    int misses_ = 0;
};

// printf into a std::string.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace bench
