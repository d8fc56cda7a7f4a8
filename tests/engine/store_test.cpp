// The settings store in its file: reads with defaults, change-only flushes, atomic private
// writes, corrupt and damaged files (special, huge) kept aside in numbered private copies,
// files that cannot be read left alone, a temporary file never written through a link, a
// pause after a failed write, and the file format's round trip.
#include "engine/store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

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

// What a launch before left in the settings file: two lifelines.
const std::string kSaved = "quazzimo-store 1\n50-50Hint\tint\t2\nFirstTimeLaunch\tbool\ttrue\n";

// Whether anything was kept aside next to `file`.
bool anythingKeptAside(const std::filesystem::path& file) {
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
        if (e.path().filename().string().find(".corrupt") != std::string::npos) return true;
    return false;
}

// A settings file that cannot be opened or read (a passing error of the system, made to
// happen here through the file's read calls) is no damaged file: it is left byte for byte,
// nothing is kept aside, the store starts empty and never writes over it, and it says so
// once; the next launch reads it. A call interrupted once is simply made again.
TEST(SettingsFile, AFileThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
    struct Case {
        const char* what;
        bool failOpen;  // else the read fails
        int error;
        int times;  // calls that fail; 0: every one
    };
    const Case cases[] = {
        {"open: permission denied", true, EACCES, 0},
        {"open: input/output error", true, EIO, 0},
        {"open: too many open files", true, EMFILE, 0},
        {"open: too many open files in the system", true, ENFILE, 0},
        {"open: interrupted every time", true, EINTR, 0},
        {"read: input/output error", false, EIO, 0},
        {"read: interrupted every time", false, EINTR, 0},
        {"open: interrupted once", true, EINTR, 1},
        {"read: interrupted once", false, EINTR, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir.write("settings.store", kSaved);
        int failures = 0;
        auto fails = [&] {
            if (c.times > 0 && failures >= c.times) return false;
            ++failures;
            errno = c.error;
            return true;
        };
        files::ReadCalls calls = files::ReadCalls::libc();
        const files::ReadCalls real = calls;
        if (c.failOpen)
            calls.open = [&](const char* p, int f) { return fails() ? -1 : real.open(p, f); };
        else
            calls.read = [&](int fd, void* into, std::size_t n) {
                return fails() ? ssize_t{-1} : real.read(fd, into, n);
            };
        testing::internal::CaptureStderr();
        Store store(std::make_unique<files::SettingsFile>(file, calls));
        store.setInt("50-50Hint", 4);
        store.setBool("FirstTimeLaunch", true);
        const bool flushed = store.flush();
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.times == 0) {
            EXPECT_TRUE(store.values().size() == 2 && !flushed) << "the file was written over";
            EXPECT_EQ(store.writeCount(), 0);
            EXPECT_NE(said.find("cannot read"), std::string::npos) << said;
            EXPECT_NE(said.find(std::strerror(c.error)), std::string::npos) << said;
            EXPECT_EQ(said.find("cannot read"), said.rfind("cannot read")) << said;
            EXPECT_EQ(TempDir::read(file), kSaved);
        } else {
            EXPECT_TRUE(flushed);
            EXPECT_EQ(said, "");
        }
        EXPECT_FALSE(anythingKeptAside(file));
        // Without the fault the next launch has what was saved (or written since).
        EXPECT_EQ(inFile(file).getInt("50-50Hint", 0), c.times == 0 ? 2 : 4);
    }
}

