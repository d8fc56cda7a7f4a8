// A backend: the one thing a host chooses. It fills the platform contract (clock, input,
// drawing, textures, audio, assets, settings) and owns the loop that drives the game
// through a LoopClient: a window runs it from its own event loop, headless from its
// virtual clock, a browser from requestAnimationFrame. Hosts make backends by name from
// the registry (makeBackend) and never name a concrete one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app.hpp"
#include "engine/input.hpp"
#include "engine/platform.hpp"

namespace engine {

// What a host tells the backend it makes. Every backend takes the same options and
// ignores what it has no use for.
struct BackendOptions {
    std::string assetDir;           // where the asset reader finds assets ("" reads names as paths)
    std::string dataDir;            // where the settings are kept ("": the platform's usual place)
    bool fullscreen = false;        // a window starts in full screen (desktop resolution)
    GLContextAttrs gl;              // buffer sizes a window requests before it exists
    std::string renderer = "auto";  // a window's renderer: "auto", "software" or "opengl"
};

// The game as a backend's loop drives it (the host's session is one). A loop calls init()
// once, then frame() once a frame until done(), then quit() once; event() may come at any
// time between frames. Nothing here blocks, so a browser can call one frame per animation
// frame.
class LoopClient {
  public:
    virtual ~LoopClient() = default;
    // Starts the game (once; later calls return the first answer); false when it cannot.
    virtual bool init() = 0;
    // One frame of `dt` seconds of game time: input, actions, timers, a scene replacement,
    // drawing, and the backend shows it.
    virtual void frame(double dt) = 0;
    // An input or lifecycle event from the platform, delivered at the start of the next frame.
    virtual void event(const InputEvent& e) = 0;
    // True once the game is over (quit chosen, the window closed, a time limit reached).
    virtual bool done() const = 0;
    // True while the game is paused (in the background): a loop may rest between frames.
    virtual bool paused() const { return false; }
    // How many of the `due` frames a catch-up loop may run now (all by default; fewer while
    // the host holds the game, a page still fetching the next screen's files, say).
    virtual int framesAllowed(int due) const { return due; }
    // The loop has ended (after done(), or because the platform closed).
    virtual void quit() = 0;
};

class Backend : public Platform {
  public:
    // Game time: fixed 1/60 s frames on a virtual clock (true: headless, null), or the real
    // elapsed time (false: a window, a browser).
    virtual bool virtualClock() const = 0;
    // What draws the frames, for the state dump: "headless", the window's renderer
    // ("software", "opengl", …; "" before it opens), …
    virtual std::string rendererName() const = 0;
    // Shows the frame drawn last (a window; nothing where no one looks).
    virtual void present() {}
    // The design frame that a window's content is stretched from (the game's design size).
    virtual void setDesignSize(Size design) { (void)design; }
    // After a frame run at the fixed step from outside the loop (a script in a window):
    // waits until the next frame is due so that game time keeps to real time; at once where
    // the clock is virtual.
    virtual void pace(double interval) { (void)interval; }
    // Runs the client's loop to its end and returns the exit status (0 when it ran). A
    // browser backend returns at once and keeps calling the client from its animation frames.
    virtual int run(LoopClient& client) = 0;
};

// Makes the backend registered under `name` ("null", "headless", "sdl", …); null, with the
// reason in `why`, when it is not in this build or cannot start (no display, say).
std::unique_ptr<Backend> makeBackend(const std::string& name, const BackendOptions& options,
                                     std::string& why);
// The names of the backends in this build, in the registry's order.
std::vector<std::string> backendNames();

}  // namespace engine
