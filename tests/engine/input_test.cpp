// Touch and key delivery: topmost first, claiming and swallowing, one touch at a time,
// world locations, the key switch, the gate, and touches taken away without an up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_harness.hpp"

using namespace engine;

namespace {

// Each test gets its own harness and an empty log. A test sends input through `h`, runs a frame
// and then compares the whole log, so a missing, extra or misplaced event fails it.
struct Input : ::testing::Test {
    testing_support::EngineHarness h;
    std::vector<std::string> log;

    // A node whose listener logs every event and claims when `claim` is true.
    Node* listener(Node* parent, const std::string& name, int z, bool claim, bool swallow) {
        Node* node = parent->addChild(Node::create(), z);
        TouchHandlers handlers;
        // The name and the claim flag are captured by value because the handler runs long after
        // this call has returned. The returned value decides whether the node owns the touch.
        handlers.began = [this, name, claim](const Touch& t) {
            log.push_back(name + ":began" + std::to_string(t.id));
            return claim;
        };
        handlers.moved = [this, name](const Touch& t) {
            log.push_back(name + ":moved" + std::to_string(t.id));
        };
        handlers.ended = [this, name](const Touch& t) {
            log.push_back(name + ":ended" + std::to_string(t.id));
        };
        handlers.cancelled = [this, name](const Touch& t) {
            // A cancel also logs the whole part of the touch's x, so "a:cancelled3@7" means finger
            // 3, last known at x 7.
            log.push_back(name + ":cancelled" + std::to_string(t.id) + "@" +
                          std::to_string(static_cast<int>(t.location.x)));
        };
        // Set independently of `claim`, so that a test can build a listener that asks to swallow
        // but never claims.
        handlers.swallows = swallow;
        node->setTouchListener(std::move(handlers));
        return node;
    }
    using Log = std::vector<std::string>;
};

// The z order only ranks siblings: backChild's 5 does not lift it above "front", whose 1 beats the
// 0 of its parent "back". Within "back", children at z 0 or more come before the node itself and
// negative ones after it. The nodes have no size, so a listener gets the touch wherever it lands.
TEST_F(Input, OfferedTopmostFirstOverTheWholeTree) {
    Node* back = listener(h.scene, "back", 0, false, false);
    listener(back, "backChild", 5, false, false);
    listener(back, "backUnder", -1, false, false);
    listener(h.scene, "front", 1, false, false);
    h.down(10, 10);
    h.frames(1);
    EXPECT_EQ(log, (Log{"front:began0", "backChild:began0", "back:began0", "backUnder:began0"}));
}

// Two listeners can own one touch, and both then get its moves and its end, topmost first.
TEST_F(Input, ClaimedTouchMovesAndEndsOnlyAtItsOwnersAndSwallowStopsTheOffer) {
    listener(h.scene, "bottom", 0, true, false);
    listener(h.scene, "middle", 1, true, true);
    listener(h.scene, "top", 2, true, false);
    h.down(1, 1);
    h.move(2, 2);
    h.up(3, 3);
    h.frames(1);
    // "top" claims without swallowing; "middle" claims and swallows; "bottom" never sees it.
    EXPECT_EQ(log, (Log{"top:began0", "middle:began0", "top:moved0", "middle:moved0", "top:ended0",
                        "middle:ended0"}));
}

// The swallow flag counts only together with a claim: "over" has it set but returns false, so the
// touch goes on to "under", and the end goes to "under" alone.
TEST_F(Input, UnclaimedTouchGetsNoMovesAndNonClaimersDoNotSwallow) {
    listener(h.scene, "under", 0, true, false);
    listener(h.scene, "over", 1, false, true);
    h.down(1, 1);
    h.up(1, 1);
    h.frames(1);
    EXPECT_EQ(log, (Log{"over:began0", "under:began0", "under:ended0"}));
}

TEST_F(Input, OneTouchAtATimePerListener) {
    listener(h.scene, "a", 0, true, false);
    h.down(1, 1, 0);
    h.down(5, 5, 1);  // a second finger while the first is owned: not offered
    h.move(6, 6, 1);
    h.up(6, 6, 1);
    h.up(1, 1, 0);
    // Finger 1 was refused at its first down, so its move and up left nothing in the log. The same
    // id is accepted now because finger 0 has lifted.
    h.down(2, 2, 1);  // free again
    h.frames(1);
    EXPECT_EQ(log, (Log{"a:began0", "a:ended0", "a:began1"}));
}

TEST_F(Input, HandlersGetWorldPointsAndInvisibleNodesStillListen) {
    Node* layer = h.scene->addChild(Layer::create());
    layer->setPosition(100, 50);
    layer->setScale(2.0f);
    layer->setVisible(false);
    Vec2 world, local;
    TouchHandlers handlers;
    handlers.began = [&](const Touch& t) {
        world = t.location;
        local = layer->convertToNodeSpace(t.location);
        return true;
    };
    layer->setTouchListener(std::move(handlers));
    h.down(300, 250);
    h.frames(1);
    // The handler receives the untouched world point and has to convert it itself: (300 - 100) / 2
    // = 100 and (250 - 50) / 2 = 100.
    EXPECT_EQ(world, (Vec2{300, 250}));
    EXPECT_NEAR(local.x, 100.0f, 1e-4f);
    EXPECT_NEAR(local.y, 100.0f, 1e-4f);
}

TEST_F(Input, KeysReachOnlyNodesWhoseKeySwitchIsOn) {
    int on = 0, off = 0;
    Node* a = h.scene->addChild(Layer::create());
    Node* b = h.scene->addChild(Layer::create());
    a->setKeypadEnabled(true);
    a->setKeyReleasedHandler([&](Key k) { on += k == Key::Back; });
    // This node has a handler but its switch was never turned on, so having a handler is not
    // enough to receive keys.
    b->setKeyReleasedHandler([&](Key) { ++off; });
    h.keyBack();
    h.frames(1);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 0);
    a->setKeypadEnabled(false);
    h.keyBack();
    h.frames(1);
    EXPECT_EQ(on, 1);
}

