// Fixed-step pacing of animation frames (see frame_clock.hpp).
#include "web/frame_clock.hpp"

#include <algorithm>

namespace webbackend {

namespace {

// Animation frames arrive a little early or late; a step is run when it is due within this
// share of a step, and what was run early is paid back by the next frames, so the game's
// time keeps to real time on average while a 60 Hz screen runs exactly one step a frame.
constexpr double kEarlyShare = 0.2;

}  // namespace

FrameClock::FrameClock(double step, int maxSteps) : step_(step), maxSteps_(maxSteps) {}

int FrameClock::advance(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        owed_ = 0.0;
        return 1;
    }
    owed_ += std::max(0.0, now - last_);
    last_ = now;
    int steps = 0;
    while (owed_ >= step_ * (1.0 - kEarlyShare) && steps < maxSteps_) {
        owed_ -= step_;
        ++steps;
    }
    // A stall longer than the catch-up allows is dropped, not owed to later frames.
    if (steps == maxSteps_) owed_ = std::min(owed_, 0.0);
    return steps;
}

void FrameClock::reset() {
    started_ = false;
    owed_ = 0.0;
}

}  // namespace webbackend
