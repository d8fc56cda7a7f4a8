// The file system's asset reader: what is under an asset's name but no asset (a FIFO, a
// device, a directory, a file beyond the size cap) is never waited on or read without
// bound, and reads as missing; a plain file beside them reads whole.
#include "files/file_assets.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(FileAssets, OnlyRegularFilesUnderTheCapAreRead) {
    testing_support::TempDir dir;
    dir.write("hand.png", "a picture");
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.mp3");
    fs::create_directory(dir / "folder.plist");
    dir.write("huge.mp3", "");
    fs::resize_file(dir / "huge.mp3", files::kLargestAsset + 1);  // sparse: no disk used
    const files::FileAssetReader reader(dir.path().string());
    for (const char* name : {"fifo.png", "zero.mp3", "folder.plist", "huge.mp3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(reader.open(name), nullptr);
        EXPECT_FALSE(reader.read(name).has_value());
    }
    EXPECT_EQ(reader.read("hand.png"), "a picture");
}

}  // namespace
