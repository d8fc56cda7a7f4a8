// Level4's nodes and the sequences that are its own: tying the string to the nail, the
// magnet popup and its taping, the nail standing up, fixing the string to the box floor
// and the lolly stick's to-and-fro.
#include "experiments/level4.hpp"

#include <string>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"

namespace act = engine::actions;
using engine::Vec2;

namespace {

// Shows or hides a node through its x scale alone; the y scale is left as it was. A node revealed
// this way must therefore be built with y scale 1, as nailWithString, tapePanel and the two popup
// magnets are.
void showX(engine::Node& node, bool shown) {
    node.setScaleX(shown ? DesignSpace::factorX() : 0.0f);
}

}  // namespace

std::unique_ptr<engine::Scene> Level4::createScene() {
    return makeScene<Level4>();
}

// ---- Nodes -----------------------------------------------------------------------------

void Level4::buildOwnNodes() {
    auto parkedSprite = [this](const char* name, const char* file, int z) {
        engine::Sprite* s = addSprite(name, file, {}, z);
        park(*s);
        return s;
    };
    ironNail = parkedSprite("ironNail", "v4_iron_nail_use.png", 0);
    // Collapsed in both axes until tieString() scales it to full size. The anchor on the left edge
    // keeps that end in place, so the string grows out to the right.
    stringLine = addSprite("stringLine", "v4_string_use.png", {395.5f, 465.5f}, 2, 0.0f, 0.0f);
    stringLine->setAnchorPoint({0.0f, 0.9f});
    stringBall = parkedSprite("stringBall", "v4_string_ball_use.png", 0);
    tapedMagnet = parkedSprite("tapedMagnet", "v4_magnet_with_sellotap_use.png", 0);
    box = parkedSprite("box", "v4_box_use.png", 2);
    nailWithString =
        addSprite("nailWithString", "v4_iron_nail_with_string.png", {676, 265.5f}, 3, 0.0f, 1.0f);
    // The anchor sits near the right end, so the position names that end and standNailUp() swings
    // the picture about it rather than about its middle.
    nailWithString->setAnchorPoint({0.95f, 0.5f});
    nailWithString->setRotation(0.0f);
    boxTape = addSprite("boxTape", "v4_sellotap_fix_box.png", {532, 261.5f}, 3, 0.0f, 1.0f);
    // Anchored on its right edge, so the strip grows leftwards when fixString() widens it from
    // zero.
    boxTape->setAnchorPoint({1.0f, 0.5f});
    lollyStick = parkedSprite("lollyStick", "v4_kulfi_stick_use.png", 0);
    lollyStick->setAnchorPoint({1.0f, 1.0f});
    popupMagnet1 = addSprite("popupMagnet1", "v4_pop_magnet_use_1.png", {580, 270}, 10, 0.0f, 1.0f);
    popupMagnet2 = addSprite("popupMagnet2", "v4_pop_magnet_use_2.png", {660, 192}, 10, 0.0f, 1.0f);
    tapeRoll = parkedSprite("tapeRoll", "v4_sellotape_use.png", 10);
    dragMagnet = parkedSprite("dragMagnet", "v4_pop_magnet_use.png", 10);
    // Indices run 0 to 6 but the pictures 1 to 7, so tapeWraps[0] shows number 1. The wraps start
    // with full width and no height, hence tapeMagnets() sets both scales instead of using
    // showX().
    for (int i = 0; i < 7; ++i) {
        tapeWraps[static_cast<std::size_t>(i)] = addSprite(
            "tapeWraps[" + std::to_string(i) + "]",
            "v4_pop_sellotap_use_" + std::to_string(i + 1) + ".png", {512, 460}, 10, 1.0f, 0.0f);
    }
    tapePanel = addSprite("tapePanel", "v4_sellotape_panel.png", {350, 220}, 10, 0.0f, 1.0f);
}

// ---- Own sequences ---------------------------------------------------------------------

void Level4::tieString() {
    // The three sequences share one clock. The string grows from 1 s to 2 s, while the ball
    // travels for 0.8 + 0.2 s, and rests until 1 + 1 + 1.5 = 3.5 s. That sum must equal the nail's
    // delay below, or nail and string would not fall together.
    stringLine->runAction(act::sequence(act::delay(1.0f), scaleTo(1.0f, 1.0f, 1.0f),
                                        act::delay(1.5f), moveBy(0.5f, 0, -180)));
    ironNail->runAction(act::sequence(act::delay(3.5f), moveBy(0.5f, 0, -180)));
    stringBall->runAction(act::sequence(act::delay(1.0f), moveTo(0.8f, 646.5f, 467),
                                        moveTo(0.2f, 674, 389), act::delay(0.5f),
                                        moveTo(0.5f, 1300, 389)));
}

