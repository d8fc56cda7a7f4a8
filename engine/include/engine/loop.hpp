// The loops backends run their LoopClient with: fixed steps on a virtual clock (headless,
// null), and the fixed-step catch-up a browser needs, where each animation frame calls
// once and must not block: the real time since the last call is run as whole 1/60 s frames
// (the rest carried to the next call), so a faster screen never plays faster.
#pragma once

#include "engine/backend.hpp"

namespace engine {

inline constexpr double kFixedStep = 1.0 / 60.0;

// init(), then frames of kFixedStep until done(), then quit(); the exit status.
int runFixedSteps(LoopClient& client);

// Real time turned into whole fixed steps.
class FixedStepClock {
  public:
    // At most `maxSteps` frames a call: after a stall (a tab in the background) the game
    // goes on from where it was instead of racing to catch up.
    explicit FixedStepClock(double step = kFixedStep, int maxSteps = 6)
        : step_(step), maxSteps_(maxSteps) {}
    // The frames due at real time `now` (seconds, monotonic); the first call starts the
    // clock and runs one frame.
    int advance(double now);
    // Seconds of game time a frame.
    double step() const { return step_; }

  private:
    double step_;
    int maxSteps_;
    double last_ = 0.0;
    double carried_ = 0.0;
    bool started_ = false;
};

// One animation frame of a browser loop: init() on the first call, then the frames due
// at `now`; false once the game is done (quit() has then been called).
bool tickFixedSteps(LoopClient& client, FixedStepClock& clock, double now);

}  // namespace engine
