// The settings store in its file: reads with defaults, change-only flushes, atomic private
// writes, corrupt files kept aside, and the file format's round trip.
#include "engine/store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/settings_file.hpp"
#include "temp_dir.hpp"

using engine::Store;
using testing_support::TempDir;

namespace {

// A store kept in the settings file at `file`.
Store inFile(const std::filesystem::path& file) {
    return Store(std::make_unique<files::SettingsFile>(file));
}

TEST(Store, FlushWritesOnlyWhenSomethingChanged) {
    TempDir dir;
    Store store = inFile(dir / "settings");
    EXPECT_FALSE(store.getBool("FirstTimeLaunch", false));
    EXPECT_EQ(store.getInt("50-50Hint", 0), 0);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings"));

    store.setBool("FirstTimeLaunch", true);
    store.setInt("50-50Hint", 4);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount(), 1);
    // The same values again, as the quiz writes every frame: no write.
    for (int i = 0; i < 10; ++i) {
        store.setInt("50-50Hint", 4);
        store.setBool("FirstTimeLaunch", true);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(store.writeCount(), 1);
    store.setInt("50-50Hint", 3);
    store.flush();
    EXPECT_EQ(store.writeCount(), 2);

    Store reread = inFile(dir / "settings");
    EXPECT_TRUE(reread.getBool("FirstTimeLaunch", false));
    EXPECT_EQ(reread.getInt("50-50Hint", 0), 3);
}

TEST(Store, WritesAtomicallyIntoAPrivateFileAndCreatesItsDirectory) {
    TempDir dir;
    const auto file = dir / "nested" / "quazzimo" / "settings";
    Store store = inFile(file);
    store.setInt("n", 7);
    ASSERT_TRUE(store.flush());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Only the file itself is left: the temporary was renamed over it.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(TempDir::read(file), "quazzimo-store 1\nn\tint\t7\n");
}

TEST(Store, AFailedWriteKeepsTheValuesAndTheOldFile) {
    TempDir dir;
    const auto file = dir / "settings";
    {
        Store store = inFile(file);
        store.setInt("n", 1);
        ASSERT_TRUE(store.flush());
    }
    Store store = inFile(file);
    // A directory where the temporary file should go makes the write fail.
    std::filesystem::create_directory(dir / "settings.tmp");
    std::filesystem::create_directory(dir / "settings.tmp" / "x");
    store.setInt("n", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("n", 0), 2);
    EXPECT_EQ(inFile(file).getInt("n", 0), 1);
    EXPECT_EQ(store.writeCount(), 0);
}

TEST(Store, CorruptFileIsKeptAsideAndTheStoreStartsFromDefaults) {
    TempDir dir;
    const auto file = dir.write("settings", "quazzimo-store 1\nFirstTimeLaunch\tbool\tmaybe\n");
    Store store = inFile(file);
    EXPECT_FALSE(store.getBool("FirstTimeLaunch", false));
    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(TempDir::read(dir / "settings.corrupt"),
              "quazzimo-store 1\nFirstTimeLaunch\tbool\tmaybe\n");
    store.setBool("FirstTimeLaunch", true);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(inFile(file).getBool("FirstTimeLaunch", false));
}

TEST(Store, InMemoryStoreNeverTouchesTheDisk) {
    Store store;
    store.setInt("a", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getInt("a", 0), 1);
    EXPECT_EQ(store.writeCount(), 0);
}

TEST(StoreFormat, SerialiseThenParseGivesTheSameValues) {
    const std::map<std::string, Store::Value> cases[] = {
        {},
        {{"FirstTimeLaunch", true}, {"50-50Hint", 4}},
        {{"min", -2147483647 - 1}, {"max", 2147483647}, {"off", false}},
        {{"tab\tkey", 1}, {"new\nline", true}, {"back\\slash\\t", 2}, {"", false}, {"ünï\r", 3}},
    };
    for (const auto& values : cases) {
        const std::string text = Store::serialise(values);
        std::map<std::string, Store::Value> back;
        ASSERT_TRUE(Store::parse(text, back)) << text;
        EXPECT_EQ(back, values) << text;
        EXPECT_EQ(Store::serialise(back), text);
    }
}

TEST(StoreFormat, RejectsWhatIsNotAStoreFile) {
    const char* bad[] = {
        "",
        "quazzimo-store 2\n",
        "a\tint\t1\n",
        "quazzimo-store 1\na\tint\t\n",
        "quazzimo-store 1\na\tint\t12x\n",
        "quazzimo-store 1\na\tint\t99999999999\n",
        "quazzimo-store 1\na\tbool\tTrue\n",
        "quazzimo-store 1\na\tfloat\t1\n",
        "quazzimo-store 1\na int 1\n",
        "quazzimo-store 1\nbad\\escape\tint\t1\n",
    };
    for (const char* text : bad) {
        std::map<std::string, Store::Value> out;
        EXPECT_FALSE(Store::parse(text, out)) << text;
    }
    std::map<std::string, Store::Value> out;
    EXPECT_TRUE(Store::parse("quazzimo-store 1\r\na\tint\t-5\r\n\n", out));
    EXPECT_EQ(out.at("a"), Store::Value(-5));
}

}  // namespace
