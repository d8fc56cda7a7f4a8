// Where the settings store keeps its bytes between runs. A backend supplies one; a file
// in the XDG data directory, replaced atomically, is one implementation (backends/files/),
// a browser's local storage would be another. The store decides what the bytes mean.
#pragma once

#include <string>

namespace engine {

// The name of the game's own settings (a file name where a backend keeps files).
inline constexpr const char* kGameSettings = "settings.store";

class SettingsStorage {
  public:
    enum class Status {
        Absent,      // nothing stored yet: the store starts from the defaults
        Read,        // the bytes were read (they may still not be a store's)
        Unreadable,  // something is stored but cannot be read
    };
    struct Loaded {
        Status status = Status::Absent;
        std::string bytes;
    };

    virtual ~SettingsStorage() = default;
    // The stored bytes.
    virtual Loaded load() = 0;
    // Keeps unreadable or corrupt stored bytes aside for a look later (and says so), so
    // that the next load finds nothing.
    virtual void setAside() = 0;
    // Replaces the stored bytes with `bytes` all at once: after a crash or a failure the
    // old bytes or the new ones are there, never a mix; false when it failed (the old bytes
    // stay).
    virtual bool replace(const std::string& bytes) = 0;
};

}  // namespace engine
