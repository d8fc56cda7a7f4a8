// The two saved settings under faults of the disk, with the real game program: a full disk
// (a cap on file sizes) keeps the old file byte for byte and the game goes on with the new
// values in memory; a data directory that cannot be written (a file in its way, a
// read-only directory, a place nobody may write) runs the game with the settings in
// memory and says so once, however often the game tries to save, giving the real reason;
// a settings file the game may not read is kept as it is and not written over (the game's
// own and the parents' corner's alike).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "child_run.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A settings file from an earlier launch that had not finished its first start-up: the
// game must write both keys again.
const std::string kOldFile = "quazzimo-store 1\nFirstTimeLaunch\tbool\tfalse\n";
// Waits for the main menu, taps play, and looks at the mode choice.
const std::string kScript = "wait 2.6\ntap 888 255\nwait 1\ndump\n";
constexpr const char* kInMemory = "settings are kept in memory";

std::vector<std::string> gameArgs(const std::string& dataDir) {
    return {"--headless", "--assets", QUAZZIMO_TEST_ASSET_DIR,
            "--data-dir", dataDir,    "--ads",
            "off",        "--seed",   "3",
            "--script",   "-"};
}

// A launch that plays kScript with its settings in `data`.
faults::ChildOptions launchIn(const fs::path& data) {
    faults::ChildOptions o;
    o.args = gameArgs(data.string());
    o.input = kScript;
    return o;
}

// root writes anywhere: as root (CI) the game runs as nobody, for whom a read-only place is
// read-only (the temporary directory above it must let nobody in); false when not root.
bool runAsNobodyWhenRoot(const faults::TempDir& dir, faults::ChildOptions& o) {
    if (geteuid() != 0) return false;
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
    o.user = 65534;
    return true;
}

// The game went on: it reached the mode choice with the first-launch values in memory.
void expectItWentOn(const faults::ChildResult& r) {
    ASSERT_EQ(r.status, 0) << r.err;
    const Json d = Json::parse(faults::lastLine(r.out));
    EXPECT_EQ(d["scene"], "Main_LevelScreen");
    EXPECT_EQ(d["globals"]["Cnt5050"], 4);
    EXPECT_EQ(d["store"]["FirstTimeLaunch"], true);
    EXPECT_EQ(d["store"]["50-50Hint"], 4);
}

TEST(SettingsFaults, AFullDiskKeepsTheOldFileAndTheGameGoesOn) {
    faults::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    faults::writeFile(data / "settings.store", kOldFile);
    faults::ChildOptions o = launchIn(data);
    // Room for less than the new file: every write of it stops part way.
    o.fileSizeLimit = 20;
    const faults::ChildResult r = faults::runGame(o);
    expectItWentOn(r);
    EXPECT_EQ(faults::slurp(data / "settings.store"), kOldFile);
    EXPECT_FALSE(fs::exists(data / "settings.store.tmp"));
    EXPECT_EQ(r.errLinesWith(kInMemory), 1) << r.err;

    // With room again the next launch writes the file whole.
    o.fileSizeLimit.reset();
    expectItWentOn(faults::runGame(o));
    EXPECT_NE(faults::slurp(data / "settings.store").find("50-50Hint\tint\t4"), std::string::npos);
}

