// The fixed-step loops: a virtual clock's (init, frames until done, quit) and a browser's
// catch-up, where each animation frame turns the real time since the last into whole
// 1/60 s frames, so that the game never runs faster than real time nor races after a stall;
// only the last frame of a catch-up is drawn, and a held game forgets the time.
#include "engine/loop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using engine::FixedStepClock;
using engine::kFixedStep;

// Counts the loop's calls; done after `frames` frames.
struct CountingClient : engine::LoopClient {
    int frames = 0, inits = 0, quits = 0;
    int stopAfter = 0;
    bool starts = true;
    double gameTime = 0.0;
    int allowed = -1;  // frames allowed a tick (below 0: all)

    bool init() override {
        ++inits;
        return starts;
    }
    void frame(double dt) override {
        ++frames;
        gameTime += dt;
    }
    void event(const engine::InputEvent&) override {}
    bool done() const override { return frames >= stopAfter; }
    int framesAllowed(int due) const override { return allowed < 0 ? due : allowed; }
    void quit() override { ++quits; }
};

TEST(Loop, AVirtualClockRunsFixedFramesUntilDoneThenQuitsOnce) {
    CountingClient c;
    c.stopAfter = 90;
    EXPECT_EQ(engine::runFixedSteps(c), 0);
    EXPECT_EQ(c.frames, 90);
    EXPECT_NEAR(c.gameTime, 1.5, 1e-9);
    EXPECT_EQ(c.quits, 1);

    CountingClient failing;
    failing.starts = false;
    failing.stopAfter = 10;
    EXPECT_EQ(engine::runFixedSteps(failing), 1);
    EXPECT_EQ(failing.frames, 0);
    EXPECT_EQ(failing.quits, 0);
}

TEST(Loop, AnimationFramesBecomeWholeFixedStepsWithoutRacingAfterAStall) {
    const struct {
        const char* what;
        double interval;  // seconds between animation frames
        double jitter;    // each one early or late by this much, in turn
        int calls;
        int frames;  // fixed frames run by then (the first call runs one)
    } cases[] = {
        {"60 Hz", 1.0 / 60.0, 0.0, 61, 61},
        {"60 Hz with jitter", 1.0 / 60.0, 0.0003, 61, 61},
        {"120 Hz: every other call", 1.0 / 120.0, 0.0, 121, 61},
        {"30 Hz: two a call", 1.0 / 30.0, 0.0, 31, 61},
        {"a stall of a second: six, no more", 1.0, 0.0, 2, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixedStepClock clock;
        int frames = 0;
        for (int i = 0; i < c.calls; ++i)
            frames += clock.advance(10.0 + i * c.interval + (i % 2 ? c.jitter : -c.jitter));
        EXPECT_EQ(frames, c.frames);
    }
    // After the stall the game goes on at the normal pace, the lost time dropped.
    FixedStepClock clock;
    clock.advance(0.0);
    EXPECT_EQ(clock.advance(5.0), 6);
    EXPECT_EQ(clock.advance(5.0 + kFixedStep), 1);
}

TEST(Loop, ABrowserTickRunsTheDueFramesAndEndsWithQuitOnce) {
    CountingClient c;
    c.stopAfter = 3;
    FixedStepClock clock;
    EXPECT_TRUE(engine::tickFixedSteps(c, clock, 0.0));
    EXPECT_EQ(c.frames, 1);
    EXPECT_TRUE(engine::tickFixedSteps(c, clock, kFixedStep));
    EXPECT_EQ(c.frames, 2);
    // Two frames are due but one ends the game.
    EXPECT_FALSE(engine::tickFixedSteps(c, clock, 3 * kFixedStep));
    EXPECT_EQ(c.frames, 3);
    EXPECT_EQ(c.quits, 1);
}

TEST(Loop, OnlyTheLastFrameOfACatchUpIsShown) {
    CountingClient c;
    c.stopAfter = 100;
    FixedStepClock clock;
    std::vector<bool> shown;
    const engine::FrameShown record = [&](bool s) { shown.push_back(s); };
    engine::tickFixedSteps(c, clock, 0.0, record);
    engine::tickFixedSteps(c, clock, 4 * kFixedStep, record);  // a slow frame: four due
    EXPECT_EQ(c.frames, 5);
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, true}));
}

