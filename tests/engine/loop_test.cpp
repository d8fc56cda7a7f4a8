// The fixed-step loops: a virtual clock's (init, frames until done, quit) and a browser's
// catch-up, where each animation frame turns the real time since the last into whole
// 1/60 s frames, so that the game never runs faster than real time nor races after a stall.
#include "engine/loop.hpp"

#include <gtest/gtest.h>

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

}  // namespace
