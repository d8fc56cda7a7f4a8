// The fixed-step loops: a virtual clock's, and a browser's catch-up a call at a time.
#include "engine/loop.hpp"

#include <algorithm>

namespace engine {

namespace {
// Animation frames arrive a little early or late around their rate; a frame is run when
// it is due within this share of a step, and what was run early is paid back by the next
// calls. So a 60 Hz screen runs exactly one frame a call despite jitter, and game time
// keeps to real time on average at any rate.
constexpr double kEarlyShare = 0.2;
}  // namespace

int runFixedSteps(LoopClient& client) {
    if (!client.init()) return 1;
    while (!client.done()) client.frame(kFixedStep);
    client.quit();
    return 0;
}

int FixedStepClock::advance(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        carried_ = 0.0;
        return 1;
    }
    carried_ += now > last_ ? now - last_ : 0.0;
    last_ = now;
    int steps = 0;
    while (carried_ >= step_ * (1.0 - kEarlyShare) && steps < maxSteps_) {
        carried_ -= step_;
        ++steps;
    }
    // A stall longer than a call may catch up is dropped, not owed to the next calls.
    if (steps == maxSteps_) carried_ = std::min(carried_, 0.0);
    return steps;
}

void FixedStepClock::reset() {
    started_ = false;
    carried_ = 0.0;
}

bool tickFixedSteps(LoopClient& client, FixedStepClock& clock, double now,
                    const FrameShown& shown) {
    if (!client.init()) return false;
    if (!client.done()) {
        const int due = clock.advance(now);
        const int n = std::clamp(client.framesAllowed(due), 0, due);
        // Held: the time goes by unplayed, and is not caught up once the hold ends.
        if (due > 0 && n == 0) clock.reset();
        for (int i = 0; i < n && !client.done(); ++i) {
            if (shown) shown(i == n - 1);
            client.frame(clock.step());
        }
    }
    if (!client.done()) return true;
    client.quit();
    return false;
}

}  // namespace engine
