// Level7 (homopolar motor) through the headless game: one playthrough from the materials
// card to the next button that tries every miss of the miss table before its drop, checks
// the blue tack that lands as the floor lump, the wire popup, the bending sequence with
// its six growing segments and five taps, the bent wire carried 150 above the finger
// with its back half, its landing 150 above the target, the spinning motor, the open
// gate after the finish and the closing card's timing.
// And the level as built: its own nodes against its table (experiment_build.hpp).
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "experiment_build.hpp"
#include "experiments/level7.hpp"
#include "playthrough/driver.hpp"
#include "timeline_run.hpp"

namespace {

// The registered playthrough, move by move.
const std::span<const Experiments::Move> kMoves = Level7::kExperiment.playthrough.moves;

using engine::Vec2;
using timeline::kParked;
using timeline::LevelRun;
using C = LevelRun;

constexpr Vec2 kWireHome{512, 220};
constexpr Vec2 kFirstBend{667.5f, 351};
constexpr Vec2 kBentWireRest{200, 512};
constexpr Vec2 kMotorTarget{506, 600};
constexpr Vec2 kHang{0, 150};

std::string icon(int i) {
    return "trayIcons[" + std::to_string(i) + "]";
}

// A drop tried at `step` from `from` (a tray icon or a table object), let go short:
// afterwards every object is at `back` with z-order `z` and the hand at `hand` (unset:
// on the icon). `hidden`: the object is first made invisible and faded, which must not
// matter (table objects of this level are taken by step alone).
struct Miss {
    int step;
    std::string from;
    std::vector<std::string> objects;
    Vec2 back;
    int z;
    std::optional<Vec2> hand;
    Vec2 offset{};
    bool hidden = false;
};

const std::vector<Miss> kMisses = {
    {0, icon(0), {"blueTack"}, kParked, 0, std::nullopt},
    {1, icon(1), {"magnets"}, kParked, 0, std::nullopt},
    {2, icon(2), {"battery"}, kParked, 0, std::nullopt},
    {4, "copperWire", {"copperWire"}, kWireHome, 10, kWireHome, {}, true},
    {5, "wireUp", {"wireUp", "wireBack"}, kBentWireRest, 0, kBentWireRest, kHang, true},
};

// The three tray drops: where the object lands, the sound of its success, and where
// the hand goes next, after how long (the gate opens with it).
struct Drop {
    int step;
    std::string object;
    Vec2 target;
    Vec2 landsAt;
    const char* sound;
    double handAfter;
    Vec2 handAt;
};

const std::vector<Drop> kDrops = {
    {0, "blueTack", {512, 291}, kParked, "gum.mp3", 3, {415, 140}},
    {1, "magnets", {506, 359}, {506, 359}, "magnet.mp3", 3.5, {645, 140}},
    {2, "battery", {506, 503.5f}, {506, 503.5f}, nullptr, 2, {875, 140}},
};

class Level7Playthrough : public ::testing::Test {
  protected:
    void tryMisses(int step) {
        for (const Miss& m : kMisses) {
            if (m.step != step) continue;
            SCOPED_TRACE("miss at step " + std::to_string(m.step));
            engine::Node* first = run.node(m.objects.front());
            if (m.hidden) first->setVisible(false), first->setOpacity(100);
            const int clicks = run.heard("button_common.mp3");
            const Vec2 start = run.centre(m.from), end = start + Vec2{40, -60};
            std::string why;
            EXPECT_TRUE(driver.tryMiss({.node = m.from.c_str()}, why, end - start, 4,
                                       {.pickedUp =
                                            [&] {
                                                EXPECT_EQ(run.z(m.objects.front()), 200);
                                                for (const std::string& o : m.objects)
                                                    EXPECT_AT(run.pos(o), start + m.offset);
                                                if (m.objects.size() > 1) {
                                                    EXPECT_EQ(run.z(m.objects[1]), 199);
                                                }
                                            },
                                        .beforeLift =
                                            [&] {
                                                for (const std::string& o : m.objects)
                                                    EXPECT_AT(run.pos(o), end + m.offset);
                                                EXPECT_AT(run.pos("probeCircle"), end);
                                            }}))
                << why;
            if (m.hidden) first->setVisible(true), first->setOpacity(255);
            EXPECT_EQ(run.step(), m.step);
            EXPECT_EQ(run.heard("button_common.mp3"), clicks + 2);
            for (const std::string& o : m.objects) {
                EXPECT_AT(run.pos(o), m.back);
                EXPECT_EQ(run.z(o), m.z) << o;
            }
            if (m.hand) {
                EXPECT_AT(run.pos("hand"), *m.hand);
            } else {
                EXPECT_TRUE(run.node(m.from)->isVisible());
                EXPECT_EQ(run.node(m.from)->getOpacity(), 255);
                EXPECT_AT(run.pos("hand"), run.pos(m.from));
            }
            EXPECT_AT(run.pos("targetCircle"), kParked);
        }
    }

