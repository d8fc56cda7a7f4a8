// The data directory: XDG rules and private creation.
#include "host/data_dir.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace host {

namespace {

std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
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

}  // namespace host
