// Level2 (Curie point), Level3 (light in straight lines) and Level4 (gravity against
// magnetism) built as their documents describe, checked through the headless game: every
// own node (picture, place, scale, anchor, z-order, opacity, parent), the drawing order
// of the nodes that share a z-order, and the shell nodes each level places its own way
// (think bubble, materials picture, z-orders of the closing card and the probe circle).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/ads.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/node.hpp"
#include "experiments/level2.hpp"
#include "experiments/level3.hpp"
#include "experiments/level4.hpp"
#include "game_fixture.hpp"
#include "host/session.hpp"
#include "temp_dir.hpp"

namespace {

using engine::Vec2;
constexpr Vec2 kParked = DesignSpace::kParked;

// One headless launch of the game on a data directory of its own, with one experiment
// scene built as the loading screen builds it (whichLevel set first) and entered.
class Lab {
  public:
    using Factory = std::unique_ptr<engine::Scene> (*)();

    // The member initialiser passes dir_ to options, so dir_ must already be built when game_ is;
    // members are built in declaration order. The body then resets the globals, starts the game,
    // swaps in the level's scene and runs frames until its layer is the current one. Failures here
    // are recorded without stopping the test.
    Lab(Factory create, int level, const std::string& className) : game_(options(dir_)) {
        // These globals belong to the process and outlast a Lab, so values left by an earlier case
        // are overwritten before the game starts.
        whichLevel = 0;
        SFX = true;
        BannerAdsLoad = false;
        EXPECT_TRUE(game_.start());
        // Must come before create() is called, so that the scene is built with its own level
        // number in place.
        whichLevel = level;
        game_.director().replaceScene(create());
        // The new scene may take some frames to become current. The limit of 600 makes a scene
        // that does not arrive fail at the expectation below instead of looping forever.
        for (int i = 0; i < 600 && scene() != className; ++i) game_.runFrames(1);
        EXPECT_EQ(scene(), className);
        game_.runFrames(1);
    }

