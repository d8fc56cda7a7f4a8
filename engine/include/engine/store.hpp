// The key-value store of bools and ints behind the game's saved settings.
// Reads take a default; writes stay in memory until flush. Flush writes only when
// something changed since the last flush, through the platform's SettingsStorage, which
// replaces the stored bytes atomically, so a crash or a full disk never leaves them
// half-written. Damaged or corrupt bytes are set aside and the store starts empty; bytes
// that cannot be read at the moment are left as they are, the store starts empty and
// never writes over them in its life. When the storage cannot be written, the values live
// in memory, and a failed write is tried again only after a change or a few seconds (not
// at every flush: the quiz flushes every frame).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/settings_storage.hpp"

namespace engine {

class Store {
  public:
    // Seconds on a steady clock, for the pause after a failed write.
    using Clock = std::function<double()>;
    // How long a failed write waits before it is tried again without a change.
    static constexpr double kRetryAfterSeconds = 5.0;

    // A store kept in `storage` (read at once); null keeps everything in memory. `clock`
    // (the system's steady clock when empty) times the pause after a failed write.
    explicit Store(std::unique_ptr<SettingsStorage> storage = nullptr, Clock clock = {});

    bool getBool(const std::string& key, bool fallback) const;
    int getInt(const std::string& key, int fallback) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // Writes the file if anything changed; false when the write failed or waits (the values
    // stay in memory and the old file is kept). After a failed write, nothing is tried until
    // a value changes or kRetryAfterSeconds have passed.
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
    void changed();
    std::unique_ptr<SettingsStorage> storage_;
    Clock clock_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool leaveAlone_ = false;           // the stored bytes could not be read: never written over
    bool failed_ = false;               // the last write failed …
    double failedAt_ = 0.0;             // … at this time …
    bool changedSinceFailure_ = false;  // … and a value has changed since
    int writes_ = 0;
};

}  // namespace engine
