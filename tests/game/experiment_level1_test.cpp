// Level1 (static electricity) through the headless game: its registered playthrough,
// played by the playthrough driver, trying every miss of the miss table before each drop, checks
// the step, the hand and the sounds at each stage, the jumping foil ball, the small balls, the
// closing card and restart; plus the materials card and the sound switch.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "experiments/level1.hpp"
#include "game_fixture.hpp"
#include "playthrough/driver.hpp"

namespace {

using fixture::kParked;
using fixture::Vec2;

// A Level1 scene started through the director after start-up; points are layer points.
struct Level1Run : fixture::ExperimentRun {
    explicit Level1Run(bool sfx = true, bool banner = false)
        : fixture::ExperimentRun(&Level1::createScene, 0, "Level1", banner, sfx) {}
};

// ---- The playthrough ------------------------------------------------------------------

// Its registered playthrough: the moves up to the small balls, then the rest.
const std::span<const Experiments::Move> kMoves = Level1::kExperiment.playthrough.moves;

// Where the hand stands after the move made at a step, once its wait is over.
const std::map<int, Vec2> kHandAfter = {
    {0, {265, 140}},    {1, {246, 482}},       {2, {447, 443.5f}},  {3, {542.5f, 448}},
    {4, {462, 516}},    {5, {540, 516}},       {6, {500, 482}},     {7, {430, 140}},
    {8, {503.5f, 684}}, {9, {257.5f, 533.5f}}, {10, {765, 533.5f}}, {11, {512, 323}},
    {12, {595, 140}},   {13, {760, 140}},      {14, {115, 595}},    {15, {185, 595}},
    {16, {115, 525}},   {17, {185, 525}},      {18, {925, 140}},    {19, {925, 140}},
    {20, {911, 452}},   {21, {512, 462}},      {25, {512, 500}},    {26, {120, 550}},
};

// The misses: the object tried at `step` is dropped short; afterwards each of `objects`
// is at `back` with z-order `z`, the icon (if any) is available again and the hand is
// on the icon (`hand` unset) or at `hand`.
struct Miss {
    int step;
    std::vector<std::string> objects;
    Vec2 back;
    int z;
    int icon;
    std::optional<Vec2> hand;
};

const std::vector<Miss> kMisses = {
    {0, {"ball"}, kParked, 0, 0, std::nullopt},
    {1, {"foil"}, kParked, 0, 1, std::nullopt},
    {2, {"ball"}, {246, 482}, 0, -1, Vec2{246, 482}},
    {8, {"paper"}, kParked, 0, 2, std::nullopt},
    {13, {"foilSet"}, kParked, 0, 3, std::nullopt},
    {14, {"blocks[0]", "blocks[1]", "blocks[2]", "blocks[3]"}, kParked, 200, 4, std::nullopt},
    {15, {"blocks[0]"}, {115, 595}, 0, -1, Vec2{115, 595}},
    {16, {"blocks[1]"}, {185, 595}, 0, -1, Vec2{185, 595}},
    {17, {"blocks[2]"}, {115, 515}, 0, -1, Vec2{115, 515}},
    {18, {"blocks[3]"}, {185, 515}, 0, -1, Vec2{185, 515}},
    {19, {"sheet"}, kParked, 0, 5, std::nullopt},
    {20, {"cloth"}, kParked, 0, 6, std::nullopt},
    {21, {"foilBall"}, {911, 482}, 0, -1, Vec2{911, 452}},
    {25, {"foilBall"}, {512, 500}, 0, -1, Vec2{512, 500}},
    {26, {"sheet"}, {512, 500}, 0, -1, Vec2{512, 500}},
    {28, {"sheet"}, {1100, 500}, 0, -1, Vec2{900, 500}},
};

class Level1Playthrough : public ::testing::Test {
  protected:
    // Picks up what the move touches, wanders off a little and lets go.
    void tryMiss(const Miss& m, const Experiments::Move& p) {
        SCOPED_TRACE("miss at step " + std::to_string(m.step));
        const int clicks = run.heard("button_common.mp3");
        std::string why;
        EXPECT_TRUE(driver.tryMiss(
            p, why, {40, 60}, 4,
            {.pickedUp = [&] { EXPECT_EQ(run.node(m.objects.front())->getLocalZOrder(), 200); }}))
            << why;
        EXPECT_EQ(run.step(), m.step);
        EXPECT_EQ(run.heard("button_common.mp3"), clicks + 2);
        for (const std::string& name : m.objects) {
            EXPECT_AT(run.pos(name), m.back);
            EXPECT_EQ(run.node(name)->getLocalZOrder(), m.z) << name;
        }
        if (m.icon >= 0) {
            const std::string icon = "trayIcons[" + std::to_string(m.icon) + "]";
            EXPECT_TRUE(run.node(icon)->isVisible());
            EXPECT_EQ(run.node(icon)->getOpacity(), 255);
            EXPECT_AT(run.pos("hand"), run.pos(icon));
        } else {
            EXPECT_AT(run.pos("hand"), *m.hand);
        }
        EXPECT_AT(run.pos("targetCircle"), kParked);
    }