    // Gives an empty string while there is no layer, which lets the constructor's loop poll it
    // during the change of scene.
    std::string scene() const { return game_.layer() ? game_.layer()->className() : ""; }
    // Dereferences without a check, so it needs a current layer, which the constructor waits for.
    engine::Layer& layer() const { return *game_.layer(); }
    // The node of this member name, if any.
    engine::Node* find(const std::string& name) const { return game_.node(name); }
    // The node of this member name, expected to exist.
    engine::Node* node(const std::string& name) const {
        // An ASSERT cannot be used in a function that returns a value, so a missing node is
        // recorded as a failure and null is still returned. Callers that want to go on must test
        // the pointer.
        engine::Node* n = find(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }

  private:
    // Static, because it runs in the constructor's initialiser list before game_ exists.
    static host::SessionOptions options(const testing_support::TempDir& dir) {
        host::SessionOptions o;
        o.headless = true;
        // A fixed seed gives each launch the same random sequence, and the ads are switched off
        // below, so neither varies between runs.
        o.seed = 1;
        o.dataDir = dir.path().string();
        o.ads = host::SimulatedAdNetwork::Mode::Off;
        return o;
    }

    testing_support::TempDir dir_;  // first, so that it outlives the game
    host::GameSession game_;
};

// ---- The node tables -------------------------------------------------------------------

// One own node as built: picture, place (kParked for a parked one), scale, z-order,
// anchor, opacity, and the parent's member name (empty: the layer).
struct Built {
    std::string name;
    std::string texture;
    Vec2 at;
    // From here on the members have defaults, so a plain parked sprite needs just name, picture
    // and place. Rows are positional: lighterFire has to write out scale, z-order, anchor and
    // opacity to reach its parent.
    Vec2 scale{1, 1};
    int z = 0;
    Vec2 anchor{0.5f, 0.5f};
    int opacity = 255;
    std::string parent{};
};

// The shell nodes a level places its own way.
struct ShellPlaces {
    std::string materials;          // the materials card's picture
    // One value for four nodes: cardBackdrop, cardPanel, titleLabel and explanationLabel.
    int cardZ;                      // closing-card backdrop, panel and labels
    int probeZ;                     // the probe circle
    // Left empty, it makes the test expect that no thinkBubble exists. Level4's row does this by
    // stopping after probeZ.
    std::optional<Vec2> thinkAt{};  // the think bubble, if the level has one
    std::string thinkText{};        // its first text
};

// One row of the parameterised tests. The level number counts from zero, so Level2 has 1, and it
// becomes whichLevel while the scene is built.
struct LevelTable {
    const char* className;
    Lab::Factory create;
    int level;
    ShellPlaces shell;
    // The order of rows is itself tested: among layer nodes with the same z-order, it must match
    // the order in which they draw. Moving a row past another of the same z-order breaks the test,
    // while moving it past one of a different z-order does not.
    std::vector<Built> nodes;  // in the order they are made
};

// GoogleTest finds this function by the argument's type and uses it to print the parameter in its
// messages, which would otherwise show the struct's raw bytes.
void PrintTo(const LevelTable& table, std::ostream* os) {
    *os << table.className;
}

// clang-format off
const std::vector<LevelTable> kTables = {
    {"Level2", &Level2::createScene, 1,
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
    }},
    {"Level3", &Level3::createScene, 2,
     {"v3_material.png", 5, 10, Vec2{900, 564.5f}, "Watch from \nhere"}, {
        {"threadLine", "v3_thread_use_line.png", {193, 368}, {0, 1}, 0, {0, 0.5f}},
        {"thread", "v3_thread_use.png", kParked},
        {"lightBeam", "v3_red_line.png", {202, 472}, {0, 1}, 2, {0, 0.5f}},
        {"eye", "eye.png", {900, 472}, {0, 0}, 2},
        {"cds[0]", "v3_cd_use.png", {410, 477}, {0, 1}, 1},
        {"cdTops[0]", "v3_cd_use_upr.png", {410, 477}, {0, 1}, 3},
        {"cdReflections[0]", "v3_cd_1_reflection_candle.png", {410, 477}, {0, 1}, 3},
        {"firstClips[0][0]", "v3_clip_1_first_0.png", {435.5f, 359}, {0, 1}, 0},
        {"secondClips[0][0]", "v3_clip_2_down_0.png", {366, 419}, {0, 1}, 0},
        {"firstClips[0][1]", "v3_clip_1_first_1.png", {435.5f, 359}, {0, 1}, 4},
        {"secondClips[0][1]", "v3_clip_2_down_1.png", {364, 419}, {0, 1}, 4},
        {"cds[1]", "v3_cd_use.png", {585, 477}, {0, 1}, 1},
        {"cdTops[1]", "v3_cd_use_upr.png", {585, 477}, {0, 1}, 3},
        {"cdReflections[1]", "v3_cd_2_reflection_candle.png", {585, 477}, {0, 1}, 3},
        {"firstClips[1][0]", "v3_clip_1_first_0.png", {618.5f, 359}, {0, 1}, 0},
        {"secondClips[1][0]", "v3_clip_2_down_0.png", {538, 419}, {0, 1}, 0},
        {"firstClips[1][1]", "v3_clip_1_first_1.png", {618.5f, 359}, {0, 1}, 4},
        {"secondClips[1][1]", "v3_clip_2_down_1.png", {538, 419}, {0, 1}, 4},
        {"cds[2]", "v3_cd_use.png", {760, 477}, {0, 1}, 1},
        {"cdTops[2]", "v3_cd_use_upr.png", {760, 477}, {0, 1}, 3},
        {"cdReflections[2]", "v3_cd_3_reflection_candle.png", {760, 477}, {0, 1}, 3},
        {"firstClips[2][0]", "v3_clip_1_first_0.png", {783.5f, 359}, {0, 1}, 0},
        {"secondClips[2][0]", "v3_clip_2_down_0.png", {711, 419}, {0, 1}, 0},
        {"firstClips[2][1]", "v3_clip_1_first_1.png", {783.5f, 359}, {0, 1}, 4},
        {"secondClips[2][1]", "v3_clip_2_down_1.png", {711, 419}, {0, 1}, 4},
        {"dragCd", "v3_cd_use.png", kParked},
        {"dragFirstClip", "v3_clip_1_first_up_touch.png", kParked},
        {"dragSecondClip", "v3_clip_2_back_touch.png", kParked},
        {"candle", "v3_candle_use.png", kParked, {1, 1}, 2},
        {"candleFire", "v3_candle_use_fire_1.png", {196.5f, 417}, {0, 1}, 1},
        {"lighter", "v2_lighter_use.png", kParked, {1, 1}, 3, {0.25f, 0.25f}},
        {"lighterFire", "v2_lighter_use_fire_1.png", {105, 70}, {1, 1}, 0, {0.5f, 0.5f}, 0, "lighter"},
    }},
    {"Level4", &Level4::createScene, 3, {"v4_material.png", 5, 10}, {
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
    }},
};
// clang-format on

class LevelsTwoToFourBuild : public ::testing::TestWithParam<LevelTable> {};

// Checks the rows one by one, then compares two lists of names: the layer's children as they draw,
// and the table's layer nodes sorted by z-order.
TEST_P(LevelsTwoToFourBuild, EveryOwnNodeAndTheOrderOfEqualZOrders) {
    const LevelTable& table = GetParam();
    Lab lab(table.create, table.level, table.className);
    for (const Built& b : table.nodes) {
        SCOPED_TRACE(b.name);
        engine::Node* n = lab.node(b.name);
        // lab.node has already recorded the failure, so skipping the row loses no report and lets
        // the others be checked.
        if (n == nullptr) continue;
        EXPECT_EQ(n->textureName(), b.texture);
        EXPECT_AT(n->getPosition(), b.at);
        EXPECT_FLOAT_EQ(n->getScaleX(), b.scale.x);
        EXPECT_FLOAT_EQ(n->getScaleY(), b.scale.y);
        EXPECT_EQ(n->getLocalZOrder(), b.z);
        EXPECT_AT(n->getAnchorPoint(), b.anchor);
        EXPECT_EQ(n->getOpacity(), b.opacity);
        // Nodes not yet in play are kept out of sight by a zero scale, a zero opacity or the
        // parked place, not by the visible flag. drillHole, for one, has opacity 0 and must still
        // count as visible.
        EXPECT_TRUE(n->isVisible());
        EXPECT_FLOAT_EQ(n->getRotation(), 0.0f);
        // Compared by pointer, so a node under a different parent fails even if that parent has
        // the same name.
        const engine::Node* parent = b.parent.empty() ? &lab.layer() : lab.node(b.parent);
        EXPECT_EQ(n->getParent(), parent);
    }
    // Nodes of one z-order draw in the order they were made.
    std::vector<std::string> drawn, made;
    // Filters the layer's children down to the nodes in the table. Shell nodes have no row and
    // drop out, and so does lighterFire, whose parent is the lighter.
    for (const engine::Node* child : lab.layer().getChildren()) {
        for (const Built& b : table.nodes) {
            if (b.parent.empty() && child->getName() == b.name) drawn.push_back(b.name);
        }
    }
    // Holds pointers into the table, which is neither changed nor copied while they are in use.
    std::vector<const Built*> byZ;
    for (const Built& b : table.nodes)
        if (b.parent.empty()) byZ.push_back(&b);
    // The sort must be stable, because rows with equal z-orders have to keep their table order. In
    // Level2, woodenBlocks[2] (z 2) stands before drillHole (z 1) in the table and ends up after
    // it, while drillHole, nutBallDark and candleFire, all at 1, stay in that sequence.
    std::stable_sort(byZ.begin(), byZ.end(),
                     [](const Built* a, const Built* b) { return a->z < b->z; });
    for (const Built* b : byZ) made.push_back(b->name);
    // Whole lists are compared, so a node missing from the layer or present twice fails here too,
    // not just a wrong order.
    EXPECT_EQ(drawn, made);
}

// Covers nodes that exist in each of these levels but whose picture, z-order or place differs by
// level. It builds a game of its own, so it does not depend on the other test having run.
TEST_P(LevelsTwoToFourBuild, TheShellNodesTheLevelPlaces) {
    const LevelTable& table = GetParam();
    const ShellPlaces& shell = table.shell;
    Lab lab(table.create, table.level, table.className);
    EXPECT_EQ(lab.node("materialsPicture")->textureName(), shell.materials);
    // The name is streamed into the message because the four nodes share one expectation, and a
    // failure would not otherwise say which of them is wrong.
    for (const char* name : {"cardBackdrop", "cardPanel", "titleLabel", "explanationLabel"})
        EXPECT_EQ(lab.node(name)->getLocalZOrder(), shell.cardZ) << name;
    EXPECT_EQ(lab.node("probeCircle")->getLocalZOrder(), shell.probeZ);
    // A level without a bubble must not have the node at all. find is used here because node would
    // record its absence as a failure, and the return skips the checks that need a bubble.
    if (!shell.thinkAt) {
        EXPECT_EQ(lab.find("thinkBubble"), nullptr);
        return;
    }
    engine::Node* bubble = lab.node("thinkBubble");
    EXPECT_AT(bubble->getPosition(), *shell.thinkAt);
    // The bubble is in place from the start but has no size, so its position can be checked before
    // it is shown.
    EXPECT_FLOAT_EQ(bubble->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(bubble->getScaleY(), 0.0f);
    EXPECT_EQ(bubble->getOpacity(), 254);
    // getString belongs to Label, not Node, hence the cast. It is unchecked and relies on
    // thinkLabel being a Label. The line breaks and the spaces before them are part of the
    // expected text.
    EXPECT_EQ(static_cast<engine::Label*>(lab.node("thinkLabel"))->getString(), shell.thinkText);
}

// Runs both tests once per table. The class name becomes the last part of the test's name, as in
// Levels/LevelsTwoToFourBuild.TheShellNodesTheLevelPlaces/Level3, so it must be unique among the
// tables and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Levels, LevelsTwoToFourBuild, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.className); });

}  // namespace
