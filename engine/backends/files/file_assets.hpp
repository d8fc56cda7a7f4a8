// The file system's asset reader: an asset's name is a file in the asset directory (a
// name that is an absolute path, or any name when the directory is empty, is read as
// it is). Only a regular file of at most kLargestAsset bytes is an asset: a FIFO, a device
// or a directory under an asset's name is never waited on or read without bound. The
// desktop backends read through it; it needs nothing but the C library.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/assets.hpp"

namespace files {

// The largest asset read: the largest the game has is a music file under 1 MB.
inline constexpr std::size_t kLargestAsset = 64u * 1024 * 1024;

class FileAssetReader : public engine::AssetReader {
  public:
    explicit FileAssetReader(std::string directory = {});
    bool exists(const std::string& name) const override;
    // Null when the file is missing, cannot be read, is not a regular file or is too large.
    std::unique_ptr<engine::AssetStream> open(const std::string& name) const override;
    // The file an asset name stands for.
    std::string pathOf(const std::string& name) const;
    const std::string& directory() const { return directory_; }

  private:
    std::string directory_;
};

// A reader without a directory: every name is a path (for backend parts made on their own).
const FileAssetReader& plainFiles();
// Says on stderr that the asset directory is missing, when it is.
void warnIfNoAssetDirectory(const std::string& directory);

}  // namespace files
