// Looking at the running scene the way a child's finger would: which nodes are on screen,
// where their boxes lie in the window (a box is in its parent's space, so it goes
// through the parent's node-to-world transform), and how many nodes a scene holds.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/node.hpp"

namespace soak {

// The window in design units.
inline constexpr engine::Rect kWindow{{0.0f, 0.0f}, {1024.0f, 768.0f}};

// A node's bounding box in window (world) coordinates.
inline engine::Rect worldBox(const engine::Node& node) {
    const engine::Rect box = node.getBoundingBox();
    const engine::Node* parent = node.getParent();
    return parent ? engine::transformRect(parent->nodeToWorldTransform(), box) : box;
}

// A node's position (its anchor point) in window coordinates.
inline engine::Vec2 worldPosition(const engine::Node& node) {
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

inline bool insideWindow(engine::Vec2 p) {
    return kWindow.containsPoint(p);
}

// The part of a box inside the window (zero size when they do not overlap).
inline engine::Rect clipToWindow(const engine::Rect& r) {
    const float x0 = std::max(r.minX(), kWindow.minX()), x1 = std::min(r.maxX(), kWindow.maxX());
    const float y0 = std::max(r.minY(), kWindow.minY()), y1 = std::min(r.maxY(), kWindow.maxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

// A node a finger could aim at: its visible part of the window and how much it attracts.
struct Target {
    const engine::Node* node;
    engine::Rect box;
    int weight;
};

// How strongly a child's finger goes for a node: buttons, icons and answers first,
// backgrounds and screen-sized panels last.
inline int attraction(const engine::Node& node, const engine::Rect& box) {
    const std::string& name = node.getName();
    const auto has = [&](std::string_view part) { return name.find(part) != std::string::npos; };
    if (box.size.width * box.size.height > 0.5f * kWindow.size.width * kWindow.size.height)
        return 1;
    if (has("Button") || has("button") || has("Arrow") || has("Close") || has("Switch") ||
        has("trayIcons") || has("answer") || has("page") || has("Item"))
        return 8;
    if (has("hand") || has("targetCircle")) return 6;
    return 3;
}

namespace detail {
inline void collect(const engine::Node& node, std::vector<Target>& out) {
    if (!node.isVisible()) return;
    const bool container = std::string_view(node.typeName()) == "Layer" ||
                           std::string_view(node.typeName()) == "Scene";
    if (!container && node.getOpacity() > 0) {
        const engine::Rect box = clipToWindow(worldBox(node));
        if (box.size.width > 0.0f && box.size.height > 0.0f)
            out.push_back({&node, box, attraction(node, box)});
    }
    for (const engine::Node* child : node.getChildren()) collect(*child, out);
}
}  // namespace detail

// Every visible node of the tree under root that shows some of itself in the window.
inline std::vector<Target> visibleTargets(const engine::Node* root) {
    std::vector<Target> out;
    if (root) detail::collect(*root, out);
    return out;
}

// The first node called `name` under root, or null.
inline const engine::Node* findNode(const engine::Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (const engine::Node* child : root->getChildren())
        if (const engine::Node* found = findNode(child, name)) return found;
    return nullptr;
}

// Nodes in the tree under root, root included.
inline std::size_t countNodes(const engine::Node* root) {
    if (!root) return 0;
    std::size_t n = 1;
    for (const engine::Node* child : root->getChildren()) n += countNodes(child);
    return n;
}

}  // namespace soak