TEST(Loop, AHeldGameRunsWhatItIsAllowedAndForgetsTheTimeHeld) {
    CountingClient c;
    c.stopAfter = 1000;
    FixedStepClock clock;
    engine::tickFixedSteps(c, clock, 0.0);
    c.allowed = 1;
    engine::tickFixedSteps(c, clock, 3 * kFixedStep);  // three due, one allowed
    EXPECT_EQ(c.frames, 2);
    c.allowed = 0;
    for (int i = 4; i < 120; ++i) engine::tickFixedSteps(c, clock, i * kFixedStep);
    EXPECT_EQ(c.frames, 2);
    // Released two seconds later: one frame, then the normal pace, nothing caught up.
    c.allowed = -1;
    EXPECT_TRUE(engine::tickFixedSteps(c, clock, 120 * kFixedStep));
    EXPECT_EQ(c.frames, 3);
    engine::tickFixedSteps(c, clock, 121 * kFixedStep);
    EXPECT_EQ(c.frames, 4);
}

// Browser screens of every rate and some jitter, the frames a call and in all.
struct Rate {
    const char* name;
    double hz;
    double jitterMs;  // each frame arrives up to this much early or late
};

// Steps run over `seconds` of frames at the rate, the first frame included.
long stepsOver(FixedStepClock& clock, const Rate& rate, double seconds) {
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

TEST(FixedStepClock, EveryScreenRatePlaysSixtyStepsASecond) {
    const Rate rates[] = {{"60 Hz", 60.0, 0.0},   {"60 Hz jittery", 60.0, 1.5},
                          {"120 Hz", 120.0, 0.5}, {"144 Hz", 144.0, 0.5},
                          {"90 Hz", 90.0, 0.5},   {"30 Hz", 30.0, 1.0},
                          {"20 Hz", 20.0, 1.0}};
    for (const Rate& rate : rates) {
        FixedStepClock clock;
        const long steps = stepsOver(clock, rate, 10.0);
        // One step for the first frame, then 600 for the ten seconds, give or take one.
        EXPECT_NEAR(static_cast<double>(steps), 601.0, 1.0) << rate.name;
    }
}

TEST(FixedStepClock, ASixtyHertzScreenRunsOneStepEveryFrameDespiteJitter) {
    FixedStepClock clock;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> jitter(-0.002, 0.002);
    clock.advance(0.0);
    for (int i = 1; i < 600; ++i) ASSERT_EQ(clock.advance(i / 60.0 + jitter(rng)), 1) << i;
}

TEST(FixedStepClock, ASlowFrameCatchesUpAndAStallIsDropped) {
    FixedStepClock clock;
    clock.advance(1.0);
    EXPECT_EQ(clock.advance(1.0 + 3.0 / 60.0), 3);   // three steps missed, three run
    EXPECT_EQ(clock.advance(1.05 + 5.0), 6);         // a five-second stall: a tenth of a second
    EXPECT_EQ(clock.advance(6.05 + 1.0 / 60.0), 1);  // and nothing more is owed after it
}

TEST(FixedStepClock, ResetForgetsTheTimeAway) {
    FixedStepClock clock;
    clock.advance(0.0);
    clock.advance(1.0 / 60.0);
    clock.reset();
    EXPECT_EQ(clock.advance(30.0), 1);  // back from a hidden page: one step, not a catch-up
    EXPECT_EQ(clock.advance(30.0 + 1.0 / 60.0), 1);
}

}  // namespace
