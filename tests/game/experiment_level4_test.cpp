// Level4 (gravity against magnetism) through the headless game: one seeded playthrough
// from the materials card to the next experiment's page that tries every miss before its
// drop and checks, step by step, where things land, the magnet popup and its taping, the
// taped magnet that no icon gives, the nail standing up, the lolly stick held by its
// corner with the probe below and left of the finger, the closing card and its buttons.
// And the level as built: its own nodes against its table (experiment_build.hpp).
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "experiment_build.hpp"
#include "experiments/level4.hpp"
#include "guided_run.hpp"

namespace {

// The registered playthrough, move by move.
const std::span<const Experiments::Move> kMoves = Level4::kExperiment.playthrough.moves;

using namespace guided;

constexpr Vec2 kLift{0, 35};

std::string icon(int i) {
    return "trayIcons[" + std::to_string(i) + "]";
}

const std::vector<Miss> kMisses = {
    {0, icon(0), {{"ironNail", 0}}, kParked, icon(0), std::nullopt},
    {1, icon(1), {{"stringBall", 0}}, kParked, icon(1), std::nullopt},
    {2, icon(2), {{"box", 0}}, kParked, icon(2), std::nullopt},
    {4, "popupMagnet1", {{"dragMagnet", 0}}, kParked, "popupMagnet1", Vec2{586, 210}},
    {5, "popupMagnet2", {{"dragMagnet", 0}}, kParked, "popupMagnet2", Vec2{660, 210}},
    {6, "tapePanel", {{"tapeRoll", 0}}, kParked, "tapePanel", std::nullopt},
    {7, "tapedMagnet", {{"tapedMagnet", 0}}, {150, 411}, "", Vec2{150, 411}},
    {9, icon(4), {{"tapeRoll", 0}}, kParked, icon(4), std::nullopt},
    {10, icon(5), {{"lollyStick", 0}}, kParked, icon(5), std::nullopt},
};

class Level4Playthrough : public ::testing::Test {
  protected:
    LevelRun run{&Level4::createScene, 3, "Level4"};
};

TEST_F(Level4Playthrough, FromTheMaterialsCardToTheNextExperiment) {
    EXPECT_EQ(run.state()["levelIndex"], 3);
    EXPECT_EQ(whichLevel, 3);
    const double opened = run.closeMaterials(5);
    run.heardAfter("start_4.mp3", opened, 0.0);
    run.heardAfter("voice_4_1.mp3", opened, 3.0);
    EXPECT_AT(run.pos("hand"), (Vec2{90, 142}));
    for (int i = 0; i < 6; ++i) EXPECT_AT(run.pos(icon(i)), (Vec2{95.0f + 170 * i, 140}));
    // The magnets' icon is a tap of step 3 only.
    run.tapDoesNothing(run.pos(icon(3)));

    // 0: the nail, held 35 above the finger.
    run.tryMisses(kMisses, 0);
    double t = run.dragTo(kMoves[0], {{"ironNail", kLift}});
    EXPECT_EQ(run.step(), 1);
    EXPECT_AT(run.pos("ironNail"), (Vec2{395.5f, 463}));
    EXPECT_EQ(run.z("ironNail"), 1);
    EXPECT_EQ(run.node(icon(0))->getOpacity(), 100);
    run.guide(t, 4, run.pos(icon(1)), 4);
    run.heardAfter("voice_4_2.mp3", t, 0.5);

    // 1: the string is tied to the nail; both drop by 180 and the ball rolls away.
    run.tryMisses(kMisses, 1);
    t = run.dragTo(kMoves[1], {{"stringBall"}});
    EXPECT_AT(run.pos("stringBall"), (Vec2{423, 460}));
    EXPECT_EQ(run.z("stringBall"), 2);
    run.until(t + 0.95);
    EXPECT_EQ(run.scaleX("stringLine"), 0.0f);
    run.until(t + 2.02);
    EXPECT_EQ(run.scaleX("stringLine"), 1.0f);
    EXPECT_EQ(run.node("stringLine")->getScaleY(), 1.0f);
    EXPECT_AT(run.pos("stringLine"), (Vec2{395.5f, 465.5f}));
    EXPECT_AT(run.pos("stringBall"), (Vec2{674, 389}));
    run.until(t + 4.02);
    EXPECT_AT(run.pos("stringLine"), (Vec2{395.5f, 285.5f}));
    EXPECT_AT(run.pos("ironNail"), (Vec2{395.5f, 283}));
    EXPECT_AT(run.pos("stringBall"), (Vec2{1300, 389}));
    run.heardAfter("voice_4_3.mp3", t, 4.0);
    run.guide(t, 6, run.pos(icon(2)), 6);

    // 2: the box; the loose nail and string give way to the nail with its string.
    run.tryMisses(kMisses, 2);
    t = run.dragTo(kMoves[2], {{"box"}});
    EXPECT_AT(run.pos("box"), (Vec2{555.5f, 418}));
    EXPECT_EQ(run.z("box"), 2);
    EXPECT_EQ(run.scaleX("ironNail"), 0.0f);
    EXPECT_EQ(run.scaleX("stringLine"), 0.0f);
    EXPECT_EQ(run.scaleX("nailWithString"), 1.0f);
    run.guide(t, 3, run.pos(icon(3)), 3);
    run.heardAfter("voice_4_4.mp3", t, 0.5);

    // 3: a tap on the magnets' icon opens the popup; the icon stays, used.
    t = run.tapOn(kMoves[3]);
    EXPECT_EQ(run.step(), 4);
    EXPECT_TRUE(run.node(icon(3))->isVisible());
    EXPECT_EQ(run.node(icon(3))->getOpacity(), 100);
    for (const char* n : {"cardBackdrop", "cardPanel", "popupMagnet1", "popupMagnet2", "tapePanel"})
        EXPECT_EQ(run.scaleX(n), 1.0f) << n;
    EXPECT_EQ(run.scaleX("titleLabel"), 0.0f);
    run.guide(t, 3, {586, 220}, 3);
    run.heardAfter("voice_4_5.mp3", t, 0.5);

    // 4–5: both magnets end on one point, not on their targets; dragMagnet never stays.
    run.tryMisses(kMisses, 4);
    t = run.dragTo(kMoves[4], {{"dragMagnet"}});
    EXPECT_AT(run.pos("popupMagnet1"), (Vec2{512, 460}));
    EXPECT_TRUE(run.node("popupMagnet1")->isVisible());
    EXPECT_EQ(run.node("popupMagnet1")->getOpacity(), 255);
    EXPECT_AT(run.pos("dragMagnet"), kParked);
    run.heardAfter("magnet.mp3", t, 0.0);
    run.guide(t, 0.5, {660, 220}, 0.5);
    run.tryMisses(kMisses, 5);
    t = run.dragTo(kMoves[5], {{"dragMagnet"}});
    EXPECT_AT(run.pos("popupMagnet2"), (Vec2{512, 460}));
    EXPECT_TRUE(run.node("popupMagnet2")->isVisible());
    EXPECT_AT(run.pos("dragMagnet"), kParked);
    run.heardAfter("magnet.mp3", t, 0.0, 1);
    run.guide(t, 6, {350, 220}, 6);
    run.heardAfter("voice_4_6.mp3", t, 0.5);

    // 6: the sellotape; the sparkle on the target, the roll beside it; seven wraps.
    run.tryMisses(kMisses, 6);
    t = run.dragTo(kMoves[6], {{"tapeRoll"}});
    EXPECT_EQ(run.step(), 7);
    EXPECT_AT(run.pos("tapeRoll"), (Vec2{551, 413}));
    EXPECT_AT(run.pos("sparkle"), (Vec2{512, 400}));
    EXPECT_EQ(run.scaleX("tapePanel"), 0.0f);
    EXPECT_FALSE(run.node("tapePanel")->isVisible());
    run.until(t + 0.95);
    EXPECT_FALSE(run.gateOpen());
    run.until(t + 1.05);
    EXPECT_TRUE(run.gateOpen());
    // The gate is open while the popup still is: nothing to pick up yet.
    EXPECT_AT(run.pos("tapedMagnet"), kParked);
    run.tapDoesNothing({150, 411});
    run.until(t + 3.65);
    ASSERT_EQ(run.heard("rolling.mp3"), 7);
    for (int i = 0; i < 7; ++i) {
        run.heardAfter("rolling.mp3", t, 0.6 + 0.5 * i, i);
        EXPECT_EQ(run.node("tapeWraps[" + std::to_string(i) + "]")->getScaleY(), 1.0f);
    }
    run.until(t + 4.95);
    EXPECT_AT(run.pos("tapeRoll"), (Vec2{-200, 415}));
    EXPECT_EQ(run.scaleX("cardBackdrop"), 1.0f);
    EXPECT_AT(run.pos("tapedMagnet"), kParked);
    run.until(t + 5.02);
    EXPECT_AT(run.pos("tapedMagnet"), (Vec2{150, 411}));
    run.heardAfter("voice_4_7.mp3", t, 5.0);
    for (const char* n : {"cardBackdrop", "cardPanel", "popupMagnet1", "popupMagnet2"})
        EXPECT_EQ(run.scaleX(n), 0.0f) << n;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(run.scaleX("tapeWraps[" + std::to_string(i) + "]"), 0.0f);
    run.until(t + 7.95);
    EXPECT_AT(run.pos("hand"), kParked);
    run.until(t + 8.02);
    EXPECT_AT(run.pos("hand"), (Vec2{150, 411}));

    // 7: the taped magnet, a table object no icon gives, under the lid.
    run.tapDoesNothing(run.centre("nailWithString"));
    run.tryMisses(kMisses, 7);
    t = run.dragTo(kMoves[7], {{"tapedMagnet", kLift}});
    EXPECT_AT(run.pos("tapedMagnet"), (Vec2{520, 626}));
    EXPECT_EQ(run.z("tapedMagnet"), 0);
    run.guide(t, 2.5, {420, 285}, 2.5);
    run.heardAfter("voice_4_8.mp3", t, 0.5);

    // 8: a tap on the nail; it stands up towards the magnet.
    t = run.tapOn(kMoves[8]);
    EXPECT_EQ(run.step(), 9);
    run.until(t + 0.95);
    EXPECT_EQ(run.node("nailWithString")->getRotation(), 0.0f);
    run.until(t + 2.02);
    EXPECT_NEAR(run.node("nailWithString")->getRotation(), 90.0f, 0.01f);
    EXPECT_AT(run.pos("nailWithString"), (Vec2{494.5f, 261.5f}));
    run.guide(t, 10, run.pos(icon(4)), 10);
    run.heardAfter("voice_4_9.mp3", t, 3.5);
    run.heardAfter("voice_4_10.mp3", t, 7.0);

    // 9: the string's end taped to the box floor, the strip growing from its right end.
    run.tryMisses(kMisses, 9);
    t = run.dragTo(kMoves[9], {{"tapeRoll"}}, 2);
    EXPECT_AT(run.pos("tapeRoll"), (Vec2{548, 255.5f}));
    EXPECT_EQ(run.z("tapeRoll"), 3);
    EXPECT_AT(run.pos("sparkle"), (Vec2{548, 255.5f}));
    run.until(t + 2.02);
    EXPECT_EQ(run.scaleX("boxTape"), 1.0f);
    EXPECT_NEAR(run.node("boxTape")->getBoundingBox().maxX(), 532.0f, 0.01f);
    run.heardAfter("move_in.mp3", t, 1.0);
    run.until(t + 3.02);
    EXPECT_AT(run.pos("tapeRoll"), (Vec2{-592, 215.5f}));
    run.guide(t, 13, run.pos(icon(5)), 16);
    run.heardAfter("voice_4_11.mp3", t, 3.5);
    run.heardAfter("voice_4_12.mp3", t, 7.0);

    // 10: the stick by its top-right corner; the probe 90 left of and 75 below the
    // finger must reach the circle, the finger on it is not enough. Neither the sparkle
    // nor the stick is on the target.
    run.tryMisses(kMisses, 10);
    t = run.dragTo(kMoves[10], {{"lollyStick"}}, 2);
    EXPECT_EQ(run.step(), 11);
    EXPECT_AT(run.pos("lollyStick"), (Vec2{568, 638}));
    EXPECT_EQ(run.z("lollyStick"), 2);
    EXPECT_AT(run.pos("sparkle"), (Vec2{520, 574}));
    EXPECT_EQ(run.node(icon(5))->getOpacity(), 100);
    // To and fro four times between x 568 and 662 (the first stroke stands still), then
    // away; the gate opens at 3 s.
    run.until(t + 1.98);
    EXPECT_AT(run.pos("lollyStick"), (Vec2{568, 638}));
    run.until(t + 2.95);
    EXPECT_FALSE(run.gateOpen());
    for (int k = 0; k < 4; ++k) {
        run.until(t + 3.0 + 2 * k);
        EXPECT_NEAR(run.pos("lollyStick").x, 662, 2.0f) << "stroke " << k;
        if (k == 0) {
            run.until(t + 3.02);
            EXPECT_TRUE(run.gateOpen());
            EXPECT_AT(run.pos("hand"), kParked);
        }
        if (k < 3) {
            run.until(t + 4.0 + 2 * k);
            EXPECT_NEAR(run.pos("lollyStick").x, 568, 2.0f) << "stroke " << k;
        }
    }
    run.until(t + 9.52);
    EXPECT_AT(run.pos("lollyStick"), (Vec2{1662, 638}));

    // The closing card at 10 s with end_4; the back key is off; buttons at 20 s.
    run.until(t + 9.95);
    EXPECT_EQ(run.scaleX("explanationLabel"), 0.0f);
    EXPECT_EQ(run.heard("end_4.mp3"), 0);
    run.until(t + 10.02);
    for (const char* n : {"explanationLabel", "cardBackdrop", "cardPanel"})
        EXPECT_EQ(run.scaleX(n), 1.0f) << n;
    EXPECT_EQ(run.scaleX("titleLabel"), 0.0f);
    EXPECT_EQ(run.scaleX("backButton"), 0.0f);
    run.heardAfter("end_4.mp3", t, 10.0);
    run.s.keyBack();
    run.s.wait(0.5);
    EXPECT_EQ(run.s.scene(), "Level4");
    EXPECT_EQ(run.s.director().fade(), nullptr);
    run.tapDoesNothing({512, 384});
    run.until(t + 19.95);
    EXPECT_EQ(run.scaleX("nextButton"), 0.0f);
    run.tapDoesNothing({1135, 200});
    EXPECT_EQ(run.s.director().fade(), nullptr);
    run.until(t + 20.02);
    EXPECT_EQ(run.scaleX("restartButton"), 1.0f);
    EXPECT_EQ(run.scaleX("nextButton"), 1.0f);

    EXPECT_EQ(run.voices(4), fixture::voiceFiles(4, 12)) << "each prompt once, in order";

    // Next: the experiment select on the fifth experiment's page.
    run.s.tapNode("nextButton");
    EXPECT_TRUE(run.s.runUntilScene("LevelScene", 1.1));
    run.s.runUntilSettled();
    EXPECT_EQ(whichLevel, 4);
    EXPECT_EQ(run.s.page(), 4);
}

// ---- As built ----------------------------------------------------------------------------

// clang-format off
const built::Table kBuilt = {"Level4", &Level4::createScene, 3, {"v4_material.png", 5, 10}, {
        {"ironNail", "v4_iron_nail_use.png", kParked},
        {"stringLine", "v4_string_use.png", {395.5f, 465.5f}, {0, 0}, 2, {0, 0.9f}},
        {"stringBall", "v4_string_ball_use.png", kParked},
        {"tapedMagnet", "v4_magnet_with_sellotap_use.png", kParked},
        {"box", "v4_box_use.png", kParked, {1, 1}, 2},
        {"nailWithString", "v4_iron_nail_with_string.png", {676, 265.5f}, {0, 1}, 3, {0.95f, 0.5f}},
        {"boxTape", "v4_sellotap_fix_box.png", {532, 261.5f}, {0, 1}, 3, {1, 0.5f}},
        {"lollyStick", "v4_kulfi_stick_use.png", kParked, {1, 1}, 0, {1, 1}},
        {"popupMagnet1", "v4_pop_magnet_use_1.png", {580, 270}, {0, 1}, 10},
        {"popupMagnet2", "v4_pop_magnet_use_2.png", {660, 192}, {0, 1}, 10},
        {"tapeRoll", "v4_sellotape_use.png", kParked, {1, 1}, 10},
        {"dragMagnet", "v4_pop_magnet_use.png", kParked, {1, 1}, 10},
        {"tapeWraps[0]", "v4_pop_sellotap_use_1.png", {512, 460}, {1, 0}, 10},
        {"tapeWraps[1]", "v4_pop_sellotap_use_2.png", {512, 460}, {1, 0}, 10},
        {"tapeWraps[2]", "v4_pop_sellotap_use_3.png", {512, 460}, {1, 0}, 10},
        {"tapeWraps[3]", "v4_pop_sellotap_use_4.png", {512, 460}, {1, 0}, 10},
        {"tapeWraps[4]", "v4_pop_sellotap_use_5.png", {512, 460}, {1, 0}, 10},
        {"tapeWraps[5]", "v4_pop_sellotap_use_6.png", {512, 460}, {1, 0}, 10},
        {"tapeWraps[6]", "v4_pop_sellotap_use_7.png", {512, 460}, {1, 0}, 10},
        {"tapePanel", "v4_sellotape_panel.png", {350, 220}, {0, 1}, 10},
    }};
// clang-format on

TEST(Level4Build, EveryOwnNodeAndTheOrderOfEqualZOrders) {
    built::expectOwnNodes(kBuilt);
}

TEST(Level4Build, TheShellNodesTheLevelPlaces) {
    built::expectShellPlaces(kBuilt);
}

}  // namespace
