// An experiment scene started headless through the director after start-up, with helpers
// that speak in the layer's own points (the wide layout and the banner shift move the
// layer): touches, glides, node positions and boxes, the dumped state, the sounds heard
// since the scene was built and when, and running the clock to a moment.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/node.hpp"
#include "shell_support.hpp"

namespace level67 {

using engine::Vec2;
inline constexpr Vec2 kParked = DesignSpace::kParked;

class LevelRun {
  public:
    // Builds the scene made by `factory` (whichLevel = level first) and lets it enter.
    LevelRun(std::function<std::unique_ptr<engine::Scene>()> factory, int level, const char* name,
             bool banner = true) {
        EXPECT_TRUE(s.started());
        BannerAdsLoad = banner;
        whichLevel = level;
        s.director().replaceScene(factory());
        EXPECT_TRUE(s.runUntilScene(name));
        s.frame();
        logStart = s.director().audio().log().size();
    }

    engine::Node* node(const std::string& name) {
        engine::Node* n = s.node(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    Vec2 pos(const std::string& name) { return node(name)->getPosition(); }
    Vec2 centre(const std::string& name) {
        const engine::Rect b = node(name)->getBoundingBox();
        return {b.midX(), b.midY()};
    }
    float scaleX(const std::string& name) { return node(name)->getScaleX(); }
    float scaleY(const std::string& name) { return node(name)->getScaleY(); }
    int z(const std::string& name) { return node(name)->getLocalZOrder(); }
    nlohmann::json state() {
        nlohmann::json j = nlohmann::json::object();
        s.layer()->describeState(j);
        return j;
    }
    int step() { return state()["step"].get<int>(); }
    bool gateOpen() { return s.director().eventDispatcher().isEnabled(); }
    double now() { return s.time(); }

    // Touches at layer points, one frame each.
    Vec2 win(Vec2 p) { return s.layer()->convertToWorldSpace(p); }
    void down(Vec2 p) { p = win(p), s.game().touchDown(p.x, p.y), s.frame(); }
    void move(Vec2 p) { p = win(p), s.game().touchMove(p.x, p.y), s.frame(); }
    void up(Vec2 p) { p = win(p), s.game().touchUp(p.x, p.y), s.frame(); }
    void tap(Vec2 p) { down(p), up(p); }
    // Moves in n even steps from `from` to `to`.
    void glide(Vec2 from, Vec2 to, int n = 10) {
        for (int i = 1; i <= n; ++i) move(from + (to - from) * (static_cast<float>(i) / n));
    }
    // Glides through the points in turn, starting at the first.
    void path(std::initializer_list<Vec2> points) {
        const Vec2* prev = nullptr;
        for (const Vec2& p : points) {
            if (prev) glide(*prev, p);
            prev = &p;
        }
    }
    // Runs frames until the game clock reaches t.
    void until(double t) {
        while (now() < t - 1e-9) s.frame();
    }

    // Effects heard (played with a volume above 0) since the scene was built, and when.
    struct Heard {
        std::string file;
        double t;
    };
    std::vector<Heard> heardAt() {
        std::vector<Heard> out;
        const auto& log = s.director().audio().log();
        for (std::size_t i = logStart; i < log.size(); ++i) {
            if (std::string(log[i].kind) == "effect" && log[i].volume > 0.0f)
                out.push_back({log[i].file, log[i].t});
        }
        return out;
    }
    std::vector<std::string> heard() {
        std::vector<std::string> files;
        for (const Heard& h : heardAt()) files.push_back(h.file);
        return files;
    }
    int heard(const std::string& file) {
        int n = 0;
        for (const Heard& h : heardAt()) n += h.file == file;
        return n;
    }
    // The times `file` was heard.
    std::vector<double> timesOf(const std::string& file) {
        std::vector<double> ts;
        for (const Heard& h : heardAt())
            if (h.file == file) ts.push_back(h.t);
        return ts;
    }
    // When `file` was last heard (a drop's success is when its sparkle sounded).
    double lastHeard(const std::string& file) {
        const std::vector<double> ts = timesOf(file);
        EXPECT_FALSE(ts.empty()) << file;
        return ts.empty() ? now() : ts.back();
    }
    // The voice prompts heard, in order.
    std::vector<std::string> voices(int n) {
        const std::string prefix = "voice_" + std::to_string(n) + "_";
        std::vector<std::string> out;
        for (const std::string& f : heard())
            if (f.rfind(prefix, 0) == 0) out.push_back(f);
        return out;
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
        const std::vector<double> ts = timesOf(file);
        ASSERT_EQ(ts.size(), offsets.size()) << file;
        for (std::size_t i = 0; i < ts.size(); ++i)
            EXPECT_NEAR(ts[i] - t0, offsets[i], 0.02) << file << " #" << i;
    }

    shell::Session s;
    std::size_t logStart = 0;
};

// Two points agree to 0.01 (positions are set, not integrated, so they are exact).
inline ::testing::AssertionResult nearPoint(const char* actualText, const char* expectedText,
                                            Vec2 actual, Vec2 expected) {
    if (std::abs(actual.x - expected.x) <= 0.01f && std::abs(actual.y - expected.y) <= 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actualText << " is (" << actual.x << ", " << actual.y << "), expected "
           << expectedText << " = (" << expected.x << ", " << expected.y << ")";
}

}  // namespace level67

// EXPECT_AT(point, expected): the expected point may be written with braces and commas.
#define EXPECT_AT(actual, ...) EXPECT_PRED_FORMAT2(::level67::nearPoint, actual, (__VA_ARGS__))
