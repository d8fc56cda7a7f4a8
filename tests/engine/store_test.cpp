// The settings store: reads with defaults, change-only flushes, atomic private writes,
// damaged files (special, huge, unparsable) kept aside in numbered private copies, a
// temporary file never written through a link, a pause after a failed write, and the file
// format's round trip.
#include "engine/store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "temp_dir.hpp"

using engine::Store;
using testing_support::TempDir;

namespace {

TEST(Store, FlushWritesOnlyWhenSomethingChanged) {
    TempDir dir;
    Store store(dir / "settings");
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

    Store reread(dir / "settings");
    EXPECT_TRUE(reread.getBool("FirstTimeLaunch", false));
    EXPECT_EQ(reread.getInt("50-50Hint", 0), 3);
}

TEST(Store, WritesAtomicallyIntoAPrivateFileAndCreatesItsDirectory) {
    TempDir dir;
    const auto file = dir / "nested" / "quazzimo" / "settings";
    Store store(file);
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
        Store store(file);
        store.setInt("n", 1);
        ASSERT_TRUE(store.flush());
    }
    Store store(file);
    // A directory where the temporary file should go makes the write fail.
    std::filesystem::create_directory(dir / "settings.tmp");
    std::filesystem::create_directory(dir / "settings.tmp" / "x");
    store.setInt("n", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("n", 0), 2);
    EXPECT_EQ(Store(file).getInt("n", 0), 1);
    EXPECT_EQ(store.writeCount(), 0);
}

TEST(Store, CorruptFileIsKeptAsideAndTheStoreStartsFromDefaults) {
    TempDir dir;
    const auto file = dir.write("settings", "quazzimo-store 1\nFirstTimeLaunch\tbool\tmaybe\n");
    Store store(file);
    EXPECT_FALSE(store.getBool("FirstTimeLaunch", false));
    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(TempDir::read(dir / "settings.corrupt"),
              "quazzimo-store 1\nFirstTimeLaunch\tbool\tmaybe\n");
    store.setBool("FirstTimeLaunch", true);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(Store(file).getBool("FirstTimeLaunch", false));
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

// Things at the settings path that are no settings file: none may hang the start or be
// read without bound; each is moved aside as damaged and the store starts empty.
TEST(Store, SpecialFilesAndHugeFilesAtThePathAreDamagedAndNeverReadWhole) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"a FIFO", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
        {"a directory",
         [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
        {"a file over 64 KB",
         [](const std::filesystem::path& f) {
             std::ofstream(f) << "quazzimo-store 1\n" << std::string(70 * 1024, '#');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "settings.store";
        c.make(file);
        Store store(file);
        EXPECT_TRUE(store.values().empty());
        EXPECT_TRUE(std::filesystem::exists(
            std::filesystem::symlink_status(dir / "settings.store.corrupt")));
        store.setInt("50-50Hint", 2);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(Store(file).getInt("50-50Hint", 0), 2);
    }
}

// Whatever is left at the temporary file's name (a link planted there, a stale file) is
// never written through: the new file is made afresh.
TEST(Store, TheTemporaryFileIsMadeAfreshNeverThroughALink) {
    struct Case {
        const char* what;
        bool link;
        bool dangling;
    };
    const Case cases[] = {
        {"a link to another file", true, false},
        {"a dangling link", true, true},
        {"a stale temporary file", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto victim = dir.write("victim", "precious\n");
        const auto temp = dir / "settings.store.tmp";
        if (c.link)
            std::filesystem::create_symlink(c.dangling ? dir / "nowhere" : victim, temp);
        else
            dir.write("settings.store.tmp", "stale\n");
        Store store(dir / "settings.store");
        store.setInt("50-50Hint", 3);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(TempDir::read(victim), "precious\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
        EXPECT_EQ(Store(dir / "settings.store").getInt("50-50Hint", 0), 3);
    }
}

// On a disk that refuses every write, the game's every-frame flushes must not each try:
// one try, then another only after a change (or a few seconds).
TEST(Store, AfterAFailedWriteTheNextTryWaitsForAChange) {
    TempDir dir;
    dir.write("taken", "a file where the directory should be");
    Store store(dir / "taken" / "settings.store");
    store.setInt("50-50Hint", 4);
    for (int frame = 0; frame < 600; ++frame) EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.writeAttempts(), 1);
    EXPECT_EQ(store.getInt("50-50Hint", 0), 4);
    store.setInt("50-50Hint", 3);
    for (int frame = 0; frame < 60; ++frame) store.flush();
    EXPECT_EQ(store.writeAttempts(), 2);
    EXPECT_EQ(store.getInt("50-50Hint", 0), 3);
}

// Each damaged file is kept in a copy of its own, private to its owner.
TEST(Store, DamagedFilesAreKeptInNumberedPrivateCopies) {
    TempDir dir;
    const auto file = dir / "settings.store";
    const std::string damaged[] = {"first\n", "second\n", "third\n"};
    for (const std::string& text : damaged) {
        dir.write("settings.store", text);
        ::chmod(file.c_str(), 0644);
        Store store(file);
        EXPECT_TRUE(store.values().empty());
    }
    const std::string copies[] = {"settings.store.corrupt", "settings.store.corrupt.2",
                                  "settings.store.corrupt.3"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(copies[i]);
        EXPECT_EQ(TempDir::read(dir / copies[i]), damaged[i]);
        struct stat st {};
        ASSERT_EQ(::stat((dir / copies[i]).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

}  // namespace
