// Level4's step table: every drag and tap of the gravity-against-magnetism experiment in
// the order of its pick-up chain (icons 0–3, the popup's two magnets and sellotape panel,
// the taped magnet, the nail with its string, icons 4 and 5), with targets, offsets,
// landing points, z-orders, prompts, the pointing hand's next place, the gate and misses.
#include "app/design_space.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"
#include "experiments/level4.hpp"

using namespace Experiments;

namespace {

// The object offset of the nail and of the taped magnet: held 35 above the finger.
constexpr engine::Vec2 kLift{0, 35};

void playMagnet() {
    engine::director().audio().playEffect("magnet.mp3");
}

}  // namespace

std::vector<Step> Level4::makeSteps() {
    std::vector<Step> t;

    // 0–2: the nail, the string tied to it, the box.
    t.push_back({.step = 0,
                 .icon = 0,
                 .carry = {{.node = ironNail, .offset = kLift, .z = 1}},
                 .target = at(395.5f, 463),
                 .voices = {{2, 0.5f}},
                 .hand = {4, onIcon(1)},
                 .gate = 4});
    t.push_back({.step = 1,
                 .icon = 1,
                 .carry = {{.node = stringBall, .z = 2}},
                 .target = at(423, 460),
                 .then = [this] { tieString(); },
                 .voices = {{3, 4}},
                 .hand = {6, onIcon(2)},
                 .gate = 6});
    t.push_back({.step = 2,
                 .icon = 2,
                 .carry = {{.node = box, .z = 2}},
                 .target = at(555.5f, 418),
                 .then = [this] { showNailInBox(); },
                 .voices = {{4, 0.5f}},
                 .hand = {3, onIcon(3)},
                 .gate = 3});

    // 3: a tap on the magnets' icon opens the close-up popup.
    t.push_back({.step = 3,
                 .gesture = Gesture::Tap,
                 .icon = 3,
                 .then = [this] { openMagnetPopup(); },
                 .voices = {{5, 0.5f}},
                 .hand = {3, at(586, 220)},
                 .gate = 3});

    // 4–6: in the popup, the two magnets onto one point, then the sellotape round them.
    // The popup's pictures act as icons; the magnet under the finger is dragMagnet, and
    // each popup magnet comes back, at full opacity, on the common point.
    struct PopupMagnet {
        engine::Sprite* magnet;
        engine::Vec2 target, missHand;
        std::vector<Voice> voices;
        HandMove hand;
    };
    const PopupMagnet magnets[] = {
        {popupMagnet1, {512, 419}, {586, 210}, {}, {0.5f, at(660, 220)}},
        {popupMagnet2, {512, 496}, {660, 210}, {{6, 0.5f}}, {6, onNode(tapePanel)}},
    };
    for (int i = 0; i < 2; ++i) {
        const PopupMagnet& m = magnets[i];
        engine::Sprite* magnet = m.magnet;
        t.push_back({.step = 4 + i,
                     .touch = magnet,
                     .actsAsIcon = true,
                     .carry = {{.node = dragMagnet, .land = parked(), .z = 10}},
                     .target = at(m.target.x, m.target.y),
                     .iconOpacity = 255,
                     .then =
                         [magnet] {
                             playMagnet();
                             magnet->setPosition(DesignSpace::point(512, 460));
                         },
                     .voices = m.voices,
                     .hand = m.hand,
                     .gate = m.hand.after,
                     .missHand = at(m.missHand.x, m.missHand.y)});
    }
    t.push_back({.step = 6,
                 .touch = tapePanel,
                 .actsAsIcon = true,
                 .carry = {{.node = tapeRoll, .land = at(551, 413), .z = 10}},
                 .target = at(512, 400),
                 .iconOpacity = 255,
                 .then = [this] { tapeMagnets(); },
                 .gate = 1});

    // 7–8: the taped magnet under the lid; a tap on the nail stands it up.
    t.push_back({.step = 7,
                 .touch = tapedMagnet,
                 .needsOpacity255 = true,
                 .carry = {{.node = tapedMagnet, .offset = kLift}},
                 .target = at(520, 626),
                 .voices = {{8, 0.5f}},
                 .hand = {2.5f, at(420, 285)},
                 .gate = 2.5f,
                 .back = at(150, 411)});
    t.push_back({.step = 8,
                 .gesture = Gesture::Tap,
                 .touch = nailWithString,
                 .needsOpacity255 = true,
                 .then = [this] { standNailUp(); },
                 .voices = {{9, 3.5f}, {10, 7}},
                 .hand = {10, onIcon(4)},
                 .gate = 10});

    // 9–10: the string's end taped to the box floor; the lolly stick, the last step.
    t.push_back({.step = 9,
                 .icon = 4,
                 .carry = {{.node = tapeRoll, .z = 3}},
                 .target = at(548, 255.5f),
                 .click = true,
                 .then = [this] { fixString(); },
                 .voices = {{11, 3.5f}, {12, 7}},
                 .hand = {13, onIcon(5)},
                 .gate = 16});
    t.push_back({.step = 10,
                 .icon = 5,
                 .carry = {{.node = lollyStick, .land = at(568, 638), .z = 2}},
                 .target = at(520, 580),
                 .probe = {-90, -75},
                 .click = true,
                 .sparkle = at(520, 574),
                 .then = [this] { waveStick(); },
                 .gate = 3,
                 .closes = true});
    return t;
}

// ---- Registration ----------------------------------------------------------------------

namespace {

// Materials card to closing buttons, without a miss.
constexpr Move kPlay[] = {
    drag(0, "trayIcons[0]", {395.5f, 463}, 1, 4.05),
    drag(1, "trayIcons[1]", {423, 460}, 2, 6.05),
    drag(2, "trayIcons[2]", {555.5f, 418}, 3, 3.05),
    tap(3, "trayIcons[3]", 4, 3.05),
    drag(4, "popupMagnet1", {512, 419}, 5, 0.55),
    drag(5, "popupMagnet2", {512, 496}, 6, 6.05),
    drag(6, "tapePanel", {512, 400}, 7, 8.05),
    drag(7, "tapedMagnet", {520, 626}, 8, 2.55),
    tap(8, "nailWithString", 9, 10.05),
    drag(9, "trayIcons[4]", {548, 255.5f}, 10, 16.05),
    dragVia(10, "trayIcons[5]", {520, 580}, {610, 655}, 11, 20.2),
};

}  // namespace

const Experiment Level4::kExperiment = {
    .shell = {.className = "Level4",
              .icons = 6,
              .iconX = 95,
              .iconStep = 170,
              .prompts = 12,
              .d = 2,
              .v = 3,
              .h = 5,
              .handAt = {90, 142},
              .g = 5,
              .c = 10,
              .b = 20,
              .title = "Where is gravity?",
              .explanation =
                  "Nail is attracted toward the \nmagnet but the gravity pulls \nit down. "
                  "This demonstrates the\n balance between gravity \nand magnetic "
                  "attraction.",
              .explanationSize = 46},
    .createScene = &Level4::createScene,
    .page = "level_view_4.png",
    .playthrough = {.opening = {.banner = true, .before = 0.0, .gate = 5.05}, .moves = kPlay},
};