// Things at the settings path that are no settings file: none may hang the start or be
// read without bound; each is kept aside as damaged (a link as the link, its target left
// alone) and the store starts empty, then writes a good file.
TEST(SettingsFile, SpecialAndHugeFilesAreDamagedAndNeverWaitedOnOrReadWhole) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        void (*make)(const fs::path& file);
        const char* said;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "a FIFO"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "a device"},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }, "a directory"},
        {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
         "a loop"},
        {"a file over 64 KB",
         [](const fs::path& f) {
             std::ofstream(f) << "quazzimo-store 1\n" << std::string(70 * 1024, '#');
         },
         "larger than 64 KB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / "settings.store";
        c.make(file);
        testing::internal::CaptureStderr();
        Store store = inFile(file);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.values().empty());
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "settings.store.corrupt")));
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("kept as"), std::string::npos) << said;
        store.setInt("50-50Hint", 2);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(inFile(file).getInt("50-50Hint", 0), 2);
    }
}

// Whatever is left at the temporary file's name (a link planted there, a stale file) is
// never written through: the new file is made afresh.
TEST(SettingsFile, TheTemporaryFileIsMadeAfreshNeverThroughALink) {
    namespace fs = std::filesystem;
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
            fs::create_symlink(c.dangling ? dir / "nowhere" : victim, temp);
        else
            dir.write("settings.store.tmp", "stale\n");
        Store store = inFile(dir / "settings.store");
        store.setInt("50-50Hint", 3);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(TempDir::read(victim), "precious\n");
        EXPECT_FALSE(fs::exists(dir / "nowhere"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
        EXPECT_EQ(inFile(dir / "settings.store").getInt("50-50Hint", 0), 3);
    }
}

// Each damaged file is kept in a copy of its own, private to its owner, and the message
// shows its bytes only as a short escaped excerpt.
TEST(SettingsFile, DamagedFilesAreKeptInNumberedPrivateCopiesAndQuotedSafely) {
    TempDir dir;
    const auto file = dir / "settings.store";
    const std::string damaged[] = {"first\n", "second\x1b[2J\x07" + std::string(500, 'z'),
                                   "third\n"};
    std::string said;
    for (const std::string& text : damaged) {
        dir.write("settings.store", text);
        ::chmod(file.c_str(), 0644);
        testing::internal::CaptureStderr();
        Store store = inFile(file);
        said += testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.values().empty());
    }
    const char* copies[] = {"settings.store.corrupt", "settings.store.corrupt.1",
                            "settings.store.corrupt.2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(copies[i]);
        EXPECT_EQ(TempDir::read(dir / copies[i]), damaged[i]);
        struct stat st {};
        ASSERT_EQ(::stat((dir / copies[i]).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_NE(said.find("it begins \"second\\x1b[2J\\x07zzz"), std::string::npos) << said;
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << "raw bytes in the message";
    EXPECT_EQ(said.find(std::string(40, 'z')), std::string::npos) << said;
}

// A storage that refuses every write (a full disk) and counts the tries.
class RefusingStorage : public engine::SettingsStorage {
  public:
    explicit RefusingStorage(int& tries) : tries_(tries) {}
    Loaded load() override { return {}; }
    void setAside(const std::string&) override {}
    bool replace(const std::string&) override { return ++tries_, false; }

  private:
    int& tries_;
};

// On a disk that refuses every write, the quiz's flush every frame must not each try: one
// try, then another only after a change or a few seconds; the values stay in memory.
TEST(Store, AfterAFailedWriteTheNextTryWaitsForAChangeOrAFewSeconds) {
    int tries = 0;
    double now = 100.0;
    Store store(std::make_unique<RefusingStorage>(tries), [&] { return now; });
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            store.setInt("50-50Hint", store.getInt("50-50Hint", 0));
            EXPECT_FALSE(store.flush());
            now += 1.0 / 60.0;
        }
    };
    store.setInt("50-50Hint", 4);
    frames(240);  // four seconds
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(store.getInt("50-50Hint", 0), 4);
    store.setInt("50-50Hint", 3);  // a change: tried at once
    frames(60);
    EXPECT_EQ(tries, 2);
    frames(5 * 60);  // a few seconds on: tried again, once
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(store.getInt("50-50Hint", 0), 3);
    EXPECT_EQ(store.writeCount(), 0);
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
