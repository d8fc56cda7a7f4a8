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
        Absent,   // nothing stored yet: the store starts from the defaults
        Read,     // the bytes were read whole (they may still not be a store's)
        Damaged,  // what is stored is no settings (not a plain file, too large): set aside
        // Something is stored but cannot be read now (a passing error of the system: no
        // permission, an I/O error, no file handles left). It is no damage: the store
        // starts from the defaults and this launch never replaces it. load() has said so.
        Unreadable,
    };
    struct Loaded {
        Status status = Status::Absent;
        std::string bytes;
        std::string why;  // Damaged or Unreadable: the reason, for a message
    };

    virtual ~SettingsStorage() = default;
    // The stored bytes.
    virtual Loaded load() = 0;
    // Keeps damaged or corrupt stored bytes aside for a look later and says so, with `why`
    // (or that they could not be kept aside), so that the next load finds nothing.
    virtual void setAside(const std::string& why) = 0;
    // Replaces the stored bytes with `bytes` all at once: after a crash or a failure the
    // old bytes or the new ones are there, never a mix; false when it failed (the old bytes
    // stay).
    virtual bool replace(const std::string& bytes) = 0;
};

}  // namespace engine
