// The splash and the main menu, driven through the headless game: the splash's one change
// of screen, the play button, the sound and music switches, and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/main_screen.hpp"
#include "shell_support.hpp"
#include "texture_cache.hpp"

namespace {

using shell::Session;

TEST(ShellSplash, LeadsToTheMainMenuOnceAtTwoSecondsWithoutAFade) {
    // A banner that loads at once must still leave the splash alone.
    Session s(fixture::Mode::Fill, 0.0);
    ASSERT_TRUE(s.started());
    ASSERT_EQ(s.scene(), "SplaceScreen");
    engine::Layer* splash = s.layer();
    EXPECT_FLOAT_EQ(splash->getPositionX(), 113.0f);
    EXPECT_FLOAT_EQ(splash->getScaleX(), 0.78f);
    EXPECT_FLOAT_EQ(s.node("backPicture")->getScaleX(), 1.285f);
    EXPECT_FLOAT_EQ(s.node("frontPicture")->getScaleX(), 1.0f);

    std::vector<std::pair<std::string, double>> changes;
    std::string last = s.scene();
    while (s.time() < 4.0) {
        if (s.scene() == "SplaceScreen") {
            EXPECT_FLOAT_EQ(s.layer()->getScaleY(), 1.0f);
            EXPECT_FLOAT_EQ(s.layer()->getPositionY(), 0.0f);
        }
        s.frame();
        if (s.scene() != last) {
            last = s.scene();
            changes.emplace_back(last, s.time());
            EXPECT_EQ(s.director().fade(), nullptr);
        }
    }
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, "MainScreen");
    EXPECT_NEAR(changes[0].second, 2.0, fixture::kFrame + 1e-6);
}

TEST(ShellSplash, HoldsEveryPictureOfTheMainMenuBeforeTheMenuIsBuilt) {
    // The menu follows without a fade: a window decodes its pictures while the splash
    // shows, or the menu's first frame decodes them all.
    Session s;
    ASSERT_TRUE(s.started());
    s.frame();
    const std::vector<std::string> held = MainScreen::pictureFiles();
    for (const std::string& file : held)
        EXPECT_TRUE(s.director().textures().isLoaded(file)) << file;

    ASSERT_TRUE(s.runUntilScene("MainScreen"));
    shell::expectPicturesAmong(s.layer(), held);
}

TEST(ShellMenu, DoubleTapOnPlayMakesOneChangeOfScreen) {
    Session s;
    ASSERT_TRUE(s.toMainMenu());
    int clicks = s.effects("button_common.mp3");
    s.tapNode("playButton");
    s.tapNode("playButton");

    std::vector<std::string> seen{s.scene()};
    constexpr int kMark = 4242;
    for (int i = 0; i < 180; ++i) {
        s.frame();
        if (s.scene() != seen.back()) {
            seen.push_back(s.scene());
            s.layer()->setTag(kMark);  // a rebuilt mode choice would not carry it
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"MainScreen", "Main_LevelScreen"}));
    EXPECT_EQ(s.layer()->getTag(), kMark);
    EXPECT_EQ(s.effects("button_common.mp3"), clicks + 1);
}

TEST(ShellMenu, SwitchesSurviveAReturnToTheMenuAndNeverRestartTheMusic) {
    Session s;
    ASSERT_TRUE(s.toMainMenu());
    engine::Audio& audio = s.director().audio();
    ASSERT_EQ(s.musicStarts(), 1);
    const std::string music = audio.currentMusic();
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.8f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);

    // Each switch changes only itself.
    s.tapNode("soundSwitch");
    EXPECT_FALSE(SFX);
    EXPECT_TRUE(MUSIC);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    s.tapNode("musicSwitch");
    EXPECT_FALSE(MUSIC);
    EXPECT_FALSE(SFX);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);

    // Out to the mode choice and back by its back button.
    s.wait(1.5);
    ASSERT_TRUE(s.toModeChoice());
    s.tapNode("backButton");
    ASSERT_TRUE(s.runUntilScene("MainScreen"));
    s.runUntilSettled();
    s.frame();
    EXPECT_EQ(s.node("soundSwitch")->textureName(), "sound_off_button.png");
    EXPECT_EQ(s.node("musicSwitch")->textureName(), "music_off_button.png");
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);

    // The rebuilt menu listens, and switching back on restores the volumes.
    int clicks = s.effects("button_common.mp3");
    s.tapNode("musicSwitch");
    s.wait(1.5);
    s.tapNode("soundSwitch");
    EXPECT_TRUE(MUSIC);
    EXPECT_TRUE(SFX);
    EXPECT_EQ(s.node("soundSwitch")->textureName(), "sound_on_button.png");
    EXPECT_EQ(s.node("musicSwitch")->textureName(), "music_on_button.png");
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.8f);
    EXPECT_EQ(s.effects("button_common.mp3"), clicks + 1);  // only sound-on clicks

    EXPECT_EQ(s.musicStarts(), 1);
    EXPECT_EQ(audio.currentMusic(), music);
}

TEST(ShellMenu, BackKeyCallsTheExitPromptAndStays) {
    Session s;
    ASSERT_TRUE(s.toMainMenu());
    engine::Layer* menu = s.layer();
    s.keyBack();
    s.frame();
    EXPECT_EQ(s.game().dump()["host"]["exitpopup"], 1);
    s.wait(2.0);
    EXPECT_EQ(s.scene(), "MainScreen");
    EXPECT_EQ(s.layer(), menu);
    EXPECT_EQ(s.director().fade(), nullptr);
}

}  // namespace
