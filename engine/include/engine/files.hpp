// The assets the engine and the game read, through the asset reader the host set from
// its backend (Platform::assets()), and the report of each missing asset once on stderr.
#pragma once

#include <optional>
#include <string>

#include "engine/assets.hpp"

namespace engine {

// Makes `reader` the one assets are read through (null: none, nothing is found); it must
// outlive its use. The host sets its backend's.
void useAssets(const AssetReader* reader);
// The reader assets are read through.
const AssetReader& assets();
// True when the asset is there.
bool assetExists(const std::string& name);
// The asset's bytes; nullopt when it is missing or unreadable.
std::optional<std::string> readAsset(const std::string& name);
// Prints "missing asset: NAME" (or the given reason) once per asset name.
void reportMissingAsset(const std::string& name, const char* what = "missing");

}  // namespace engine