TEST(SettingsFaults, AnUnwritableDataDirectoryKeepsTheSettingsInMemoryAndSaysSoOnce) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& dir)> make;
        bool asOtherUser = false;
    };
    const Case cases[] = {
        {"a file where the directory should be",
         [](const fs::path& dir) {
             faults::writeFile(dir / "taken", "not a directory");
             return dir / "taken" / "quazzimo";
         }},
        {"a read-only directory holding an old file",
         [](const fs::path& dir) {
             const fs::path data = dir / "readonly";
             fs::create_directory(data);
             faults::writeFile(data / "settings.store", kOldFile);
             fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
             return data;
         },
         true},
        {"a place nobody may write", [](const fs::path&) { return fs::path("/proc/quazzimo"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faults::TempDir dir;
        const fs::path data = c.make(dir.path());
        faults::ChildOptions o = launchIn(data);
        if (c.asOtherUser) runAsNobodyWhenRoot(dir, o);
        const faults::ChildResult r = faults::runGame(o);
        expectItWentOn(r);
        EXPECT_EQ(r.errLinesWith(kInMemory), 1) << r.err;
        if (c.asOtherUser) {
            EXPECT_EQ(faults::slurp(data / "settings.store"), kOldFile);
        }
    }
}

// Makes `file` unreadable to the game: as root (CI), the game runs as nobody and the file
// is root's own; otherwise the file's mode is 0. The directory stays writable for the game,
// so that nothing but the game's own care keeps the file from being replaced.
void makeUnreadable(const faults::TempDir& dir, const fs::path& data, const fs::path& file,
                    faults::ChildOptions& o) {
    fs::permissions(data, fs::perms::all);
    if (runAsNobodyWhenRoot(dir, o))
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    else
        fs::permissions(file, fs::perms::none);
}

// A settings file that cannot be opened (no permission) is no corrupt file: it is kept
// byte for byte, nothing is set aside, the launch runs on the defaults without writing over
// it and says so once; the next launch that may read it has the child's lifelines again.
TEST(SettingsFaults, ASettingsFileTheGameMayNotReadIsKeptAndNotWrittenOver) {
    const std::string saved = "quazzimo-store 1\n50-50Hint\tint\t2\nFirstTimeLaunch\tbool\ttrue\n";
    const std::string parents = "quazzimo-store 1\ncaptions\tbool\ttrue\n";
    for (const char* name : {"settings.store", "parents.store"}) {
        SCOPED_TRACE(name);
        faults::TempDir dir;
        const fs::path data = dir.path() / "data";
        fs::create_directory(data);
        faults::writeFile(data / "settings.store", saved);
        faults::writeFile(data / "parents.store", parents);
        const fs::path file = data / name;
        const std::string before = faults::slurp(file);
        faults::ChildOptions o = launchIn(data);
        makeUnreadable(dir, data, file, o);
        const faults::ChildResult r = faults::runGame(o);
        ASSERT_EQ(r.status, 0) << r.err;
        const Json d = Json::parse(faults::lastLine(r.out));
        const bool game = std::string(name) == "settings.store";
        EXPECT_EQ(d["globals"]["Cnt5050"], game ? 4 : 2);
        EXPECT_EQ(r.errLinesWith("cannot read " + file.string() + " (Permission denied)"), 1)
            << r.err;
        EXPECT_EQ(r.errLinesWith("corrupt"), 0) << r.err;
        for (const auto& e : fs::directory_iterator(data))
            EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos);

        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(faults::slurp(file), before) << "the file was written over";
        // Readable again, it is read.
        o.user.reset();
        const faults::ChildResult next = faults::runGame(o);
        ASSERT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(Json::parse(faults::lastLine(next.out))["globals"]["Cnt5050"], 2);
        EXPECT_EQ(next.errLinesWith("store:"), 0) << next.err;
    }
}

// What the game says about a data directory it cannot use is what happened: a damaged file
// in a read-only directory is not claimed to be kept aside, and a directory that cannot be
// made gives its real reason, not "No such file or directory".
TEST(SettingsFaults, TheMessagesAboutTheDataDirectorySayWhatHappened) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& dir)> make;
        const char* said;     // a line says this …
        const char* notSaid;  // … and none says this
        bool asOtherUser = false;
    };
    const Case cases[] = {
        {"a damaged file in a read-only directory",
         [](const fs::path& dir) {
             const fs::path data = dir / "readonly";
             fs::create_directory(data);
             faults::writeFile(data / "settings.store", "not a settings file\n");
             fs::permissions(data, fs::perms(0555));
             return data;
         },
         "could not be kept aside (Permission denied)", "kept as /", true},
        {"a file where the directory should be",
         [](const fs::path& dir) {
             faults::writeFile(dir / "taken", "not a directory");
             return dir / "taken" / "quazzimo";
         },
         "taken is not a directory", "No such file or directory"},
        {"a place that takes no directories", [](const fs::path&) { return fs::path("/proc/q"); },
         "/proc takes no new directories", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faults::TempDir dir;
        const fs::path data = c.make(dir.path());
        faults::ChildOptions o = launchIn(data);
        if (c.asOtherUser) runAsNobodyWhenRoot(dir, o);
        const faults::ChildResult r = faults::runGame(o);
        expectItWentOn(r);
        EXPECT_GE(r.errLinesWith(c.said), 1) << r.err;
        EXPECT_EQ(r.errLinesWith(c.notSaid), 0) << r.err;
        // Said once, though two settings files live there.
        EXPECT_LE(r.errLinesWith("cannot make the data directory"), 1) << r.err;
    }
}

}  // namespace
