// Level6's step table: the tennis ball and the basketball from the tray, each riding
// 50 above the finger with the probe at its centre; the swipe and the collision that
// follow are level6.cpp's.
#include "app/design_space.hpp"
#include "engine/sprite.hpp"
#include "experiments/level6.hpp"

using namespace Experiments;

namespace {

// The ball rides this far above the finger, and the probe point is its centre.
constexpr engine::Vec2 kLift{0, 50};

void show(engine::Node* n) {
    DesignSpace::scale(*n, 1.0f);
}

}  // namespace

std::vector<Step> Level6::makeSteps() {
    std::vector<Step> t;
    t.push_back({.step = 0,
                 .icon = 0,
                 .carry = {{.node = tennisBall, .offset = kLift, .z = 2}},
                 .target = at(200, 450),
                 .probe = kLift,
                 .then =
                     [this] {
                         show(tennisPop);
                         show(tennisShadow);
                     },
                 .voices = {{2, 0.5f}},
                 .hand = {5, onIcon(1)},
                 .gate = 5});
    t.push_back({.step = 1,
                 .icon = 1,
                 .carry = {{.node = basketBall, .offset = kLift}},
                 .target = at(600, 470),
                 .probe = kLift,
                 .then =
                     [this] {
                         show(basketPop);
                         show(basketShadow);
                         demonstrateSwipe();
                     },
                 .voices = {{3, 0.5f}, {4, 4.0f}},
                 .gate = 7});
    return t;
}
