// The game's start-up: the two saved settings on a first and a later launch, the engine
// configuration it leaves behind (window, design resolution, frame interval, music,
// ads), the splash as the first scene, and background / foreground freezing time.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/globals.hpp"
#include "engine/files.hpp"
#include "engine/store.hpp"
#include "files/settings_file.hpp"
#include "game_fixture.hpp"
#include "headless/headless_platform.hpp"
#include "root/app_delegate.hpp"
#include "root/game.hpp"
#include "temp_dir.hpp"

namespace {

using fixture::Mode;

struct Launch {
    const char* what;
    std::optional<bool> firstTimeLaunch;  // saved before the launch (nullopt: absent)
    std::optional<int> hint;
    int expectedHint;
    int expectedWrites;  // flushes that wrote the file during start-up
};

TEST(Startup, TheSavedSettingsOnFirstAndLaterLaunches) {
    const Launch cases[] = {
        {"fresh install", std::nullopt, std::nullopt, 4, 2},
        {"later launch with none left", true, 0, 0, 0},
        {"later launch with two left", true, 2, 2, 0},
        {"flag false counts as a first launch", false, 1, 4, 2},
        {"a count without the flag is reset", std::nullopt, 7, 4, 2},
        // Out of range: a damaged value, brought into range and saved; the flag stands.
        {"negative lifelines count as none", true, -5, 0, 1},
        {"more lifelines than a first launch gives count as four", true, 99, 4, 1},
    };
    for (const Launch& c : cases) {
        SCOPED_TRACE(c.what);
        ::resetGlobals();
        testing_support::TempDir data;
        host::SessionOptions o = fixture::options({.dataDir = data.path().string()});
        const std::filesystem::path file = std::filesystem::path(o.dataDir) / "settings.store";
        {
            engine::Store before(std::make_unique<files::SettingsFile>(file));
            if (c.firstTimeLaunch) before.setBool("FirstTimeLaunch", *c.firstTimeLaunch);
            if (c.hint) before.setInt("50-50Hint", *c.hint);
            before.flush();
        }
        {
            host::GameSession game(o);
            ASSERT_TRUE(game.start());
            engine::Store& store = game.director().store();
            EXPECT_TRUE(store.getBool("FirstTimeLaunch", false));
            EXPECT_EQ(store.getInt("50-50Hint", -1), c.expectedHint);
            EXPECT_EQ(Cnt5050, c.expectedHint);
            // Each of the two first-launch writes is flushed by itself.
            EXPECT_EQ(store.writeCount(), c.expectedWrites);
        }
        // What is on disk is what the next launch reads.
        engine::Store after(std::make_unique<files::SettingsFile>(file));
        EXPECT_TRUE(after.getBool("FirstTimeLaunch", false));
        EXPECT_EQ(after.getInt("50-50Hint", -1), c.expectedHint);
    }
}

// The application object on a bare headless director, to see what reaches the backend.
TEST(Startup, ConfiguresTheEngineAndRunsTheSplash) {
    ::resetGlobals();
    testing_support::TempDir data;
    const std::string dir = data.path().string();
    engine::BackendOptions options;
    options.assetDir = QUAZZIMO_TEST_ASSET_DIR;
    headless::HeadlessPlatform platform(options);
    engine::useAssets(&platform.assets());
    {
        engine::Director director(platform);
        engine::setDirector(&director);
        director.setStore(std::make_unique<engine::Store>(
            std::make_unique<files::SettingsFile>(dir + "/settings.store")));
        director.setAds(std::make_unique<host::SimulatedAdNetwork>(Mode::Fill, 1.0, &director));

        const std::unique_ptr<engine::Application> app = game::createApplication();
        const engine::GLContextAttrs gl = app->glContextAttributes();
        EXPECT_EQ((std::vector<int>{gl.red, gl.green, gl.blue, gl.alpha, gl.depth, gl.stencil}),
                  (std::vector<int>{8, 8, 8, 8, 24, 8}));
        ASSERT_TRUE(app->applicationDidFinishLaunching());

        EXPECT_EQ(platform.title(), "Quazzimo");
        EXPECT_EQ(director.viewName(), "Quazzimo");
        EXPECT_TRUE(isIphone);
        EXPECT_EQ(Scale_XY, 0.8f);
        EXPECT_EQ(director.getWinSize(), (engine::Size{1024.0f, 768.0f}));
        EXPECT_EQ(director.getAnimationInterval(), static_cast<double>(1.0f / 60.0f));
        EXPECT_FALSE(director.isDisplayStats());

        // The title music, looping, at full volume; started once.
        EXPECT_EQ(std::filesystem::path(platform.recorder().music()).filename(),
                  "logo_bg_music.mp3");
        EXPECT_TRUE(platform.recorder().musicLoops());
        EXPECT_EQ(platform.recorder().musicVolume(), 1.0f);
        ASSERT_EQ(director.audio().log().size(), 1u);
        EXPECT_EQ(director.audio().currentMusic(), "logo_bg_music.mp3");

        // The ads: initialised, then the banner and the full-screen placements prepared.
        std::vector<std::pair<std::string, std::string>> calls;
        for (const auto& e : director.ads()->log()) calls.emplace_back(e.op, e.placement);
        EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::string>>{
                             {"init", ""}, {"prepare", "home"}, {"prepare", "gameover"}}));

        ASSERT_NE(director.getRunningScene(), nullptr);
        ASSERT_NE(director.getRunningScene()->mainLayer(), nullptr);
        EXPECT_STREQ(director.getRunningScene()->mainLayer()->className(), "SplaceScreen");
        engine::setDirector(nullptr);
    }
    engine::useAssets(nullptr);
}

TEST(Startup, BackgroundFreezesTimersAndActionsUntilForeground) {
    fixture::Session s;
    ASSERT_TRUE(s.started());
    s.wait(1.0);
    s.game().background();
    EXPECT_TRUE(s.director().isPaused());
    EXPECT_FALSE(s.director().isAnimating());
    // The splash's 2 s timer does not run on while the app is away...
    s.wait(5.0);
    EXPECT_EQ(s.scene(), "SplaceScreen");
    // ...and a second background changes nothing (one foreground brings it back).
    s.game().background();
    s.game().foreground();
    EXPECT_FALSE(s.director().isPaused());
    EXPECT_TRUE(s.director().isAnimating());
    s.wait(0.9);
    EXPECT_EQ(s.scene(), "SplaceScreen");
    s.wait(0.2);
    EXPECT_EQ(s.scene(), "MainScreen");

    // On the menu, nothing moves in the background.
    s.wait(1.0);
    s.game().background();
    const nlohmann::json before = s.game().dump()["nodes"];
    s.wait(3.0);
    EXPECT_EQ(s.game().dump()["nodes"], before);
    s.game().foreground();
    s.wait(1.0);
    EXPECT_NE(s.game().dump()["nodes"], before);
    // Audio is left alone: the music is neither stopped nor started again.
    EXPECT_EQ(s.musicStarts(), 1);
    EXPECT_EQ(s.director().audio().currentMusic(), "logo_bg_music.mp3");
}

}  // namespace
