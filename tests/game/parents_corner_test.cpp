// The parents' corner: its gate (a full 3 s hold on the main menu's corner, then the
// named numbers), its settings kept in a file of their own that survive a restart, what
// they do (mixer gains under the game's unchanged volumes, captions of the prompts with the
// sound on, one-key switch scanning, the pretend ads off at the next launch, the lifelines
// reset), and that the game's own
// settings and switches keep their rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store.hpp"
#include "files/settings_file.hpp"
#include "game_fixture.hpp"
#include "headless/headless_audio.hpp"
#include "host/caption_table.hpp"
#include "host/gained_audio.hpp"
#include "keyboard_player.hpp"
#include "temp_dir.hpp"

namespace {

using fixture::Launch;
using fixture::Session;
using nlohmann::json;

json parents(Session& s) {
    return s.game().dump()["host"]["parents"];
}

// A press held on the main menu's top-left corner for `seconds`.
void holdCorner(Session& s, double seconds) {
    s.game().touchDown(50.0f, 718.0f);
    s.wait(seconds);
    s.game().touchUp(50.0f, 718.0f);
    s.frame();
}

// Taps the gate's keypad key for digit d (a 3 × 3 keypad, 1 at the top left).
void tapDigit(Session& s, int d) {
    const int col = (d - 1) % 3, row = (d - 1) / 3;
    s.tap(372.0f + 100.0f * static_cast<float>(col) + 40.0f,
          400.0f - 90.0f * static_cast<float>(row) + 35.0f);
}

void passGate(Session& s) {
    const json asks = parents(s)["asks"];
    for (const json& d : asks) tapDigit(s, d.get<int>());
}

// Moves the keyboard's ring to the corner's button `name` and presses it.
void press(Session& s, const std::string& name) {
    for (int i = 0; i < 20 && keyboard_player::focusName(s.game()) != name; ++i)
        keyboard_player::script(s.game(), "key tab\n");
    ASSERT_EQ(keyboard_player::focusName(s.game()), name);
    keyboard_player::script(s.game(), "key enter\n");
}

void openPanel(Session& s) {
    s.wait(9.0);
    holdCorner(s, 3.1);
    ASSERT_EQ(parents(s)["open"], "gate");
    passGate(s);
    ASSERT_EQ(parents(s)["open"], "panel");
}

TEST(ParentsCorner, OpensOnlyAfterAFullHoldAndTheNamedNumbers) {
    Session s;
    s.wait(9.0);
    ASSERT_EQ(s.scene(), "MainScreen");
    const json globals = s.game().dump()["globals"];
    holdCorner(s, 2.5);
    EXPECT_TRUE(parents(s)["open"].is_null());
    holdCorner(s, 3.1);
    ASSERT_EQ(parents(s)["open"], "gate");
    // The main menu heard nothing of it.
    EXPECT_EQ(s.game().dump()["globals"], globals);
    EXPECT_EQ(s.scene(), "MainScreen");

    // A child tapping at random: every key but the asked one, again and again.
    const json asks = parents(s)["asks"];
    ASSERT_EQ(asks.size(), 3u);
    for (int round = 0; round < 3; ++round)
        for (int d = 1; d <= 9; ++d)
            if (d != asks[0].get<int>()) tapDigit(s, d);
    EXPECT_EQ(parents(s)["open"], "gate");
    // Two right and one wrong start it again.
    tapDigit(s, asks[0]);
    tapDigit(s, asks[1]);
    tapDigit(s, asks[1].get<int>() % 9 + 1 == asks[2] ? asks[2].get<int>() % 9 + 1
                                                      : asks[1].get<int>() % 9 + 1);
    EXPECT_EQ(parents(s)["open"], "gate");
    passGate(s);
    EXPECT_EQ(parents(s)["open"], "panel");
    // While open it takes the back key and every touch: the menu's play button does nothing.
    s.tapNode("playButton");
    s.wait(1.0);
    EXPECT_EQ(s.scene(), "MainScreen");
    s.keyBack();
    s.frame();
    EXPECT_TRUE(parents(s)["open"].is_null());
    EXPECT_EQ(s.game().dump()["host"]["exitpopup"], 0);
}

TEST(ParentsCorner, IsOnlyOnTheMainMenu) {
    Session s;
    s.wait(9.0);
    s.tapNode("playButton");
    ASSERT_TRUE(s.runUntilScene("Main_LevelScreen"));
    s.wait(1.5);
    holdCorner(s, 3.5);
    EXPECT_TRUE(parents(s)["open"].is_null());
}

TEST(ParentsCorner, SettingsLiveInAFileOfTheirOwnAndSurviveARestart) {
    testing_support::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    {
        Session s(Launch{.dataDir = data});
        openPanel(s);
        if (HasFatalFailure()) return;
        for (const char* name :
             {"captionsToggle", "voiceDown", "voiceDown", "musicDown", "musicDown", "musicDown",
              "paceUp", "switchToggle", "adsToggle", "parentsDone"})
            press(s, name);
        const json p = parents(s);
        EXPECT_TRUE(p["open"].is_null());
        EXPECT_EQ(p["captions"], true);
        EXPECT_EQ(p["voiceVolume"], 80);
        EXPECT_EQ(p["musicVolume"], 70);
        EXPECT_EQ(p["scanSeconds"], 2.0);
        EXPECT_EQ(p["switchScan"], true);
        EXPECT_EQ(p["pretendAdsOff"], true);
        // The captions overlay reads it.
        EXPECT_TRUE(s.game().hostSettings().captionsAlwaysOn);
    }
    // Their own file, beside the game's, which holds only the game's two settings.
    engine::Store game(
        std::make_unique<files::SettingsFile>(std::filesystem::path(data) / "settings.store"));
    EXPECT_EQ(game.values().size(), 2u);
    engine::Store corner(
        std::make_unique<files::SettingsFile>(std::filesystem::path(data) / "parents.store"));
    EXPECT_EQ(std::get<int>(corner.values().at("VoiceVolume")), 80);
    EXPECT_EQ(std::filesystem::status(std::filesystem::path(data) / "parents.store").permissions() &
                  std::filesystem::perms::others_all,
              std::filesystem::perms::none);

    Session again(Launch{.ads = fixture::Mode::Fill, .dataDir = data});
    again.wait(9.0);
    const json d = again.game().dump();
    const json p = d["host"]["parents"];
    EXPECT_EQ(p["captions"], true);
    EXPECT_EQ(p["voiceVolume"], 80);
    EXPECT_EQ(p["musicVolume"], 70);
    EXPECT_EQ(p["switchScan"], true);
    // The game's switches still start on, and its own volumes are unchanged: the corner's
    // gains act between the game and the device.
    EXPECT_EQ(d["globals"]["MUSIC"], true);
    EXPECT_EQ(d["globals"]["SFX"], true);
    EXPECT_EQ(d["audio"]["musicVolume"], 1.0);
    auto& mixer = dynamic_cast<host::GainedAudio&>(again.director().platform().audio());
    EXPECT_FLOAT_EQ(dynamic_cast<headless::RecordingAudioDevice&>(mixer.device()).musicVolume(),
                    0.7f);
    // The pretend ads are off: with a filling network, the banner never comes.
    EXPECT_EQ(d["ads"]["banner"], false);
    // One-key play: the ring shows without a key and moves on by itself every 2 s.
    const std::string first = keyboard_player::focusName(again.game());
    EXPECT_FALSE(first.empty());
    again.wait(2.1);
    EXPECT_NE(keyboard_player::focusName(again.game()), first);
}

// The first words of Level1's title prompt as the built caption table has them.
json startCaption() {
    const host::CaptionTable table =
        host::CaptionTable::load(std::string(QUAZZIMO_TEST_ASSET_DIR) + "/captions.tsv");
    const host::PromptCaption* c = table.find("start_1.mp3");
    return c ? json(c->pieces.front().text) : json();
}

// From the main menu into Level1 by touches, its materials card closed: the caption the
// dump shows first in the next 8 s (the title's and the first step's prompts), or null.
json firstCaption(Session& s) {
    s.tapNode("playButton");
    EXPECT_TRUE(s.runUntilScene("Main_LevelScreen"));
    s.wait(1.5);
    s.tapNode("experimentsButton");
    EXPECT_TRUE(s.runUntilScene("LevelScene"));
    s.wait(1.5);
    s.tapNode("pages[0]");
    EXPECT_TRUE(s.runUntilScene("Level1", 15.0));
    s.wait(1.0);
    s.tapNode("materialsClose");
    for (int frame = 0; frame < 60 * 8; ++frame) {
        s.frame();
        const json shown = s.game().dump()["host"]["caption"];
        if (!shown.is_null()) return shown;
    }
    return nullptr;
}

// The switch at work, not only as a flag: with the sound on, the prompts are captioned
// when it is on (at once, and after a restart from its file), and not when it is off.
TEST(ParentsCorner, CaptionsAlwaysOnShowsThePromptsCaptionsWithTheSoundOn) {
    testing_support::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        Session s(Launch{.dataDir = data});
        openPanel(s);
        if (HasFatalFailure()) return;
        if (on) press(s, "captionsToggle");
        press(s, "parentsDone");
        ASSERT_EQ(parents(s)["captions"], on);
        ASSERT_EQ(s.game().dump()["globals"]["SFX"], true);
        const json shown = firstCaption(s);
        if (on) {
            EXPECT_EQ(shown, startCaption());
        } else {
            EXPECT_TRUE(shown.is_null()) << shown;
        }
    }
    // Read back from the corner's file at the next launch, no key pressed.
    Session again(Launch{.dataDir = data});
    again.wait(9.0);
    EXPECT_EQ(firstCaption(again), startCaption());
}

TEST(ParentsCorner, ResetsTheQuizLifelines) {
    Session s;
    openPanel(s);
    if (HasFatalFailure()) return;
    Cnt5050 = 0;
    s.director().store().setInt("50-50Hint", 0);
    s.director().store().flush();
    press(s, "lifelinesReset");
    EXPECT_EQ(Cnt5050, 4);
    EXPECT_EQ(s.game().dump()["store"]["50-50Hint"], 4);
}

}  // namespace
