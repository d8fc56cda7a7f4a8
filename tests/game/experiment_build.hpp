// What the experiment tests share to check a level as it is built, through the headless
// game: its own nodes against a table (picture, place, scale, anchor, z-order, opacity,
// parent), the drawing order of the nodes that share a z-order or a parent, and the
// shell nodes each level places its own way (think bubble, materials picture, z-orders
// of the closing card and the probe circle). Each experiment's table is in its own test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/ads.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/node.hpp"
#include "game_fixture.hpp"
#include "host/session.hpp"
#include "temp_dir.hpp"

// Own nodes listed flat with their parents' names (Level2 … Level4).
namespace built {

using engine::Vec2;
inline constexpr Vec2 kParked = DesignSpace::kParked;

// One headless launch of the game on a data directory of its own, with one experiment
// scene built as the loading screen builds it (whichLevel set first) and entered.
class Lab {
  public:
    using Factory = std::unique_ptr<engine::Scene> (*)();

    Lab(Factory create, int level, const std::string& className) : game_(options(dir_)) {
        whichLevel = 0;
        SFX = true;
        BannerAdsLoad = false;
        EXPECT_TRUE(game_.start());
        whichLevel = level;
        game_.director().replaceScene(create());
        for (int i = 0; i < 600 && scene() != className; ++i) game_.runFrames(1);
        EXPECT_EQ(scene(), className);
        game_.runFrames(1);
    }

