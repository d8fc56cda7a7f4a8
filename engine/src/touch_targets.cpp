// Touch targets: a node's box in world space, the menus' live items, and the pointing
// hand's target put first.
#include "engine/touch_targets.hpp"

#include <algorithm>
#include <cmath>

#include "engine/menu.hpp"
#include "engine/node.hpp"

namespace engine {

// Describes where a touch can land as touch targets in world space, each with a box and its centre
// as the point to touch. A layer walks its own tree, passing visibility down from parent to child,
// and every menu item that could react is appended to the caller's list. The list is added to and
// not cleared, so several roots can be gathered before it is reordered around a point.
Rect worldBoundingBox(const Node& node) {
    const Size s = node.getContentSize();
    return transformRect(node.nodeToWorldTransform(), {{0.0f, 0.0f}, s});
}

TouchTarget targetOver(const Node& node, TouchTarget::Gesture gesture) {
    TouchTarget t;
    t.name = node.getName();
    t.box = worldBoundingBox(node);
    t.point = {t.box.midX(), t.box.midY()};
    t.gesture = gesture;
    return t;
}

namespace {

void collectMenus(const Node& node, bool shown, std::vector<TouchTarget>& out) {
    shown = shown && node.isVisible();
    if (!shown) return;
    // The walk ends at a menu: its direct children are the candidates, and nothing below them is
    // searched.
    if (const auto* menu = dynamic_cast<const Menu*>(&node)) {
        if (menu->touchHandlers() != nullptr) {
            for (const Node* child : menu->getChildren()) {
                const auto* item = dynamic_cast<const MenuItemImage*>(child);
                if (!item || !item->isVisible() || !item->isEnabled() || !item->hasAction())
                    continue;
                const Rect box = worldBoundingBox(*item);
                // An item scaled to zero width, as the shell's back button is before the
                // experiment opens, still counts as visible and enabled but has no area to touch.
                if (box.size.width <= 0.0f || box.size.height <= 0.0f) continue;
                out.push_back(targetOver(*item));
            }
        }
        return;
    }
    for (const Node* child : node.getChildren()) collectMenus(*child, shown, out);
}

}  // namespace

void appendMenuTargets(const Node& root, std::vector<TouchTarget>& out) {
    collectMenus(root, true, out);
}

void putNearestFirst(std::vector<TouchTarget>& targets, Vec2 point) {
    // With no elements min_element returns end(), and nearest + 1 below would step past it.
    if (targets.empty()) return;
    // Measured to the box centre, so a large box containing the point can lose to a small one
    // centred nearer.
    auto distance = [point](const TouchTarget& t) {
        return std::hypot(t.box.midX() - point.x, t.box.midY() - point.y);
    };
    auto nearest = std::min_element(
        targets.begin(), targets.end(),
        [&](const TouchTarget& a, const TouchTarget& b) { return distance(a) < distance(b); });
    // Brings the nearest to the front and keeps the others in order: A B C D with C nearest
    // becomes C A B D.
    std::rotate(targets.begin(), nearest, nearest + 1);
}

std::vector<TouchTarget> Layer::touchTargets() const {
    std::vector<TouchTarget> out;
    appendMenuTargets(*this, out);
    return out;
}

}  // namespace engine
