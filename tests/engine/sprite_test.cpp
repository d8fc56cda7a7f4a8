// Pictures and text: content sizes from the backend, the placeholder for missing
// pictures (reported once), label rebuilding, and releasing pictures after a scene.
#include "engine/sprite.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/files.hpp"
#include "engine/label.hpp"
#include "engine/preload.hpp"
#include "engine_harness.hpp"

using namespace engine;

namespace {

// Checks what pictures and text give a node: its size, the quads it draws and the textures it
// holds. The harness has a texture device that knows the sizes of the pictures a test adds and
// lists what it loads and releases, so sharing and release can be counted. Sprites take their size
// from a picture found by name, while labels get a texture made from their text and give it back
// when the text changes. Captured error output shows how often a missing file is reported.
TEST(Sprite, ContentSizeIsThePicturesAndFollowsATextureChange) {
    testing_support::EngineHarness h;
    h.platform.textureDevice.addPicture("hand.png", 80, 120);
    h.platform.textureDevice.addPicture("coin.png", 40, 40);
    auto* s = h.scene->addChild(Sprite::create("hand.png"));
    EXPECT_EQ(s->getContentSize(), (Size{80, 120}));
    EXPECT_EQ(s->textureName(), "hand.png");
    s->setTexture("coin.png");
    EXPECT_EQ(s->getContentSize(), (Size{40, 40}));
    EXPECT_EQ(s->textureName(), "coin.png");
    // Loaded once however many sprites show it.
    for (int i = 0; i < 3; ++i) h.scene->addChild(Sprite::create("coin.png"));
    // Four sprites have shown this picture by now. Comparing only the end of the name allows for a
    // folder in front of it.
    EXPECT_EQ(
        std::count_if(h.platform.textureDevice.loads.begin(), h.platform.textureDevice.loads.end(),
                      [](const std::string& p) { return p.ends_with("coin.png"); }),
        1);
}

TEST(PreloadedPictures, HoldWhatIsThereForTheScreenAfterAndPassOverWhatIsNotYet) {
    testing_support::EngineHarness h;
    h.platform.textureDevice.addPicture("menu.png", 80, 120);
    // The picture is added twice: to the device, which gives its size, and to the assets, which
    // tell that the file is there. "later.png" is in neither.
    h.platform.memoryAssets.add("menu.png", "picture");
    useAssets(&h.platform.memoryAssets);
    ::testing::internal::CaptureStderr();
    {
        // A browser still fetching "later.png": neither loaded nor reported missing.
        const PreloadedPictures held({"menu.png", "later.png"});
        // Made while the holder is alive, so it shares the picture already loaded. When the block
        // ends, the sprite alone keeps it.
        h.scene->addChild(Sprite::create("menu.png"));
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The assets belong to the harness, so the engine's pointer to them is cleared before the
    // harness goes away.
    useAssets(nullptr);
    const auto& loads = h.platform.textureDevice.loads;
    EXPECT_EQ(std::count_if(loads.begin(), loads.end(),
                            [](const std::string& p) { return p.ends_with("menu.png"); }),
              1);
    EXPECT_EQ(std::count_if(loads.begin(), loads.end(),
                            [](const std::string& p) { return p.ends_with("later.png"); }),
              0);
    // Let go by the holder, still held by the sprite.
    h.frames();
    EXPECT_TRUE(h.platform.textureDevice.released.empty());
}

TEST(Sprite, MissingPictureShowsAPlaceholderAndIsReportedOnce) {
    testing_support::EngineHarness h;
    ::testing::internal::CaptureStderr();
    auto* a = h.scene->addChild(Sprite::create("nowhere_sprite_test.png"));
    auto* b = h.scene->addChild(Sprite::create("nowhere_sprite_test.png"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The whole output is compared, so a second line for the second sprite would fail here.
    EXPECT_EQ(err, "missing asset: nowhere_sprite_test.png\n");
    EXPECT_EQ(a->getContentSize(), (Size{64, 64}));
    EXPECT_EQ(b->getContentSize(), (Size{64, 64}));
    // The sprite keeps the name it was asked for, even while the placeholder is shown.
    EXPECT_EQ(a->textureName(), "nowhere_sprite_test.png");
    h.frames(1);
    EXPECT_EQ(h.platform.renderDevice.quads.size(), 2u);  // visible, not skipped
}

TEST(Sprite, OpacityAndColourTintTheQuad) {
    testing_support::EngineHarness h;
    h.platform.textureDevice.addPicture("p.png", 10, 20);
    auto* s = h.scene->addChild(Sprite::create("p.png"));
    s->setPosition(100, 100);
    s->setOpacity(128);
    s->setColor({255, 0, 0, 255});
    h.frames(1);
    ASSERT_EQ(h.platform.renderDevice.quads.size(), 1u);
    const Quad& q = h.platform.renderDevice.quads[0];
    // The alpha comes from the opacity: setColor ran later and carried 255, yet 128 stands.
    EXPECT_EQ(q.tint, (Color{255, 0, 0, 128}));
    // A 10 by 20 picture centred on (100, 100) reaches 5 to each side and 10 up and down; corners
    // 0 and 2 lie opposite each other.
    EXPECT_EQ(q.corners[0], (Vec2{95, 90}));
    EXPECT_EQ(q.corners[2], (Vec2{105, 110}));
    s->setOpacity(0);
    h.frames(1);
    // At opacity 0 the sprite sends no quad at all rather than a transparent one.
    EXPECT_TRUE(h.platform.renderDevice.quads.empty());
}

TEST(Sprite, PicturesNobodyUsesAreReleasedOnceTheirSceneIsGone) {
    testing_support::EngineHarness h;
    h.platform.textureDevice.addPicture("old.png", 10, 10);
    h.platform.textureDevice.addPicture("both.png", 10, 10);
    h.scene->addChild(Sprite::create("old.png"));
    h.scene->addChild(Sprite::create("both.png"));
    auto next = Scene::create();
    // The next scene takes hold of this picture while the old scene still has it, so it is in use
    // throughout the change.
    next->addChild(Sprite::create("both.png"));
    h.director.replaceScene(std::move(next));
    h.frames(1);
    // The 1 stands for "old.png", the first picture loaded in this test.
    EXPECT_EQ(h.platform.textureDevice.released, (std::vector<int>{1}));
}

TEST(Label, SizeIsTheTextExtentOrTheBoxAndFollowsTheText) {
    testing_support::EngineHarness h;
    auto* free = h.scene->addChild(Label::create("abcd", "calibrib.ttf", 20));
    // The device measures 10 a character and 20 a line at this font size, so 4 characters give 40
    // by 20. The longer text below has 6 characters in its widest of two lines: 60 by 40.
    EXPECT_EQ(free->getContentSize(), (Size{40, 20}));
    EXPECT_EQ(*free->text(), "abcd");
    free->setString("ab\nabcdef");
    EXPECT_EQ(free->getContentSize(), (Size{60, 40}));
    EXPECT_EQ(free->getString(), "ab\nabcdef");
    auto* boxed = h.scene->addChild(
        Label::create("x", "calibrib.ttf", 20, {300, 80}, HAlign::Left, VAlign::Top));
    EXPECT_EQ(boxed->getContentSize(), (Size{300, 80}));
    // With a box given, the text does not affect the size, not even when it is empty.
    boxed->setString("");
    EXPECT_EQ(boxed->getContentSize(), (Size{300, 80}));
    // The old text's texture went back to the device on each change.
    EXPECT_EQ(h.platform.textureDevice.released.size(), 2u);
}

TEST(Label, MissingFontLeavesAnEmptyLabelAndIsReportedOnce) {
    testing_support::EngineHarness h;
    ::testing::internal::CaptureStderr();
    auto* l = h.scene->addChild(Label::create("hello", "missing_font_label_test.ttf", 20));
    // The new text needs the font again, which must not bring a second report.
    l->setString("again");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "missing asset: missing_font_label_test.ttf\n");
    // Unlike a missing picture, a missing font has no placeholder, so the label takes up no room.
    EXPECT_EQ(l->getContentSize(), (Size{0, 0}));
    // Drawing a label without a texture only has to get through the frame.
    h.frames(1);
}

}  // namespace
