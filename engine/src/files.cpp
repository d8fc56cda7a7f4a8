// The reader assets are read through, and the once-per-name report of missing assets.
#include "engine/files.hpp"

#include <cstdio>
#include <set>

namespace engine {

namespace {
// Returned by reference so that useAssets can assign the stored pointer itself. Only the pointer
// is kept, so the reader has to outlive its use here.
const AssetReader*& current() {
    static const AssetReader* reader = nullptr;
    return reader;
}
}  // namespace

void useAssets(const AssetReader* reader) {
    current() = reader;
}

const AssetReader& assets() {
    static const NoAssets none;
    const AssetReader* reader = current();
    return reader ? *reader : none;
}

bool assetExists(const std::string& name) {
    return !name.empty() && assets().exists(name);
}

std::optional<std::string> readAsset(const std::string& name) {
    if (name.empty()) return std::nullopt;
    return assets().read(name);
}

void reportMissingAsset(const std::string& name, const char* what) {
    static std::set<std::string> reported;
    // The set is keyed by name alone: a name once printed as "broken" is not printed again as
    // "missing".
    if (!reported.insert(name).second) return;
    std::fprintf(stderr, "%s asset: %s\n", what ? what : "missing", name.c_str());
}

}  // namespace engine
