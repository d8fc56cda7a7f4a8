// The browser backend: the window backend (sdl/, common/) on SDL's canvas video driver
// and WebGL renderer, with SDL_mixer on Web Audio, its mouse, touch and key events as on
// the desktop; but its loop returns at once and runs from requestAnimationFrame, each
// animation frame playing the fixed 1/60 s steps real time owes (engine::tickFixedSteps)
// and drawing only the last of them, and its settings sets are kept in IndexedDB
// (idb_settings.hpp).
#pragma once

#include <memory>
#include <string>

#include "engine/backend.hpp"
#include "engine/loop.hpp"
#include "sdl/sdl_platform.hpp"

namespace webbackend {

class WebPlatform : public sdlbackend::SdlPlatform {
  public:
    explicit WebPlatform(const engine::BackendOptions& options);

    // The set `name` of the data folder, written back to IndexedDB after each change.
    std::unique_ptr<engine::SettingsStorage> openSettings(const std::string& name) override;
    // Nothing to wait for: the browser paces the frames.
    void pace(double interval) override { (void)interval; }
    // Starts the client's loop on the browser's animation frames and returns 0 at once (1
    // when the client does not start); the loop ends itself once the client is done.
    int run(engine::LoopClient& client) override;

  private:
    static void animationFrame(void* self);

    engine::BackendOptions options_;
    engine::LoopClient* client_ = nullptr;
    engine::FixedStepClock clock_;
};

// The registry's factory: SDL's canvas video driver and WebGL renderer.
std::unique_ptr<engine::Backend> make(const engine::BackendOptions& options, std::string& why);

}  // namespace webbackend
