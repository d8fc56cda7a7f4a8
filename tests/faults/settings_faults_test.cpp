// The two saved settings under faults of the disk, with the real game program: a full disk
// (a cap on file sizes) keeps the old file byte for byte and the game goes on with the new
// values in memory; a data directory that cannot be written (a file in its way, a
// read-only directory, a place nobody may write) runs the game with the settings in
// memory and says so once, however often the game tries to save; a file that cannot be
// opened or read (system calls made to fail) is kept as it is and not written over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
    faults::ChildOptions o;
    o.args = gameArgs(data.string());
    o.input = kScript;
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
        faults::ChildOptions o;
        o.args = gameArgs(data.string());
        o.input = kScript;
        if (c.asOtherUser && geteuid() == 0) {
            // root writes anywhere: the game runs as nobody, for whom the directory is
            // read-only (the temporary directory above it must let nobody in).
            fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
            o.user = 65534;
        }
        const faults::ChildResult r = faults::runGame(o);
        expectItWentOn(r);
        EXPECT_EQ(r.errLinesWith(kInMemory), 1) << r.err;
        if (c.asOtherUser) {
            EXPECT_EQ(faults::slurp(data / "settings.store"), kOldFile);
        }
    }
}

// A settings file that cannot be opened or read (a passing system error) is no damaged
// file: it is left byte for byte, nothing is kept aside, the launch runs on the defaults
// without writing over it and says so once; the next launch reads it. A call interrupted
// once is simply made again.
TEST(SettingsFaults, AFileThatCannotBeReadIsKeptAndNotWrittenOver) {
    const std::string saved = "quazzimo-store 1\n50-50Hint\tint\t2\nFirstTimeLaunch\tbool\ttrue\n";
    struct Case {
        const char* what;
        const char* variable;
        int error;
        int times;      // 0: every call
        int lifelines;  // what this launch plays with
    };
    const Case cases[] = {
        {"open: permission denied", "QUAZZIMO_FAIL_OPEN", EACCES, 0, 4},
        {"open: input/output error", "QUAZZIMO_FAIL_OPEN", EIO, 0, 4},
        {"open: too many open files", "QUAZZIMO_FAIL_OPEN", EMFILE, 0, 4},
        {"open: too many open files in the system", "QUAZZIMO_FAIL_OPEN", ENFILE, 0, 4},
        {"read: input/output error", "QUAZZIMO_FAIL_READ", EIO, 0, 4},
        {"open: interrupted once", "QUAZZIMO_FAIL_OPEN", EINTR, 1, 2},
        {"read: interrupted once", "QUAZZIMO_FAIL_READ", EINTR, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faults::TempDir dir;
        const fs::path data = dir.path() / "data";
        fs::create_directory(data);
        const fs::path file = data / "settings.store";
        faults::writeFile(file, saved);
        faults::ChildOptions o;
        o.args = gameArgs(data.string());
        o.input = kScript;
        o.env = {{"LD_PRELOAD", QUAZZIMO_FAIL_CALLS_LIB},
                 {"ASAN_OPTIONS", "detect_leaks=1:verify_asan_link_order=0"},
                 {"QUAZZIMO_FAIL_PATH", file.string()},
                 {c.variable, std::to_string(c.error)},
                 {"QUAZZIMO_FAIL_TIMES", std::to_string(c.times)}};
        const faults::ChildResult r = faults::runGame(o);
        ASSERT_EQ(r.status, 0) << r.err;
        const Json d = Json::parse(faults::lastLine(r.out));
        EXPECT_EQ(d["globals"]["Cnt5050"], c.lifelines);
        EXPECT_EQ(faults::slurp(file), saved) << "the file was written over";
        EXPECT_FALSE(fs::exists(data / "settings.store.corrupt"));
        EXPECT_EQ(r.errLinesWith("cannot read"), c.times == 0 ? 1 : 0) << r.err;
        EXPECT_EQ(r.errLinesWith(std::strerror(c.error)), c.times == 0 ? 1 : 0) << r.err;

        // Without the fault the next launch has the child's lifelines again.
        o.env.clear();
        const faults::ChildResult next = faults::runGame(o);
        ASSERT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(Json::parse(faults::lastLine(next.out))["globals"]["Cnt5050"], 2);
    }
}

}  // namespace
