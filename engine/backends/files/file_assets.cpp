// Assets read from files: paths from names, and a stdio stream per open asset, opened
// without waiting and checked to be a regular file under the size cap.
#include "files/file_assets.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace files {

namespace {

class FileStream : public engine::AssetStream {
  public:
    FileStream(std::FILE* file, std::size_t size) : file_(file), size_(size) {}
    ~FileStream() override { std::fclose(file_); }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    // Never more than the size the file had when it was opened (it may grow meanwhile).
    std::size_t read(void* into, std::size_t size) override {
        const std::size_t got = std::fread(into, 1, std::min(size, size_ - done_), file_);
        done_ += got;
        return got;
    }
    std::size_t size() const override { return size_; }

  private:
    std::FILE* file_;
    std::size_t size_;
    std::size_t done_ = 0;
};

}  // namespace

FileAssetReader::FileAssetReader(std::string directory) : directory_(std::move(directory)) {}

std::string FileAssetReader::pathOf(const std::string& name) const {
    if (directory_.empty() || name.empty() || name.front() == '/') return name;
    if (directory_.back() == '/') return directory_ + name;
    return directory_ + "/" + name;
}

bool FileAssetReader::exists(const std::string& name) const {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(pathOf(name), ec);
}

std::unique_ptr<engine::AssetStream> FileAssetReader::open(const std::string& name) const {
    if (name.empty()) return nullptr;
    // Non-blocking, so that a FIFO under the asset's name cannot hang the game.
    const int fd = ::open(pathOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    std::FILE* file = nullptr;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) <= kLargestAsset)
        file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileStream>(file, static_cast<std::size_t>(info.st_size));
}

const FileAssetReader& plainFiles() {
    static const FileAssetReader reader;
    return reader;
}

void warnIfNoAssetDirectory(const std::string& directory) {
    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec))
        std::fprintf(
            stderr, "quazzimo: asset directory %s not found; pictures and sounds will be missing\n",
            directory.c_str());
}

}  // namespace files
