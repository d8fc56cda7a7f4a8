// Level5 (refraction of light) through the headless game: one seeded playthrough from the
// materials card to the next experiment's page that tries every miss before its drop and
// checks the tub carried by a probe point 150 above the finger, the pour with its pipe,
// water jet and rising water, the laser carried by a probe right of and below the finger,
// the switch-on with both beams growing from their corners, the think bubble, the closing
// card at 10 s and its buttons at 32 s.
// And the level as built: its own nodes against its table (experiment_build.hpp).
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/particles.hpp"
#include "engine/sprite.hpp"
#include "experiment_build.hpp"
#include "experiments/level5.hpp"
#include "guided_run.hpp"

namespace {

// The registered playthrough, move by move.
const std::span<const Experiments::Move> kMoves = Level5::kExperiment.playthrough.moves;

using namespace guided;

std::string icon(int i) {
    return "trayIcons[" + std::to_string(i) + "]";
}

const std::vector<Miss> kMisses = {
    {0, icon(0), {{"tubBack", 0}, {"tubFront", 3}}, kParked, icon(0), std::nullopt},
    {2, icon(2), {{"laser", 0}}, kParked, icon(2), std::nullopt},
};

class Level5Playthrough : public ::testing::Test {
  protected:
    engine::ParticleSystem& shower() {
        return *dynamic_cast<engine::ParticleSystem*>(run.node("shower"));
    }
    // The corner a beam grows from: the top left of its box.
    Vec2 topLeft(const std::string& name) {
        const engine::Rect b = run.node(name)->getBoundingBox();
        return {b.minX(), b.maxY()};
    }

