// The tree: drawing order, lifecycle, deferred removal, and what a node takes with it.
#include "engine/node.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/action.hpp"
#include "engine_harness.hpp"

using namespace engine;

namespace {

// Builds small trees of tagged nodes in a harness scene and checks how children are sorted and
// drawn, when they enter and exit, and what a removal stops or destroys. One helper adds a tagged
// child and the other reads a parent's children back as a string of tags, so an order can be
// compared with a text such as "2134". Tests that involve drawing, actions or timers step frames
// before they look at the result.
std::string order(const Node* parent) {
    std::string s;
    // Tags are joined without a separator, so the text is only clear for tags 0 to 9.
    for (const Node* c : parent->getChildren()) s += std::to_string(c->getTag());
    return s;
}

// The parent owns the new node from here on; the returned pointer is borrowed and ends with the
// node.
Node* child(Node* parent, int tag, int z = 0) {
    auto n = Node::create();
    n->setTag(tag);
    return parent->addChild(std::move(n), z);
}

TEST(Node, ChildrenDrawByZThenArrivalAndSetZIsANewArrival) {
    testing_support::EngineHarness h;
    Node* root = h.scene;
    child(root, 1, 0);
    Node* two = child(root, 2, -1);
    Node* three = child(root, 3, 0);
    child(root, 4, 5);
    // Tag 2 has z -1 and comes first, 1 and 3 tie at 0 and keep their order of arrival, 4 has z 5
    // and comes last.
    EXPECT_EQ(order(root), "2134");
    // Same z as 1 and 3, but arriving now: after both.
    two->setLocalZOrder(0);
    EXPECT_EQ(order(root), "1324");
    // Setting the z it already has changes nothing.
    three->setLocalZOrder(0);
    EXPECT_EQ(order(root), "1324");
}

TEST(Node, VisitDrawsNegativeZChildrenBeforeTheParent) {
    struct Probe : Node {
        std::string* log;
        explicit Probe(std::string* l) : log(l) {}
        void draw(Renderer&, const Affine&) override { *log += std::to_string(getTag()); }
    };
    testing_support::EngineHarness h;
    std::string log;
    auto parent = std::make_unique<Probe>(&log);
    parent->setTag(0);
    Probe* p = h.scene->addChild(std::move(parent));
    for (int z : {1, -2, -1, 0}) {
        auto c = std::make_unique<Probe>(&log);
        // Turns z -2..1 into the tags 3 to 6, so "34056" reads as two children below the parent's
        // 0 and two above it.
        c->setTag(z + 5);
        p->addChild(std::move(c), z);
    }
    auto hidden = std::make_unique<Probe>(&log);
    hidden->setTag(9);
    hidden->setVisible(false);
    p->addChild(std::move(hidden), 2);
    // One frame only: the log is not cleared, and a second visit would append a second round.
    h.frames(1);
    EXPECT_EQ(log, "34056");
}

TEST(Node, EnterAndExitAreRecursiveAndLateChildrenEnterAtOnce) {
    testing_support::EngineHarness h;
    auto detached = Node::create();
    Node* inner = child(detached.get(), 1);
    EXPECT_FALSE(inner->isRunning());
    Node* outer = h.scene->addChild(std::move(detached));
    EXPECT_TRUE(outer->isRunning());
    EXPECT_TRUE(inner->isRunning());
    Node* late = child(inner, 2);
    EXPECT_TRUE(late->isRunning());
    // Called directly, with the nodes still in the tree: the exit has to travel two levels down to
    // reach late.
    outer->onExit();
    EXPECT_FALSE(late->isRunning());
}

TEST(Node, RemovalDuringAFrameIsDeferredToItsEnd) {
    testing_support::EngineHarness h;
    Node* n = child(h.scene, 1);
    bool destroyed = false;
    struct Watch : Node {
        bool* flag;
        explicit Watch(bool* f) : flag(f) {}
        ~Watch() override { *flag = true; }
    };
    // The watch sits below n, so its flag shows when the subtree dies, not merely that n has left
    // its parent.
    Watch* w = n->addChild(std::make_unique<Watch>(&destroyed));
    bool stillAliveInCallback = false;
    // The callback is n's own action. Destroying n right here would free the action and this
    // lambda while they run.
    n->runAction(actions::callFunc([&] {
        n->removeFromParent();
        // The node left the tree at once but lives until the frame is over.
        stillAliveInCallback = !destroyed && !w->isRunning() && h.scene->getChildren().empty();
    }));
    h.frames(1);
    EXPECT_TRUE(stillAliveInCallback);
    EXPECT_TRUE(destroyed);
}

TEST(Node, DestructionTakesItsActionsAndTimersAlong) {
    testing_support::EngineHarness h;
    Node* n = child(h.scene, 1);
    int fired = 0;
    n->runAction(actions::sequence(actions::delay(0.5f), actions::callFunc([&] { ++fired; })));
    n->scheduleOnce([&] { ++fired; }, 0.5f, "once");
    n->scheduleEveryFrame([&] { ++fired; }, "tick");
    EXPECT_EQ(h.director.scheduler().size(), 2u);
    n->removeFromParent();  // outside a frame: destroyed at once
    EXPECT_EQ(h.director.scheduler().size(), 0u);
    // 60 frames are one second, twice the delay, so an action or timer that had survived would
    // have fired.
    h.frames(60);
    EXPECT_EQ(fired, 0);
}

TEST(Node, RemoveAllChildrenStopsTheirWork) {
    testing_support::EngineHarness h;
    Node* parent = child(h.scene, 1);
    int ticks = 0;
    // The three nodes use the same key without replacing each other's timer, which is why one
    // frame gives 3 ticks.
    for (int i = 0; i < 3; ++i) child(parent, i)->scheduleEveryFrame([&] { ++ticks; }, "t");
    h.frames(1);
    EXPECT_EQ(ticks, 3);
    parent->removeAllChildren();
    EXPECT_TRUE(parent->getChildren().empty());
    h.frames(2);
    EXPECT_EQ(ticks, 3);
}

}  // namespace
