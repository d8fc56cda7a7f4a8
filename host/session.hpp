// One run of the game: backend, director, store, simulated ads, host bridge and the
// game's application object, driven frame by frame. The desktop program, the script
// runner and the game tests all drive the game through this class.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/ads.hpp"
#include "engine/director.hpp"
#include "sdl/renderer_choice.hpp"

namespace host {

struct SessionOptions {
    bool headless = true;
    std::optional<std::uint32_t> seed;  // --seed N
    std::string dataDir;   // empty: $XDG_DATA_HOME/quazzimo (or ~/.local/share/quazzimo)
    std::string assetDir;  // empty: the build's asset directory
    engine::SimulatedAdNetwork::Mode ads = engine::SimulatedAdNetwork::Mode::Fill;
    double adLatency = 1.0;
    bool fullscreen = false;
    // The window's renderer: auto (software where OpenGL is itself drawn in software).
    sdlbackend::RendererChoice renderer = sdlbackend::RendererChoice::Auto;
};

class GameSession {
  public:
    explicit GameSession(SessionOptions options);
    ~GameSession();

    // Opens the window (unless headless) and runs the game's start-up; false with a
    // message on stderr when it cannot start (no display, for instance).
    bool start();

    // ---- Driving (headless: every frame is 1/60 s) ------------------------------------
    void runFrames(int n);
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
    // The newest scene's main layer (during a fade, the incoming one), or null.
    engine::Layer* layer() const;
    // The first node with this member name in the newest scene's tree, or null.
    engine::Node* node(const std::string& name) const;
    // True after the window was closed or quit was chosen in the exit prompt.
    bool quitRequested() const;
    // True between background() (or the window's minimise) and the return to the foreground.
    bool inBackground() const;

    // The real-time loop of the windowed game (returns when the window closes) and
    // the fixed-step loop for --seconds.
    int runWindowed(std::optional<double> seconds);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
