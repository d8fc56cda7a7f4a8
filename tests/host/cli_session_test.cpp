// Runs of the program that exercise the host around the game: where the settings are
// kept (and how), the exit prompt on the main menu's back key, --seconds as a limit,
// and the app going to the background and back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "cli_support.hpp"

namespace {

using cli::Json;

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Json lastDump(const cli::Result& r) {
    const auto lines = r.lines();
    return lines.empty() ? Json() : Json::parse(lines.back());
}

TEST(CliSession, SettingsLiveInAPrivateDirectoryFromXdgDataHome) {
    cli::TempDir dir;
    // No --data-dir: $XDG_DATA_HOME/quazzimo, made on the way (parents too) as 0700.
    const std::string xdg = dir / "xdg/share";
    ASSERT_EQ(setenv("XDG_DATA_HOME", xdg.c_str(), 1), 0);
    const cli::Result r =
        cli::run({"--headless", "--assets", QUAZZIMO_TEST_ASSET_DIR, "--seconds", "0.1"});
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat st {};
    ASSERT_EQ(stat((xdg + "/quazzimo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const std::string store = slurp(xdg + "/quazzimo/settings.store");
    EXPECT_NE(store.find("FirstTimeLaunch"), std::string::npos) << store;
    EXPECT_NE(store.find("50-50Hint"), std::string::npos) << store;

    // --data-dir wins, and a second launch reads what the first one wrote.
    const std::string data = dir / "given/data";
    ASSERT_EQ(cli::run(cli::headless(data, {"--seconds", "0.1"})).status, 0);
    EXPECT_EQ(stat((data + "/settings.store").c_str(), &st), 0);
    const cli::Result again = cli::run(cli::headless(data, {"--script", "-"}), "dump\n");
    EXPECT_EQ(lastDump(again)["store"]["50-50Hint"], 4);
}

TEST(CliSession, TheExitPromptOpensOnTheMenuBackKeyStaysOrQuits) {
    cli::TempDir dir;
    cli::Driver game(cli::headless(dir / "data", {"--script", "-", "--ads", "off"}));
    ASSERT_TRUE(game.waitForScene("MainScreen"));
    game.send("wait 0.2\nkey back\nframes 1\n");
    Json d = game.dump();
    EXPECT_EQ(d["host"]["exitpopup"], 1);
    EXPECT_EQ(d["scene"], "MainScreen");

    // While the prompt is open the game gets no touches: the play button does nothing.
    ASSERT_TRUE(game.tapNode("playButton"));
    game.send("wait 1\n");
    EXPECT_EQ(game.dump()["scene"], "MainScreen");
    // Stay closes it; now the play button works.
    game.send("tap 397 324\n");
    ASSERT_TRUE(game.tapNode("playButton"));
    EXPECT_TRUE(game.waitForScene("Main_LevelScreen"));

    // Back on the menu, the prompt again, and Quit ends the run at once.
    game.send("wait 1.1\n");  // the mode choice listens after its first second
    ASSERT_TRUE(game.tapNode("backButton"));
    ASSERT_TRUE(game.waitForScene("MainScreen"));
    game.send("wait 0.2\nkey back\nframes 1\ntap 627 324\nwait 5\ndump\n");
    EXPECT_EQ(game.finish(), 0);
}

TEST(CliSession, QuitEndsAScriptFileAndKeepsTheSettings) {
    cli::TempDir dir;
    const std::string script = dir / "quit.txt";
    std::ofstream(script) << "wait 2.6\nkey back\nframes 2\ndump\ntap 627 324\ndump\n";
    const cli::Result r = cli::run(cli::headless(dir / "data", {"--script", script}));
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the dump before Quit was printed.
    ASSERT_EQ(r.lines().size(), 1u) << r.out;
    EXPECT_EQ(lastDump(r)["host"]["exitpopup"], 1);
    EXPECT_NE(slurp(dir / "data/settings.store").find("FirstTimeLaunch"), std::string::npos);
}

TEST(CliSession, SecondsLimitsAScript) {
    cli::TempDir dir;
    const cli::Result r = cli::run(cli::headless(dir / "data", {"--script", "-", "--seconds", "1"}),
                                   "wait 0.5\ndump\nwait 2\ndump\n");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines().size(), 1u) << r.out;
    EXPECT_EQ(lastDump(r)["frame"], 30);
}

TEST(CliSession, BackgroundFreezesTheGameUntilForeground) {
    cli::TempDir dir;
    // The splash leaves for the main menu 2 s after it is built; 5 s in the background
    // do not count.
    const cli::Result r =
        cli::run(cli::headless(dir / "data", {"--script", "-"}),
                 "wait 1\nbackground\nwait 5\ndump\nforeground\nwait 1.1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u);
    const Json frozen = Json::parse(lines[0]);
    EXPECT_EQ(frozen["scene"], "SplaceScreen");
    EXPECT_DOUBLE_EQ(frozen["t"].get<double>(), 6.0);  // the clock still runs
    EXPECT_EQ(Json::parse(lines[1])["scene"], "MainScreen");
}

TEST(CliSession, TouchesAndKeysInTheBackgroundAreDropped) {
    cli::TempDir dir;
    // On the main menu: a tap on the play button and the back key while the app is away
    // reach nothing, neither then nor on its return; the same tap afterwards does.
    const std::string away =
        "wait 3\nbackground\ntap 888 255\nkey back\nforeground\nwait 1.5\ndump\n";
    const cli::Result r = cli::run(cli::headless(dir / "data", {"--script", "-", "--ads", "off"}),
                                   away + "tap 888 255\nwait 1.5\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 2u);
    const Json back = Json::parse(lines[0]);
    EXPECT_EQ(back["scene"], "MainScreen");
    EXPECT_EQ(back["host"]["exitpopup"], 0);
    EXPECT_EQ(Json::parse(lines[1])["scene"], "Main_LevelScreen");
}

}  // namespace