    std::string scene() const { return game_.layer() ? game_.layer()->className() : ""; }
    engine::Layer& layer() const { return *game_.layer(); }
    // The node of this member name, if any.
    engine::Node* find(const std::string& name) const { return game_.node(name); }
    // The node of this member name, expected to exist.
    engine::Node* node(const std::string& name) const {
        engine::Node* n = find(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }

  private:
    static host::SessionOptions options(const testing_support::TempDir& dir) {
        host::SessionOptions o;
        o.headless = true;
        o.seed = 1;
        o.dataDir = dir.path().string();
        o.ads = host::SimulatedAdNetwork::Mode::Off;
        return o;
    }

    testing_support::TempDir dir_;  // first, so that it outlives the game
    host::GameSession game_;
};

// One own node as built: picture, place (kParked for a parked one), scale, z-order,
// anchor, opacity, and the parent's member name (empty: the layer).
struct Own {
    std::string name;
    std::string texture;
    Vec2 at;
    Vec2 scale{1, 1};
    int z = 0;
    Vec2 anchor{0.5f, 0.5f};
    int opacity = 255;
    std::string parent{};
};

// The shell nodes a level places its own way.
struct ShellPlaces {
    std::string materials;          // the materials card's picture
    int cardZ;                      // closing-card backdrop, panel and labels
    int probeZ;                     // the probe circle
    std::optional<Vec2> thinkAt{};  // the think bubble, if the level has one
    std::string thinkText{};        // its first text
};

struct Table {
    const char* className;
    Lab::Factory create;
    int level;
    ShellPlaces shell;
    std::vector<Own> nodes;  // in the order they are made
};

// Every own node as its table says, and nodes of one z-order drawn in the order made.
inline void expectOwnNodes(const Table& table) {
    Lab lab(table.create, table.level, table.className);
    for (const Own& b : table.nodes) {
        SCOPED_TRACE(b.name);
        engine::Node* n = lab.node(b.name);
        if (n == nullptr) continue;
        EXPECT_EQ(n->textureName(), b.texture);
        EXPECT_AT(n->getPosition(), b.at);
        EXPECT_FLOAT_EQ(n->getScaleX(), b.scale.x);
        EXPECT_FLOAT_EQ(n->getScaleY(), b.scale.y);
        EXPECT_EQ(n->getLocalZOrder(), b.z);
        EXPECT_AT(n->getAnchorPoint(), b.anchor);
        EXPECT_EQ(n->getOpacity(), b.opacity);
        EXPECT_TRUE(n->isVisible());
        EXPECT_FLOAT_EQ(n->getRotation(), 0.0f);
        const engine::Node* parent = b.parent.empty() ? &lab.layer() : lab.node(b.parent);
        EXPECT_EQ(n->getParent(), parent);
    }
    // Nodes of one z-order draw in the order they were made.
    std::vector<std::string> drawn, made;
    for (const engine::Node* child : lab.layer().getChildren()) {
        for (const Own& b : table.nodes) {
            if (b.parent.empty() && child->getName() == b.name) drawn.push_back(b.name);
        }
    }
    std::vector<const Own*> byZ;
    for (const Own& b : table.nodes)
        if (b.parent.empty()) byZ.push_back(&b);
    std::stable_sort(byZ.begin(), byZ.end(),
                     [](const Own* a, const Own* b) { return a->z < b->z; });
    for (const Own* b : byZ) made.push_back(b->name);
    EXPECT_EQ(drawn, made);
}

// The shell nodes the level places its own way.
inline void expectShellPlaces(const Table& table) {
    const ShellPlaces& shell = table.shell;
    Lab lab(table.create, table.level, table.className);
    EXPECT_EQ(lab.node("materialsPicture")->textureName(), shell.materials);
    for (const char* name : {"cardBackdrop", "cardPanel", "titleLabel", "explanationLabel"})
        EXPECT_EQ(lab.node(name)->getLocalZOrder(), shell.cardZ) << name;
    EXPECT_EQ(lab.node("probeCircle")->getLocalZOrder(), shell.probeZ);
    if (!shell.thinkAt) {
        EXPECT_EQ(lab.find("thinkBubble"), nullptr);
        return;
    }
    engine::Node* bubble = lab.node("thinkBubble");
    EXPECT_AT(bubble->getPosition(), *shell.thinkAt);
    EXPECT_FLOAT_EQ(bubble->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(bubble->getScaleY(), 0.0f);
    EXPECT_EQ(bubble->getOpacity(), 254);
    EXPECT_EQ(static_cast<engine::Label*>(lab.node("thinkLabel"))->getString(), shell.thinkText);
}

}  // namespace built

// Own nodes with their parents, pictures or texts, and drawing orders (Level5 … Level7).
namespace tree {

using engine::Vec2;
inline constexpr Vec2 kParked = DesignSpace::kParked;
inline constexpr Vec2 kMid{0.5f, 0.5f};

// One node as the scene is built: its parent ("" for the layer), its picture (a sprite's
// or particle system's file) or text, place, X and Y scale, anchor, z-order, opacity.
struct Built {
    std::string name;
    std::string parent;
    std::string picture;
    std::string text;
    Vec2 at;
    Vec2 scale;
    Vec2 anchor = kMid;
    int z = 0;
    int opacity = 255;
};

// The nodes under one parent that must draw in this order (back to front).
struct Order {
    std::string parent;
    std::vector<std::string> names;
};

struct Level {
    const char* className;
    int index;
    fixture::ExperimentRun::Factory create;
    std::vector<Built> nodes;
    std::vector<Order> orders;
};

// The member names of `parent`'s children in drawing order, kept to `names`.
inline std::vector<std::string> drawn(const engine::Node& parent,
                                      const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const engine::Node* child : parent.getChildren()) {
        if (std::find(names.begin(), names.end(), child->getName()) != names.end())
            out.push_back(child->getName());
    }
    return out;
}

// Every own node built as its table says, drawing in the order its table says.
inline void expectTree(const Level& level) {
    {
        fixture::ExperimentRun run(level.create, level.index, level.className);
        for (const Built& b : level.nodes) {
            SCOPED_TRACE(b.name);
            engine::Node* n = run.node(b.name);
            if (n == nullptr) continue;
            ASSERT_NE(n->getParent(), nullptr);
            if (b.parent.empty()) {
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
            EXPECT_FLOAT_EQ(n->getScaleX(), b.scale.x);
            EXPECT_FLOAT_EQ(n->getScaleY(), b.scale.y);
            EXPECT_FLOAT_EQ(n->getAnchorPoint().x, b.anchor.x);
            EXPECT_FLOAT_EQ(n->getAnchorPoint().y, b.anchor.y);
            EXPECT_EQ(n->getLocalZOrder(), b.z);
            EXPECT_EQ(n->getOpacity(), b.opacity);
            EXPECT_EQ(n->getRotation(), 0.0f);
        }
        for (const Order& o : level.orders) {
            const engine::Node* parent = o.parent.empty() ? run.s.layer() : run.node(o.parent);
            ASSERT_NE(parent, nullptr);
            EXPECT_EQ(drawn(*parent, o.names), o.names) << "under " << o.parent;
        }
    }
}

}  // namespace tree
