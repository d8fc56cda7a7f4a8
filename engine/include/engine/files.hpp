// Finding assets by file name in the asset directory, and reporting each missing file
// once on stderr.
#pragma once

#include <string>

namespace engine {

void setAssetDirectory(const std::string& dir);
const std::string& assetDirectory();
// The full path of an asset file name.
std::string assetPath(const std::string& file);
bool assetExists(const std::string& file);
// Prints "missing asset: FILE" (or the given reason) once per file name.
void reportMissingAsset(const std::string& file, const char* what = "missing");

}  // namespace engine
