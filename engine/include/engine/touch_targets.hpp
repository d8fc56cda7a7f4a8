// What a finger can touch on a screen right now, as a read-only listing for hosts that
// play by keyboard or switch: they move a focus over these targets and touch them with
// the same touch events a finger makes. Listing changes nothing in the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace engine {

class Node;

// One thing that answers a touch now.
struct TouchTarget {
    enum class Gesture {
        Tap,   // touched and let go where it is
        Drag,  // picked up and carried to a drop place (Layer::dropPlaces)
    };
    std::string name;  // the node's member name, as in state dumps
    Rect box;          // its box in world (scene) space
    Vec2 point;        // where the finger goes down, in world space
    Gesture gesture = Gesture::Tap;
    int paging = 0;  // −1 / +1: this target turns the pages back / on (arrow keys)
};

// A tap target over a node: its box in world space, touched at the box's centre.
TouchTarget targetOver(const Node& node, TouchTarget::Gesture gesture = TouchTarget::Gesture::Tap);
// The box of a node in world space.
Rect worldBoundingBox(const Node& node);
// Appends the items of every menu under root that a touch would activate now: visible
// (with their ancestors), enabled, with an action.
void appendMenuTargets(const Node& root, std::vector<TouchTarget>& out);
// Moves the target nearest to point (by box centre) to the front, keeping the others'
// order; the pointing hand's place puts what it shows first.
void putNearestFirst(std::vector<TouchTarget>& targets, Vec2 point);

}  // namespace engine
