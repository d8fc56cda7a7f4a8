// The settings file: XDG data directory rules, private creation, reading only what is a
// settings file (a regular file under the size cap, never waiting on a special file),
// atomic replacement through a fresh temporary file, and keeping a damaged file aside in
// numbered private copies.
#include "files/settings_file.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>

namespace files {

namespace {

// How often a call interrupted by a signal is made again before it counts as a failure.
constexpr int kInterruptedTries = 8;

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// Writes all of `data` to fd; false on any short or failed write (errno says why).
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool isDirectory(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

// Why the directory `part` could not be made, given mkdir's errno.
std::string cannotMake(const std::filesystem::path& part, int error) {
    if (error == EEXIST) return part.string() + " is not a directory";
    // mkdir says "No such file or directory" where a file system takes no new directories
    // (/proc); the parent is there, so that is the reason worth giving.
    if ((error == ENOENT || error == ENOTDIR) && part.has_parent_path() &&
        !isDirectory(part.parent_path()))
        return part.parent_path().string() + " is not a directory";
    if (error == ENOENT)
        return "the directory " + part.string() + " cannot be made there (" +
               part.parent_path().string() + " takes no new directories)";
    return "cannot make the directory " + part.string() + ": " + std::strerror(error);
}

engine::SettingsStorage::Loaded outcome(engine::SettingsStorage::Status status,
                                        std::string why = {}) {
    engine::SettingsStorage::Loaded loaded;
    loaded.status = status;
    loaded.why = std::move(why);
    return loaded;
}

// What a file of this mode is, for a message.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

ReadCalls ReadCalls::libc() {
    return ReadCalls{[](const char* path, int flags) { return ::open(path, flags); },
                     [](int fd, void* into, std::size_t size) { return ::read(fd, into, size); }};
}

std::filesystem::path resolveDataDir(const std::string& given) {
    if (!given.empty()) return given;
    // XDG: a relative $XDG_DATA_HOME is invalid and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "quazzimo";
    return homeDir() / ".local" / "share" / "quazzimo";
}

bool makePrivateDirectory(const std::filesystem::path& dir, std::string* why) {
    std::filesystem::path soFar;
    for (const auto& part : dir) {
        soFar /= part;
        // The root always exists (and some file systems, a browser's, refuse to make it).
        if (soFar == soFar.root_path()) continue;
        if (::mkdir(soFar.c_str(), 0700) == 0) continue;
        const int error = errno;
        if (error == EEXIST && isDirectory(soFar)) continue;
        if (why) *why = cannotMake(soFar, error);
        return false;
    }
    return true;
}

SettingsFile::SettingsFile(std::filesystem::path file, ReadCalls calls)
    : file_(std::move(file)), calls_(std::move(calls)) {}

engine::SettingsStorage::Loaded SettingsFile::load() {
    Loaded result;
    int fd = -1;
    // Non-blocking, so that a FIFO in the file's place cannot hang the start.
    for (int tries = 0; tries < kInterruptedTries; ++tries) {
        fd = calls_.open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || errno != EINTR) break;
    }
    if (fd < 0) {
        const int error = errno;
        // No file (or no directory where one should be): a first launch.
        if (error == ENOENT || error == ENOTDIR) return outcome(Status::Absent);
        if (error == ELOOP) return outcome(Status::Damaged, "it is a link that leads in a loop");
        result = outcome(Status::Unreadable, std::strerror(error));
    } else {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            result = outcome(Status::Unreadable, std::strerror(errno));
        } else if (!S_ISREG(st.st_mode)) {
            result = outcome(Status::Damaged,
                             std::string("it is ") + kindOf(st.st_mode) + ", not a settings file");
        } else if (static_cast<std::uintmax_t>(st.st_size) > kLargestSettingsFile) {
            result = outcome(Status::Damaged, "it is larger than 64 KB");
        } else {
            result.status = Status::Read;
            char chunk[4096];
            int interrupted = 0;
            while (true) {
                const ssize_t n = calls_.read(fd, chunk, sizeof chunk);
                if (n < 0 && errno == EINTR && ++interrupted < kInterruptedTries) continue;
                if (n < 0) {
                    result = outcome(Status::Unreadable, std::strerror(errno));
                    break;
                }
                if (n == 0) break;
                result.bytes.append(chunk, static_cast<std::size_t>(n));
                // A file that grows while it is read is no settings file either.
                if (result.bytes.size() > kLargestSettingsFile) {
                    result = outcome(Status::Damaged, "it is larger than 64 KB");
                    break;
                }
            }
        }
        ::close(fd);
    }
    if (result.status == Status::Unreadable)
        std::fprintf(stderr,
                     "store: cannot read %s (%s); this launch runs on the defaults and leaves "
                     "the file as it is\n",
                     file_.c_str(), result.why.c_str());
    return result;
}

void SettingsFile::setAside(const std::string& why) {
    // The first free numbered name; once all are taken, the last is used again.
    std::string aside;
    for (int n = 0; n < kCorruptCopiesKept; ++n) {
        aside = file_.string() + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
        struct stat st {};
        if (::lstat(aside.c_str(), &st) != 0 && errno == ENOENT) break;
    }
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        std::fprintf(stderr,
                     "store: %s is damaged (%s); it could not be kept aside (%s), starting "
                     "afresh\n",
                     file_.c_str(), why.c_str(), std::strerror(errno));
        return;
    }
    // The copy is as private as the settings were (a link moved aside is left as it is:
    // changing its mode would change its target's).
    struct stat st {};
    if (::lstat(aside.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(aside.c_str(), 0600);
    std::fprintf(stderr, "store: %s is damaged (%s); kept as %s, starting afresh\n", file_.c_str(),
                 why.c_str(), aside.c_str());
}

bool SettingsFile::replace(const std::string& data) {
    const std::filesystem::path dir =
        file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    std::filesystem::path temp = file_;
    temp += ".tmp";

    std::string why;
    bool ok = false;
    if (makePrivateDirectory(dir, &why)) {
        // A stale temporary file (or a link planted in its place) goes first; the new one
        // is made afresh and never through a link.
        ::unlink(temp.c_str());
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        int error = fd < 0 ? errno : 0;
        if (fd >= 0) {
            ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
            if (!ok) error = errno;
            if (::close(fd) != 0 && ok) {
                ok = false;
                error = errno;
            }
            if (ok && ::rename(temp.c_str(), file_.c_str()) != 0) {
                ok = false;
                error = errno;
            }
            if (!ok) ::unlink(temp.c_str());
        }
        if (!ok) why = std::strerror(error != 0 ? error : EIO);
    }
    if (ok) {
        // The rename itself is made durable by syncing the directory.
        const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        return true;
    }
    if (!warnedUnwritable_) {
        warnedUnwritable_ = true;
        std::fprintf(stderr, "store: cannot write %s (%s); settings are kept in memory\n",
                     file_.c_str(), why.c_str());
    }
    return false;
}

std::unique_ptr<SettingsFile> openSettingsFile(const std::string& dataDir,
                                               const std::string& name) {
    const std::filesystem::path dir = resolveDataDir(dataDir);
    std::string why;
    if (!makePrivateDirectory(dir, &why)) {
        // Said once for each directory, however many settings files live in it.
        static std::mutex lock;
        static std::set<std::string> told;
        const std::lock_guard<std::mutex> guard(lock);
        if (told.insert(dir.string()).second)
            std::fprintf(stderr, "quazzimo: cannot make the data directory %s (%s)\n", dir.c_str(),
                         why.c_str());
    }
    return std::make_unique<SettingsFile>(dir / name);
}

}  // namespace files
