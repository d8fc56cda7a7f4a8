// The browser's settings: each named set is a file of the data folder, which the page
// mounts as Emscripten's IndexedDB file system (IDBFS) and fills from IndexedDB before the
// program starts. A set is written whole into the folder as on the desktop (temporary
// file and rename, only when the bytes changed), then the folder is written back to
// IndexedDB in one transaction, so the database holds the old set or the new, never a mix.
#pragma once

#include <memory>
#include <string>

#include "engine/settings_storage.hpp"
#include "files/settings_file.hpp"

namespace webbackend {

class IdbSettings : public engine::SettingsStorage {
  public:
    explicit IdbSettings(std::unique_ptr<files::SettingsFile> file);
    Loaded load() override;
    // Sets the file aside as the desktop does, and writes the folder back.
    void setAside(const std::string& why) override;
    // Replaces the file, then writes the folder back to IndexedDB (after the sync under way,
    // if one is).
    bool replace(const std::string& bytes) override;

  private:
    std::unique_ptr<files::SettingsFile> file_;
};

// Writes the data folder's changes back to IndexedDB: one sync at a time, a change made
// during one synced again after it.
void syncDataFolder();

}  // namespace webbackend
