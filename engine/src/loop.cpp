// The fixed-step loops: a virtual clock's, and a browser's catch-up a call at a time.
#include "engine/loop.hpp"

namespace engine {

namespace {
// A frame may start this much early: animation frames come with a little jitter around
// 1/60 s, and without it one would run none and the next two.
constexpr double kEarly = 0.0005;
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
        return 1;
    }
    carried_ += now > last_ ? now - last_ : 0.0;
    last_ = now;
    int steps = 0;
    while (carried_ + kEarly >= step_ && steps < maxSteps_) {
        carried_ -= step_;
        ++steps;
    }
    if (steps == maxSteps_) carried_ = 0.0;
    return steps;
}

bool tickFixedSteps(LoopClient& client, FixedStepClock& clock, double now) {
    if (!client.init()) return false;
    for (int n = clock.advance(now); n > 0 && !client.done(); --n) client.frame(clock.step());
    if (!client.done()) return true;
    client.quit();
    return false;
}

}  // namespace engine
