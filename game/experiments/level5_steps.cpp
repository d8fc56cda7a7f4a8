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
