// The rows of an experiment's step table, walked by the shared drag-and-snap mechanism
// of ExperimentLayer: what is touched at which step, what follows the finger, where it
// must go and where it lands, what runs on success, where the pointing hand goes next,
// how long the touch gate stays closed, and what a missed drop does. Levels write their
// tables with designated initialisers; only their own animations are code.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/geometry.hpp"

namespace engine {
class Node;
}

namespace Experiments {

// A place, resolved when it is used: a fixed point, the parked point, a node's current
// position, a tray icon's current position, or a computed point; each may carry an offset.
struct Place {
    enum class Kind { None, Point, Parked, Node, Icon, Computed };
    Kind kind = Kind::None;
    engine::Vec2 point{};  // Point: the place; Node, Icon: an offset added to their position
    engine::Node* node = nullptr;
    int icon = -1;
    std::function<engine::Vec2()> compute{};

    bool isSet() const { return kind != Kind::None; }
};

// A fixed design point.
inline Place at(float x, float y) {
    return {.kind = Place::Kind::Point, .point = {x, y}};
}
// Far outside the screen.
inline Place parked() {
    return {.kind = Place::Kind::Parked};
}
// A node's position (read when used), plus an offset.
inline Place onNode(engine::Node* n, engine::Vec2 offset = {}) {
    return {.kind = Place::Kind::Node, .point = offset, .node = n};
}
// Tray icon i's position (read when used).
inline Place onIcon(int i) {
    return {.kind = Place::Kind::Icon, .icon = i};
}
// A point computed when used (targets that move with the level's state).
inline Place computed(std::function<engine::Vec2()> f) {
    return {.kind = Place::Kind::Computed, .compute = std::move(f)};
}

// A node that follows the finger while the step's object is in hand.
struct Carried {
    engine::Node* node = nullptr;
    engine::Vec2 offset{};         // object offset from the touch point
    Place land{};                  // landing point on success; unset: the target point
    int z = 0;                     // z-order once landed
    int heldZ = 200;               // z-order while in hand (the in-hand marker of table objects)
    std::optional<int> missZ = 0;  // z-order after a missed drop; nullopt: left as it is
};

// A spoken prompt "voice_<n>_<m>.mp3" of this experiment, played after a delay.
struct Voice {
    int m = 0;
    float after = 0.0f;
};

// A delayed instant move of the pointing hand; an unset place leaves it parked.
struct HandMove {
    float after = 0.0f;
    Place to{};
};

enum class Gesture {
    Drag,  // pick up, drag, snap on the target
    Tap,   // acts at touch-began
};

// One row: the answer to one value of `step` by one touched thing. Rows are tried in
// table order; the first whose step, box and markers match takes the touch.
struct Step {
    int step = 0;  // the value of `step` this row answers
    Gesture gesture = Gesture::Drag;
    // What is touched: tray icon `icon`, or node `touch`. A tray icon (or a node with
    // `actsAsIcon`, such as a popup's picture) must be visible at opacity 255, is hidden
    // while its object is in hand and shown again after the drop. A table object is in
    // hand while its first carried node has z-order heldZ.
    int icon = -1;
    engine::Node* touch = nullptr;
    bool actsAsIcon = false;
    bool needsOpacity255 = false;  // an extra marker of a table object
    // Drag parameters.
    std::vector<Carried> carry{};  // the object and its companions
    Place target{};                // where the target hint circle stands
    engine::Vec2 probe{};          // probe offset from the touch point
    // On success (drag) or at the tap.
    bool click = false;            // a drag's success clicks once more (taps always click)
    Place sparkle{};               // drag: unset = the target circle; tap: unset = none
    int iconOpacity = 100;         // the icon's opacity once used
    std::optional<int> next{};     // `step` afterwards; unset: step + 1
    std::function<void()> then{};  // the step's own actions (after `step` has moved on)
    std::vector<Voice> voices{};   // prompts scheduled on the layer
    HandMove hand{};               // where the pointing hand shows the way next
    std::optional<float> gate{};   // touch gate closed for this long; unset: left open
    bool closes = false;           // the experiment's last step: the closing card
    // Pick-up and miss of table objects.
    std::function<void()> picked{};  // runs after a pick-up
    Place back{};                    // where a missed object returns; unset: its pick-up place
    int backZ = 0;                   // its z-order there
    Place missHand{};                // the hand after a miss; unset: onto the icon or object
    std::function<void()> missed{};  // runs after a missed drop
};

}  // namespace Experiments
