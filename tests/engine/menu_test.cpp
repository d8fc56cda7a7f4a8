// Menus: hit tests on visible items (closed boxes, zero-width boxes), swallowing,
// the selected picture while inside, activation only when the touch ends inside.
#include "engine/menu.hpp"

#include <gtest/gtest.h>

#include "engine_harness.hpp"

using namespace engine;

namespace {

// Sends whole touches through the engine harness and counts who reacts: the item's callback raises
// activated, and a listener on the layer around the menu raises below. The menu sits inside that
// layer, so a touch it claims leaves below alone and one it passes over raises it. A tap runs one
// frame after the down and one after the up, and the tests then read the counters or the name of
// the picture the item shows.
struct Menus : ::testing::Test {
    testing_support::EngineHarness h;
    int activated = 0;
    int below = 0;
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;

    void SetUp() override {
        h.platform.textureDevice.addPicture("btn.png", 100, 50);
        h.platform.textureDevice.addPicture("btn_on.png", 120, 60);
        Node* layer = h.scene->addChild(Layer::create());
        TouchHandlers handlers;
        handlers.began = [this](const Touch&) { return ++below, true; };
        layer->setTouchListener(std::move(handlers));
        menu = layer->addChild(Menu::create(), 1);
        // The menu owns the item and this pointer only borrows it, so it is valid as long as the
        // item stays in the tree.
        item =
            menu->addChild(MenuItemImage::create("btn.png", "btn_on.png", [this] { ++activated; }));
        item->setPosition(200, 100);  // box 150..250 × 75..125
    }
    void tap(float x, float y) {
        h.down(x, y);
        h.frames(1);
        h.up(x, y);
        h.frames(1);
    }
};

TEST_F(Menus, TapInsideActivatesAndSwallows) {
    // The edges belong to the box: x = 150 and y = 75 still hit, while 149.9 and 125.1 miss by a
    // tenth.
    struct Case {
        Vec2 p;
        bool hits;
    } cases[] = {{{200, 100}, true},
                 {{150, 75}, true},
                 {{250, 125}, true},
                 {{149.9f, 100}, false},
                 {{200, 125.1f}, false}};
    for (const Case& c : cases) {
        activated = below = 0;
        tap(c.p.x, c.p.y);
        EXPECT_EQ(activated, c.hits ? 1 : 0) << c.p.x << "," << c.p.y;
        EXPECT_EQ(below, c.hits ? 0 : 1) << c.p.x << "," << c.p.y;
    }
}

TEST_F(Menus, SelectedPictureWhileInsideAndNoActivationWhenLiftedOutside) {
    h.down(200, 100);
    h.frames(1);
    EXPECT_EQ(item->textureName(), "btn_on.png");
    EXPECT_EQ(item->getContentSize(), (Size{100, 50}));  // the button keeps its size
    // Leaving the box puts the normal picture back but does not end the press, so coming back to
    // (210, 110) selects the item again.
    h.move(400, 400);
    h.frames(1);
    EXPECT_EQ(item->textureName(), "btn.png");
    h.move(210, 110);
    h.frames(1);
    EXPECT_EQ(item->textureName(), "btn_on.png");
    // No frame runs between this move and the lift, and the lift must still count as outside.
    h.move(400, 400);
    h.up(400, 400);
    h.frames(1);
    EXPECT_EQ(activated, 0);
    EXPECT_EQ(below, 0);  // the menu claimed the touch: nothing below saw it
    EXPECT_EQ(item->textureName(), "btn.png");
}

TEST_F(Menus, ACancelledPressLetsGoWithoutActivatingAndTheNextFingerPresses) {
    // The last argument tells fingers apart. If the menu still held on to finger 3 after the
    // cancel, the press by finger 4 would not activate.
    h.down(200, 100, 3);
    h.frames(1);
    ASSERT_EQ(item->textureName(), "btn_on.png");
    h.director.cancelTouches();  // the app went to the background with the finger down
    EXPECT_EQ(item->textureName(), "btn.png");
    h.up(200, 100, 3);  // an up that comes after all changes nothing
    h.frames(1);
    EXPECT_EQ(activated, 0);
    h.down(200, 100, 4);
    h.frames(1);
    h.up(200, 100, 4);
    h.frames(1);
    EXPECT_EQ(activated, 1);
}

TEST_F(Menus, HiddenItemsAndHiddenAncestorsDoNotCatchTouches) {
    item->setVisible(false);
    tap(200, 100);
    EXPECT_EQ(activated, 0);
    EXPECT_EQ(below, 1);
    item->setVisible(true);
    menu->getParent()->setVisible(false);  // the layer: its own listener still listens
    tap(200, 100);
    EXPECT_EQ(activated, 0);
    // The counter is not reset between the two taps, so 2 means that the second one reached the
    // listener too.
    EXPECT_EQ(below, 2);
}

TEST_F(Menus, CollapsedItemOnlyCatchesTouchesOnItsLine) {
    // Scale 0 shrinks the box 150..250 to the line x = 200: a touch at 200.5 misses, one at
    // exactly 200 hits.
    item->setScaleX(0.0f);
    tap(200.5f, 100);
    EXPECT_EQ(activated, 0);
    tap(200, 100);
    EXPECT_EQ(activated, 1);
}

TEST_F(Menus, TopmostItemWinsWhereItemsOverlap) {
    int second = 0;
    auto* other = menu->addChild(MenuItemImage::create("btn.png", "", [&] { ++second; }));
    // This box covers 170..270, so x = 230 lies in both. The item added later is on top and takes
    // the touch alone.
    other->setPosition(220, 100);
    tap(230, 100);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(activated, 0);
}

TEST_F(Menus, CallbackMayReplaceTheSceneAndRemoveTheMenu) {
    Menu* m = menu;
    auto* removing = m->addChild(MenuItemImage::create("btn.png", "", [&] {
        // This runs from the menu's own touch handling, so neither the menu nor the old scene may
        // be destroyed under the code that is still calling.
        m->removeFromParent();
        h.replaceWithLayer();
    }));
    removing->setPosition(600, 600);
    tap(600, 600);
    h.frames(1);
    EXPECT_EQ(h.director.getRunningScene()->mainLayer()->getChildren().size(), 0u);
}

}  // namespace
