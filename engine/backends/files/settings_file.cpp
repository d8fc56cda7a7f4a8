// The settings file: XDG data directory rules, private creation, atomic replacement and
// keeping a bad file aside.
#include "files/settings_file.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace files {

namespace {

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// Writes all of `data` to fd; false on any short or failed write.
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes dir and its missing parents readable by their owner only (0700).
void makePrivateDirectories(const std::filesystem::path& dir) {
    std::filesystem::path soFar;
    for (const auto& part : dir) {
        soFar /= part;
        ::mkdir(soFar.c_str(), 0700);
    }
}

}  // namespace

std::filesystem::path resolveDataDir(const std::string& given) {
    if (!given.empty()) return given;
    // XDG: a relative $XDG_DATA_HOME is invalid and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "quazzimo";
    return homeDir() / ".local" / "share" / "quazzimo";
}

bool makePrivateDirectory(const std::filesystem::path& dir) {
    std::filesystem::path so_far;
    for (const auto& part : dir) {
        so_far /= part;
        // The root always exists (and some file systems, a browser's, refuse to make it).
        if (so_far == so_far.root_path()) continue;
        if (::mkdir(so_far.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}

SettingsFile::SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

engine::SettingsStorage::Loaded SettingsFile::load() {
    Loaded loaded;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return loaded;
    loaded.status = Status::Unreadable;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return loaded;
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return loaded;
    loaded.status = Status::Read;
    loaded.bytes = buffer.str();
    return loaded;
}

void SettingsFile::setAside() {
    std::error_code ec;
    std::filesystem::path aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    std::fprintf(stderr, "store: %s is unreadable or corrupt; kept as %s, starting afresh\n",
                 file_.c_str(), aside.c_str());
}

bool SettingsFile::replace(const std::string& data) {
    const std::filesystem::path dir =
        file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
    std::filesystem::path temp = file_;
    temp += ".tmp";

    makePrivateDirectories(dir);
    bool ok = false;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
        ok = (::close(fd) == 0) && ok;
        ok = ok && ::rename(temp.c_str(), file_.c_str()) == 0;
        if (!ok) ::unlink(temp.c_str());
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
                     file_.c_str(), std::strerror(errno));
    }
    return false;
}

std::unique_ptr<SettingsFile> openSettingsFile(const std::string& dataDir,
                                               const std::string& name) {
    const std::filesystem::path dir = resolveDataDir(dataDir);
    if (!makePrivateDirectory(dir))
        std::fprintf(stderr, "quazzimo: cannot make the data directory %s\n", dir.c_str());
    return std::make_unique<SettingsFile>(dir / name);
}

}  // namespace files
