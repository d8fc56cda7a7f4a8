// Level3's step table: the thread, three CDs from icon 1 and six clips from icon 2 (three
// first clips, then three second clips), the candle and the lighter, in the order of the
// pick-up chain. A CD or clip does not land: its placed nodes are uncollapsed at the next
// free place and the drag copy is parked; the icon comes back at full opacity while it
// has objects left. The final tap on the middle CD is a pass of its own (level3.cpp).
#include <initializer_list>

#include "app/design_space.hpp"
#include "engine/sprite.hpp"
#include "experiments/level3.hpp"

using namespace Experiments;

std::vector<Step> Level3::makeSteps() {
    std::vector<Step> t;
    auto showX = [](std::initializer_list<engine::Node*> nodes) {
        for (engine::Node* n : nodes) n->setScaleX(DesignSpace::factorX());
    };

    t.push_back({.step = 0,
                 .icon = 0,
                 .carry = {{.node = thread, .offset = {0, 35}}},
                 .target = at(193, 368),
                 .then = [this] { threadAnimation(); },
                 .voices = {{2, 4}},
                 .hand = {7, onIcon(1)},
                 .gate = 7});

    // 1–3: a CD onto the next free place on the thread (left, middle, right).
    for (std::size_t k = 0; k < 3; ++k) {
        const bool last = k == 2;
        t.push_back({.step = 1 + static_cast<int>(k),
                     .icon = 1,
                     .carry = {{.node = dragCd, .land = parked()}},
                     .target = onNode(cds[k]),
                     .click = true,
                     .iconOpacity = last ? 100 : 255,
                     .then =
                         [this, showX, k] {
                             showX({cdTops[k], cds[k]});
                         },
                     .voices = last ? std::vector<Voice>{{3, 0.5f}} : std::vector<Voice>{},
                     .hand = {last ? 5.5f : 0.5f, onIcon(last ? 2 : 1)},
                     .gate = last ? 5.5f : 0.5f});
    }

    // 4–9: the clips, both halves of each placed at once; a miss parks both drag copies.
    auto parkClips = [this] {
        park(*dragFirstClip);
        park(*dragSecondClip);
    };
    for (std::size_t i = 0; i < 6; ++i) {
        const bool second = i >= 3;
        const std::size_t k = i % 3;
        const bool last = i == 5;
        engine::Sprite* back = second ? secondClips[k][0] : firstClips[k][0];
        engine::Sprite* front = second ? secondClips[k][1] : firstClips[k][1];
        t.push_back({.step = 4 + static_cast<int>(i),
                     .icon = 2,
                     .carry = {{.node = second ? dragSecondClip : dragFirstClip, .land = parked()}},
                     .target = onNode(back),
                     .click = true,
                     .iconOpacity = last ? 100 : 255,
                     .then =
                         [showX, back, front] {
                             showX({back, front});
                         },
                     .voices = last ? std::vector<Voice>{{4, 0.5f}} : std::vector<Voice>{},
                     .hand = {last ? 4.0f : 0.5f, onIcon(last ? 3 : 2)},
                     .gate = last ? 4.0f : 0.5f,
                     .missed = parkClips});
    }

    t.push_back({.step = 10,
                 .icon = 3,
                 .carry = {{.node = candle, .z = 2}},
                 .target = at(196, 417.5f),
                 .click = true,
                 .voices = {{5, 0.5f}},
                 .hand = {2, onIcon(4)},
                 .gate = 2});
    // The flame, 135 right of and 90 above the finger, must reach the wick; the lighter
    // rests at its own place whatever the point of the drop.
    t.push_back({.step = 11,
                 .icon = 4,
                 .carry = {{.node = lighter, .land = at(52, 365.5f), .z = 3}},
                 .target = at(197.65f, 453.6f),
                 .probe = {135, 90},
                 .click = true,
                 .then = [this] { lightingSequence(); },
                 .hand = {18, at(585, 477)},
                 .gate = 18});
    return t;
}

// ---- Registration ----------------------------------------------------------------------

namespace {

// Materials card to closing buttons, without a miss.
constexpr Move kPlay[] = {
    drag(0, "trayIcons[0]", {193, 368}, 1, 7.05),
    drag(1, "trayIcons[1]", {410, 477}, 2, 0.55),
    drag(2, "trayIcons[1]", {585, 477}, 3, 0.55),
    drag(3, "trayIcons[1]", {760, 477}, 4, 5.55),
    drag(4, "trayIcons[2]", {435.5f, 359}, 5, 0.55),
    drag(5, "trayIcons[2]", {618.5f, 359}, 6, 0.55),
    drag(6, "trayIcons[2]", {783.5f, 359}, 7, 0.55),
    drag(7, "trayIcons[2]", {366, 419}, 8, 0.55),
    drag(8, "trayIcons[2]", {538, 419}, 9, 0.55),
    drag(9, "trayIcons[2]", {711, 419}, 10, 4.05),
    drag(10, "trayIcons[3]", {196, 417.5f}, 11, 2.05),
    drag(11, "trayIcons[4]", {62.65f, 363.6f}, 12, 18.2),
    tapAt(12, "cds[1]", 13, 20.2),
};

}  // namespace

const Experiment Level3::kExperiment = {
    .shell = {.className = "Level3",
              .icons = 5,
              .iconX = 120,
              .iconStep = 200,
              .prompts = 13,
              .d = 3,
              .v = 3,
              .h = 6,
              .handAt = {90, 142},
              .g = 6,
              .c = 10,
              .b = 20,
              .offsetAtPickUp = true,
              .title = "Learning how \nthe light travels.",
              .explanation = "Light always travels in a straight \nline. So when you moved the "
                             "\nmiddle CD,light\u2019s path was \nobstructed and could not travel "
                             "\nto the third \nCD and thereby.",
              .explanationSize = 45,
              .thinkText = "Watch from \nhere",
              .thinkSize = 50,
              .thinkAt = {900, 564.5f}},
    .createScene = &Level3::createScene,
    .page = "level_view_3.png",
    .playthrough = {.opening = {.banner = false, .before = 0.0, .gate = 6.05}, .moves = kPlay},
};
