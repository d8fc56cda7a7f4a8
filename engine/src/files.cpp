// The asset directory, asset paths, and the once-per-file report of missing assets.
#include "engine/files.hpp"

#include <cstdio>
#include <filesystem>
#include <set>

namespace engine {

namespace {
std::string& directory() {
    static std::string dir;
    return dir;
}
}  // namespace

void setAssetDirectory(const std::string& dir) {
    directory() = dir;
}

const std::string& assetDirectory() {
    return directory();
}

std::string assetPath(const std::string& file) {
    const std::string& dir = directory();
    if (dir.empty() || file.empty() || file.front() == '/') return file;
    if (dir.back() == '/') return dir + file;
    return dir + "/" + file;
}

bool assetExists(const std::string& file) {
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(assetPath(file), ec);
}

void reportMissingAsset(const std::string& file, const char* what) {
    static std::set<std::string> reported;
    if (!reported.insert(file).second) return;
    std::fprintf(stderr, "%s asset: %s\n", what ? what : "missing", file.c_str());
}

}  // namespace engine
