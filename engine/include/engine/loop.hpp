// The loops backends run their LoopClient with: fixed steps on a virtual clock (headless,
// null), and the fixed-step catch-up a browser needs, where each animation frame calls
// once and must not block: the real time since the last call is run as whole 1/60 s frames
// (the rest carried to the next call), so a faster screen never plays faster, a slow
// frame runs every step it missed, and a stall (a hidden page) is not raced after.
#pragma once

#include <functional>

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
    // The frames due at real time `now` (seconds, monotonic); the first call (after
    // construction or reset) starts the clock and runs one frame.
    int advance(double now);
    // Forgets the time since the last call (the game was held, or driven from elsewhere).
    void reset();
    // Seconds of game time a frame.
    double step() const { return step_; }

  private:
    double step_;
    int maxSteps_;
    double last_ = 0.0;
    double carried_ = 0.0;  // real time not yet run as frames (a little below 0 when early)
    bool started_ = false;
};

// Called before each frame of a tick with whether it is the tick's last, the one whose
// picture is shown (the frames before it only catch the game's logic up).
using FrameShown = std::function<void(bool shown)>;

// One animation frame of a browser loop: init() on the first call, then the frames due
// at `now` (as many as the client allows; none forgets the time); false once the game is
// done (quit() has then been called).
bool tickFixedSteps(LoopClient& client, FixedStepClock& clock, double now,
                    const FrameShown& shown = {});

}  // namespace engine
