// The layout rule's one routine: factors from the window size, and node placement.
#include "app/design_space.hpp"

#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/node.hpp"

namespace DesignSpace {

// Converts design coordinates and scales to the current window, reading its size afresh on each
// call, so nodes already placed do not follow a later resize. The longer window side is divided by
// 1024 and the shorter by 768: both 1024 × 768 and 768 × 1024 give factors of 1.
float factorX() {
    engine::Size win = engine::director().getWinSize();
    return win.width < win.height ? win.width / kHeight : win.width / kWidth;
}

float factorY() {
    engine::Size win = engine::director().getWinSize();
    // A square window fails both strict comparisons, so both axes divide by 1024 and stay equal.
    return win.width > win.height ? win.height / kHeight : win.height / kWidth;
}

engine::Vec2 point(float x, float y) {
    return {factorX() * x, factorY() * y};
}

void place(engine::Node& node, float x, float y) {
    node.setPosition(point(x, y));
}

void scale(engine::Node& node, float s) {
    scale(node, s, s);
}

void scale(engine::Node& node, float sx, float sy) {
    node.setScale(sx * factorX(), sy * factorY());
}

void scaleNarrowed(engine::Node& node, float s) {
    node.setScale(s * factorX() * Scale_XY, s * factorY());
}

}  // namespace DesignSpace
