// Level2's step table: every drag and the close-up tap of the Curie point experiment,
// in the order of its pick-up chain (icons 0–3, the copper wire, the coin, icons 4–7),
// with targets, offsets, landing points, z-orders, prompts, the pointing hand's next
// place, the touch gate and the misses. At step 5 the coin and the magnet are both
// offered: the coin's drop leaves `step` at 5, the magnet's moves on to 6.
#include <initializer_list>

#include "app/design_space.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"
#include "experiments/level2.hpp"

namespace act = engine::actions;
using namespace Experiments;

std::vector<Step> Level2::makeSteps() {
    std::vector<Step> t;
    auto showX = [](std::initializer_list<engine::Node*> nodes) {
        for (engine::Node* n : nodes) n->setScaleX(DesignSpace::factorX());
    };

    // 0–2: the block, the hole, the iron wire.
    t.push_back({.step = 0,
                 .icon = 0,
                 .carry = {{.node = woodenBlocks[0], .offset = {0, 35}}},
                 .target = at(512, 330),
                 .then =
                     [this, showX] {
                         showX({woodenBlocks[1], woodenBlocks[2]});
                     },
                 .voices = {{2, 0.5f}},
                 .hand = {3, onIcon(1)},
                 .gate = 3});
    t.push_back({.step = 1,
                 .icon = 1,
                 .carry = {{.node = drill}},
                 .target = at(678, 468.5f),
                 .click = true,
                 .then = [this] { drillAnimation(); },
                 .voices = {{3, 4.5f}},
                 .hand = {8, onIcon(2)},
                 .gate = 8});
    // The wire's foot, 127 right of and 150 below the finger, must reach the hole.
    t.push_back({.step = 2,
                 .icon = 2,
                 .carry = {{.node = ironWireL, .land = at(495, 584), .z = 1}},
                 .target = at(621, 364.5f),
                 .probe = {127, -150},
                 .click = true,
                 .then =
                     [this] {
                         ironWireL->runAction(act::sequence(
                             act::delay(0.5f), act::moveTo(1.0f, DesignSpace::point(495, 494))));
                     },
                 .voices = {{4, 1.5f}},
                 .hand = {3, onIcon(3)},
                 .gate = 3});

    // 3–5: the coin in close-up, wrapped, hung on the wire.
    t.push_back({.step = 3,
                 .gesture = Gesture::Tap,
                 .icon = 3,
                 .then =
                     [this, showX] {
                         showX({cardBackdrop, cardPanel, coinFront, copperWire});
                     },
                 .voices = {{5, 0.5f}},
                 .hand = {5, at(270.5f, 289)},
                 .gate = 5});
    // The coin's sequence brings the hand onto the coin at 12.5 s.
    t.push_back({.step = 4,
                 .touch = copperWire,
                 .carry = {{.node = copperWire, .z = 20}},
                 .target = at(512, 170),
                 .then = [this] { wrappingAnimation(); },
                 .voices = {{6, 10.2f}},
                 .gate = 13,
                 .back = at(270.5f, 289),
                 .backZ = 10});
    t.push_back({.step = 5,
                 .touch = coinWithWire,
                 .needsOpacity255 = true,
                 .carry = {{.node = coinWithWire, .z = 2}},
                 .target = at(340.5f, 642),
                 .next = 5,
                 .then =
                     [this] {
                         coinWithWire->setOpacity(254);
                         coinWithWire->runAction(act::sequence(
                             act::delay(0.5f), act::moveBy(0.5f, DesignSpace::point(90, 0))));
                     },
                 .voices = {{7, 0.5f}},
                 .hand = {4, onIcon(4)},
                 .gate = 4,
                 .back = at(90, 642)});

    // 5–8: the magnet, the nut (the coin is pulled to it), the candle and the lighter.
    t.push_back({.step = 5,
                 .icon = 4,
                 .carry = {{.node = magnet}},
                 .target = at(635.5f, 414),
                 .then = [] { engine::director().audio().playEffect("magnet.mp3"); },
                 .voices = {{8, 0.5f}},
                 .hand = {4.5f, onIcon(5)},
                 .gate = 4.5f});
    t.push_back({.step = 6,
                 .icon = 5,
                 .carry = {{.node = nutBall}},
                 .target = at(579.5f, 425),
                 .then =
                     [this] {
                         coinWithWire->runAction(act::sequence(
                             act::delay(0.2f), act::rotateTo(0.3f, -26.0f), act::callFunc([] {
                                 engine::director().audio().playEffect("magnet.mp3");
                             })));
                         for (engine::Sprite* icon : trayIcons) {
                             icon->runAction(act::moveBy(0.5f, DesignSpace::point(-320, 0)));
                         }
                     },
                 .voices = {{9, 0.5f}, {10, 5.0f}},
                 .hand = {8, at(790, 134)},
                 .gate = 8.5f});
    t.push_back({.step = 7,
                 .icon = 6,
                 .carry = {{.node = candle, .z = 2}},
                 .target = at(527, 383.5f),
                 .click = true,
                 .hand = {0.5f, onIcon(7)},
                 .gate = 0.5f});
    // The flame, 135 right of and 90 above the finger, must reach the wick; the lighter
    // and the sparkle go to the lighter's resting place, not to the wick.
    t.push_back({.step = 8,
                 .icon = 7,
                 .carry = {{.node = lighter, .land = at(377.5f, 305), .z = 3}},
                 .target = at(529, 398),
                 .probe = {135, 90},
                 .click = true,
                 .sparkle = at(377.5f, 305),
                 .then = [this] { heatingSequence(); },
                 .gate = 25,
                 .closes = true});
    return t;
}

// ---- Registration ----------------------------------------------------------------------

namespace {

// Materials card to closing buttons, without a miss.
constexpr Move kPlay[] = {
    drag(0, "trayIcons[0]", {512, 330}, 1, 3.05),
    drag(1, "trayIcons[1]", {678, 468.5f}, 2, 8.05),
    drag(2, "trayIcons[2]", {494, 514.5f}, 3, 3.05),
    tap(3, "trayIcons[3]", 4, 5.05),
    drag(4, "copperWire", {512, 170}, 5, 13.05),
    drag(5, "coinWithWire", {340.5f, 642}, 5, 4.05),
    drag(5, "trayIcons[4]", {635.5f, 414}, 6, 4.55),
    drag(6, "trayIcons[5]", {579.5f, 425}, 7, 8.55),
    drag(7, "trayIcons[6]", {527, 383.5f}, 8, 0.55),
    drag(8, "trayIcons[7]", {394, 308}, 9, 33.2),
};

}  // namespace

const Experiment Level2::kExperiment = {
    .shell = {.className = "Level2",
              .icons = 8,
              .iconX = 100,
              .iconStep = 165,
              .traySlide = 1310,
              .prompts = 12,
              .d = 3,
              .v = 4,
              .h = 7,
              .handAt = {90, 142},
              .g = 8,
              .c = 25,
              .b = 33,
              .probeZ = 100,
              .cardZ = 4,
              .offsetAtPickUp = true,
              .title = "Making a coin reach to \nits Curie Point.",
              .explanation = "When a piece of iron gets too hot, \nit loses its attraction to a "
                             "magnet. \nAnd this is called Curie Point.",
              .explanationSize = 45,
              .thinkText = "Coin reaches \nthe Curie \ntemperature",
              .thinkSize = 30,
              .thinkAt = {525.5f, 480}},
    .createScene = &Level2::createScene,
    .page = "level_view_2.png",
    .playthrough = {.opening = {.banner = false, .before = 0.0, .gate = 8.05}, .moves = kPlay},
};
