// The key-value store of bools and ints behind the game's saved settings.
// Reads take a default; writes stay in memory until flush. Flush writes only when
// something changed since the last flush, and atomically (temporary file, fsync,
// rename), so a crash or a full disk never leaves a half-written file. A corrupt or
// unreadable file is kept aside with a ".corrupt" suffix and the store starts empty.
// When the directory cannot be written, the values live in memory (said once on stderr).
#pragma once

#include <filesystem>
#include <map>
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
    int writes_ = 0;
};

}  // namespace engine
