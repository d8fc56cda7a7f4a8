// The settings kept in a file: $XDG_DATA_HOME/quazzimo/settings.store (by default
// ~/.local/share/quazzimo/), or in the directory given with --data-dir. Directories that
// do not exist yet are made readable by their owner only (0700). The file is replaced
// atomically (temporary file, fsync, rename, directory fsync) with mode 0600; an
// unreadable or corrupt one is kept aside with a ".corrupt" suffix. Every file-system
// detail of the settings lives here.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/settings_storage.hpp"

namespace files {

// The data directory for an optional --data-dir value.
std::filesystem::path resolveDataDir(const std::string& given);
// Makes dir and its missing parents with mode 0700; false when it cannot be made.
bool makePrivateDirectory(const std::filesystem::path& dir);

// The settings' bytes in one file.
class SettingsFile : public engine::SettingsStorage {
  public:
    explicit SettingsFile(std::filesystem::path file);
    Loaded load() override;
    void setAside() override;
    // Says once on stderr when the file cannot be written.
    bool replace(const std::string& bytes) override;
    const std::filesystem::path& path() const { return file_; }

  private:
    std::filesystem::path file_;
    bool warnedUnwritable_ = false;
};

// The settings file `name` of the data directory for an optional --data-dir value; the
// directory is made first (said on stderr when it cannot be).
std::unique_ptr<SettingsFile> openSettingsFile(const std::string& dataDir, const std::string& name);

}  // namespace files