TEST_F(Input, GateBlocksTouchesAndKeysAndSurvivesASceneChange) {
    h.director.eventDispatcher().setEnabled(false);
    Layer* next = h.replaceWithLayer();
    int touches = 0, keys = 0;
    TouchHandlers handlers;
    // The comma operator counts the touch and then returns true, which claims it.
    handlers.began = [&](const Touch&) { return ++touches, true; };
    next->setTouchListener(std::move(handlers));
    next->setKeypadEnabled(true);
    next->setKeyReleasedHandler([&](Key) { ++keys; });
    // The new scene takes over during this frame. The gate belongs to the director's dispatcher,
    // not to a scene, so it stays shut.
    h.frames(1);
    ASSERT_EQ(h.director.getRunningScene()->mainLayer(), next);
    EXPECT_FALSE(h.director.eventDispatcher().isEnabled());
    h.down(1, 1);
    h.up(1, 1);
    h.keyBack();
    h.frames(1);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keys, 0);
    h.director.eventDispatcher().setEnabled(true);
    h.down(1, 1);
    h.keyBack();
    h.frames(1);
    // One, not two: input that arrived while the gate was shut was dropped, not kept for its
    // reopening.
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(Input, ATouchLiftedWhileTheGateIsOffFreesItsOwner) {
    listener(h.scene, "a", 0, true, false);
    h.down(1, 1);
    h.frames(1);
    h.director.eventDispatcher().setEnabled(false);
    // The up is not reported, so no "a:ended0" is logged, but it must still release the claim.
    // Otherwise the one-touch rule would refuse finger 1 below.
    h.up(1, 1);
    h.frames(1);
    h.director.eventDispatcher().setEnabled(true);
    h.down(1, 1, 1);
    h.frames(1);
    EXPECT_EQ(log, (Log{"a:began0", "a:began1"}));
}

