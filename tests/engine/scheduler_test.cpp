// Timers: one-shot re-arming, first counting frame, interval phase, due-time order with
// ties in scheduling order, and callbacks that change the timers they run among.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_harness.hpp"

using namespace engine;

namespace {

// Records timer callbacks together with the frame they ran in and compares the log with frames
// worked out from the delays, at 60 frames a second. Callbacks made by the fixture write entries
// such as "once@30", which tell both what fired and when. Each test schedules timers on nodes
// under a key, steps whole frames and reads the log, where the order of the entries also shows
// which timer ran first within a frame.
struct Timers : ::testing::Test {
    testing_support::EngineHarness h;
    // Needs the scene of the harness, so h has to be declared before it.
    Node* n = h.scene->addChild(Node::create());
    std::vector<std::string> log;
    // The frame number is read when the callback runs, not here, and the lambda keeps its own copy
    // of the text.
    std::function<void()> note(std::string what) {
        return
            [this, what] { log.push_back(what + "@" + std::to_string(h.director.frameCount())); };
    }
};

TEST_F(Timers, OneShotFiresOnceAfterItsDelay) {
    n->scheduleOnce(note("once"), 0.5f, "k");
    // 0.5 s is 30 frames, so after 29 the timer must still be pending.
    h.frames(29);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(n->isScheduled("k"));
    h.frames(100);
    EXPECT_EQ(log, (std::vector<std::string>{"once@30"}));
    EXPECT_FALSE(n->isScheduled("k"));
}

TEST_F(Timers, SchedulingAPendingOneShotAgainReArmsItFromTheNewCall) {
    n->scheduleOnce(note("a"), 1.0f, "k");
    h.frames(50);
    n->scheduleOnce(note("b"), 0.5f, "k");  // at frame 50: due at 80, not 60
    h.frames(100);
    // The second call replaced the callback as well as the time: "a" does not show up at all.
    EXPECT_EQ(log, (std::vector<std::string>{"b@80"}));
}

TEST_F(Timers, ReArmingFromInsideItsOwnCallbackStartsAnotherRound) {
    // The lambda refers to itself by reference, so this variable has to live until the last round
    // has run.
    std::function<void()> again = [&] {
        log.push_back(std::to_string(h.director.frameCount()));
        // 0.25 s is 15 frames, hence 15, 30 and 45. The key can be used again inside its own
        // callback, and the new timer must not be cleared away with the old one.
        if (log.size() < 3) n->scheduleOnce(again, 0.25f, "k");
    };
    n->scheduleOnce(again, 0.25f, "k");
    h.frames(100);
    EXPECT_EQ(log, (std::vector<std::string>{"15", "30", "45"}));
}

TEST_F(Timers, IntervalFiresFirstOneIntervalAfterSchedulingAndStaysInStep) {
    n->schedule(note("tick"), 1.0f, "tick");
    h.frames(180);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@60", "tick@120", "tick@180"}));
    n->unschedule("tick");
    // Ticks at 240 and 300 would have followed.
    h.frames(120);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Timers, ScheduledDuringAFrameFirstCountsInTheNext) {
    n->scheduleOnce(
        [&] {
            // This runs in frame 1, and both new timers wait for frame 2, even the one with no
            // delay. A callback that schedules itself with 0 therefore cannot loop within a single
            // frame.
            n->scheduleEveryFrame(note("every"), "every");
            n->scheduleOnce(note("zero"), 0.0f, "zero");
        },
        0.0f, "start");
    h.frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"every@2", "zero@2", "every@3"}));
}

TEST_F(Timers, DueTimersRunInDueTimeOrderWithTiesInSchedulingOrder) {
    // The ties alternate between two nodes, which shows that scheduling order counts across nodes
    // and not node by node.
    Node* m = h.scene->addChild(Node::create());
    n->scheduleOnce(note("late"), 0.5f, "late");
    m->scheduleOnce(note("tie1"), 0.25f, "tie1");
    n->scheduleOnce(note("tie2"), 0.25f, "tie2");
    m->scheduleOnce(note("tie3"), 0.25f, "tie3");
    h.frames(10);
    // From frame 10: "tie4" is due exactly at frame 25, "early" a little before it within
    // that frame; "tie5" is due at frame 30 together with "late", scheduled after it.
    m->scheduleOnce(note("tie4"), 0.25f, "tie4");
    // 0.245 s is 14.7 frames, so it is due at 24.7, ahead of 25. A third of a second is 20 frames,
    // which puts "tie5" at 30.
    n->scheduleOnce(note("early"), 0.245f, "early");
    m->scheduleOnce(note("tie5"), 1.0f / 3.0f, "tie5");
    h.frames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"tie1@15", "tie2@15", "tie3@15", "early@25", "tie4@25",
                                             "late@30", "tie5@30"}));
}

TEST_F(Timers, EveryFrameTimersRunBeforeDueTimers) {
    n->scheduleOnce(note("once"), 0.1f, "once");
    n->scheduleEveryFrame(note("every"), "every");
    h.frames(6);
    // Six ticks and one shot. Both are due in frame 6, where the tick goes first although it was
    // scheduled second.
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[5], "every@6");
    EXPECT_EQ(log[6], "once@6");
}

TEST_F(Timers, UnscheduleAndDestroyFromInsideCallbacks) {
    Node* victim = h.scene->addChild(Node::create());
    n->scheduleOnce(
        [&] {
            log.push_back("killer");
            // The victim's one-shot and "second" are due in this same frame, and both must be
            // stopped although their time has come.
            victim->removeFromParent();
            n->unschedule("second");
        },
        0.1f, "first");
    n->scheduleOnce(note("second"), 0.1f, "second");
    victim->scheduleOnce(note("victim"), 0.1f, "v");
    victim->scheduleEveryFrame(note("victimTick"), "vt");
    h.frames(6);
    ASSERT_FALSE(log.empty());
    // Only the last entry is checked, because the victim's every-frame timer has already logged
    // its own ticks before this.
    EXPECT_EQ(log.back(), "killer");
    h.frames(10);
    EXPECT_EQ(log.back(), "killer");
    EXPECT_EQ(h.director.scheduler().size(), 0u);
}

TEST_F(Timers, OnlyCountWhileTheTargetIsRunningAndTheDirectorIsNotPaused) {
    auto loose = Node::create();
    Node* raw = loose.get();
    raw->scheduleOnce(note("loose"), 0.5f, "k");
    h.frames(100);
    EXPECT_TRUE(log.empty());
    h.scene->addChild(std::move(loose));  // at frame 100: counts from 101
    h.director.pause();
    h.frames(100);
    EXPECT_TRUE(log.empty());
    h.director.resume();
    h.frames(30);
    // Frames are still counted during the pause while the timer stands still: 100 before joining,
    // 100 paused, then 30 for the 0.5 s.
    EXPECT_EQ(log, (std::vector<std::string>{"loose@230"}));
}

}  // namespace
