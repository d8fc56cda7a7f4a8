// One run of the game: backend, director, store, simulated ads, host bridge and the
// game's application object, driven frame by frame. The desktop program, the script
// runner and the game tests all drive the game through this class; it is also the
// LoopClient a backend's own loop drives (run()), which is how a window or a browser
// plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/backend.hpp"
#include "engine/director.hpp"
#include "engine/input.hpp"
#include "host/host_settings.hpp"
#include "host/parents_settings.hpp"
#include "host/simulated_ads.hpp"

namespace host {

struct SessionOptions {
    bool headless = true;  // the "headless" backend, else "sdl" (when `backend` is empty)
    std::string backend;   // a registry name ("null", "headless", "sdl", …), overriding headless
    std::optional<std::uint32_t> seed;  // --seed N
    std::string dataDir;   // empty: $XDG_DATA_HOME/quazzimo (or ~/.local/share/quazzimo)
    std::string assetDir;  // empty: the build's asset directory
    host::SimulatedAdNetwork::Mode ads = host::SimulatedAdNetwork::Mode::Fill;
    double adLatency = 1.0;
    bool fullscreen = false;
    // False: a window's fixed-step frames (scripts, runFrames) are not held back to real
    // time, so that tests play a window through quickly; the game sees the same frames.
    bool realTime = true;
    HostSettings host;  // what the host draws above the game (--captions)
    // The window's renderer: auto (software where OpenGL is itself drawn in software).
    std::string renderer = "auto";  // "auto", "software" or "opengl"
};

class GameSession : public engine::LoopClient {
  public:
    explicit GameSession(SessionOptions options);
    ~GameSession() override;

    // Opens the window (unless headless) and runs the game's start-up; false with a
    // message on stderr when it cannot start (no display, for instance).
    bool start();

    // ---- Driving (headless: every frame is 1/60 s) ------------------------------------
    void runFrames(int n);
    // One frame of dt seconds of game time, shown at once and never paced (for a loop
    // that keeps time itself).
    void step(double dt);
    // Runs frames until `seconds` more seconds of game time have passed.
    void wait(double seconds);
    // One touch event, delivered at the next frame; coordinates in design units. `finger`
    // tells several fingers apart (the script and the mouse use finger 0).
    void touchDown(float x, float y, int finger = 0);
    void touchMove(float x, float y, int finger = 0);
    void touchUp(float x, float y, int finger = 0);
    // down, one frame, up, one frame.
    void tap(float x, float y);
    // down at 1, n evenly spaced moves ending at 2, up at 2, one frame between events.
    void drag(float x1, float y1, float x2, float y2, int n = 10);
    // The back key pressed and released (delivered at the next frame).
    void keyBack();
    // A key of keyboard play pressed and released; frames run until the touches it made
    // are delivered (one frame for a focus move, two for a tap, a carry's length).
    void key(engine::Key k);
    void background();
    void foreground();

    // ---- Looking -----------------------------------------------------------------------
    // The state as the "dump" script command prints it.
    nlohmann::json dump() const;
    // The same state as one line of JSON, keys in the documented order (t, frame, scene, …).
    std::string dumpLine() const;
    bool screenshot(const std::string& path);
    // Why the last screenshot that failed could not be saved.
    std::string screenshotError() const;
    engine::Director& director();
    const engine::Director& director() const;
    // The newest scene's main layer (during a fade, the incoming one), or null.
    engine::Layer* layer() const;
    // The first node with this member name in the newest scene's tree, or null.
    engine::Node* node(const std::string& name) const;
    // The host's settings, read every frame (a settings screen may change them).
    HostSettings& hostSettings();
    // The caption shown above the game now, or null.
    const std::string* caption() const;
    // The parents' corner's settings (after start).
    const ParentSettings& parentSettings() const;
    // True after the window was closed or quit was chosen in the exit prompt.
    bool quitRequested() const;
    // True between background() (or the window's minimise) and the return to the foreground.
    bool inBackground() const;

    // Starts the game if need be and hands it to the backend's loop until it is over: a
    // window's real-time loop until it closes (or `seconds` of game time), headless frames
    // of 1/60 s for `seconds` (none without). A browser's returns at once and goes on from
    // its animation frames. The exit status.
    int run(std::optional<double> seconds);

    // ---- The loop's calls (engine::LoopClient) -----------------------------------------
    bool init() override;
    // One frame of dt seconds (the last one of run()'s time limit shortened to end on it).
    void frame(double dt) override;
    // Delivered at the next frame, after the backend's own input.
    void event(const engine::InputEvent& e) override;
    bool done() const override;
    bool paused() const override;
    void quit() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
