// The key-value store of bools and ints behind the game's saved settings.
// Reads take a default; writes stay in memory until flush. Flush writes only when
// something changed since the last flush, and atomically (temporary file, fsync,
// rename), so a crash or a full disk never leaves a half-written file. A damaged file
// (one that does not parse, is not a regular file or is over 64 KB) is kept aside as
// ".corrupt" (".corrupt.2" … when one is there already) and the store starts empty. A
// file that cannot be opened or read is no damaged file: it is left as it is, the store
// starts empty and this launch never writes over it (said once on stderr). When the
// directory cannot be written, the values live in memory (said once on stderr) and a
// failed write is tried again only after a change or a few seconds.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Store {
  public:
    // A store kept in `file`; an empty path keeps everything in memory.
    explicit Store(std::filesystem::path file = {});

    bool getBool(const std::string& key, bool fallback) const;
    int getInt(const std::string& key, int fallback) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // Writes the file if anything changed; false when the write failed (the values stay
    // in memory and the old file is kept).
    bool flush();

    // Flushes that actually wrote the file (tests and benchmarks count them).
    int writeCount() const { return writes_; }
    // Flushes that tried to write the file, whether or not they could.
    int writeAttempts() const { return attempts_; }
    const std::filesystem::path& path() const { return file_; }
    // Every key and value, for state dumps.
    using Value = std::variant<bool, int>;
    const std::map<std::string, Value>& values() const { return values_; }

    // The file format: parses text into values; false when the text is not a store file.
    static bool parse(const std::string& text, std::map<std::string, Value>& out);
    static std::string serialise(const std::map<std::string, Value>& values);

  private:
    void load();
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool warnedUnwritable_ = false;
    bool readOnly_ = false;  // the file could not be read: this launch leaves it alone
    std::optional<std::chrono::steady_clock::time_point> failedAt_;  // the last failed write
    bool changedSinceFailure_ = false;
    int writes_ = 0;
    int attempts_ = 0;
};

}  // namespace engine
