// Pictures the program saves: a headless screenshot is a full, varied frame (not a blank
// or a single colour), the exit prompt shows in it, and the window build starts, draws
// and saves a frame under a real display (skipped where there is none).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "cli_support.hpp"

namespace {

TEST(CliScreenshot, HeadlessFramesAreDrawnInFull) {
    cli::TempDir dir;
    const std::string splash = dir / "splash.png", menu = dir / "menu.png",
                      prompt = dir / "prompt.png";
    const cli::Result r = cli::run(
        cli::headless(dir / "data", {"--script", "-", "--ads", "off", "--screenshot", prompt}),
        "wait 0.5\nscreenshot " + splash + "\nwait 2.5\nscreenshot " + menu +
            "\nkey back\nframes 1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0;
    const int splashColours = cli::distinctColours(splash, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    // Real pictures have hundreds of colours; a blank or placeholder frame has a handful.
    EXPECT_GT(splashColours, 200);
    const int menuColours = cli::distinctColours(menu);
    EXPECT_GT(menuColours, 200);
    // The prompt dims the menu behind it: fewer colours remain.
    const int promptColours = cli::distinctColours(prompt);
    EXPECT_GT(promptColours, 50);
    EXPECT_NE(promptColours, menuColours);
}

TEST(CliScreenshot, MissingAndBrokenFilesAreReportedOnceAndTheGameGoesOn) {
    cli::TempDir dir;
    // The assets with the splash picture and the title music missing, and the menu's
    // background and the button click replaced by text.
    const std::string assets = dir / "assets";
    const std::set<std::string> missing = {"SpaceScreenLandscape.png", "logo_bg_music.mp3"};
    const std::set<std::string> broken = {"main_bg.png", "button_common.mp3"};
    std::filesystem::create_directory(assets);
    for (const auto& e : std::filesystem::directory_iterator(QUAZZIMO_TEST_ASSET_DIR)) {
        const std::string name = e.path().filename().string();
        if (missing.count(name)) continue;
        if (broken.count(name)) {
            std::ofstream(assets + "/" + name) << "not what the name says";
        } else {
            std::filesystem::create_symlink(e.path(), assets + "/" + name);
        }
    }
    const std::string splash = dir / "splash.png";
    const cli::Result r = cli::run(
        {"--headless", "--assets", assets, "--data-dir", dir / "data", "--ads", "off", "--script",
         "-"},
        "wait 0.5\nscreenshot " + splash +
            // The sound switch off and on again: the second tap clicks.
            "\nwait 2.5\ntap 917 591\nwait 0.5\ntap 917 591\ntap 917 591\nwait 0.5\ntap 917 591\n"
            "wait 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::set<std::string>* files : {&missing, &broken}) {
        for (const std::string& name : *files) {
            std::size_t reports = 0;
            for (std::size_t at = r.err.find(name); at != std::string::npos;
                 at = r.err.find(name, at + 1))
                ++reports;
            EXPECT_EQ(reports, 1u) << name << "\n" << r.err;
        }
    }
    EXPECT_EQ(cli::Json::parse(r.lines().at(0))["scene"], "MainScreen");
    // The splash's two sprites show the placeholder: not a black frame.
    EXPECT_GE(cli::distinctColours(splash), 2);
}

TEST(CliScreenshot, TheWindowBuildStartsAndDrawsUnderADisplay) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no DISPLAY (the test script runs ctest under xvfb-run)";
    cli::TempDir dir;
    const std::string shot = dir / "window.png";
    const cli::Result r = cli::run({"--assets", QUAZZIMO_TEST_ASSET_DIR, "--data-dir", dir / "data",
                                    "--seconds", "2.6", "--screenshot", shot});
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0;
    EXPECT_GT(cli::distinctColours(shot, &w, &h), 200);
    EXPECT_GE(w, 1024);
    EXPECT_GE(h, 768);
}

TEST(CliScreenshot, AScriptDrivesTheWindowBuildToo) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    cli::TempDir dir;
    const cli::Result r = cli::run({"--assets", QUAZZIMO_TEST_ASSET_DIR, "--data-dir", dir / "data",
                                    "--script", "-", "--ads", "off"},
                                   "wait 3.2\nkey back\nframes 1\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 1u) << r.out;
    const cli::Json d = cli::Json::parse(lines[0]);
    EXPECT_EQ(d["scene"], "MainScreen");
    EXPECT_EQ(d["host"]["exitpopup"], 1);
}

}  // namespace
