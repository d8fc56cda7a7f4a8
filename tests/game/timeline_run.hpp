// The Level6 and Level7 tests' run: the shared experiment run, plus glides along a path,
// timelines of node properties checked at moments after a start, and sounds expected at
// given offsets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.hpp"

namespace timeline {

using fixture::kParked;
using fixture::Vec2;

class LevelRun : public fixture::ExperimentRun {
  public:
    // Builds the scene made by `factory` (whichLevel = level first) and lets it enter.
    LevelRun(Factory factory, int level, const char* name, bool banner = true)
        : fixture::ExperimentRun(std::move(factory), level, name, banner) {}

    // Glides through the points in turn, starting at the first.
    void path(std::initializer_list<Vec2> points) {
        const Vec2* prev = nullptr;
        for (const Vec2& p : points) {
            if (prev) glide(*prev, p);
            prev = &p;
        }
    }
    // When `file` was last heard (a drop's success is when its sparkle sounded).
    double lastHeard(const std::string& file) {
        const std::vector<double> ts = heardAt(file);
        EXPECT_FALSE(ts.empty()) << file;
        return ts.empty() ? now() : ts.back();
    }

    // ---- Timelines -------------------------------------------------------------------------
    // One thing to look at, `at` seconds after a moment.
    enum class Prop { ScaleX, ScaleY, Pos, Rotation, Texture, Text };
    struct Check {
        double at;
        std::string node;
        Prop prop;
        Vec2 v{};
        std::string text{};
    };
    // Runs the clock from t0 through the checks, taken in time order, and tests each.
    void checkTimeline(double t0, std::vector<Check> checks) {
        std::stable_sort(checks.begin(), checks.end(),
                         [](const Check& a, const Check& b) { return a.at < b.at; });
        for (const Check& c : checks) {
            until(t0 + c.at);
            SCOPED_TRACE(c.node + " at +" + std::to_string(c.at) + " s");
            engine::Node* n = node(c.node);
            if (!n) continue;
            switch (c.prop) {
                case Prop::ScaleX:
                    EXPECT_NEAR(n->getScaleX(), c.v.x, 1e-4f);
                    break;
                case Prop::ScaleY:
                    EXPECT_NEAR(n->getScaleY(), c.v.x, 1e-4f);
                    break;
                case Prop::Pos:
                    EXPECT_NEAR(n->getPosition().x, c.v.x, 0.01f);
                    EXPECT_NEAR(n->getPosition().y, c.v.y, 0.01f);
                    break;
                case Prop::Rotation:
                    EXPECT_NEAR(n->getRotation(), c.v.x, 1e-3f);
                    break;
                case Prop::Texture:
                    EXPECT_EQ(n->textureName(), c.text);
                    break;
                case Prop::Text:
                    ASSERT_NE(n->text(), nullptr);
                    EXPECT_EQ(*n->text(), c.text);
                    break;
            }
        }
    }
    static Check scaleXAt(double at, std::string n, float v) {
        return {at, std::move(n), Prop::ScaleX, {v, 0}};
    }
    static Check scaleYAt(double at, std::string n, float v) {
        return {at, std::move(n), Prop::ScaleY, {v, 0}};
    }
    static Check posAt(double at, std::string n, Vec2 p) {
        return {at, std::move(n), Prop::Pos, p};
    }
    static Check rotationAt(double at, std::string n, float r) {
        return {at, std::move(n), Prop::Rotation, {r, 0}};
    }
    static Check textureAt(double at, std::string n, std::string f) {
        return {at, std::move(n), Prop::Texture, {}, std::move(f)};
    }
    static Check textAt(double at, std::string n, std::string t) {
        return {at, std::move(n), Prop::Text, {}, std::move(t)};
    }

    // Each time `file` was heard is `t0` plus the matching offset, within a frame.
    void expectHeardAt(const std::string& file, double t0, const std::vector<double>& offsets) {
        const std::vector<double> ts = heardAt(file);
        ASSERT_EQ(ts.size(), offsets.size()) << file;
        for (std::size_t i = 0; i < ts.size(); ++i)
            EXPECT_NEAR(ts[i] - t0, offsets[i], 0.02) << file << " #" << i;
    }
};

}  // namespace timeline
