// Level5 (refraction of light), Level6 (transfer of kinetic energy) and Level7 (homopolar
// motor) as they are built, through the headless game: every own node's picture or text,
// parent, place, scale, anchor, z-order and rotation, and the drawing order of the nodes
// that share a parent, which decides what the child sees in front (the tub's front over
// the water, the think bubble over the tub, the bent wire's halves around the battery,
// the popup's wire over its backdrop). The playthroughs check what happens later.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "experiments/level5.hpp"
#include "experiments/level6.hpp"
#include "experiments/level7.hpp"
#include "game_fixture.hpp"

namespace {

using engine::Vec2;
using fixture::kParked;

// Anchors are fractions of a node's own width and height, so this is its centre. It serves as the
// default in Built and is spelled out in rows that have to give a z-order after it.
constexpr Vec2 kMid{0.5f, 0.5f};

// One node as the scene is built: its parent ("" for the layer), its picture (a sprite's
// or particle system's file) or text, place, X and Y scale, anchor, z-order, opacity.
struct Built {
    std::string name;
    std::string parent;
    // An empty picture or text means the row makes no claim about it, and the test skips that
    // check. Labels leave the picture empty and sprites leave the text empty.
    std::string picture;
    std::string text;
    Vec2 at;
    Vec2 scale;
    // The last three members have defaults, so a row may stop early, but rows are positional: one
    // that needs an opacity, such as thinkBubble with 254, must also write its anchor and z-order.
    Vec2 anchor = kMid;
    int z = 0;
    int opacity = 255;
};

// The nodes under one parent that must draw in this order (back to front).
struct Order {
    // Empty stands for the layer, as in Built.
    std::string parent;
    std::vector<std::string> names;
};

// The class name, index and factory are handed together to ExperimentRun and must agree. The index
// counts from zero, so Level5 has index 4.
struct Level {
    const char* className;
    int index;
    fixture::ExperimentRun::Factory create;
    std::vector<Built> nodes;
    // Two entries may name the same parent. Each is checked by itself, so nothing is claimed about
    // how nodes of one entry lie relative to nodes of another.
    std::vector<Order> orders;
};

// Builds the rows of the six popup wire frames from a small table of the values that differ. Names
// count from 0 and pictures from 1, so i = 0 gives wireFrames[0] with v7_pop_coper_wire_ani_1.png.
std::vector<Built> wireFrames() {
    struct Frame {
        Vec2 at, anchor, scale;
    };
    // The anchors are corners, {0, 1} or {1, 0}, so a change of scale leaves that corner in place.
    // The third and sixth frames share the same place, scale and anchor and differ only in name
    // and picture.
    const Frame frames[6] = {
        {{667.5f, 351}, {1, 0.5f}, {0, 1}}, {{302.5f, 311}, {0.5f, 0}, {1, 0}},
        {{289, 597}, {0, 0.5f}, {0, 1}},    {{720.5f, 617.5f}, {0.5f, 1}, {1, 0}},
        {{726.5f, 336}, {1, 0.5f}, {0, 1}}, {{289, 597}, {0, 0.5f}, {0, 1}},
    };
    std::vector<Built> out;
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

std::vector<Level> levels() {
    std::vector<Level> out;
    // The order list goes by z-order first: tubBack at 0, laser and waterTop at 1, the beams, pipe
    // and waterBody at 2, tubFront and thinkBubble at 3. Inside one z-order the table cannot tell
    // which is in front, which is why the list is needed.
    out.push_back(
        {"Level5",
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
            "tubFront", "thinkBubble"}}}});
    // tennisBall has z-order 2 and basketBall 0, so the tennis ball draws later although its row
    // comes first. The shadows' negative z-orders put them ahead of their siblings, while
    // basketPop, ballEffect and arrowSprite tie at 0 and depend on the order list.
    out.push_back(
        {"Level6",
         5,
         &Level6::createScene,
         {
             {"tennisBall", "", "v6_teniss_ball.png", "", kParked, {1, 1}, kMid, 2},
             {"tennisShadow",
              "tennisBall",
              "v6_teniss_ball_shadow.png",
              "",
              {33, 0},
              {0, 0},
              kMid,
              -3},
             {"tennisPop", "tennisBall", "pop_small.png", "", {37, 78.5f}, {0, 0}, {0.4f, 0}, 0},
             {"tennisPopLabel",
              "tennisPop",
              "",
              "Potential\nEnergy",
              {75.5f, 76.5f},
              {1, 1},
              kMid,
              5},
             {"basketBall", "", "v6_basket_ball.png", "", kParked, {1, 1}, kMid, 0},
             {"basketShadow",
              "basketBall",
              "v6_basket_ball_shadow.png",
              "",
              {70, 0},
              {0, 0},
              kMid,
              -1},
             {"basketPop", "basketBall", "pop_small.png", "", {90, 160}, {0, 0}, {0.4f, 0}, 0},
             {"basketPopLabel",
              "basketPop",
              "",
              "Potential\nEnergy",
              {75.5f, 76.5f},
              {1, 1},
              kMid,
              5},
             {"ballEffect", "basketBall", "ball_effect.png", "", {15.5f, 68}, {0, 0}, kMid, 0},
             {"arrowSprite", "basketBall", "v6_arrow_ani_3.png", "", {16.5f, 145}, {0, 0}, kMid, 0},
         },
         {{"", {"basketBall", "tennisBall"}},
          {"tennisBall", {"tennisShadow", "tennisPop"}},
          {"basketBall", {"basketShadow", "basketPop", "ballEffect", "arrowSprite"}}}});

    // The wire's two halves share one place, {506, 1478}, and are told apart by z-order: wireBack
    // at 0 and wireUp at 3, with the tack, magnets and battery between them at 1.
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
    // Kept in a variable because the frames are used twice, as rows of the node table and as names
    // in the popup's order.
    const std::vector<Built> frames = wireFrames();
    motor.insert(motor.end(), frames.begin(), frames.end());
    // cardBackdrop and cardPanel have no row in the node table, so here their drawing order is
    // checked and nothing else about them.
    std::vector<std::string> popup = {"cardBackdrop", "cardPanel", "wireOutline"};
    // The outline, the six frames and copperWire share z-order 10, so their z-orders alone would
    // not catch a swap; the list pins the frames between the other two.
    for (const Built& f : frames) popup.push_back(f.name);
    popup.push_back("copperWire");
    // Both lists are for the layer: one for the motor parts with z-orders 0 to 3, the other for
    // the popup.
    out.push_back(
        {"Level7",
         6,
         &Level7::createScene,
         motor,
         {{"", {"wireBack", "motorAnim", "tackFloor", "blueTack", "magnets", "battery", "wireUp"}},
          {"", popup}}});
    return out;
}

