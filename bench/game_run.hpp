// One launch of the real game for the benchmarks: a host::GameSession on a fresh data
// directory (removed afterwards), headless or in a window, with the shared globals back
// at their load values. Frames are stepped here at 1/60 s without pacing, so a window run
// goes as fast as the machine draws; in a window each frame is drawn and shown. Touches
// are given in window points or in the running layer's own points (experiments scale and
// move their layer), and nodes are found by their member names, as the state dump names
// them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/director.hpp"
#include "engine/geometry.hpp"
#include "engine/node.hpp"
#include "host/session.hpp"

namespace bench {

using engine::Vec2;

inline constexpr double kFrameSeconds = 1.0 / 60.0;

enum class Backend { Headless, Window };

// How a window run draws: the renderer (the benchmarks' own default is the software one,
// the game's is auto) and the window's size in pixels (1024 × 768 unless asked otherwise,
// whatever first size the game picks for the display).
struct WindowOptions {
    std::string renderer = "software";  // --renderer: "auto", "software" or "opengl"
    int width = 1024, height = 768;
};

// One stepped frame as a frame observer sees it.
struct FrameSample {
    double ms = 0.0;          // wall time of the frame's update, drawing and showing
    double busyMs = 0.0;      // … and of the work done ahead once it is shown (the next frame
                              // waits for it: a 60 Hz frame is late when this passes 16.7 ms)
    bool fadeBefore = false;  // a fade was running when the frame began
    bool fadeAfter = false;   // … and when it ended (a fade that starts here: false, true)
};

class GameRun {
  public:
    explicit GameRun(Backend backend, std::uint32_t seed = 1, WindowOptions window = {});
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // False when the game could not start (a window without a display, for instance).
    bool started() const { return started_; }
    Backend backend() const { return backend_; }
    host::GameSession& session() { return *session_; }
    // The run's director, made the process's current one (several runs may be alive).
    engine::Director& director();
    const std::string& dataDir() const { return dataDir_; }

    // ---- Time ----------------------------------------------------------------------------
    // One frame of 1/60 s; in a window it is drawn and shown.
    void frame();
    void frames(int n);
    // Frames until `seconds` more seconds of game time have passed.
    void wait(double seconds);
    double time() { return director().time(); }
    // Called after every frame stepped here (null: none).
    void setFrameObserver(std::function<void(const FrameSample&)> observer) {
        observer_ = std::move(observer);
    }
    // Frames until the newest scene's layer is `className` (at most `limit` seconds).
    bool runUntilScene(const std::string& className, double limit = 10.0);
    // Frames until no fade runs (at most 10 s).
    void runUntilSettled();

    // ---- Looking ---------------------------------------------------------------------------
    // The class of the newest scene's layer, or "".
    std::string scene() const;
    engine::Layer* layer() const { return session_->layer(); }
    // The node with this member name in the newest scene, or null.
    engine::Node* node(const std::string& name) const { return session_->node(name); }
    // The running layer's own state (step, page, …).
    nlohmann::json state() const;
    // The experiment's step, or -1.
    int step() const;
    bool gateOpen() { return director().eventDispatcher().isEnabled(); }

    // ---- Touches -------------------------------------------------------------------------
    // One touch event at a window point, then one frame.
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p);
    void tap(Vec2 p) { down(p), up(p); }
    // The window point of a point of the running layer.
    Vec2 win(Vec2 layerPoint) const;
    // The window point at the centre of a node's box (nullopt-free: (0, 0) if missing).
    Vec2 centreOf(const std::string& name) const;
    // The layer point at the centre of a node's box in its parent (as the tests use).
    Vec2 boxCentre(const std::string& name) const;
    void tapNode(const std::string& name) { tap(centreOf(name)); }
    void keyBack();

    // ---- Drawing -------------------------------------------------------------------------
    // Draws the current frame without stepping the game (headless: onto the software
    // renderer's 1024 × 768 surface; window: onto the window, shown).
    void draw();
    // Clears to black (and, in a window, shows it): the floor every frame pays.
    void blank();
    // Wall time of the last draw()'s or blank()'s showing (0 headless).
    double lastShowMs() const { return lastShowMs_; }
    // Draw calls of the last drawn frame.
    int drawCalls();
    // Milliseconds the window has spent decoding pictures, texts and sounds ahead (0
    // headless).
    double decodedAheadMs();
    // The window's drawable size in pixels ("W x H"), or "" headless.
    std::string outputSize();
    // The SDL renderer's name ("software", "opengl", …), or "" before the first draw.
    std::string rendererName();

  private:
    void present();

    Backend backend_;
    std::string dataDir_;
    std::unique_ptr<host::GameSession> session_;
    bool started_ = false;
    std::function<void(const FrameSample&)> observer_;
    double lastShowMs_ = 0.0;
    std::chrono::steady_clock::time_point shownAt_;  // when the last frame was shown
};

}  // namespace bench