    // Does one move of the playthrough; a drag must succeed before the finger lifts.
    void perform(const Experiments::Move& p) {
        SCOPED_TRACE("step " + std::to_string(p.step) + " with " + p.node);
        std::string why;
        ASSERT_TRUE(driver.perform(p, why)) << why;
        if (p.kind == Experiments::Move::Kind::Drag) {
            EXPECT_TRUE(driver.tookBeforeLift()) << "the drop counts during the drag";
        }
        const auto hand = kHandAfter.find(p.step);
        if (hand != kHandAfter.end() && p.after == p.step + 1) {
            EXPECT_AT(run.pos("hand"), hand->second);
        }
    }

    // Makes the moves (each step's misses first) made before `step`, up to the small balls.
    void playUntil(int step) {
        while (next < kMoves.size() && kMoves[next].step < step && !kMoves[next].grabUncovered) {
            const Experiments::Move& p = kMoves[next++];
            for (const Miss& m : kMisses) {
                if (m.step == p.step) tryMiss(m, p);
            }
            perform(p);
        }
    }

    // A point of ball i's box that no lower-numbered ball still in the heap covers.
    Vec2 grabPoint(int i) { return driver.startOf(kMoves[next + static_cast<std::size_t>(6 - i)]); }
    static std::string ball(int i) { return "balls[" + std::to_string(i) + "]"; }
    Vec2 spotOf(int i) {
        const int spot = run.state()["spotOrder"][static_cast<std::size_t>(i)].get<int>();
        return run.pos("spots[" + std::to_string(spot) + "]");
    }

    void playToTheEnd();

