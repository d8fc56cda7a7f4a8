// Action timing and the individual actions: when they step and complete, stackable
// moves, the short way round, fades, spawn and repeat, easing, frame animation.
#include "engine/action.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/sprite.hpp"
#include "engine_harness.hpp"

using namespace engine;
namespace a = engine::actions;

namespace {

// Drives actions on one node of a running scene by stepping whole frames, sixty to a second of
// game time, and compares the node's state with hand-worked values. Each test gets its own harness
// and node from the fixture; an action handed to the node changes nothing until the next frame is
// stepped. Callbacks write to locals captured by reference, so what they did is read after the
// frames have run. The last test builds its own harness, because it needs a sprite and pictures.
struct Actions : ::testing::Test {
    testing_support::EngineHarness h;
    Node* n = h.scene->addChild(Node::create());
    // Frames until fn() is true (at most limit), counting the frame in which it became true.
    template <class F>
    int framesUntil(F fn, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            h.frames(1);
            if (fn()) return i;
        }
        return -1;
    }
};

TEST_F(Actions, DelayOfOneSecondCompletesInFrameSixtyAndCountDropsThen) {
    bool called = false;
    n->runAction(a::sequence(a::delay(1.0f), a::callFunc([&] { called = true; })));
    // The sequence counts as one running action, however many steps it holds.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    // 59 frames are 59/60 s, just short of the delay; the 60th completes it and runs the callback
    // in that same frame.
    h.frames(59);
    EXPECT_FALSE(called);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1);
    h.frames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, DurationZeroActsInTheFrameAfterItIsRun) {
    int calls = 0;
    n->runAction(a::callFunc([&] { ++calls; }));
    n->runAction(a::scaleTo(0.0f, 3.0f));
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.0f);
    h.frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(n->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, RunFromAnActionCallbackFirstStepsNextFrame) {
    int calls = 0;
    // The outer callback runs in frame 1 and adds the inner action while actions are being
    // stepped. The newcomer must not be stepped in that pass, so it fires in frame 2.
    n->runAction(a::callFunc([&] { n->runAction(a::callFunc([&] { ++calls; })); }));
    h.frames(1);
    EXPECT_EQ(calls, 0);
    h.frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Actions, SequenceCarriesLeftoverTimeToTheNextStep) {
    // 0.25 + 0.25 + 0.5: the move starts in the frame the delays end, not one later.
    std::vector<int> at;
    int frame = 0;
    n->runAction(a::sequence(a::delay(0.25f), a::callFunc([&] { at.push_back(frame); }),
                             a::delay(0.25f), a::callFunc([&] { at.push_back(frame); }),
                             a::moveBy(0.5f, {30, 0}), a::callFunc([&] { at.push_back(frame); })));
    // The callbacks read the loop variable itself, so each records the frame being stepped: 0.25 s
    // is frame 15, 0.5 s frame 30, 1.0 s frame 60.
    for (frame = 1; frame <= 60; ++frame) h.frames(1);
    EXPECT_EQ(at, (std::vector<int>{15, 30, 60}));
    EXPECT_FLOAT_EQ(n->getPositionX(), 30.0f);
}

TEST_F(Actions, MovesStackWithEachOtherAndWithDirectPositionChanges) {
    n->setPosition(0, 0);
    n->runAction(a::moveBy(1.0f, {60, 0}));
    n->runAction(a::moveBy(1.0f, {0, 60}));
    h.frames(30);
    EXPECT_NEAR(n->getPositionX(), 30.0f, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 30.0f, 1e-3f);
    // A jump during the moves shifts the rest of both paths.
    n->setPosition(n->getPosition() + Vec2{100, 0});
    // Each move adds only its own share per frame instead of writing an absolute position. Halfway
    // x is 30, the jump makes it 130, and the remaining 30 gives 160.
    h.frames(30);
    EXPECT_NEAR(n->getPositionX(), 160.0f, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 60.0f, 1e-3f);

    // Move-to aims at its point as it was when it started, then stacks like move-by.
    n->setPosition(0, 0);
    n->runAction(a::moveTo(1.0f, {60, 60}));
    h.frames(30);
    // Halfway the node is at (30, 30) and this drops y to 0. The second half still adds 30 to each
    // axis, so it ends at (60, 30), not at its target.
    n->setPositionY(n->getPositionY() - 30.0f);
    h.frames(30);
    EXPECT_NEAR(n->getPositionX(), 60.0f, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 30.0f, 1e-3f);
}

