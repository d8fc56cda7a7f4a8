// Keyboard play through script key commands alone: every experiment from the main menu
// to its closing card, a quiz answered, a drag carried back with Escape or ended by a touch
// cancel, the page arrows, and the focus ring in the dump. The player presses only keys: Enter on
// what the ring shows (the pointing hand's thing first), Tab to carry a held thing to its place.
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

// Level1 opened, its materials card closed by keys, until the ring offers the first tray
// icon and the gate lets it be taken; returns the icon's name.
std::string toFirstTrayIcon(Session& s) {
    keyboard_player::openExperiment(s.game(), 0);
    const double end = s.time() + 60.0;
    while (s.time() < end &&
           !(s.gateOpen() && focus(s).is_object() && focus(s)["gesture"] == "drag")) {
        script(s, "wait 0.25\n");
        if (s.gateOpen() && focusName(s) == "materialsClose") script(s, "key enter\n");
        if (!focus(s).is_object()) script(s, "key tab\n");
    }
    EXPECT_EQ(focus(s)["gesture"], "drag");
    return focusName(s);
}

// A key pressed and released as a window delivers it, without waiting for the touches it
// makes (a script's `key` line waits for them).
void pressKey(Session& s, engine::Key key) {
    for (auto type :
         {engine::InputEvent::Type::KeyPressed, engine::InputEvent::Type::KeyReleased}) {
        engine::InputEvent e;
        e.type = type;
        e.key = key;
        s.game().event(e);
    }
}

// Picks up the first tray icon and starts carrying it to its target with Tab, leaving the
// carry after `frames` of its twelve touch moves; returns the icon's name.
std::string midCarry(Session& s, int frames) {
    const std::string icon = toFirstTrayIcon(s);
    if (icon.empty()) return icon;
    script(s, "key enter\n");
    EXPECT_TRUE(focus(s)["holding"].get<bool>());
    EXPECT_FALSE(s.node(icon)->isVisible());
    pressKey(s, engine::Key::Tab);
    s.game().runFrames(frames);
    return icon;
}

// Back in the tray and available again, the ring on it holding nothing, the step not done.
void expectPutBack(Session& s, const std::string& icon, int step) {
    EXPECT_EQ(s.state()["step"].get<int>(), step);
    EXPECT_TRUE(s.node(icon)->isVisible());
    EXPECT_EQ(s.node(icon)->getOpacity(), 255);
    EXPECT_EQ(focusName(s), icon);
    EXPECT_FALSE(focus(s)["holding"].get<bool>());
    EXPECT_EQ(s.scene(), "Level1");
}

TEST(KeyboardPlay, EscapeCarriesAHeldThingBackAndLetsGo) {
    Session s;
    const std::string icon = midCarry(s, 4);
    if (HasFailure()) return;
    const int step = s.state()["step"];
    // Escape in the middle of a carry to the target: the rest of that carry is dropped and
    // the thing goes back from where it is, so the step is not done on the way.
    pressKey(s, engine::Key::Back);
    script(s, "wait 0.5\n");
    expectPutBack(s, icon, step);
}

// The platform takes the fingers away mid-carry: the app going to the background, or a
// cancel of every touch (the window losing the input).
TEST(KeyboardPlay, ATouchCancelMidCarryPutsTheHeldThingBackAndEndsTheDrag) {
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "background" : "touch cancel");
        Session s;
        const std::string icon = midCarry(s, 4);
        if (HasFailure()) return;
        const int step = s.state()["step"];
        if (background) {
            script(s, "background\nwait 1\nforeground\n");
        } else {
            engine::InputEvent e;
            e.type = engine::InputEvent::Type::TouchCancel;
            e.touchId = engine::kEveryTouch;
            s.game().event(e);
        }
        script(s, "wait 0.5\n");
        expectPutBack(s, icon, step);
        // A new drag starts from the tray and completes the step.
        script(s, "key enter\n");
        EXPECT_TRUE(focus(s)["holding"].get<bool>());
        script(s, "key tab\nkey enter\nwait 0.5\n");
        EXPECT_EQ(s.state()["step"].get<int>(), step + 1);
    }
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
