// A headless experiment scene for the Level2 and Level3 tests: the level's scene started
// through the director after start-up, and helpers that touch, drag and look at it in the layer's
// own design points (the wide layout and the banner shift are undone by converting to
// window points), list the sounds heard since the scene was built, and read its state.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/node.hpp"
#include "services/touch_gate.hpp"
#include "shell_support.hpp"

// Unnamed inside: every test file gets its own copy, so no other helper of the same
// name in another test file can clash with it.
namespace experiment {
namespace {

using engine::Vec2;
inline constexpr Vec2 kParked = DesignSpace::kParked;

class Run {
  public:
    // Starts the scene made by `create` for level index `index` (whichLevel is set first,
    // as the loading screen does).
    template <class Factory>
    Run(Factory create, int index, const std::string& className) {
        EXPECT_TRUE(s.started());
        whichLevel = index;
        s.director().replaceScene(create());
        EXPECT_TRUE(s.runUntilScene(className));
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
        engine::Rect b = node(name)->getBoundingBox();
        return {b.midX(), b.midY()};
    }
    float scaleX(const std::string& name) { return node(name)->getScaleX(); }
    float scaleY(const std::string& name) { return node(name)->getScaleY(); }
    int z(const std::string& name) { return node(name)->getLocalZOrder(); }
    int opacity(const std::string& name) { return node(name)->getOpacity(); }
    nlohmann::json state() {
        nlohmann::json j = nlohmann::json::object();
        s.layer()->describeState(j);
        return j;
    }
    int step() { return state()["step"].get<int>(); }
    bool gateOpen() { return TouchGate::isOpen(); }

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
    void wait(double seconds) { s.wait(seconds); }
    // Game time, and frames until it reaches t.
    double time() { return s.director().time(); }
    void until(double t) {
        while (time() < t - 1e-6) s.frame();
    }

    // Effects heard (played with a volume above 0) since the scene was built.
    std::vector<std::string> heard() {
        std::vector<std::string> files;
        const auto& log = s.director().audio().log();
        for (std::size_t i = logStart; i < log.size(); ++i) {
            if (std::string(log[i].kind) == "effect" && log[i].volume > 0.0f)
                files.push_back(log[i].file);
        }
        return files;
    }
    int heard(const std::string& file) {
        int n = 0;
        for (const std::string& f : heard()) n += f == file;
        return n;
    }
    // The heard files that start with `prefix`, in order.
    std::vector<std::string> heardStarting(const std::string& prefix) {
        std::vector<std::string> files;
        for (const std::string& f : heard())
            if (f.rfind(prefix, 0) == 0) files.push_back(f);
        return files;
    }

    // Closes the materials card and waits until the gate has opened again.
    void closeMaterials(double gate) {
        tap(centre("materialsClose"));
        s.wait(gate + 0.05);
    }

    shell::Session s;
    std::size_t logStart = 0;
};

}  // namespace
}  // namespace experiment

#define EXPECT_AT(actual, expected)                        \
    do {                                                   \
        engine::Vec2 a_ = (actual), e_ = (expected);       \
        EXPECT_NEAR(a_.x, e_.x, 0.01f) << "x of " #actual; \
        EXPECT_NEAR(a_.y, e_.y, 0.01f) << "y of " #actual; \
    } while (0)
