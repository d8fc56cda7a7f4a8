// The browser's frame pacing: the real time between two animation frames becomes a whole
// number of fixed 1/60 s game steps. A 120 Hz screen runs a step every other frame (the
// game never plays faster); a slow frame runs every step it missed (no game logic is
// skipped) up to a tenth of a second, as the desktop window clamps a stall; the time a
// page spent hidden or held is forgotten. Pure arithmetic, so it is tested natively.
#pragma once

namespace webbackend {

class FrameClock {
  public:
    // step: seconds of game time a step; maxSteps: the most steps one frame catches up.
    explicit FrameClock(double step = 1.0 / 60.0, int maxSteps = 6);

    // The steps to run for an animation frame at `now` (seconds on any monotonic clock).
    // The first frame after construction or reset runs one step.
    int advance(double now);
    // Forgets the time since the last frame (after a hold, or a page that was hidden).
    void reset();
    double step() const { return step_; }

  private:
    double step_;
    int maxSteps_;
    double last_ = 0.0;
    bool started_ = false;
    double owed_ = 0.0;  // real time not yet turned into steps (may be a little below 0)
};

}  // namespace webbackend
