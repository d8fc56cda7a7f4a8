// Level7's step table: blue tack, magnets and battery from the tray, the tap that opens
// the wire popup, the straight wire dragged onto its first bend, and the bent wire
// carried 150 above the finger (its back half with it) down onto the battery. The probe
// always sits on the finger. The bending and the motor are level7.cpp's.
#include "app/design_space.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"
#include "experiments/level7.hpp"

using namespace Experiments;

namespace {

// The bent wire hangs this far above the finger, and lands this far above the target.
constexpr engine::Vec2 kHang{0, 150};

}  // namespace

std::vector<Step> Level7::makeSteps() {
    std::vector<Step> t;
    t.push_back({.step = 0,
                 .icon = 0,
                 .carry = {{.node = blueTack, .land = parked(), .z = 1}},
                 .target = onNode(tackFloor),
                 .then =
                     [this] {
                         play("gum.mp3");
                         tackFloor->setScaleX(DesignSpace::factorX());
                     },
                 .voices = {{2, 0.5f}},
                 .hand = {3, onIcon(1)},
                 .gate = 3});
    t.push_back({.step = 1,
                 .icon = 1,
                 .carry = {{.node = magnets, .z = 1}},
                 .target = at(506, 359),
                 .then = [] { play("magnet.mp3"); },
                 .voices = {{3, 0.5f}},
                 .hand = {3.5f, onIcon(2)},
                 .gate = 3.5f});
    t.push_back({.step = 2,
                 .icon = 2,
                 .carry = {{.node = battery, .z = 1}},
                 .target = at(506, 503.5f),
                 .voices = {{4, 0.5f}},
                 .hand = {2, onIcon(3)},
                 .gate = 2});
    t.push_back({.step = 3,
                 .gesture = Gesture::Tap,
                 .icon = 3,
                 .then = [this] { openWirePopup(); },
                 .voices = {{5, 0.5f}},
                 .hand = {3.2f, onNode(copperWire)},
                 .gate = 3.2f});
    t.push_back({.step = 4,
                 .touch = copperWire,
                 .carry = {{.node = copperWire, .z = 10}},
                 .target = onNode(wireFrames[0]),
                 .then = [this] { bendWire(); },
                 .voices = {{6, 6}, {7, 13}},
                 .hand = {19, at(200, 512)},
                 .gate = 19,
                 .back = at(512, 220),
                 .backZ = 10});
    t.push_back(
        {.step = 5,
         .touch = wireUp,
         .carry = {{.node = wireUp, .offset = kHang, .land = at(506, 750), .z = 3},
                   {.node = wireBack, .offset = kHang, .land = at(506, 750), .z = 0, .heldZ = 199}},
         .target = at(506, 600),
         .then = [this] { startMotor(); },
         .voices = {{8, 3}},
         .closes = true,
         .back = at(200, 512),
         .backZ = 0});
    return t;
}

// ---- Registration ----------------------------------------------------------------------

namespace {

// Materials card to closing buttons, without a miss.
constexpr Move kPlay[] = {
    drag(0, "trayIcons[0]", {512, 291}, 1, 3.05),    drag(1, "trayIcons[1]", {506, 359}, 2, 3.55),
    drag(2, "trayIcons[2]", {506, 503.5f}, 3, 2.05), tap(3, "trayIcons[3]", 4, 3.25),
    drag(4, "copperWire", {667.5f, 351}, 5, 19.05),  drag(5, "wireUp", {506, 600}, 6, 25.2),
};

}  // namespace

const Experiment Level7::kExperiment = {
    .shell = {.className = "Level7",
              .icons = 4,
              .iconX = 185,
              .iconStep = 230,
              .prompts = 8,
              .d = 5,
              .v = 6,
              .h = 7.5f,
              .handAt = {195, 142},
              .g = 7.5f,
              .c = 10,
              .b = 25,
              .offsetAtPickUp = true,
              .title = "Let\u2019s create a direct current \nelectric motor \nor homopolar motor.",
              .explanation =
                  "The battery is passing electricity \nto copper wire, which is in "
                  "contact \nwith the magnet. This creates \nan electromagnetic field and "
                  "\nthe wire travels in the direction \nof electromagnetic field.",
              .explanationSize = 45},
    .createScene = &Level7::createScene,
    .page = "level_view_7.png",
    .playthrough = {.opening = {.banner = true, .before = 0.6, .gate = 7.55}, .moves = kPlay},
};
