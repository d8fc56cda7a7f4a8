// The operating system's page cache of the asset files: dropping it makes the next
// picture load read from the disk again (a cold start), without touching other files.
#pragma once

namespace bench {

// Asks the kernel to drop the cached pages of every file in the asset directory.
void evictAssetPages();
// The fraction (0–1) of the asset directory's pages that are in memory now.
double residentAssetPages();

}  // namespace bench