// A parked node (at 1e8, where floats are 8 apart) brought back by a move-to lands exactly
// on its target, and one sent off to be parked arrives there exactly too.
TEST_F(Actions, MovesToAndFromTheParkingPlaceLandExactly) {
    // Adding up differences would miss the target here: 246.5 - 1e8 rounds to -99999752 as a
    // float, and adding that to 1e8 gives 248. Hence the exact comparison below.
    const Vec2 parked{1e8f, 1e8f}, table{246.5f, 482.25f};
    for (auto [from, to] : {std::pair{parked, table}, std::pair{table, parked}}) {
        n->setPosition(from);
        n->runAction(a::moveTo(0.5f, to));
        h.frames(30);
        EXPECT_EQ(n->getPosition(), to) << "from " << from.x << " to " << to.x;
    }
}

TEST_F(Actions, RotateToTurnsTheShortWay) {
    struct Case {
        float from, to, halfway;
    } cases[] = {
        {0, 90, 45},  {350, 10, 360}, {10, 350, 0},     {0, 270, -45},
        {0, 180, 90}, {0, -180, 90},  {-90, 180, -135}, {720, 30, 735},
    };
    // From 350 to 10 the turn is +20, so halfway reads 360, past the full circle, yet the end
    // reads 10 and not 370. A half turn goes the positive way even when the target is -180.
    for (const Case& c : cases) {
        n->setRotation(c.from);
        n->runAction(a::rotateTo(1.0f, c.to));
        h.frames(30);
        EXPECT_NEAR(n->getRotation(), c.halfway, 1e-3f) << c.from << " -> " << c.to;
        h.frames(30);
        EXPECT_NEAR(n->getRotation(), c.to, 1e-3f) << c.from << " -> " << c.to;
    }
}

TEST_F(Actions, FadesGoFromTheCurrentOpacity) {
    n->setOpacity(100);
    n->runAction(a::fadeIn(0.5f));
    h.frames(15);
    // 100 + 155 / 2 is 177.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(n->getOpacity(), 178, 1);
    h.frames(15);
    EXPECT_EQ(n->getOpacity(), 255);
    n->setOpacity(200);
    n->runAction(a::fadeOut(1.0f));
    h.frames(60);
    EXPECT_EQ(n->getOpacity(), 0);
    n->runAction(a::fadeTo(0.0f, 254));
    h.frames(1);
    EXPECT_EQ(n->getOpacity(), 254);
}

TEST_F(Actions, SpawnLastsAsLongAsItsLongestChild) {
    bool after = false;
    n->runAction(a::sequence(a::spawn(a::moveBy(0.5f, {10, 0}), a::scaleTo(1.0f, 2.0f)),
                             a::callFunc([&] { after = true; })));
    // The move is over after 30 frames and holds at 10, while the scale keeps the spawn running;
    // the callback must wait for both.
    h.frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.0f);
    EXPECT_FALSE(after);
    h.frames(30);
    EXPECT_TRUE(after);
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.0f);
}

TEST_F(Actions, RepeatRunsExactlyNTimesAndForeverKeepsGoing) {
    struct Case {
        unsigned int times;
        int frames;
        int expected;
    } cases[] = {{1, 200, 1}, {3, 200, 3}, {3, 17, 2}, {0, 100, 0}};
    // One round takes 0.1 s, or 6 frames, so three rounds need 18 and the case with 17 frames sees
    // only two. Zero times never runs the body.
    for (const Case& c : cases) {
        int calls = 0;
        n->runAction(
            a::repeat(a::sequence(a::delay(0.1f), a::callFunc([&] { ++calls; })), c.times));
        h.frames(c.frames);
        EXPECT_EQ(calls, c.expected) << c.times << " times";
        // Clears the case that was cut short, whose callback would otherwise still refer to this
        // round's counter.
        n->stopAllActions();
    }
    int forever = 0, scene = 0;
    n->runAction(a::repeatForever(a::sequence(a::delay(0.5f), a::callFunc([&] { ++forever; }))));
    n->runAction(
        a::repeat(a::sequence(a::delay(0.5f), a::callFunc([&] { ++scene; })), 4294967295u));
    // 600 frames are 10 s, or 20 rounds of 0.5 s. The largest 32-bit count must behave like a very
    // long repeat, not wrap round, so both actions are still running.
    h.frames(600);
    EXPECT_EQ(forever, 20);
    EXPECT_EQ(scene, 20);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2);
    // An instant body repeats once a frame rather than spinning.
    int instant = 0;
    n->runAction(a::repeatForever(a::callFunc([&] { ++instant; })));
    h.frames(5);
    EXPECT_EQ(instant, 5);
}

