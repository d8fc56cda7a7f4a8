// Where the desktop game keeps its settings: $XDG_DATA_HOME/quazzimo/ (by default
// ~/.local/share/quazzimo/), or the directory given with --data-dir. Directories that
// do not exist yet are made readable by their owner only (0700).
#pragma once

#include <filesystem>
#include <string>

namespace host {

// The settings file's name inside the data directory.
inline constexpr const char* kStoreFileName = "settings.store";

// The data directory for an optional --data-dir value.
std::filesystem::path resolveDataDir(const std::string& given);
// Makes dir and its missing parents with mode 0700; false when it cannot be made.
bool makePrivateDirectory(const std::filesystem::path& dir);

}  // namespace host