// A finger whose up never comes (the app sent to the background, the window losing
// focus) must not keep its listener claimed: a later finger, with a new id as on a
// phone, is offered to it again.
TEST_F(Input, ATouchTakenAwayIsCancelledAndFreesItsListener) {
    // Three routes to the same result: a direct call on the director, a cancel event for one
    // finger id, and a cancel event for all of them.
    enum class Loss { Director, ThatFinger, EveryFinger };
    struct Case {
        const char* how;
        Loss loss;
        bool gateOff;
        Log expected;
    };
    const Case cases[] = {
        {"the director cancels every touch (background)",
         Loss::Director,
         false,
         {"a:began3", "a:moved3", "a:cancelled3@7", "a:began4"}},
        {"the platform cancels that finger",
         Loss::ThatFinger,
         false,
         {"a:began3", "a:moved3", "a:cancelled3@7", "a:began4"}},
        {"the platform cancels every finger",
         Loss::EveryFinger,
         false,
         {"a:began3", "a:moved3", "a:cancelled3@7", "a:began4"}},
        {"cancelled while the gate is off: freed, not told",
         Loss::Director,
         true,
         {"a:began3", "a:moved3", "a:began4"}},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps claims from leaking into the next one. The log belongs
        // to the fixture and is shared, so it is cleared by hand.
        testing_support::EngineHarness fresh;
        log.clear();
        listener(fresh.scene, "a", 0, true, false);
        fresh.down(1, 1, 3);
        fresh.move(7, 7, 3);
        fresh.frames(1);
        EventDispatcher& dispatcher = fresh.director.eventDispatcher();
        ASSERT_TRUE(dispatcher.isClaimed(3)) << c.how;
        dispatcher.setEnabled(!c.gateOff);
        if (c.loss == Loss::Director) {
            // No frame is run on this route, so the claim must already be gone when the call
            // returns; the event routes below need a frame to deliver the event.
            fresh.director.cancelTouches();
        } else {
            InputEvent e;
            e.type = InputEvent::Type::TouchCancel;
            // The event is given no location, so the 7 in the expected log comes from the finger's
            // last move.
            e.touchId = c.loss == Loss::ThatFinger ? 3 : kEveryTouch;
            fresh.director.queueInput(e);
            fresh.frames(1);
        }
        // Reopened before finger 4 goes down, since a shut gate would hide its began and make the
        // freed listener look stuck.
        dispatcher.setEnabled(true);
        EXPECT_FALSE(dispatcher.isClaimed(3)) << c.how;
        fresh.down(2, 2, 4);
        fresh.frames(1);
        EXPECT_EQ(log, c.expected) << c.how;
        EXPECT_TRUE(dispatcher.isClaimed(4)) << c.how;
    }
}

TEST_F(Input, NothingIsDeliveredDuringAFadeAndTheGateIsLeftAlone) {
    Layer* next = h.replaceWithLayer(1.0);
    int touches = 0;
    TouchHandlers handlers;
    handlers.began = [&](const Touch&) { return ++touches, true; };
    next->setTouchListener(std::move(handlers));
    h.frames(1);  // the fade starts
    ASSERT_NE(h.director.fade(), nullptr);
    // At 1/60 s a frame these 50 frames take about 0.83 s, which keeps them within the one-second
    // fade. The 10 frames after the loop carry it past its end.
    for (int i = 0; i < 50; ++i) {
        h.down(1, 1);
        h.up(1, 1);
        h.frames(1);
        // The fade holds input back without touching the gate, so it cannot overwrite a setting
        // made by the game.
        EXPECT_TRUE(h.director.eventDispatcher().isEnabled());
    }
    EXPECT_EQ(touches, 0);
    h.frames(10);
    ASSERT_EQ(h.director.fade(), nullptr);
    h.down(1, 1);
    h.frames(1);
    EXPECT_EQ(touches, 1);
}

TEST_F(Input, ListenerReplacedFromItsOwnHandlerIsSafe) {
    Node* node = h.scene->addChild(Node::create());
    int second = 0;
    TouchHandlers first;
    first.began = [&](const Touch&) {
        TouchHandlers next;
        next.began = [&](const Touch&) { return ++second, true; };
        // Replaces the listener whose began is still running, so the running handler must stay
        // alive until it returns.
        node->setTouchListener(std::move(next));
        return true;
    };
    node->setTouchListener(std::move(first));
    h.down(1, 1);
    // Ends the first touch, so that the next down is offered to the replacement. Only that second
    // down counts, hence 1.
    h.up(1, 1);
    h.down(1, 1);
    h.frames(1);
    EXPECT_EQ(second, 1);
}

}  // namespace