    Level1Run run{true, true};
    playthrough::Driver driver{run.s.game()};
    std::size_t next = 0;
};

// The whole experiment, every miss tried on the way, up to the closing buttons.
void Level1Playthrough::playToTheEnd() {
    // The wide layout and the banner shift, applied once.
    EXPECT_NEAR(run.s.layer()->getScaleX(), 0.76f, 1e-4f);
    EXPECT_NEAR(run.s.layer()->getScaleY(), 0.88f, 1e-4f);
    EXPECT_AT(run.s.layer()->getPosition(), (Vec2{113, 95}));
    EXPECT_EQ(run.state()["levelIndex"], 0);
    EXPECT_EQ(run.state()["heldBall"], -1);

    run.closeMaterials(9.0);
    EXPECT_EQ(run.heard("start_1.mp3"), 1);
    EXPECT_EQ(run.heard("voice_1_1.mp3"), 1);
    EXPECT_AT(run.pos("hand"), (Vec2{90, 142}));
    for (int i = 0; i < 7; ++i)
        EXPECT_AT(run.pos("trayIcons[" + std::to_string(i) + "]"), (Vec2{100.0f + 165 * i, 140}));

    // An icon whose step has not come does nothing.
    const int clicks = run.heard("button_common.mp3");
    run.down(run.centre("trayIcons[1]"));
    run.glide(run.centre("trayIcons[1]"), {500, 482});
    run.up({500, 482});
    EXPECT_EQ(run.step(), 0);
    EXPECT_AT(run.pos("foil"), kParked);
    EXPECT_EQ(run.heard("button_common.mp3"), clicks);

    playUntil(1);
    // A used icon cannot be taken again.
    EXPECT_EQ(run.node("trayIcons[0]")->getOpacity(), 100);
    run.down(run.centre("trayIcons[0]"));
    run.glide(run.centre("trayIcons[0]"), {300, 300});
    run.up({300, 300});
    EXPECT_AT(run.pos("ball"), (Vec2{246, 482}));
    EXPECT_EQ(run.step(), 1);

    playUntil(15);
    {
        // The probe point, 35 above the finger, must reach the circle: the finger on the
        // circle is not enough.
        SCOPED_TRACE("probe");
        for (const Miss& m : kMisses)
            if (m.step == 15) tryMiss(m, kMoves[next]);
        const float targetHalf = run.node("targetCircle")->getContentSize().height / 2;
        const float probeHalf = run.node("probeCircle")->getContentSize().height * 0.1f / 2;
        const float low = targetHalf + probeHalf - 35, high = 0.9f * targetHalf;
        ASSERT_LT(low, high);
        const Vec2 onCircle{700, 660 + (low + high) / 2};
        run.down(run.centre("blocks[0]"));
        run.glide(run.centre("blocks[0]"), {700, 800});
        run.glide({700, 800}, onCircle);
        EXPECT_EQ(run.step(), 15);
        run.glide(onCircle, {700, 625});
        EXPECT_EQ(run.step(), 16);
        run.up({700, 625});
        EXPECT_AT(run.pos("blocks[0]"), (Vec2{700, 660}));
        run.s.wait(0.55);
        ++next;
    }

    playUntil(22);
    EXPECT_EQ(run.heard("rolling.mp3"), 7);
    EXPECT_EQ(run.heard("move_in.mp3"), 0);
    playUntil(25);
    EXPECT_EQ(run.heard("voice_1_12.mp3"), 1);
    EXPECT_EQ(run.heard("move_in.mp3"), 4) << "the foil ball jumps four times";
    EXPECT_EQ(run.node("foilBall")->getOpacity(), 254);
    EXPECT_AT(run.pos("hand"), run.pos("foilBall"));

    playUntil(27);
    {
        SCOPED_TRACE("small balls");
        for (int i = 0; i < 7; ++i) EXPECT_GT(run.node(ball(i))->getScaleX(), 0.0f);
        // A short drop returns the ball to where it was picked up.
        const Vec2 home = run.pos(ball(6));
        const Vec2 grab = grabPoint(6);
        run.down(grab);
        EXPECT_EQ(run.state()["heldBall"], 6);
        run.glide(grab, grab + Vec2{30, 40}, 3);
        run.up(grab + Vec2{30, 40});
        EXPECT_AT(run.pos(ball(6)), home);
        EXPECT_EQ(run.node(ball(6))->getLocalZOrder(), 0);
        EXPECT_EQ(run.state()["heldBall"], -1);
        EXPECT_AT(run.pos("hand"), run.pos(ball(0)));
        // Any order: last to first, each to its own spot (the playthrough's moves).
        for (int i = 6; i >= 0; --i) {
            SCOPED_TRACE("ball " + std::to_string(i));
            const Experiments::Move& m = kMoves[next++];
            ASSERT_TRUE(m.grabUncovered);
            const Vec2 spot = spotOf(i);
            EXPECT_AT(driver.endOf(m), spot - Vec2{0, 35});
            std::string why;
            ASSERT_TRUE(driver.perform(m, why)) << why;
            EXPECT_AT(run.pos(ball(i)), spot);
            EXPECT_EQ(run.node(ball(i))->getOpacity(), 254);
            EXPECT_EQ(run.state()["heldBall"], -1);
            if (i > 0) {
                EXPECT_EQ(run.step(), 27);
                EXPECT_AT(run.pos("hand"), run.pos(ball(0)));
            }
        }
        EXPECT_EQ(run.step(), 28);
        EXPECT_EQ(run.heard("voice_1_16.mp3"), 1);
        EXPECT_AT(run.pos("hand"), (Vec2{900, 500}));
    }

    playUntil(29);
    EXPECT_AT(run.pos("hand"), run.pos(ball(0)));
    // Scattering: a tap elsewhere does nothing; ten taps on a spot scatter, the eleventh ends.
    run.tap({950, 700});
    EXPECT_EQ(run.step(), 29);
    for (int k = 29; k < 39; ++k) {
        run.tap(run.pos("spots[0]"));
        EXPECT_EQ(run.step(), k + 1);
        EXPECT_GT(run.node(ball(0))->getNumberOfRunningActions(), 0);
        run.s.wait(1.6);
        for (int i = 0; i < 7; ++i) EXPECT_AT(run.pos(ball(i)), spotOf(i));
    }
    EXPECT_EQ(run.heard("move_in.mp3"), 14);
    run.tap(run.pos("spots[0]"));
    EXPECT_EQ(run.step(), 40);

    // Voices 1 … 18, each heard once, in order.
    EXPECT_EQ(run.voices(1), fixture::voiceFiles(1, 18));

    // The closing card at 2 s, its buttons at 21 s; the back key is off.
    run.s.wait(1.9);
    EXPECT_EQ(run.node("explanationLabel")->getScaleX(), 0.0f);
    EXPECT_EQ(run.heard("end_1.mp3"), 0);
    run.s.wait(0.2);
    EXPECT_EQ(run.node("explanationLabel")->getScaleX(), 1.0f);
    EXPECT_EQ(run.node("cardBackdrop")->getScaleX(), 1.0f);
    EXPECT_EQ(run.node("backButton")->getScaleX(), 0.0f);
    EXPECT_EQ(run.heard("end_1.mp3"), 1);
    run.s.keyBack();
    run.s.wait(0.5);
    EXPECT_EQ(run.s.scene(), "Level1");
    EXPECT_EQ(run.s.director().fade(), nullptr);
    run.s.wait(18.3);
    EXPECT_EQ(run.node("restartButton")->getScaleX(), 0.0f);
    run.s.wait(0.2);
    EXPECT_EQ(run.node("restartButton")->getScaleX(), 1.0f);
    EXPECT_EQ(run.node("nextButton")->getScaleX(), 1.0f);
}

TEST_F(Level1Playthrough, RestartRebuildsFromTheMaterialsCard) {
    playToTheEnd();
    run.s.tapNode("restartButton");
    EXPECT_TRUE(run.s.runUntilScene("Level1", 0.1) && run.s.director().fade() != nullptr);
    run.s.runUntilSettled();
    EXPECT_EQ(run.step(), 0);
    EXPECT_EQ(whichLevel, 0);
    EXPECT_EQ(run.node("materialsCard")->getOpacity(), 255);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(run.node("trayIcons[" + std::to_string(i) + "]")->getOpacity(), 255);
}

TEST_F(Level1Playthrough, NextOpensTheSelectOnTheNextExperiment) {
    playToTheEnd();
    run.s.tapNode("nextButton");
    EXPECT_EQ(whichLevel, 1);
    ASSERT_NE(run.s.director().fade(), nullptr);
    EXPECT_NEAR(run.s.director().fade()->duration, 1.0, 1e-9);
    EXPECT_TRUE(run.s.runUntilScene("LevelScene", 0.1));
}

// ---- The materials card and the sound switch -----------------------------------------

TEST(Level1, MaterialsCardBlocksEverythingButItsClose) {
    Level1Run run;
    run.s.wait(0.6);
    for (Vec2 p : {Vec2{512, 384}, Vec2{90, 140}, Vec2{-100, 711}, Vec2{300, 500}}) {
        run.down(p);
        run.glide(p, p + Vec2{50, 50}, 3);
        run.up(p + Vec2{50, 50});
    }
    EXPECT_TRUE(run.heard().empty());
    EXPECT_EQ(run.node("materialsCard")->getOpacity(), 255);
    EXPECT_AT(run.pos("hand"), kParked);
    EXPECT_EQ(run.s.scene(), "Level1");

    run.tap(run.centre("materialsClose"));
    EXPECT_EQ(run.heard(), (std::vector<std::string>{"button_common.mp3", "start_1.mp3"}));
    EXPECT_EQ(run.node("materialsCard")->getOpacity(), 0);
    // The title card for 6 s, the gate closed for 9 s.
    EXPECT_EQ(run.node("titleLabel")->getScaleX(), 1.0f);
    EXPECT_FALSE(run.gateOpen());
    run.s.wait(6.1);
    EXPECT_EQ(run.node("titleLabel")->getScaleX(), 0.0f);
    EXPECT_EQ(run.node("backButton")->getScaleX(), 1.0f);
    EXPECT_FALSE(run.gateOpen());
    run.s.wait(3.0);
    EXPECT_TRUE(run.gateOpen());
}

TEST(Level1, WithoutSoundEffectsNothingIsHeard) {
    Level1Run run(false);
    EXPECT_EQ(run.s.director().audio().getEffectsVolume(), 0.0f);
    run.closeMaterials(9.0);
    run.down(run.centre("trayIcons[0]"));
    run.glide(run.centre("trayIcons[0]"), {246, 482});
    EXPECT_EQ(run.step(), 1);
    run.s.wait(1.0);
    EXPECT_TRUE(run.heard().empty());
    const auto& log = run.s.director().audio().log();
    int effects = 0;
    for (std::size_t i = run.logStart; i < log.size(); ++i)
        effects += std::string(log[i].kind) == "effect";
    EXPECT_GE(effects, 5) << "click, start, prompt, sparkle: played, but silent";
}

}  // namespace

// The back button (once the title card has gone) fades to the experiment select; the back
// key goes there at once. Both leave whichLevel on this experiment.
TEST(Level1, BackButtonAndBackKeyLeaveForTheExperimentSelect) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        Level1Run run;
        run.closeMaterials(9.0);
        whichLevel = 3;
        if (key) {
            run.s.keyBack();
            run.s.frame();
            EXPECT_EQ(run.s.director().fade(), nullptr);
        } else {
            run.s.tapNode("backButton");
            EXPECT_NE(run.s.director().fade(), nullptr);
            EXPECT_EQ(run.heard("button_common.mp3"), 2);
        }
        EXPECT_TRUE(run.s.runUntilScene("LevelScene", 0.1));
        EXPECT_EQ(whichLevel, key ? 3 : 0);
    }
}
