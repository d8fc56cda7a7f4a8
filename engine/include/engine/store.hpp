// The key-value store of bools and ints behind the game's saved settings.
// Reads take a default; writes stay in memory until flush. Flush writes only when
// something changed since the last flush, through the platform's SettingsStorage, which
// replaces the stored bytes atomically, so a crash or a full disk never leaves them
// half-written. Corrupt or unreadable bytes are set aside and the store starts empty.
// When the storage cannot be written, the values live in memory.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/settings_storage.hpp"

namespace engine {

class Store {
  public:
    // A store kept in `storage` (read at once); null keeps everything in memory.
    explicit Store(std::unique_ptr<SettingsStorage> storage = nullptr);

    bool getBool(const std::string& key, bool fallback) const;
    int getInt(const std::string& key, int fallback) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // Writes the file if anything changed; false when the write failed (the values stay
    // in memory and the old file is kept).
    bool flush();

    // Flushes that actually wrote the file (tests and benchmarks count them).
    int writeCount() const { return writes_; }
    // Every key and value, for state dumps.
    using Value = std::variant<bool, int>;
    const std::map<std::string, Value>& values() const { return values_; }

    // The file format: parses text into values; false when the text is not a store file.
    static bool parse(const std::string& text, std::map<std::string, Value>& out);
    static std::string serialise(const std::map<std::string, Value>& values);

  private:
    void load();
    std::unique_ptr<SettingsStorage> storage_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    int writes_ = 0;
};

}  // namespace engine
