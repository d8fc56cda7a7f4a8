// posix_fadvise to drop the asset files' pages, mincore to see what is still cached.
#include "page_cache.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/files.hpp"
#include "files/file_assets.hpp"

namespace bench {

namespace {

// Visits the regular files directly inside the asset directory and hands each one's descriptor to
// a callback, which evictAssetPages uses to drop cached pages and residentAssetPages to count
// them. The descriptor is closed after the callback, so it must not be kept. Files that do not
// open are passed over, and with another kind of asset reader nothing is visited.
template <class F>
void forEachAsset(F f) {
    // The benchmarks run the desktop backends, which read assets from a directory.
    const auto* reader = dynamic_cast<const files::FileAssetReader*>(&engine::assets());
    if (!reader) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(reader->directory(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        f(fd);
        ::close(fd);
    }
}

}  // namespace

void evictAssetPages() {
    // The kernel does not drop dirty pages on this advice, so they are written out first.
    forEachAsset([](int fd) {
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    });
}

double residentAssetPages() {
    const long page = ::sysconf(_SC_PAGESIZE);
    long total = 0, resident = 0;
    forEachAsset([&](int fd) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_size == 0) return;
        void* map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
        if (map == MAP_FAILED) return;
        // Rounds up: 4097 bytes in 4096-byte pages make 2.
        const long pages = (st.st_size + page - 1) / page;
        std::vector<unsigned char> in(static_cast<size_t>(pages));
        if (::mincore(map, static_cast<size_t>(st.st_size), in.data()) == 0) {
            total += pages;
            for (unsigned char c : in) resident += c & 1;
        }
        ::munmap(map, static_cast<size_t>(st.st_size));
    });
    return total ? static_cast<double>(resident) / static_cast<double>(total) : 0.0;
}

}  // namespace bench
