// Level2 (Curie point) through the headless game: one playthrough from the materials card
// to the next button that tries each step's miss before its drop and checks the offsets,
// the landing points, the drill, the close-up and the wrapping, the heating with its
// swinging coin and think bubble, and the closing card's timing; plus the order quirk of
// step 5 (the magnet before the coin) and the icons that do nothing out of turn.
// And the level as built: its own nodes against its table (experiment_build.hpp).
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "experiment_build.hpp"
#include "experiments/level2.hpp"
#include "game_fixture.hpp"
#include "playthrough/driver.hpp"

namespace {

using engine::Vec2;
using fixture::kParked;

std::string icon(int i) {
    return "trayIcons[" + std::to_string(i) + "]";
}
// Where icon i rests after the slide-in (and after the tray moves left at step 6).
Vec2 iconAt(int i, bool moved = false) {
    return {110.0f + 165.0f * i - (moved ? 320.0f : 0.0f), 140};
}

struct Level2Run : fixture::ExperimentRun {
    Level2Run() : fixture::ExperimentRun(&Level2::createScene, 1, "Level2") {}
};

// What a missed drop leaves: each of `objects` at `back` with z-order `z`, and the hand
// on the icon (`hand` unset) or at `hand`. The finger lets go at `letGo` (unset: a little
// off where it picked the object up).
struct Miss {
    std::vector<std::string> objects;
    Vec2 back;
    int z;
    std::optional<Vec2> hand;
    std::optional<Vec2> letGo;
};

// The registered playthrough's moves, and what each leaves, move by move: the drag
// carries `object` (`offset` above the finger, the probe `probe` from it, so the target
// circle stands at to + probe), which lands at `land` (unset: the target); after the
// move's wait the hand is at `hand`; `miss` is tried first.
const std::span<const Experiments::Move> kMoves = Level2::kExperiment.playthrough.moves;
struct Play {
    std::string object;
    Vec2 offset;
    Vec2 probe;
    std::optional<Vec2> land;
    Vec2 hand;
    std::optional<Miss> miss;
};

// clang-format off
const std::vector<Play> kPlays = {
    {"woodenBlocks[0]", {0, 35}, {}, {}, iconAt(1), Miss{{"woodenBlocks[0]"}, kParked, 0, {}, {}}},
    {"drill", {}, {}, {}, iconAt(2), Miss{{"drill"}, kParked, 0, {}, {}}},
    // The finger on the target is not enough: the wire's foot must reach it.
    {"ironWireL", {}, {127, -150}, Vec2{495, 584}, iconAt(3),
     Miss{{"ironWireL"}, kParked, 0, {}, Vec2{621, 364.5f}}},
    {"", {}, {}, {}, {270.5f, 289}, {}},
    {"copperWire", {}, {}, {}, {90, 642},
     Miss{{"copperWire"}, {270.5f, 289}, 10, Vec2{270.5f, 289}, {}}},
    {"coinWithWire", {}, {}, {}, iconAt(4), Miss{{"coinWithWire"}, {90, 642}, 0, Vec2{90, 642}, {}}},
    {"magnet", {}, {}, {}, iconAt(5), Miss{{"magnet"}, kParked, 0, {}, {}}},
    {"nutBall", {}, {}, {}, {790, 134}, Miss{{"nutBall"}, kParked, 0, {}, {}}},
    {"candle", {}, {}, {}, iconAt(7, true), Miss{{"candle"}, kParked, 0, {}, {}}},
    // The flame must reach the wick; the lighter lands at its own resting place.
    {"lighter", {}, {135, 90}, Vec2{377.5f, 305}, kParked,
     Miss{{"lighter"}, kParked, 0, {}, Vec2{529, 398}}},
};
// clang-format on

class Level2Playthrough : public ::testing::Test {
  protected:
    void tryMiss(std::size_t i) {
        const Play& p = kPlays[i];
        const Experiments::Move& mv = kMoves[i];
        const std::string from = mv.node;
        const Miss& m = *p.miss;
        SCOPED_TRACE("miss at step " + std::to_string(mv.step) + " with " + from);
        const int clicks = run.heard("button_common.mp3");
        const Vec2 start = run.centre(from);
        const Vec2 letGo = m.letGo.value_or(start + Vec2{40, 60});
        std::string why;
        EXPECT_TRUE(driver.tryMiss(mv, why, letGo - start, 10,
                                   {.pickedUp = [&] { EXPECT_EQ(run.z(p.object), 200); }}))
            << why;
        EXPECT_EQ(run.step(), mv.step);
        EXPECT_EQ(run.heard("button_common.mp3"), clicks + 2) << "pick-up and miss";
        for (const std::string& name : m.objects) {
            EXPECT_AT(run.pos(name), m.back);
            EXPECT_EQ(run.z(name), m.z) << name;
        }
        if (from.rfind("trayIcons", 0) == 0) {
            EXPECT_TRUE(run.node(from)->isVisible());
            EXPECT_EQ(run.opacity(from), 255);
            EXPECT_AT(run.pos("hand"), run.pos(from));
        } else {
            EXPECT_AT(run.pos("hand"), *m.hand);
        }
        EXPECT_AT(run.pos("targetCircle"), kParked);
    }