TEST_F(Actions, BackOutEasingValues) {
    struct Case {
        float t, f;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.8174f}, {0.5f, 1.0877f}, {0.75f, 1.0641f}, {1.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(a::backOut(c.t), c.f, 1e-4f) << c.t;
    // Wrapped around a scale: overshoots past the target, then settles on it.
    n->setScale(0.0f);
    // Scaling from 0 to 1 makes the scale equal to the eased fraction, so halfway it shows the
    // table's value for 0.5.
    n->runAction(a::easeBackOut(a::scaleTo(1.0f, 1.0f)));
    h.frames(30);
    EXPECT_NEAR(n->getScaleX(), 1.0877f, 1e-3f);
    h.frames(30);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, StoppingFromInsideACallbackIsSafe) {
    int after = 0;
    n->runAction(a::sequence(a::callFunc([&] { n->stopAllActions(); }), a::delay(0.1f),
                             a::callFunc([&] { ++after; })));
    // Added after the sequence that stops everything in frame 1. Neither this one nor the rest of
    // that sequence may run, though 30 frames would outlast both delays.
    n->runAction(a::sequence(a::delay(0.05f), a::callFunc([&] { ++after; })));
    h.frames(30);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(Actions, ActionsWaitWhileTheirNodeIsOutsideTheRunningScene) {
    auto loose = Node::create();
    // The scene takes over ownership below, so this pointer stays usable after the move.
    Node* raw = loose.get();
    raw->runAction(a::moveBy(0.5f, {30, 0}));
    h.frames(60);
    EXPECT_FLOAT_EQ(raw->getPositionX(), 0.0f);
    h.scene->addChild(std::move(loose));
    // The 60 frames outside the scene used up none of the move: 15 frames are half of its 0.5 s,
    // so x is 15 of 30.
    h.frames(15);
    EXPECT_NEAR(raw->getPositionX(), 15.0f, 1e-3f);
}

TEST(Animate, ShowsEachFrameForItsDelayAndKeepsTheLast) {
    testing_support::EngineHarness h;
    for (int i = 1; i <= 3; ++i)
        h.platform.textureDevice.addPicture("f_" + std::to_string(i) + ".png", 10 * i, 10);
    h.platform.textureDevice.addPicture("start.png", 5, 5);
    auto* s = h.scene->addChild(Sprite::create("start.png"));
    const auto names = a::frameNames("f_%d.png", 1, 3);
    ASSERT_EQ(names, (std::vector<std::string>{"f_1.png", "f_2.png", "f_3.png"}));
    s->runAction(a::animate(names, 0.1f));
    std::vector<std::string> shown;
    // shown[i] is the picture after frame i + 1. Each lasts 6 frames, and the indexes checked keep
    // clear of the changeover frames 6, 12 and 18. The last two frames come after the end and must
    // still show f_3, not start.png.
    for (int i = 0; i < 20; ++i) {
        h.frames(1);
        shown.push_back(s->textureName());
    }
    EXPECT_EQ(shown[0], "f_1.png");
    EXPECT_EQ(shown[4], "f_1.png");
    EXPECT_EQ(shown[6], "f_2.png");
    EXPECT_EQ(shown[12], "f_3.png");
    EXPECT_EQ(shown[19], "f_3.png");
    EXPECT_EQ(s->getContentSize(), (Size{30, 10}));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0);
}

}  // namespace