    LevelRun run{&Level5::createScene, 4, "Level5"};
};

TEST_F(Level5Playthrough, FromTheMaterialsCardToTheNextExperiment) {
    EXPECT_EQ(run.state()["levelIndex"], 4);
    const double opened = run.closeMaterials(6.5);
    run.heardAfter("start_5.mp3", opened, 0.0);
    run.heardAfter("voice_5_1.mp3", opened, 4.0);
    EXPECT_AT(run.pos("hand"), (Vec2{250, 142}));
    for (int i = 0; i < 3; ++i) EXPECT_AT(run.pos(icon(i)), (Vec2{250.0f + 300 * i, 140}));
    // The water icon before the tub is placed does nothing.
    run.tapDoesNothing(run.pos(icon(1)));
    EXPECT_EQ(run.node(icon(1))->getOpacity(), 255);

    // 0: the tub; with the finger on the circle nothing happens, the point 150 above the
    // finger must reach it.
    run.tryMisses(kMisses, 0);
    double t = run.dragTo(kMoves[0], {{"tubBack"}, {"tubFront"}}, 1);
    EXPECT_EQ(run.step(), 1);
    EXPECT_AT(run.pos("tubBack"), (Vec2{620, 222}));
    EXPECT_AT(run.pos("tubFront"), (Vec2{620, 222}));
    EXPECT_EQ(run.z("tubBack"), 0);
    EXPECT_EQ(run.z("tubFront"), 3);
    EXPECT_AT(run.pos("sparkle"), (Vec2{620, 410}));
    run.guide(t, 2.5, {550, 140}, 2.5);
    run.heardAfter("voice_5_2.mp3", t, 0.5);

    // 1: a tap on the water; the icon is never hidden, the pipe comes, the jet runs 2 s
    // and the water rises.
    t = run.tapOn(kMoves[1]);
    EXPECT_EQ(run.step(), 2);
    EXPECT_TRUE(run.node(icon(1))->isVisible());
    EXPECT_EQ(run.node(icon(1))->getOpacity(), 100);
    run.until(t + 1.02);
    EXPECT_AT(run.pos("waterPipe"), (Vec2{848, 551.5f}));
    EXPECT_FALSE(shower().isActive());
    run.until(t + 2.02);
    EXPECT_TRUE(shower().isActive());
    run.heardAfter("water pour in bowl.mp3", t, 2.0);
    run.until(t + 3.0);
    EXPECT_GT(shower().liveParticles(), 0);
    const float midY = run.node("waterBody")->getScaleY();
    EXPECT_GT(midY, 0.0f);
    EXPECT_LT(midY, 1.0f);
    EXPECT_EQ(run.node("waterTop")->getScaleY(), 0.0f);
    run.until(t + 3.95);
    EXPECT_TRUE(shower().isActive());
    EXPECT_EQ(run.scaleX("waterTop"), 1.0f);
    EXPECT_EQ(run.node("waterTop")->getScaleY(), 1.0f);
    EXPECT_EQ(run.scaleX("waterBody"), 1.0f);
    EXPECT_EQ(run.node("waterBody")->getScaleY(), 1.0f);
    run.until(t + 4.02);
    EXPECT_FALSE(shower().isActive());
    EXPECT_EQ(shower().liveParticles(), 0);
    run.until(t + 5.52);
    EXPECT_AT(run.pos("waterPipe"), (Vec2{1848, 1001.5f}));
    run.guide(t, 11.5, {850, 140}, 11.5);
    run.heardAfter("voice_5_3.mp3", t, 7.0);
    run.heardAfter("voice_5_4.mp3", t, 9.0);

    // 2: the laser; a tap where it will stand does nothing before it is mounted; the
    // probe 140 right of and 80 below the finger must reach the circle.
    run.tapDoesNothing({204.5f, 692});
    run.tryMisses(kMisses, 2);
    t = run.dragTo(kMoves[2], {{"laser"}}, 1);
    EXPECT_EQ(run.step(), 3);
    EXPECT_AT(run.pos("laser"), (Vec2{204.5f, 692}));
    EXPECT_EQ(run.z("laser"), 1);
    EXPECT_AT(run.pos("sparkle"), (Vec2{379, 585.5f}));
    run.guide(t, 0.5, {245, 669.5f}, 0.5);

    // 3: the switch-on. The air beam grows from 0.5 s, the bent one 1 s later, both from
    // their top-left corners; the think bubble from 1.5 s to 9.6 s.
    t = run.tapOn(kMoves[3]);
    EXPECT_EQ(run.step(), 4);
    EXPECT_EQ(run.node("laser")->textureName(), "v5_laser_on.png");
    EXPECT_FALSE(run.gateOpen());
    run.until(t + 0.45);
    EXPECT_EQ(run.scaleX("airBeam"), 0.0f);
    run.until(t + 1.0);
    EXPECT_GT(run.scaleX("airBeam"), 0.0f);
    EXPECT_LT(run.scaleX("airBeam"), 1.0f);
    EXPECT_AT(topLeft("airBeam"), (Vec2{361, 600.5f}));
    run.heardAfter("laser.mp3", t, 0.5);
    run.until(t + 1.45);
    EXPECT_EQ(run.scaleX("waterBeam"), 0.0f);
    EXPECT_EQ(run.scaleX("thinkBubble"), 0.0f);
    run.until(t + 1.52);
    EXPECT_EQ(run.scaleX("airBeam"), 1.0f);
    EXPECT_EQ(run.node("airBeam")->getScaleY(), 1.0f);
    run.heardAfter("voice_5_5.mp3", t, 1.5);
    run.until(t + 2.0);
    EXPECT_GT(run.scaleX("waterBeam"), 0.0f);
    EXPECT_LT(run.scaleX("waterBeam"), 1.0f);
    EXPECT_AT(topLeft("waterBeam"), (Vec2{624.63f, 504}));
    EXPECT_EQ(run.scaleX("thinkBubble"), 1.0f);
    run.until(t + 2.52);
    EXPECT_EQ(run.scaleX("waterBeam"), 1.0f);
    run.until(t + 2.95);
    EXPECT_FALSE(run.gateOpen());
    run.until(t + 3.02);
    EXPECT_TRUE(run.gateOpen());
    EXPECT_AT(run.pos("hand"), kParked);
    run.until(t + 9.55);
    run.heardAfter("voice_5_6.mp3", t, 3.5);
    EXPECT_EQ(run.scaleX("thinkBubble"), 1.0f);
    run.until(t + 9.72);
    EXPECT_EQ(run.scaleX("thinkBubble"), 0.0f);

    // The closing card at 10 s with end_5; the back key is off; buttons at 32 s.
    run.until(t + 9.95);
    EXPECT_EQ(run.scaleX("explanationLabel"), 0.0f);
    EXPECT_EQ(run.heard("end_5.mp3"), 0);
    run.until(t + 10.02);
    for (const char* n : {"explanationLabel", "cardBackdrop", "cardPanel"})
        EXPECT_EQ(run.scaleX(n), 1.0f) << n;
    EXPECT_EQ(run.scaleX("backButton"), 0.0f);
    run.heardAfter("end_5.mp3", t, 10.0);
    run.s.keyBack();
    run.s.wait(0.5);
    EXPECT_EQ(run.s.scene(), "Level5");
    EXPECT_EQ(run.s.director().fade(), nullptr);
    run.tapDoesNothing({245, 669.5f});
    run.until(t + 31.95);
    EXPECT_EQ(run.scaleX("nextButton"), 0.0f);
    run.tapDoesNothing({1135, 200});
    EXPECT_EQ(run.s.director().fade(), nullptr);
    run.until(t + 32.02);
    EXPECT_EQ(run.scaleX("restartButton"), 1.0f);
    EXPECT_EQ(run.scaleX("nextButton"), 1.0f);

    EXPECT_EQ(run.voices(5), fixture::voiceFiles(5, 6)) << "each prompt once, in order";

    // Next: the experiment select on the sixth experiment's page.
    run.s.tapNode("nextButton");
    EXPECT_TRUE(run.s.runUntilScene("LevelScene", 1.1));
    run.s.runUntilSettled();
    EXPECT_EQ(whichLevel, 5);
    EXPECT_EQ(run.s.page(), 5);
}

// ---- As built ----------------------------------------------------------------------------

tree::Level level5AsBuilt() {
    using tree::Built;
    using tree::kMid;
    using tree::kParked;
    return {
        "Level5",
        4,
        &Level5::createScene,
        {
            {"laser", "", "v5_laser_off.png", "", kParked, {1, 1}, {0.25f, 0.8f}, 1},
            {"airBeam", "", "v5_laser_light_1.png", "", {361, 600.5f}, {0, 0}, {0, 1}, 2},
            {"waterBeam", "", "v5_laser_light_2.png", "", {624.63f, 504}, {0, 0}, {0, 1}, 2},
            {"waterPipe", "", "v5_water_pipe_use.png", "", {1500, 900}, {1, 1}, {0.3f, 0.9f}, 2},
            {"shower", "waterPipe", "shower25.plist", "", {9, 10}, {1, 1}, kMid, -1},
            {"tubBack", "", "tub_0.png", "", kParked, {1, 1}, {0.5f, 0}, 0},
            {"waterTop", "", "tub_1.png", "", {615.5f, 488.5f}, {0.95f, 0}, {0.5f, 0}, 1},
            {"waterBody", "", "tub_2.png", "", {617.5f, 265.5f}, {0.85f, 0}, {0.5f, 0}, 2},
            {"tubFront", "", "tub_3.png", "", kParked, {1, 1}, {0.5f, 0}, 3},
            {"thinkBubble",
             "",
             "think_popup.png",
             "",
             {634.63f, 520},
             {0, 0},
             {0.75f, 0.12f},
             3,
             254},
            {"thinkLabel",
             "thinkBubble",
             "",
             "This is \nrefraction \nof light.",
             {153.76f, 134.4f},
             {1, 1},
             kMid,
             5},
        },
        {{"",
          {"tubBack", "laser", "waterTop", "airBeam", "waterBeam", "waterPipe", "waterBody",
           "tubFront", "thinkBubble"}}}};
}

TEST(Level5Build, OwnNodesAreBuiltAsTheTableSaysAndDrawInTheirOrder) {
    tree::expectTree(level5AsBuilt());
}

}  // namespace