    // The move; the drop counts during the drag, at the first move that reaches the target,
    // and the finger lets go there.
    void perform(std::size_t i) {
        const Play& p = kPlays[i];
        const Experiments::Move& m = kMoves[i];
        SCOPED_TRACE("step " + std::to_string(m.step) + " with " + m.node);
        const Vec2 start = run.centre(m.node);
        const double before = run.now();
        playthrough::Watch watch{.pickedUp =
                                     [&] {
                                         if (p.object.empty()) return;  // the tap
                                         EXPECT_AT(run.pos(p.object), start + p.offset);
                                         EXPECT_AT(run.pos("targetCircle"), m.to + p.probe);
                                     },
                                 .dropped = [&] { dropped = run.now(); },
                                 .done =
                                     [&] {
                                         if (m.kind == Experiments::Move::Kind::Drag) {
                                             EXPECT_AT(run.pos(p.object),
                                                       p.land.value_or(m.to + p.probe));
                                             EXPECT_AT(run.pos("targetCircle"), kParked);
                                             if (m.after == m.step) dropped = run.now();
                                         }
                                         EXPECT_FALSE(run.gateOpen());
                                     },
                                 .liftAtDrop = true,
                                 // The last drop starts the sequence the test times itself.
                                 .skipWait = i + 1 == kPlays.size()};
        std::string why;
        ASSERT_TRUE(driver.perform(m, why, watch)) << why;
        if (m.kind == Experiments::Move::Kind::Drag && m.after != m.step) {
            EXPECT_TRUE(driver.tookBeforeLift()) << "the drop counts during the drag";
        }
        EXPECT_GT(run.now(), before);
        EXPECT_AT(run.pos("hand"), p.hand);
    }

    // Plays (missing first) every move before the first one at `step` done `skip` times.
    void playUntil(int step, int skip = 0) {
        while (next < kMoves.size()) {
            if (kMoves[next].step == step && skip-- == 0) return;
            const std::size_t i = next++;
            if (kPlays[i].miss) tryMiss(i);
            perform(i);
        }
    }