// Swaps two nodes for a single picture of both, so that standNailUp() can turn nail and string as
// one.
void Level4::showNailInBox() {
    showX(*ironNail, false);
    showX(*stringLine, false);
    showX(*nailWithString, true);
}

void Level4::openMagnetPopup() {
    for (engine::Node* n :
         {static_cast<engine::Node*>(cardBackdrop), static_cast<engine::Node*>(cardPanel),
          static_cast<engine::Node*>(popupMagnet1), static_cast<engine::Node*>(popupMagnet2),
          static_cast<engine::Node*>(tapePanel)}) {
        showX(*n, true);
    }
}

void Level4::tapeMagnets() {
    // The panel gave its roll and stays hidden.
    tapePanel->setVisible(false);
    // closeMagnetPopup() leaves the panel out of its list because it is already collapsed here.
    showX(*tapePanel, false);
    // Wrap i appears at 0.6 + 0.5 * i seconds: the first at 0.6 s, the last at 3.6 s, while the
    // roll is still moving.
    for (int i = 0; i < 7; ++i) {
        engine::Sprite* wrap = tapeWraps[static_cast<std::size_t>(i)];
        wrap->runAction(
            act::sequence(act::delay(0.6f + 0.5f * static_cast<float>(i)), act::callFunc([wrap] {
                              play("rolling.mp3");
                              DesignSpace::scale(*wrap, 1.0f, 1.0f);
                          })));
    }
    // The roll's path adds up to 4.4 s and ends off to the left, before the popup closes at 5 s. A
    // longer path needs a later close.
    tapeRoll->runAction(act::sequence(
        act::delay(0.5f), moveTo(0.5f, 512, 417), moveTo(1.0f, 505, 568), moveTo(0.5f, 463, 562),
        moveTo(0.7f, 449, 417), moveTo(0.7f, 406.5f, 415), moveTo(0.5f, -200, 415)));
    // The hand only serves as the timer here: stopping its actions within these 5 s would also
    // cancel the closing of the popup.
    hand->runAction(act::sequence(act::delay(5.0f), act::callFunc([this] { closeMagnetPopup(); })));
}

void Level4::closeMagnetPopup() {
    // The same point as the `back` of step 7 in the step table; change both together.
    tapedMagnet->setPosition(DesignSpace::point(150, 411));
    playPrompt(7);
    moveHand(Experiments::onNode(tapedMagnet), 3.0f);
    for (engine::Node* n :
         {static_cast<engine::Node*>(cardBackdrop), static_cast<engine::Node*>(cardPanel),
          static_cast<engine::Node*>(popupMagnet1), static_cast<engine::Node*>(popupMagnet2)}) {
        showX(*n, false);
    }
    for (engine::Sprite* wrap : tapeWraps) showX(*wrap, false);
}

void Level4::standNailUp() {
    // After a second the turn and the move run side by side, both ending at 2 s. The move's end
    // point is where the anchored end of the nail comes to rest.
    nailWithString->runAction(act::sequence(
        act::delay(1.0f), act::spawn(act::rotateTo(1.0f, 90.0f), moveTo(1.0f, 494.5f, 261.5f))));
}

void Level4::fixString() {
    // Strip and roll both start at 1 s and take 1 s, moving left together, so the tape seems to
    // come off the roll. The roll's moves are relative and start from wherever the drop left it.
    boxTape->runAction(act::sequence(act::delay(1.0f), scaleTo(1.0f, 1.0f, 1.0f)));
    tapeRoll->runAction(act::sequence(act::delay(1.0f), act::callFunc([] { play("move_in.mp3"); }),
                                      moveBy(1.0f, -140, 60), moveBy(0.5f, 0, -100),
                                      moveBy(0.5f, -1000, 0)));
}

void Level4::waveStick() {
    std::vector<engine::ActionPtr> strokes;
    // Four rounds of two one-second strokes give 1 + 8 + 0.5 = 9.5 s in all. The points name the
    // stick's top-right corner, its anchor. Step 10 lands the stick at (568, 638), the first
    // stroke's own end, so the visible motion begins with the stroke to 662.
    strokes.push_back(act::delay(1.0f));
    for (int i = 0; i < 4; ++i) {
        strokes.push_back(moveTo(1.0f, 568, 638));
        strokes.push_back(moveTo(1.0f, 662, 638));
    }
    strokes.push_back(moveBy(0.5f, 1000, 0));
    lollyStick->runAction(act::sequence(std::move(strokes)));
}
