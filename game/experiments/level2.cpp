// Level2's nodes and the sequences that are its own: the drill boring the hole, the
// copper wire wrapped round the coin in close-up, and the heating: the lighter lights
// the candle, the nut darkens, and the coin swings away from the magnet and back while
// the think bubble comes and goes.
#include "experiments/level2.hpp"

#include <initializer_list>

#include "app/design_space.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"

namespace act = engine::actions;
using engine::Vec2;

namespace {

// Runs "for the rest of the scene".
constexpr unsigned int kForever = 4294967295u;

}  // namespace

std::unique_ptr<engine::Scene> Level2::createScene() {
    return makeScene<Level2>();
}

// ---- Nodes -----------------------------------------------------------------------------

void Level2::buildOwnNodes() {
    // Made at its place, then parked until its step brings it.
    auto parkedAt = [this](const char* name, const char* file, Vec2 p, int z) {
        engine::Sprite* s = addSprite(name, file, p, z);
        park(*s);
        return s;
    };
    woodenBlocks[0] = parkedAt("woodenBlocks[0]", "v2_wooden_block_0.png", {512, 330}, 0);
    woodenBlocks[1] = addSprite("woodenBlocks[1]", "v2_wooden_block_1.png", {512, 330}, 0, 0, 1);
    woodenBlocks[2] = addSprite("woodenBlocks[2]", "v2_wooden_block_2.png", {512, 330}, 2, 0, 1);
    drillHole = addSprite("drillHole", "v2_drill_hole.png", {512, 330}, 1);
    drillHole->setOpacity(0);
    drill = parkedAt("drill", "v2_drill_use.png", {691.5f, 468.5f}, 0);
    nutBall = parkedAt("nutBall", "v2_nut_ball_use.png", {579.5f, 425}, 0);
    nutBallDark = addSprite("nutBallDark", "v2_nut_ball_use_dark_part.png", {579.5f, 425}, 1);
    nutBallDark->setOpacity(0);
    magnet = parkedAt("magnet", "v2_magnet_use.png", {635.5f, 414}, 0);
    ironWireL = parkedAt("ironWireL", "v2_iron_wire_l_use.png", {495, 494}, 0);
    copperWireBack = addSprite("copperWireBack", "v2_copper_wire_back.png", {505, 350}, 10, 1, 0);
    copperWireBack->setAnchorPoint({0.5f, 0.0f});
    coinFront = addSprite("coinFront", "v2_coin_front.png", {512, 287.5f}, 10, 0, 1);
    copperWireFold2 =
        addSprite("copperWireFold2", "v2_copper_wire_fold_2.png", {513.5f, 221.5f}, 10, 1, 0);
    copperWireFold2->setAnchorPoint({0.5f, 0.0f});
    copperWireFold1 =
        addSprite("copperWireFold1", "v2_copper_wire_fold_1.png", {442, 291.5f}, 10, 0, 1);
    copperWireFold1->setAnchorPoint({0.0f, 0.5f});
    copperWire = addSprite("copperWire", "v2_copper_wire_use.png", {270.5f, 289}, 10, 0, 1);
    coinWithWire = parkedAt("coinWithWire", "v2_coin_with_wire.png", {430.5f, 642}, 0);
    coinWithWire->setAnchorPoint({0.75f, 0.85f});
    candle = parkedAt("candle", "v2_candle_use.png", {527, 383.5f}, 2);
    candleFire = addSprite("candleFire", "v2_candle_use_fire_1.png", {525.5f, 385}, 1, 0, 1);
    addLighter({377.5f, 305}, 3);
}

// ---- Own sequences ---------------------------------------------------------------------

// Step 1: the drill turns bit-down, bores and goes off to the right; the hole appears.
void Level2::drillAnimation() {
    drillHole->runAction(act::sequence(act::delay(2.0f), act::fadeIn(1.0f)));
    drill->runAction(act::sequence(act::delay(0.5f), act::rotateTo(0.5f, -97.0f),
                                   sound("drill in bottle.mp3"), moveBy(1.0f, 0, -50),
                                   moveBy(1.0f, 0, 50), act::rotateTo(0.5f, 0.0f),
                                   moveBy(1.0f, 1000, 0)));
}

// Step 4: in close-up the wire goes round the coin three times, the strands growing
// behind it; at 10 s the close-up goes and the wrapped coin waits at the upper left.
void Level2::wrappingAnimation() {
    copperWire->runAction(act::sequence(
        moveTo(0.5f, 512, 170), moveTo(1.0f, 512, 408), sound("copper joint tap.mp3"),
        act::delay(1.0f), act::spawn(moveTo(0.5f, 374, 290), act::rotateTo(0.5f, 90.0f)),
        moveTo(1.0f, 630, 290), sound("copper joint tap.mp3"), act::delay(1.0f),
        act::spawn(moveTo(0.5f, 512, 290), act::rotateTo(0.5f, 0.0f)), moveTo(1.0f, 512, 720),
        sound("copper joint tap.mp3"), act::delay(1.0f), moveTo(1.0f, 512, 1500)));
    copperWireFold2->runAction(act::sequence(act::delay(0.5f), scaleTo(1.0f, 1, 1)));
    copperWireFold1->runAction(act::sequence(act::delay(3.0f), scaleTo(1.0f, 1, 1)));
    copperWireBack->runAction(act::sequence(act::delay(5.5f), scaleTo(1.0f, 1, 1)));
    for (engine::Node* n : std::initializer_list<engine::Node*>{
             cardBackdrop, cardPanel, copperWireFold2, copperWireFold1, copperWireBack, copperWire,
             coinFront}) {
        n->runAction(act::sequence(act::delay(10.0f), scaleTo(0.1f, 0, 0)));
    }
    coinWithWire->runAction(act::sequence(
        act::delay(10.0f), scaleTo(0.0f, 1, 1),
        act::callFunc([this] { coinWithWire->setPosition(DesignSpace::point(90, 642)); }),
        act::delay(2.5f),
        act::callFunc([this] { hand->setPosition(DesignSpace::point(90, 642)); })));
}

// Step 8: the lighter lights the candle and leaves; the coin, heated, swings away from
// the magnet and is pulled back four times, with the think bubble shown while it is away.
void Level2::heatingSequence() {
    candleFireAnimation = act::animate(act::frameNames("v2_candle_use_fire_%d.png", 1, 4), 0.1f);

    lightLighter();
    candleFire->runAction(act::sequence(act::delay(1.2f), scaleTo(0.1f, 1, 1),
                                        act::repeat(candleFireAnimation->clone(), kForever)));
    lighter->runAction(act::sequence(act::delay(2.0f), moveBy(1.0f, 1200, 0)));
    nutBallDark->runAction(act::sequence(act::delay(2.0f), act::fadeIn(2.0f)));
    coinWithWire->runAction(act::sequence(
        act::delay(4.0f),
        act::repeat(act::sequence(act::delay(2.0f), act::rotateTo(0.5f, -15.0f), act::delay(2.0f),
                                  act::rotateTo(0.5f, -26.0f), sound("magnet.mp3")),
                    4)));
    thinkBubble->runAction(act::sequence(
        act::delay(4.0f), act::repeat(act::sequence(act::delay(2.0f), scaleTo(0.5f, 1, 1),
                                                    act::delay(2.0f), scaleTo(0.5f, 0, 0)),
                                      4)));
    playVoice(11, 6.0f);
    playVoice(12, 12.0f);
}
