// Level5's step table: the tub (carried by a probe point 150 above the finger), the tap
// on the water icon, the laser (probe 140 right of and 80 below the finger) and the tap
// on the mounted laser that ends the experiment.
#include "engine/sprite.hpp"
#include "experiments/level5.hpp"

using namespace Experiments;

std::vector<Step> Level5::makeSteps() {
    std::vector<Step> t;
    t.push_back({.step = 0,
                 .icon = 0,
                 .carry = {{.node = tubBack, .land = at(620, 222), .z = 0},
                           {.node = tubFront, .land = at(620, 222), .z = 3, .missZ = 3}},
                 .target = at(620, 410),
                 .probe = {0, 150},
                 .voices = {{2, 0.5f}},
                 .hand = {2.5f, onIcon(1)},
                 .gate = 2.5f});
    // The water icon is never hidden: it goes straight to the used look.
    t.push_back({.step = 1,
                 .gesture = Gesture::Tap,
                 .icon = 1,
                 .then = [this] { pour(); },
                 .voices = {{3, 7}, {4, 9}},
                 .hand = {11.5f, onIcon(2)},
                 .gate = 11.5f});
    t.push_back({.step = 2,
                 .icon = 2,
                 .carry = {{.node = laser, .land = at(204.5f, 692), .z = 1}},
                 .target = at(379, 585.5f),
                 .probe = {140, -80},
                 .hand = {0.5f, at(245, 669.5f)},
                 .gate = 0.5f});
    // The switch-on; end_5 comes with the closing card at 10 s.
    t.push_back({.step = 3,
                 .gesture = Gesture::Tap,
                 .touch = laser,
                 .then = [this] { switchOn(); },
                 .voices = {{5, 1.5f}, {6, 3.5f}},
                 .gate = 3,
                 .closes = true});
    return t;
}

// ---- Registration ----------------------------------------------------------------------

namespace {

// Materials card to closing buttons, without a miss.
constexpr Move kPlay[] = {
    dragVia(0, "trayIcons[0]", {620, 410}, {620, 260}, 1, 2.55),
    tap(1, "trayIcons[1]", 2, 11.55),
    dragVia(2, "trayIcons[2]", {379, 585.5f}, {239, 665.5f}, 3, 0.55),
    tapAt(3, "hand", 4, 32.2),
};

}  // namespace

const Experiment Level5::kExperiment = {
    .shell = {.className = "Level5",
              .icons = 3,
              .iconX = 250,
              .iconStep = 300,
              .prompts = 6,
              .d = 3,
              .v = 4,
              .h = 6.5f,
              .handAt = {250, 142},
              .g = 6.5f,
              .c = 10,
              .b = 32,
              .offsetAtPickUp = true,
              .title = "A simple experiment to \nlearn refraction of light.",
              .explanation =
                  "When light passes from one transparent \nmedium into another, it gets "
                  "bent. \nThis bending is called refraction of light. \nThis change of "
                  "direction is caused \nby a change in speed. \nWhen light travels from "
                  "air into water, \nit slows down, causing it to continue \nto travel at "
                  "a different angle.",
              .explanationSize = 38,
              .thinkText = "This is \nrefraction \nof light.",
              .thinkSize = 35,
              .thinkAt = {634.63f, 520}},
    .createScene = &Level5::createScene,
    .page = "level_view_5.png",
    .playthrough = {.opening = {.banner = true, .before = 0.0, .gate = 6.55}, .moves = kPlay},
};
