// A headless game session for the shell screen tests: a fresh data directory, the shared
// globals back at their load values, and small helpers to look at the running screen,
// tap its nodes by name, count sounds and ad requests, and walk the menus.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/globals.hpp"
#include "engine/ads.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/node.hpp"
#include "host/session.hpp"

namespace shell {

using Mode = engine::SimulatedAdNetwork::Mode;
inline constexpr double kFrame = 1.0 / 60.0;

// Every global as it is when the process loads.
inline void resetGlobals() {
    whichLevel = 0;
    isIphone = false;
    Scale_XY = 1.0f;
    MUSIC = true;
    SFX = true;
    Cnt5050 = 0;
    BannerAdsLoad = false;
    AdsCNT = 0;
    location = {0.0f, 0.0f};
    ispopupOpen = false;
}

inline std::string freshDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quazzimo-shell-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

inline host::SessionOptions options(Mode ads, double latency) {
    host::SessionOptions o;
    o.headless = true;
    o.seed = 1;
    o.dataDir = freshDataDir();
    o.ads = ads;
    o.adLatency = latency;
    return o;
}

class Session {
  public:
    explicit Session(Mode ads = Mode::Off, double latency = 1.0)
        : options_((resetGlobals(), options(ads, latency))), game_(options_) {
        started_ = game_.start();
    }
    ~Session() {
        std::error_code ignored;
        std::filesystem::remove_all(options_.dataDir, ignored);
    }

    bool started() const { return started_; }
    host::GameSession& game() { return game_; }
    engine::Director& director() { return game_.director(); }
    engine::Layer* layer() const { return game_.layer(); }
    engine::Node* node(const std::string& name) const { return game_.node(name); }
    engine::AdPlugin& ads() { return *director().ads(); }

    // The class name of the newest scene's layer, or "" for an empty scene.
    std::string scene() const {
        engine::Layer* l = layer();
        return l ? l->className() : "";
    }
    double time() { return director().time(); }
    void frame() { game_.runFrames(1); }
    void wait(double seconds) { game_.wait(seconds); }

    // Runs frames until the newest scene is `name` (at most `seconds`); true when it is.
    bool runUntilScene(const std::string& name, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && scene() != name; ++i) frame();
        return scene() == name;
    }
    // Runs frames until no fade is running.
    void runUntilSettled() {
        for (int i = 0; i < 600 && director().fade(); ++i) frame();
    }

    // The window point at the centre of a node's box.
    engine::Vec2 centreOf(const std::string& name) const {
        engine::Node* n = node(name);
        EXPECT_NE(n, nullptr) << "no node " << name;
        if (!n) return {};
        engine::Rect box = n->getBoundingBox();
        engine::Vec2 mid{box.midX(), box.midY()};
        return n->getParent() ? n->getParent()->convertToWorldSpace(mid) : mid;
    }
    void tapNode(const std::string& name) {
        engine::Vec2 p = centreOf(name);
        game_.tap(p.x, p.y);
    }
    void tap(float x, float y) { game_.tap(x, y); }
    void keyBack() { game_.keyBack(); }

    // Effects of this file played so far.
    int effects(const std::string& file) {
        const auto& log = director().audio().log();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& e) {
            return std::string(e.kind) == "effect" && e.file == file;
        }));
    }
    int musicStarts() {
        const auto& log = director().audio().log();
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [](const auto& e) { return std::string(e.kind) == "music"; }));
    }
    // Ad calls with this op and placement so far.
    int adCalls(const std::string& op, const std::string& placement) {
        const auto& log = ads().log();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& e) {
            return e.op == op && e.placement == placement;
        }));
    }

    // ---- Walking the menus ---------------------------------------------------------------
    // The main menu, settled and listening.
    bool toMainMenu() {
        if (!runUntilScene("MainScreen")) return false;
        runUntilSettled();
        frame();
        return true;
    }
    // The mode choice, past its first second (the gate is open again).
    bool toModeChoice() {
        if (!toMainMenu()) return false;
        tapNode("playButton");
        if (!runUntilScene("Main_LevelScreen")) return false;
        runUntilSettled();
        wait(1.1);
        return director().eventDispatcher().isEnabled();
    }
    // The experiment select, settled.
    bool toExperimentSelect() {
        if (!toModeChoice()) return false;
        tapNode("experimentsButton");
        if (!runUntilScene("LevelScene")) return false;
        runUntilSettled();
        frame();
        return true;
    }
    // The page shown by the experiment select.
    int page() {
        nlohmann::json state = nlohmann::json::object();
        if (engine::Layer* l = layer()) l->describeState(state);
        return state.value("page", -1);
    }
    // Taps the next arrow `n` times, letting each press and slide finish.
    void nextPages(int n) {
        for (int i = 0; i < n; ++i) {
            tapNode("nextArrow");
            wait(0.8);
        }
    }

  private:
    host::SessionOptions options_;
    host::GameSession game_;
    bool started_ = false;
};

}  // namespace shell
