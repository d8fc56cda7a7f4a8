// Keyboard play through script key commands alone: every experiment from the main menu
// to its closing card, a quiz answered, a drag carried back with Escape, the page arrows,
// and the focus ring in the dump. The player presses only keys: Enter on what the ring
// shows (the pointing hand's thing first), Tab to carry a held thing to its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "game_fixture.hpp"
#include "keyboard_player.hpp"

namespace {

using fixture::Session;
using nlohmann::json;

void script(Session& s, const std::string& lines) {
    keyboard_player::script(s.game(), lines);
}

json focus(Session& s) {
    return keyboard_player::focus(s.game());
}

std::string focusName(Session& s) {
    return keyboard_player::focusName(s.game());
}

TEST(KeyboardPlay, EveryExperimentPlaysToItsClosingCardByKeysAlone) {
    for (int level = 0; level < 7; ++level) {
        SCOPED_TRACE("experiment " + std::to_string(level + 1));
        Session s;
        ASSERT_TRUE(s.started());
        keyboard_player::openExperiment(s.game(), level);
        if (HasFatalFailure()) return;
        const double start = s.time();
        const int presses = keyboard_player::playToClosingCard(s.game(), 600.0);
        std::printf("experiment %d: %d presses, %.1f s\n", level + 1, presses, s.time() - start);
        EXPECT_GT(presses, 0);
        // The closing card's buttons are what the ring can reach now.
        EXPECT_TRUE(focusName(s) == "restartButton" || focusName(s) == "nextButton");
    }
}

TEST(KeyboardPlay, AQuizQuestionIsAnsweredByKeys) {
    Session s;
    s.wait(9.0);
    script(s, "key enter\nwait 1.5\nkey tab\n");
    EXPECT_EQ(focusName(s), "quizButton");
    script(s, "key enter\n");
    ASSERT_TRUE(s.runUntilScene("Question_Answer_View", 10.0));
    script(s, "wait 1.5\n");
    // The ring starts on the top row, whichever answer stands there.
    const json rows = s.state()["answerRows"];
    const int top = static_cast<int>(std::find(rows.begin(), rows.end(), 1) - rows.begin());
    EXPECT_EQ(focusName(s), "answerButton" + std::to_string(top + 1));
    // Walk down to the right answer (answerButton1) and press it.
    for (int i = 0; i < 4 && focusName(s) != "answerButton1"; ++i) script(s, "key tab\n");
    ASSERT_EQ(focusName(s), "answerButton1");
    const int before = s.state()["questionPosition"];
    script(s, "key enter\nwait 3\n");
    EXPECT_EQ(s.state()["questionPosition"].get<int>(), before + 1);
}

TEST(KeyboardPlay, EscapeCarriesAHeldThingBackAndLetsGo) {
    Session s;
    keyboard_player::openExperiment(s.game(), 0);
    // Close the materials card, then wait for the first tray icon to be offered.
    const double end = s.time() + 60.0;
    while (s.time() < end && !(focus(s).is_object() && focus(s)["gesture"] == "drag")) {
        script(s, "wait 0.25\n");
        if (s.gateOpen() && focusName(s) == "materialsClose") script(s, "key enter\n");
        if (!focus(s).is_object()) script(s, "key tab\n");
    }
    ASSERT_EQ(focus(s)["gesture"], "drag");
    const std::string icon = focusName(s);
    const int step = s.state()["step"];
    script(s, "key enter\nkey tab\nkey tab\n");  // picked up, to the target and back home
    // Shift-Tab to the target would complete the step; Escape instead carries it home.
    script(s, "key back\nwait 0.5\n");
    EXPECT_EQ(s.state()["step"].get<int>(), step);
    EXPECT_TRUE(s.node(icon)->isVisible());
    EXPECT_FALSE(focus(s)["holding"].get<bool>());
    EXPECT_EQ(s.scene(), "Level1");
}

TEST(KeyboardPlay, ArrowKeysPageTheExperimentSelectAndEscapeStaysTheBackKey) {
    Session s;
    s.wait(9.0);
    script(s, "key enter\nwait 1.5\nkey enter\nwait 1.5\n");
    ASSERT_EQ(s.scene(), "LevelScene");
    script(s, "key left\nwait 1.1\n");
    EXPECT_EQ(s.page(), 0);  // no page before the first
    script(s, "key right\nwait 1.1\nkey right\nwait 1.1\n");
    EXPECT_EQ(s.page(), 2);
    script(s, "key left\nwait 1.1\n");
    EXPECT_EQ(s.page(), 1);
    script(s, "key back\nwait 0.5\n");
    EXPECT_EQ(s.scene(), "MainScreen");
}

TEST(KeyboardPlay, TheRingShowsInTheDumpOnlyAfterAKeyAndHidesAtAFingersTouch) {
    Session s;
    s.wait(9.0);
    EXPECT_TRUE(focus(s).is_null());
    // The first key shows the ring on the first thing; the next ones move it round.
    script(s, "key tab\n");
    EXPECT_EQ(focusName(s), "playButton");
    script(s, "key tab\nkey tab\n");
    EXPECT_EQ(focusName(s), "musicSwitch");
    const json box = focus(s)["box"];
    const engine::Rect b = engine::worldBoundingBox(*s.node("musicSwitch"));
    EXPECT_NEAR(box[0].get<double>(), b.minX(), 0.01);
    EXPECT_NEAR(box[3].get<double>(), b.maxY(), 0.01);
    // Round the end, Shift+Tab comes to the parents' corner, last on the main menu.
    script(s, "key shift-tab\nkey shift-tab\nkey shift-tab\n");
    EXPECT_EQ(focusName(s), "parentsCorner");
    script(s, "tap 10 10\n");
    EXPECT_TRUE(focus(s).is_null());
}

}  // namespace
