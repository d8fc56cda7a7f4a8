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

// ---- Registration ----------------------------------------------------------------------

namespace {

constexpr Move swipe(int step, engine::Vec2 from, engine::Vec2 to, int after, double wait) {
    return {.kind = Move::Kind::Drag,
            .step = step,
            .to = to,
            .after = after,
            .wait = wait,
            .from = from};
}

// Materials card to closing buttons, without a miss.
constexpr Move kPlay[] = {
    drag(0, "trayIcons[0]", {200, 390}, 1, 5.05),
    drag(1, "trayIcons[1]", {600, 420}, 2, 7.1),
    // The swipe over the tennis ball, which rides 50 above the finger.
    swipe(2, {185, 450}, {225, 450}, 3, 25.5),
};

}  // namespace

const Experiment Level6::kExperiment = {
    .shell = {.className = "Level6",
              .icons = 2,
              .iconX = 350,
              .iconStep = 350,
              .prompts = 5,
              .d = 4.5f,
              .v = 5.5f,
              .h = 9,
              .handAt = {350, 142},
              .g = 9,
              .c = 8,
              .b = 23,
              .title = "Let\u2019s learn how transfer of \nkinetic energy takes place.",
              .explanation =
                  "An idle object has potential \nenergy and has kinetic energy \nwhile it "
                  "is moving. When tennis \nball hits basketball, the kinetic \nenergy is "
                  "transferred from tennis ball \nto basketball nand it starts moving.",
              .explanationSize = 42},
    .createScene = &Level6::createScene,
    .page = "level_view_6.png",
    .playthrough = {.opening = {.banner = true, .before = 0.6, .gate = 9.05}, .moves = kPlay},
};
