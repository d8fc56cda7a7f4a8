// The browser's frame pacing: screens of any rate play at the game's 60 steps a second,
// a slow frame catches up step by step, a stall or a hidden page is not caught up.
#include "web/frame_clock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

struct Rate {
    const char* name;
    double hz;
    double jitterMs;  // each frame arrives up to this much early or late
};

// Steps run over `seconds` of frames at the rate, the first frame included.
long stepsOver(webbackend::FrameClock& clock, const Rate& rate, double seconds) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-rate.jitterMs / 1000.0, rate.jitterMs / 1000.0);
    long steps = 0;
    const long frames = std::lround(seconds * rate.hz);
    for (long i = 0; i <= frames; ++i) {
        const double ideal = static_cast<double>(i) / rate.hz;
        const double at = i == 0 || i == frames ? ideal : ideal + jitter(rng);
        const int n = clock.advance(at);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, rate.hz >= 59.0 ? 2 : 6) << rate.name << " frame " << i;
        steps += n;
    }
    return steps;
}

TEST(FrameClock, EveryScreenRatePlaysSixtyStepsASecond) {
    const Rate rates[] = {{"60 Hz", 60.0, 0.0},   {"60 Hz jittery", 60.0, 1.5},
                          {"120 Hz", 120.0, 0.5}, {"144 Hz", 144.0, 0.5},
                          {"90 Hz", 90.0, 0.5},   {"30 Hz", 30.0, 1.0},
                          {"20 Hz", 20.0, 1.0}};
    for (const Rate& rate : rates) {
        webbackend::FrameClock clock;
        const long steps = stepsOver(clock, rate, 10.0);
        // One step for the first frame, then 600 for the ten seconds, give or take one.
        EXPECT_NEAR(static_cast<double>(steps), 601.0, 1.0) << rate.name;
    }
}

TEST(FrameClock, ASixtyHertzScreenRunsOneStepEveryFrameDespiteJitter) {
    webbackend::FrameClock clock;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> jitter(-0.002, 0.002);
    clock.advance(0.0);
    for (int i = 1; i < 600; ++i) ASSERT_EQ(clock.advance(i / 60.0 + jitter(rng)), 1) << i;
}

TEST(FrameClock, ASlowFrameCatchesUpAndAStallIsDropped) {
    webbackend::FrameClock clock;
    clock.advance(1.0);
    EXPECT_EQ(clock.advance(1.0 + 3.0 / 60.0), 3);   // three steps missed, three run
    EXPECT_EQ(clock.advance(1.05 + 5.0), 6);         // a five-second stall: a tenth of a second
    EXPECT_EQ(clock.advance(6.05 + 1.0 / 60.0), 1);  // and nothing more is owed after it
}

TEST(FrameClock, ResetForgetsTheTimeAway) {
    webbackend::FrameClock clock;
    clock.advance(0.0);
    clock.advance(1.0 / 60.0);
    clock.reset();
    EXPECT_EQ(clock.advance(30.0), 1);  // back from a hidden page: one step, not a catch-up
    EXPECT_EQ(clock.advance(30.0 + 1.0 / 60.0), 1);
}

}  // namespace
