// Assets read from files: paths from names, and a stdio stream per open asset.
#include "files/file_assets.hpp"

#include <sys/stat.h>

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
    std::size_t read(void* into, std::size_t size) override {
        return std::fread(into, 1, size, file_);
    }
    std::size_t size() const override { return size_; }

  private:
    std::FILE* file_;
    std::size_t size_;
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
    std::FILE* file = std::fopen(pathOf(name).c_str(), "rb");
    if (!file) return nullptr;
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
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
