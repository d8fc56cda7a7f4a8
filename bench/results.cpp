// Collecting Google Benchmark's runs, and printing the table of figures.
#include "results.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace bench {

// Each batch goes to the console reporter first, so the usual output stays, and is then copied
// into runs_ for find() to search once the benchmarks are done.
void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregates such as a mean over repetitions are not iteration runs and are left out.
        if (run.run_type != Run::RT_Iteration) continue;
        Measured m;
        // The adjusted time is per iteration in the run's own unit, and the multiplier is that
        // unit's count per second: 2,000,000 ns / 1e9 * 1e3 = 2 ms.
        m.ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        for (const auto& [name, counter] : run.counters) m.counters[name] = counter.value;
        m.label = run.report_label;
        if (run.error_occurred) m.error = run.error_message;
        // A repeated name overwrites the earlier entry, so the last repetition is the one kept.
        runs_[run.benchmark_name()] = m;
    }
}

// The slash after the name keeps a longer sibling from matching: "BM_Draw/A" finds
// "BM_Draw/A/iterations:300" but not "BM_Draw/AB/iterations:300". The map is sorted, so an exact
// name comes before its longer forms and wins.
std::optional<Measured> CollectingReporter::find(const std::string& name) const {
    // Names carry the fixed iteration count: "BM_Draw/Window_MainMenu/iterations:300".
    for (const auto& [full, m] : runs_)
        if (full == name || full.rfind(name + "/", 0) == 0) return m;
    return std::nullopt;
}

void Table::section(const std::string& title) {
    rows_.push_back({title, "", "", "", true});
}

void Table::row(const std::string& figure, const std::string& value, const std::string& target,
                std::optional<bool> ok) {
    // Three outcomes: nullopt gives "n/a" and leaves the miss count alone, true gives "ok", false
    // gives "MISSED" and adds one to misses_.
    const char* verdict = !ok ? "n/a" : *ok ? "ok" : "MISSED";
    if (ok && !*ok) ++misses_;
    rows_.push_back({figure, value, target, verdict});
}

void Table::note(const std::string& figure, const std::string& value) {
    rows_.push_back({figure, value, "", ""});
}

void Table::print() const {
    // The starting widths are the lengths of the column titles "figure", "measured" and "target",
    // so an empty table still lines up.
    std::size_t w0 = 6, w1 = 8, w2 = 6;
    for (const Row& r : rows_) {
        // Headings run across the whole table and must not widen the first column.
        if (r.heading) continue;
        w0 = std::max(w0, r.figure.size());
        w1 = std::max(w1, r.value.size());
        w2 = std::max(w2, r.target.size());
    }
    const std::string rule(w0 + w1 + w2 + 16, '-');
    std::printf("\n%s\n", rule.c_str());
    std::printf("%-*s  %-*s  %-*s  %s\n", static_cast<int>(w0), "figure", static_cast<int>(w1),
                "measured", static_cast<int>(w2), "target", "verdict");
    for (const Row& r : rows_) {
        if (r.heading) {
            std::printf("%s\n%s\n", rule.c_str(), r.figure.c_str());
            continue;
        }
        std::printf("  %-*s  %-*s  %-*s  %s\n", static_cast<int>(w0 - 2), r.figure.c_str(),
                    static_cast<int>(w1), r.value.c_str(), static_cast<int>(w2), r.target.c_str(),
                    r.verdict.c_str());
    }
    std::printf("%s\n", rule.c_str());
}

std::string format(const char* pattern, ...) {
    // Text beyond 511 characters is cut off; vsnprintf still ends the buffer with a null.
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

}  // namespace bench
