// The game's application object: the buffer sizes it asks for, the start-up sequence
// that the engine's launch call runs, and what happens when the app goes to the
// background and returns.
#pragma once

#include "engine/app.hpp"

class AppDelegate : public engine::Application {
  public:
    // Red, green, blue and alpha 8 bits, depth 24, stencil 8.
    engine::GLContextAttrs glContextAttributes() const override;
    // Settings, ads, window, design resolution, music, frame interval, first scene.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop's animation and pauses every timer and action.
    void applicationDidEnterBackground() override;
    // Restarts the animation and resumes the timers and actions.
    void applicationWillEnterForeground() override;
};
