// What the game tests share: a headless launch of the whole game on a data directory of
// its own with the globals back at their load values (Session), and one experiment scene
// started in such a launch, touched and looked at in the layer's own design points
// (ExperimentRun). Helpers that only one screen's tests need stay in those tests.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/ads.hpp"
#include "engine/director.hpp"
#include "engine/node.hpp"
#include "host/session.hpp"
#include "temp_dir.hpp"

namespace fixture {

using engine::Vec2;
using Mode = host::SimulatedAdNetwork::Mode;

// One frame of the headless clock.
inline constexpr double kFrame = 1.0 / 60.0;
// Where the experiments keep what is not in play.
inline constexpr Vec2 kParked = DesignSpace::kParked;

// How a session launches the game (always headless).
struct Launch {
    Mode ads = Mode::Off;  // Off: ad calls are logged, nothing ever shows
    double adLatency = 1.0;
    std::uint32_t seed = 1;
    std::string dataDir{};   // empty: a fresh directory, removed with the session
    std::string assetDir{};  // empty: the build's asset directory
};

// The host options of a launch.
host::SessionOptions options(const Launch& launch);

// One launch of the game, started on construction.
class Session {
  public:
    // A launch on a fresh data directory with these simulated ads.
    explicit Session(Mode ads = Mode::Off, double latency = 1.0);
    explicit Session(const Launch& launch);

    // True when the start-up succeeded.
    bool started() const { return started_; }
    host::GameSession& game() { return game_; }
    engine::Director& director() { return game_.director(); }
    engine::AdPlugin& ads() { return *director().ads(); }
    // The newest scene's main layer, or null.
    engine::Layer* layer() const { return game_.layer(); }
    // The first node with this member name in the newest scene, or null.
    engine::Node* node(const std::string& name) const { return game_.node(name); }
    // The class name of the newest scene's layer, or "" for an empty scene.
    std::string scene() const;
    // The newest layer's described state (an empty object without a layer).
    nlohmann::json state() const;
    // The page shown by the experiment select (-1 elsewhere).
    int page() const { return state().value("page", -1); }
    // True while the touch gate lets input through.
    bool gateOpen() { return director().eventDispatcher().isEnabled(); }

    // Game time in seconds.
    double time() { return director().time(); }
    void frame() { game_.runFrames(1); }
    void wait(double seconds) { game_.wait(seconds); }
    // Runs frames until the newest scene is `name` (at most `seconds`); true when it is.
    bool runUntilScene(const std::string& name, double seconds = 10.0);
    // Runs frames until no fade is running.
    void runUntilSettled();

    // The window point at the centre of a node's box.
    Vec2 centreOf(const std::string& name) const;
    // Taps a node at the centre of its box.
    void tapNode(const std::string& name);
    // Taps a window point.
    void tap(float x, float y) { game_.tap(x, y); }
    void keyBack() { game_.keyBack(); }

    // Effects of this file played so far (heard or not).
    int effects(const std::string& file);
    // Music starts so far.
    int musicStarts();
    // Ad calls with this op and placement so far.
    int adCalls(const std::string& op, const std::string& placement);

  private:
    // Resets the globals and makes the data directory a launch without one needs.
    static host::SessionOptions prepare(const Launch& launch,
                                        std::optional<testing_support::TempDir>& dataDir);

    // Declared first so that it is removed after the game has closed.
    std::optional<testing_support::TempDir> dataDir_;
    host::SessionOptions options_;
    host::GameSession game_;
    bool started_ = false;
};

// An experiment scene started through the director after start-up. Points are the
// layer's own design points: the wide layout and the banner shift are undone through the
// layer's transform.
class ExperimentRun {
  public:
    using Factory = std::function<std::unique_ptr<engine::Scene>()>;

    // Starts the scene made by `create` as experiment `level` (whichLevel is set first, as
    // the loading screen does), with the banner shift when `banner` and sound effects when
    // `sfx`, and lets it enter.
    ExperimentRun(Factory create, int level, const std::string& className, bool banner = false,
                  bool sfx = true);

    // ---- Looking, by member name ---------------------------------------------------------
    // The node, expected to exist.
    engine::Node* node(const std::string& name);
    Vec2 pos(const std::string& name) { return node(name)->getPosition(); }
    // The centre of the node's box, in its parent's space.
    Vec2 centre(const std::string& name);
    float scaleX(const std::string& name) { return node(name)->getScaleX(); }
    float scaleY(const std::string& name) { return node(name)->getScaleY(); }
    int z(const std::string& name) { return node(name)->getLocalZOrder(); }
    int opacity(const std::string& name) { return node(name)->getOpacity(); }
    nlohmann::json state() { return s.state(); }
    int step() { return state()["step"].get<int>(); }
    bool gateOpen() { return s.gateOpen(); }

    // ---- Touches at layer points, one frame each -----------------------------------------
    Vec2 win(Vec2 p) { return s.layer()->convertToWorldSpace(p); }
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    void tap(Vec2 p) { down(p), up(p); }
    // Moves in n even steps from `from` to `to`.
    void glide(Vec2 from, Vec2 to, int n = 10);
    // Taps the materials card's close and waits until the gate has opened again.
    void closeMaterials(double gate);

    // ---- Time ----------------------------------------------------------------------------
    double now() { return s.time(); }
    void wait(double seconds) { s.wait(seconds); }
    // Runs frames until the game clock reaches t.
    void until(double t);

    // ---- Sounds heard (effects played with a volume above 0) since the scene was built ---
    std::vector<std::string> heard();
    // How often `file` was heard.
    int heard(const std::string& file);
    // When each playing of `file` was heard.
    std::vector<double> heardAt(const std::string& file);
    // The experiment's voice prompts "voice_<experiment>_…", in the order heard.
    std::vector<std::string> voices(int experiment);

    Session s;
    // The audio log's length when the scene had entered.
    std::size_t logStart = 0;
};

// The voice prompt files "voice_<experiment>_<n>.mp3" for n = 1 … count / for these n.
std::vector<std::string> voiceFiles(int experiment, int count);
std::vector<std::string> voiceFiles(int experiment, std::initializer_list<int> numbers);

// Two points agree to 0.01 (positions are set, not integrated, so they are exact).
::testing::AssertionResult nearPoint(const char* actualText, const char* expectedText, Vec2 actual,
                                     Vec2 expected);

}  // namespace fixture

// EXPECT_AT(point, expected): the expected point may be written with braces and commas.
#define EXPECT_AT(actual, ...) EXPECT_PRED_FORMAT2(::fixture::nearPoint, actual, (__VA_ARGS__))