    // Makes the registered drag `m`; the drop must count on the way. Returns the moment of
    // the success (its sparkle); the move's wait is left to the test.
    double dragTo(const Experiments::Move& m) {
        const int clicks = run.heard("button_common.mp3");
        std::string why;
        EXPECT_TRUE(driver.perform(m, why, {.skipWait = true})) << why;
        EXPECT_TRUE(driver.tookBeforeLift()) << "the drop counts during the drag";
        EXPECT_EQ(run.heard("button_common.mp3"), clicks + 1) << "a click at pick-up only";
        return run.lastHeard("particle_SFX.mp3");
    }

    // The hand and the gate: parked and closed until `after`, then at `at` and open.
    void expectHandAndGate(double t0, double after, Vec2 at) {
        run.until(t0 + after - 0.05);
        EXPECT_AT(run.pos("hand"), kParked);
        EXPECT_FALSE(run.gateOpen());
        run.until(t0 + after + 0.05);
        EXPECT_AT(run.pos("hand"), at);
        EXPECT_TRUE(run.gateOpen());
    }

    LevelRun run{&Level7::createScene, 6, "Level7"};
    playthrough::Driver driver{run.s.game()};
};

TEST_F(Level7Playthrough, FromTheMaterialsCardToTheFirstExperiment) {
    EXPECT_EQ(run.state()["levelIndex"], 6);
    EXPECT_EQ(whichLevel, 6);

    run.s.wait(0.6);
    run.down(run.centre("materialsClose"));
    const double opened = run.now();
    run.up(run.centre("materialsClose"));
    run.checkTimeline(opened, {
                                  C::scaleXAt(4.95, "titleLabel", 1),
                                  C::scaleXAt(5.05, "titleLabel", 0),
                                  C::scaleXAt(5.05, "backButton", 1),
                                  C::posAt(6.05, "trayIcons[3]", {875, 140}),
                              });
    expectHandAndGate(opened, 7.5, {195, 142});
    run.expectHeardAt("voice_7_1.mp3", opened, {6});

    // The copper-wire icon is a tap of step 3 only.
    run.tap(run.centre(icon(3)));
    EXPECT_EQ(run.step(), 0);
    EXPECT_EQ(run.heard("button_common.mp3"), 1) << "only the materials card's close";

    // Blue tack, magnets, battery.
    for (const Drop& d : kDrops) {
        SCOPED_TRACE("drop at step " + std::to_string(d.step));
        tryMisses(d.step);
        const double t = dragTo(kMoves[static_cast<std::size_t>(d.step)]);
        EXPECT_AT(run.pos(d.object), d.landsAt);
        EXPECT_EQ(run.z(d.object), 1);
        EXPECT_AT(run.pos("sparkle"), d.target);
        EXPECT_EQ(run.node(icon(d.step))->getOpacity(), 100);
        EXPECT_TRUE(run.node(icon(d.step))->isVisible());
        if (d.sound) run.expectHeardAt(d.sound, t, {0});
        expectHandAndGate(t, d.handAfter, d.handAt);
        run.expectHeardAt("voice_7_" + std::to_string(d.step + 2) + ".mp3", t, {0.5});
        if (d.step == 0) {
            EXPECT_EQ(run.scaleX("tackFloor"), 1.0f) << "the lump on the floor";
        }
    }

    // Step 3: the tap on the copper-wire icon opens the wire popup.
    run.down(run.centre(icon(3)));
    const double tapped = run.now();
    EXPECT_EQ(run.step(), 4);
    run.up(run.centre(icon(3)));
    EXPECT_EQ(run.heard("button_common.mp3"), 1 + 2 * 3 + 3 + 1);
    EXPECT_EQ(run.node(icon(3))->getOpacity(), 100);
    EXPECT_TRUE(run.node(icon(3))->isVisible());
    for (const char* n : {"cardBackdrop", "cardPanel", "wireOutline", "copperWire"})
        EXPECT_EQ(run.scaleX(n), 1.0f) << n;
    EXPECT_EQ(run.scaleX("titleLabel"), 0.0f);
    expectHandAndGate(tapped, 3.2, kWireHome);
    run.expectHeardAt("voice_7_5.mp3", tapped, {0.5});

    // Step 4: the straight wire onto its first bend, then the bending.
    tryMisses(4);
    const double bent = dragTo(kMoves[4]);
    EXPECT_AT(run.pos("copperWire"), kFirstBend);
    EXPECT_EQ(run.z("copperWire"), 10);
    std::vector<C::Check> bending = {
        C::rotationAt(0.05, "copperWire", 90),
        C::posAt(1.55, "copperWire", {302.5f, 311}),
        C::rotationAt(2.45, "copperWire", 90),
        C::rotationAt(3.05, "copperWire", 0),
        C::posAt(4.05, "copperWire", {289, 597}),
        C::rotationAt(5.55, "copperWire", 90),
        C::posAt(6.55, "copperWire", {720.5f, 617.5f}),
        C::rotationAt(8.05, "copperWire", 0),
        C::posAt(9.05, "copperWire", {726.5f, 336}),
        C::rotationAt(10.55, "copperWire", 90),
        C::posAt(11.55, "copperWire", {346.5f, 336}),
        C::posAt(13.55, "copperWire", {-453.5f, 336}),
        // Each segment grows while the wire runs along it; the sixth appears at once.
        C::scaleXAt(0.45, "wireFrames[0]", 0),
        C::scaleXAt(1.55, "wireFrames[0]", 1),
        C::scaleYAt(2.95, "wireFrames[1]", 0),
        C::scaleYAt(4.05, "wireFrames[1]", 1),
        C::scaleXAt(5.45, "wireFrames[2]", 0),
        C::scaleXAt(6.55, "wireFrames[2]", 1),
        C::scaleXAt(5.95, "wireFrames[5]", 0),
        C::scaleXAt(6.05, "wireFrames[5]", 1),
        C::scaleYAt(7.95, "wireFrames[3]", 0),
        C::scaleYAt(9.05, "wireFrames[3]", 1),
        C::scaleXAt(10.45, "wireFrames[4]", 0),
        C::scaleXAt(11.55, "wireFrames[4]", 1),
        C::scaleXAt(10.95, "wireOutline", 1),
        C::scaleXAt(11.05, "wireOutline", 0),
        // At 13 s the popup closes and the bent wire comes down from above the screen.
        C::scaleXAt(12.95, "cardBackdrop", 1),
        C::posAt(12.95, "wireUp", {506, 1478}),
        C::scaleXAt(13.15, "cardBackdrop", 0),
        C::scaleXAt(13.15, "cardPanel", 0),
        C::scaleXAt(13.15, "copperWire", 0),
        C::posAt(14.05, "wireUp", kBentWireRest),
        C::posAt(14.05, "wireBack", kBentWireRest),
    };
    for (int i = 0; i < 6; ++i)
        bending.push_back(C::scaleXAt(13.15, "wireFrames[" + std::to_string(i) + "]", 0));
    run.checkTimeline(bent, bending);
    expectHandAndGate(bent, 19, kBentWireRest);
    run.expectHeardAt("copper joint tap.mp3", bent, {0.5, 4, 6.5, 9, 11.5});
    run.expectHeardAt("voice_7_6.mp3", bent, {6});
    run.expectHeardAt("voice_7_7.mp3", bent, {13});

    // Step 5: the bent wire hangs 150 above the finger, the probe at the finger; it
    // lands 150 above the target and goes down onto the battery.
    tryMisses(5);
    const double finished = dragTo(kMoves[5]);
    EXPECT_AT(run.pos("wireUp"), kMotorTarget + kHang);
    EXPECT_AT(run.pos("wireBack"), kMotorTarget + kHang);
    EXPECT_EQ(run.z("wireUp"), 3);
    EXPECT_EQ(run.z("wireBack"), 0);
    EXPECT_AT(run.pos("sparkle"), kMotorTarget);
    EXPECT_TRUE(run.gateOpen()) << "the finish leaves the gate open";
    EXPECT_AT(run.pos("hand"), kParked);
    run.checkTimeline(finished, {
                                    C::posAt(0.95, "wireUp", kMotorTarget + kHang),
                                    C::scaleXAt(1.95, "wireUp", 1),
                                    C::scaleXAt(1.95, "tackFloor", 1),
                                    C::scaleXAt(1.95, "motorAnim", 0),
                                    C::posAt(2.05, "wireUp", {506, 478}),
                                    C::posAt(2.05, "wireBack", {506, 478}),
                                    C::scaleXAt(2.05, "wireUp", 0),
                                    C::scaleXAt(2.05, "wireBack", 0),
                                    C::scaleXAt(2.05, "tackFloor", 0),
                                    C::scaleXAt(2.05, "magnets", 0),
                                    C::scaleXAt(2.05, "battery", 0),
                                    C::scaleXAt(2.05, "motorAnim", 1),
                                    C::scaleYAt(2.05, "motorAnim", 1),
                                    C::textureAt(2.05, "motorAnim", "v7_ani_1.png"),
                                    C::textureAt(2.15, "motorAnim", "v7_ani_2.png"),
                                    C::textureAt(3.05, "motorAnim", "v7_ani_11.png"),
                                    C::textureAt(3.15, "motorAnim", "v7_ani_1.png"),
                                    C::textureAt(3.25, "motorAnim", "v7_ani_2.png"),
                                });
    // Touches still arrive after the finish but find nothing to do; the back key is off.
    {
        const std::size_t sounds = run.heard().size();
        for (Vec2 p : {run.centre(icon(0)), run.centre(icon(3)), Vec2{506, 478}, kBentWireRest}) {
            run.down(p);
            run.glide(p, kMotorTarget, 3);
            run.up(kMotorTarget);
        }
        run.s.keyBack();
        run.s.frame();
        EXPECT_EQ(run.heard().size(), sounds);
        EXPECT_EQ(run.step(), 6);
        EXPECT_EQ(run.s.scene(), "Level7");
    }
    run.checkTimeline(finished, {
                                    C::scaleXAt(9.95, "explanationLabel", 0),
                                    C::scaleXAt(9.95, "backButton", 1),
                                    C::scaleXAt(10.05, "explanationLabel", 1),
                                    C::scaleXAt(10.05, "cardBackdrop", 1),
                                    C::scaleXAt(10.05, "cardPanel", 1),
                                    C::scaleXAt(10.05, "backButton", 0),
                                    C::scaleXAt(24.95, "restartButton", 0),
                                    C::scaleXAt(24.95, "nextButton", 0),
                                    C::scaleXAt(25.05, "restartButton", 1),
                                    C::scaleXAt(25.05, "nextButton", 1),
                                });
    run.expectHeardAt("wrong_item1.mp3", finished, {2});
    run.expectHeardAt("voice_7_8.mp3", finished, {3});
    run.expectHeardAt("end_7.mp3", finished, {10});
    EXPECT_EQ(run.heard("copper joint tap.mp3"), 5);
    // The motor spins for the rest of the scene.
    const std::string frame = run.node("motorAnim")->textureName();
    run.s.wait(0.1);
    EXPECT_NE(run.node("motorAnim")->textureName(), frame);
    EXPECT_GT(run.node("motorAnim")->getNumberOfRunningActions(), 0);
    EXPECT_EQ(run.voices(7), fixture::voiceFiles(7, 8));

    // Next leads back to the first experiment's page.
    run.s.tapNode("nextButton");
    EXPECT_EQ(whichLevel, 0);
    EXPECT_TRUE(run.s.runUntilScene("LevelScene", 1.5));
    run.s.runUntilSettled();
    EXPECT_EQ(run.s.page(), 0);
}

// The six frames of the bent wire in the popup.
std::vector<tree::Built> wireFrames() {
    struct Frame {
        Vec2 at, anchor, scale;
    };
    const Frame frames[6] = {
        {{667.5f, 351}, {1, 0.5f}, {0, 1}}, {{302.5f, 311}, {0.5f, 0}, {1, 0}},
        {{289, 597}, {0, 0.5f}, {0, 1}},    {{720.5f, 617.5f}, {0.5f, 1}, {1, 0}},
        {{726.5f, 336}, {1, 0.5f}, {0, 1}}, {{289, 597}, {0, 0.5f}, {0, 1}},
    };
    std::vector<tree::Built> out;
    for (int i = 0; i < 6; ++i) {
        out.push_back({.name = "wireFrames[" + std::to_string(i) + "]",
                       .parent = "",
                       .picture = "v7_pop_coper_wire_ani_" + std::to_string(i + 1) + ".png",
                       .text = "",
                       .at = frames[i].at,
                       .scale = frames[i].scale,
                       .anchor = frames[i].anchor,
                       .z = 10});
    }
    return out;
}

// ---- As built ----------------------------------------------------------------------------

tree::Level level7AsBuilt() {
    using tree::Built;
    using tree::kMid;
    using tree::kParked;
    std::vector<Built> motor = {
        {"wireOutline", "", "v7_coper_wire_outline.png", "", {512, 465}, {0, 1}, kMid, 10},
        {"copperWire", "", "v7_coper_wire_use.png", "", {512, 220}, {0, 1}, kMid, 10},
        {"wireBack", "", "v7_coper_wire_back.png", "", {506, 1478}, {1, 1}, kMid, 0},
        {"tackFloor", "", "v7_blue_tack_floor_back.png", "", {512, 291}, {0, 1}, kMid, 1},
        {"blueTack", "", "v7_blue_tack_use.png", "", kParked, {1, 1}, kMid, 1},
        {"magnets", "", "v7_magnets_use.png", "", kParked, {1, 1}, kMid, 1},
        {"battery", "", "v7_battery_use.png", "", kParked, {1, 1}, kMid, 1},
        {"wireUp", "", "v7_coper_wire_up.png", "", {506, 1478}, {1, 1}, kMid, 3},
        {"motorAnim", "", "v7_ani_1.png", "", {508.5f, 468}, {0, 1}, kMid, 0},
    };
    const std::vector<Built> frames = wireFrames();
    motor.insert(motor.end(), frames.begin(), frames.end());
    std::vector<std::string> popup = {"cardBackdrop", "cardPanel", "wireOutline"};
    for (const Built& f : frames) popup.push_back(f.name);
    popup.push_back("copperWire");
    return {
        "Level7",
        6,
        &Level7::createScene,
        motor,
        {{"", {"wireBack", "motorAnim", "tackFloor", "blueTack", "magnets", "battery", "wireUp"}},
         {"", popup}}};
}

TEST(Level7Build, OwnNodesAreBuiltAsTheTableSaysAndDrawInTheirOrder) {
    tree::expectTree(level7AsBuilt());
}

}  // namespace