    Level2Run run;
    playthrough::Driver driver{run.s.game()};
    std::size_t next = 0;
    double dropped = 0;  // the time of the last successful drop
};

TEST_F(Level2Playthrough, FromTheMaterialsCardToTheNextExperiment) {
    EXPECT_EQ(run.state()["levelIndex"], 1);
    EXPECT_EQ(whichLevel, 1);
    EXPECT_EQ(run.z("probeCircle"), 100);
    EXPECT_EQ(run.z("cardBackdrop"), 4);
    run.closeMaterials(8.0);
    EXPECT_EQ(run.heard("start_2.mp3"), 1);
    EXPECT_EQ(run.heard("voice_2_1.mp3"), 1);
    EXPECT_AT(run.pos("hand"), (Vec2{90, 142}));
    for (int i = 0; i < 8; ++i) EXPECT_AT(run.pos(icon(i)), iconAt(i));

    // Icons out of turn do nothing: the drill before the block, the close-up before its step.
    run.tap(run.centre(icon(3)));
    run.down(run.centre(icon(1)));
    run.glide(run.centre(icon(1)), {678, 468.5f});
    run.up({678, 468.5f});
    EXPECT_EQ(run.step(), 0);
    EXPECT_EQ(run.opacity(icon(3)), 255);
    EXPECT_AT(run.pos("drill"), kParked);
    EXPECT_EQ(run.heard("button_common.mp3"), 1) << "only the close button clicked";

    playUntil(1);
    EXPECT_EQ(run.scaleX("woodenBlocks[1]"), 1.0f);
    EXPECT_EQ(run.scaleX("woodenBlocks[2]"), 1.0f);
    EXPECT_EQ(run.heard("voice_2_2.mp3"), 1);

    playUntil(2);
    // The drill bored the hole and went off to the right.
    EXPECT_EQ(run.heard("drill in bottle.mp3"), 1);
    EXPECT_EQ(run.opacity("drillHole"), 255);
    EXPECT_AT(run.pos("drill"), (Vec2{1678, 468.5f}));
    EXPECT_NEAR(run.node("drill")->getRotation(), 0.0f, 0.01f);

    playUntil(3);
    EXPECT_AT(run.pos("ironWireL"), (Vec2{495, 494}));
    EXPECT_EQ(run.z("ironWireL"), 1);

    playUntil(4);
    // The close-up: the icon stays visible but used, the coin and its wire are shown.
    EXPECT_TRUE(run.node(icon(3))->isVisible());
    EXPECT_EQ(run.opacity(icon(3)), 100);
    for (const char* n : {"cardBackdrop", "cardPanel", "coinFront", "copperWire"})
        EXPECT_EQ(run.scaleX(n), 1.0f) << n;
    EXPECT_EQ(run.scaleX("explanationLabel"), 0.0f);

    playUntil(5);
    // The wrapping: three taps of the wire, the close-up gone, the coin at the upper left.
    EXPECT_EQ(run.heard("copper joint tap.mp3"), 3);
    for (const char* n : {"cardBackdrop", "copperWire", "coinFront", "copperWireFold1",
                          "copperWireFold2", "copperWireBack"})
        EXPECT_EQ(run.scaleX(n), 0.0f) << n;
    EXPECT_AT(run.pos("coinWithWire"), (Vec2{90, 642}));
    EXPECT_EQ(run.heard("voice_2_6.mp3"), 1);

    playUntil(5, 1);
    // The coin hangs on the wire (marker 254) and cannot be taken again.
    EXPECT_AT(run.pos("coinWithWire"), (Vec2{430.5f, 642}));
    EXPECT_EQ(run.opacity("coinWithWire"), 254);
    EXPECT_EQ(run.z("coinWithWire"), 2);
    run.down(run.centre("coinWithWire"));
    EXPECT_EQ(run.z("coinWithWire"), 2);
    run.up(run.centre("coinWithWire"));
    EXPECT_EQ(run.step(), 5);

    playUntil(7);
    // The nut: the coin is pulled to the magnet; the tray moved left.
    EXPECT_EQ(run.heard("magnet.mp3"), 2);
    EXPECT_NEAR(run.node("coinWithWire")->getRotation(), -26.0f, 0.01f);
    for (int i = 0; i < 8; ++i) EXPECT_AT(run.pos(icon(i)), iconAt(i, true));
    EXPECT_EQ(run.heard("voice_2_10.mp3"), 1);

    playUntil(8);
    EXPECT_EQ(run.z("candle"), 2);
    tryMiss(next);
    perform(next);

    // The heating, timed from the lighter's drop.
    EXPECT_AT(run.pos("sparkle"), (Vec2{377.5f, 305}));
    EXPECT_EQ(run.z("lighter"), 3);
    const double t = dropped;
    run.until(t + 1.15);
    EXPECT_EQ(run.heard("lighter.mp3"), 1);
    run.until(t + 1.35);
    EXPECT_EQ(run.scaleX("candleFire"), 1.0f);
    run.until(t + 3.05);
    EXPECT_AT(run.pos("lighter"), (Vec2{1577.5f, 305}));
    EXPECT_EQ(run.scaleX("thinkBubble"), 0.0f);
    run.until(t + 4.05);
    EXPECT_EQ(run.opacity("nutBallDark"), 255);
    run.until(t + 6.55);  // the hot coin has swung away, and the bubble says why
    EXPECT_NEAR(run.node("coinWithWire")->getRotation(), -15.0f, 0.01f);
    EXPECT_EQ(run.scaleX("thinkBubble"), 1.0f);
    EXPECT_EQ(run.scaleY("thinkBubble"), 1.0f);
    EXPECT_EQ(run.heard("voice_2_11.mp3"), 1);
    run.until(t + 9.05);  // pulled back
    EXPECT_NEAR(run.node("coinWithWire")->getRotation(), -26.0f, 0.01f);
    EXPECT_EQ(run.scaleX("thinkBubble"), 0.0f);
    EXPECT_EQ(run.heard("magnet.mp3"), 3);
    run.until(t + 24.05);
    EXPECT_EQ(run.heard("magnet.mp3"), 6) << "four swings";
    EXPECT_EQ(run.heard("voice_2_12.mp3"), 1);
    run.until(t + 24.95);
    EXPECT_FALSE(run.gateOpen());
    EXPECT_EQ(run.scaleX("cardBackdrop"), 0.0f);
    EXPECT_EQ(run.scaleX("backButton"), 1.0f);
    EXPECT_EQ(run.heard("end_2.mp3"), 0);
    run.until(t + 25.05);  // the closing card
    EXPECT_TRUE(run.gateOpen());
    for (const char* n : {"cardBackdrop", "cardPanel", "explanationLabel"})
        EXPECT_EQ(run.scaleX(n), 1.0f) << n;
    EXPECT_EQ(run.scaleX("titleLabel"), 0.0f);
    EXPECT_EQ(run.scaleX("backButton"), 0.0f);
    EXPECT_EQ(run.heard("end_2.mp3"), 1);

    EXPECT_EQ(run.voices(2), fixture::voiceFiles(2, 12)) << "every prompt once, in order";

    // Nothing more reacts: not the table, not the back key; the buttons come at 33 s.
    run.s.keyBack();
    run.tap(run.centre("coinWithWire"));
    run.wait(0.5);
    EXPECT_EQ(run.s.scene(), "Level2");
    EXPECT_EQ(run.s.director().fade(), nullptr);
    EXPECT_EQ(run.step(), 9);
    run.until(t + 32.95);
    EXPECT_EQ(run.scaleX("nextButton"), 0.0f);
    run.until(t + 33.05);
    EXPECT_EQ(run.scaleX("restartButton"), 1.0f);
    EXPECT_EQ(run.scaleX("nextButton"), 1.0f);

    run.s.tapNode("nextButton");
    ASSERT_TRUE(run.s.runUntilScene("LevelScene", 2.0));
    run.s.runUntilSettled();
    EXPECT_EQ(whichLevel, 2);
    EXPECT_EQ(run.s.page(), 2);
    // That page opens the next experiment.
    run.s.frame();
    run.s.tapNode("pages[2]");
    ASSERT_TRUE(run.s.runUntilScene("LoadingScreen", 3.0));
    ASSERT_TRUE(run.s.runUntilScene("Level3", 3.0));
}

// At step 5 the magnet may come first: it moves on to step 6, the coin still at the upper
// left can no longer be taken, and the nut still swings it.
TEST_F(Level2Playthrough, TheMagnetBeforeTheCoin) {
    run.closeMaterials(8.0);
    playUntil(5);
    // The hand shows the coin first.
    EXPECT_AT(run.pos("hand"), (Vec2{90, 642}));
    ++next;  // leave the coin
    perform(next++);
    EXPECT_EQ(run.step(), 6);
    run.down(run.centre("coinWithWire"));
    EXPECT_EQ(run.z("coinWithWire"), 0);
    run.glide(run.centre("coinWithWire"), {340.5f, 642});
    run.up({340.5f, 642});
    EXPECT_AT(run.pos("coinWithWire"), (Vec2{90, 642}));
    EXPECT_EQ(run.opacity("coinWithWire"), 255);
    EXPECT_EQ(run.step(), 6);
    perform(next++);
    EXPECT_EQ(run.step(), 7);
    EXPECT_NEAR(run.node("coinWithWire")->getRotation(), -26.0f, 0.01f);
    EXPECT_AT(run.pos("coinWithWire"), (Vec2{90, 642}));
}

// ---- As built ----------------------------------------------------------------------------

// clang-format off
const built::Table kBuilt = {"Level2", &Level2::createScene, 1,
     {"v2_material.png", 4, 100, Vec2{525.5f, 480}, "Coin reaches \nthe Curie \ntemperature"}, {
        {"woodenBlocks[0]", "v2_wooden_block_0.png", kParked},
        {"woodenBlocks[1]", "v2_wooden_block_1.png", {512, 330}, {0, 1}},
        {"woodenBlocks[2]", "v2_wooden_block_2.png", {512, 330}, {0, 1}, 2},
        {"drillHole", "v2_drill_hole.png", {512, 330}, {1, 1}, 1, {0.5f, 0.5f}, 0},
        {"drill", "v2_drill_use.png", kParked},
        {"nutBall", "v2_nut_ball_use.png", kParked},
        {"nutBallDark", "v2_nut_ball_use_dark_part.png", {579.5f, 425}, {1, 1}, 1, {0.5f, 0.5f}, 0},
        {"magnet", "v2_magnet_use.png", kParked},
        {"ironWireL", "v2_iron_wire_l_use.png", kParked},
        {"copperWireBack", "v2_copper_wire_back.png", {505, 350}, {1, 0}, 10, {0.5f, 0}},
        {"coinFront", "v2_coin_front.png", {512, 287.5f}, {0, 1}, 10},
        {"copperWireFold2", "v2_copper_wire_fold_2.png", {513.5f, 221.5f}, {1, 0}, 10, {0.5f, 0}},
        {"copperWireFold1", "v2_copper_wire_fold_1.png", {442, 291.5f}, {0, 1}, 10, {0, 0.5f}},
        {"copperWire", "v2_copper_wire_use.png", {270.5f, 289}, {0, 1}, 10},
        {"coinWithWire", "v2_coin_with_wire.png", kParked, {1, 1}, 0, {0.75f, 0.85f}},
        {"candle", "v2_candle_use.png", kParked, {1, 1}, 2},
        {"candleFire", "v2_candle_use_fire_1.png", {525.5f, 385}, {0, 1}, 1},
        {"lighter", "v2_lighter_use.png", kParked, {1, 1}, 3, {0.25f, 0.25f}},
        {"lighterFire", "v2_lighter_use_fire_1.png", {105, 70}, {1, 1}, 0, {0.5f, 0.5f}, 0, "lighter"},
    }};
// clang-format on

TEST(Level2Build, EveryOwnNodeAndTheOrderOfEqualZOrders) {
    built::expectOwnNodes(kBuilt);
}

TEST(Level2Build, TheShellNodesTheLevelPlaces) {
    built::expectShellPlaces(kBuilt);
}

}  // namespace
