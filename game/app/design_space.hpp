// The layout rule: positions and scales are written for a 1024 × 768 design frame
// (origin bottom left) and mapped to the window by one factor per axis, which is 1 at
// the design resolution. Every screen places its nodes through these functions.
#pragma once

#include "engine/geometry.hpp"

namespace engine {
class Node;
}

namespace DesignSpace {

// The design resolution, set once before the first scene is built.
inline constexpr float kWidth = 1024.0f;
inline constexpr float kHeight = 768.0f;
// A parked node stands here, far outside the screen.
inline constexpr engine::Vec2 kParked{100000000.0f, 100000000.0f};

// Per-axis factors for the current window size.
float factorX();
float factorY();
// A design point in node units.
engine::Vec2 point(float x, float y);
inline engine::Vec2 point(engine::Vec2 p) {
    return point(p.x, p.y);
}
// Places a node at a design point.
void place(engine::Node& node, float x, float y);
// Gives a node design scale s (X and Y).
void scale(engine::Node& node, float s);
void scale(engine::Node& node, float sx, float sy);
// Gives a narrowed node design scale s: X scale s · Scale_XY, Y scale s.
void scaleNarrowed(engine::Node& node, float s);

}  // namespace DesignSpace
