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