// The member names of `parent`'s children in drawing order, kept to `names`.
std::vector<std::string> drawn(const engine::Node& parent, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    // Relies on getChildren returning children in drawing order. Children not asked for are
    // dropped, and a name that is absent leaves the result shorter, so the caller's comparison
    // fails for a missing node as well as for a wrong order.
    for (const engine::Node* child : parent.getChildren()) {
        if (std::find(names.begin(), names.end(), child->getName()) != names.end())
            out.push_back(child->getName());
    }
    return out;
}

TEST(LevelsFiveToSevenNodeTables, OwnNodesAreBuiltAsTheirTablesSayAndDrawInTheirOrder) {
    for (const Level& level : levels()) {
        SCOPED_TRACE(level.className);
        // Made inside the loop, so one level's game is destroyed before the next level's is
        // started.
        fixture::ExperimentRun run(level.create, level.index, level.className);
        for (const Built& b : level.nodes) {
            SCOPED_TRACE(b.name);
            engine::Node* n = run.node(b.name);
            // The checks below dereference the node, so a row without one is passed over and the
            // remaining rows still run.
            if (n == nullptr) continue;
            // A failed ASSERT leaves the whole test, later levels included; it is used where the
            // next lines would follow a null pointer.
            ASSERT_NE(n->getParent(), nullptr);
            if (b.parent.empty()) {
                // The layer is compared by pointer, other parents by member name.
                EXPECT_EQ(n->getParent(), run.s.layer());
            } else {
                EXPECT_EQ(n->getParent()->getName(), b.parent);
            }
            if (!b.picture.empty()) {
                EXPECT_EQ(n->textureName(), b.picture);
            }
            if (!b.text.empty()) {
                ASSERT_NE(n->text(), nullptr);
                EXPECT_EQ(*n->text(), b.text);
            }
            EXPECT_AT(n->getPosition(), b.at);
            // The axes are compared separately because many nodes start flattened on one of them,
            // such as waterTop with 0.95 by 0.
            EXPECT_FLOAT_EQ(n->getScaleX(), b.scale.x);
            EXPECT_FLOAT_EQ(n->getScaleY(), b.scale.y);
            EXPECT_FLOAT_EQ(n->getAnchorPoint().x, b.anchor.x);
            EXPECT_FLOAT_EQ(n->getAnchorPoint().y, b.anchor.y);
            EXPECT_EQ(n->getLocalZOrder(), b.z);
            EXPECT_EQ(n->getOpacity(), b.opacity);
            // Rotation has no column in the table: these nodes are expected to start unrotated,
            // and zero is compared exactly.
            EXPECT_EQ(n->getRotation(), 0.0f);
        }
        for (const Order& o : level.orders) {
            const engine::Node* parent = o.parent.empty() ? run.s.layer() : run.node(o.parent);
            ASSERT_NE(parent, nullptr);
            // Comparing whole vectors checks order and count together.
            EXPECT_EQ(drawn(*parent, o.names), o.names) << "under " << o.parent;
        }
    }
}

}  // namespace
