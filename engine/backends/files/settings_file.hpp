// The settings kept in a file: $XDG_DATA_HOME/quazzimo/settings.store (by default
// ~/.local/share/quazzimo/), or in the directory given with --data-dir. Directories that
// do not exist yet are made readable by their owner only (0700). Only a regular file of at
// most 64 KB is read (a FIFO, a device or a directory at the path is damaged, and never
// waited on or read without bound); a file that cannot be opened or read at the moment is
// left alone. The file is replaced atomically (a temporary file made afresh, never through
// a link; fsync, rename, directory fsync) with mode 0600; a damaged one is kept aside as
// ".corrupt" (".corrupt.1", ".corrupt.2" … when earlier ones are there), mode 0600. Every
// file-system detail of the settings lives here.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/settings_storage.hpp"

namespace files {

// The largest settings file read: a real one is a few hundred bytes.
inline constexpr std::size_t kLargestSettingsFile = 64 * 1024;
// Copies of damaged files kept aside: name.corrupt, name.corrupt.1 … the last is reused.
inline constexpr int kCorruptCopiesKept = 10;

// The data directory for an optional --data-dir value.
std::filesystem::path resolveDataDir(const std::string& given);
// Makes dir and its missing parents with mode 0700; false when it cannot be made, with the
// reason in `why` when given.
bool makePrivateDirectory(const std::filesystem::path& dir, std::string* why = nullptr);

// The system calls the settings file is read through (tests put failing ones in).
struct ReadCalls {
    std::function<int(const char* path, int flags)> open;
    std::function<ssize_t(int fd, void* into, std::size_t size)> read;
    // The C library's.
    static ReadCalls libc();
};

// The settings' bytes in one file.
class SettingsFile : public engine::SettingsStorage {
  public:
    explicit SettingsFile(std::filesystem::path file, ReadCalls calls = ReadCalls::libc());
    // Says on stderr when the file is there but cannot be read.
    Loaded load() override;
    void setAside(const std::string& why) override;
    // Says once on stderr when the file cannot be written, with the reason.
    bool replace(const std::string& bytes) override;
    const std::filesystem::path& path() const { return file_; }

  private:
    std::filesystem::path file_;
    ReadCalls calls_;
    bool warnedUnwritable_ = false;
};

// The settings file `name` of the data directory for an optional --data-dir value; the
// directory is made first (said once on stderr, with the reason, when it cannot be).
std::unique_ptr<SettingsFile> openSettingsFile(const std::string& dataDir, const std::string& name);

}  // namespace files
