// Rectangle tests (closed), transforms, bounding boxes and node-space conversion.
#include "engine/geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/node.hpp"
#include "engine_harness.hpp"

using namespace engine;

namespace {

// Takes the four edges, not an origin and a size, and allows 1e-3 of slack because scaled and
// rotated corners come out of float arithmetic.
void expectRect(const Rect& r, float minX, float minY, float maxX, float maxY) {
    EXPECT_NEAR(r.minX(), minX, 1e-3f);
    EXPECT_NEAR(r.minY(), minY, 1e-3f);
    EXPECT_NEAR(r.maxX(), maxX, 1e-3f);
    EXPECT_NEAR(r.maxY(), maxY, 1e-3f);
}

// A Rect is an origin and a size, so r spans x 10 to 40 and y 20 to 60. Points exactly on an edge
// or corner count as inside; the false cases lie 0.01 beyond one edge each.
TEST(Rect, ContainsPointIsClosed) {
    const Rect r{{10, 20}, {30, 40}};
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{10, 20}, true},     {{40, 60}, true},      {{10, 60}, true},      {{25, 40}, true},
        {{9.99f, 40}, false}, {{40.01f, 40}, false}, {{25, 19.99f}, false}, {{25, 60.01f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, TouchingRectanglesIntersect) {
    const Rect a{{0, 0}, {10, 10}};
    struct Case {
        Rect b;
        bool meets;
    } cases[] = {
        {{{10, 0}, {5, 5}}, true},       // shares the right edge
        {{{10, 10}, {5, 5}}, true},      // shares a corner
        {{{10.01f, 0}, {5, 5}}, false},  // just apart
        {{{5, 5}, {0, 0}}, true},        // a point inside
        {{{3, -5}, {0, 20}}, true},      // a zero-width box crossing it
        {{{-5, 11}, {20, 0}}, false},    // a zero-height box above it
    };
    for (const Case& c : cases) {
        // Asked both ways round, since the answer must not depend on which rectangle is the
        // receiver, even when one has no width or height.
        EXPECT_EQ(a.intersectsRect(c.b), c.meets);
        EXPECT_EQ(c.b.intersectsRect(a), c.meets);
    }
}

// The first four numbers of t give a determinant of 2*3 - 1*(-1) = 7, so it can be undone. Those
// of `singular` give 0*1 - 0*0 = 0: no inverse exists, and identity comes back in its place,
// returning p exactly.
TEST(Affine, InverseUndoesAndSingularGivesIdentity) {
    const Affine t{2, 1, -1, 3, 5, 7};
    const Vec2 p{3, -4};
    const Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    const Affine singular{0, 0, 0, 1, 4, 4};
    const Affine inv = singular.inverse();
    EXPECT_EQ(inv.apply(p), p);
}

TEST(Node, BoundingBoxFollowsAnchorScaleAndRotation) {
    testing_support::EngineHarness h;
    auto* n = h.scene->addChild(Node::create());
    n->setContentSize({100, 50});
    n->setPosition(200, 100);
    // A new node is anchored at its centre, so the box reaches half the size to each side: 200 -
    // 50 = 150 and 100 - 25 = 75.
    expectRect(n->getBoundingBox(), 150, 75, 250, 125);

    n->setAnchorPoint({0, 0});
    n->setScale(2.0f, 0.5f);
    // With the anchor at the bottom left, scaling grows the box only right and up from the
    // position: 200 + 100*2 = 400 and 100 + 50*0.5 = 125.
    expectRect(n->getBoundingBox(), 200, 100, 400, 125);

    // Clockwise 90°: the right edge goes down.
    n->setScale(1.0f);
    n->setRotation(90.0f);
    const Vec2 right = n->convertToWorldSpace({100, 0});
    EXPECT_NEAR(right.x, 200.0f, 1e-3f);
    EXPECT_NEAR(right.y, 0.0f, 1e-3f);
    // The sides swap: the 50 of height now runs right from x 200, and the 100 of width runs down
    // from y 100 to 0.
    expectRect(n->getBoundingBox(), 200, 0, 250, 100);
}

TEST(Node, ZeroScaleGivesZeroWidthBoxThatStillContainsItsLine) {
    testing_support::EngineHarness h;
    auto* n = h.scene->addChild(Node::create());
    n->setContentSize({100, 40});
    n->setPosition(50, 50);
    n->setScaleX(0.0f);
    const Rect box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 0.0f);
    EXPECT_FLOAT_EQ(box.size.height, 40.0f);
    // The box has collapsed onto the line x = 50, so a hit here depends on the closed edges of
    // containsPoint.
    EXPECT_TRUE(box.containsPoint({50, 50}));
    EXPECT_FALSE(box.containsPoint({50.5f, 50}));
}

TEST(Node, ConvertToNodeSpaceThroughScaledUnsizedLayer) {
    testing_support::EngineHarness h;
    // An unsized layer scales about its own origin, whatever its anchor says.
    auto* layer = h.scene->addChild(Layer::create());
    EXPECT_EQ(layer->getContentSize(), (Size{0, 0}));
    EXPECT_EQ(layer->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    layer->setPosition(0, 95);
    layer->setScale(0.5f);
    auto* child = layer->addChild(Node::create());
    child->setPosition(100, 100);
    // Scale first, then position: 0 + 100*0.5 = 50 and 95 + 100*0.5 = 145. The conversion below
    // undoes it in reverse order: (145 - 95) / 0.5 = 100.
    const Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 50.0f, 1e-4f);
    EXPECT_NEAR(world.y, 145.0f, 1e-4f);
    const Vec2 local = layer->convertToNodeSpace({50, 145});
    EXPECT_NEAR(local.x, 100.0f, 1e-4f);
    EXPECT_NEAR(local.y, 100.0f, 1e-4f);
}

TEST(Layer, SizedLayerFillsWindowFromItsBottomLeftCorner) {
    testing_support::EngineHarness h;
    auto layer = Layer::createSized();
    EXPECT_EQ(layer->getContentSize(), h.director.getWinSize());
    layer->setPosition(10, 20);
    // The box starts at the position instead of being centred on it, and the window is 1024 by
    // 768: 10 + 1024 = 1034 and 20 + 768 = 788.
    expectRect(layer->getBoundingBox(), 10, 20, 1034, 788);
}

}  // namespace
