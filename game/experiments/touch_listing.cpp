// What an experiment offers to keyboard and switch play: the things a touch would act on
// now, read from the step table the way the touch handlers read it, and where the thing
// in hand must go. Listing changes nothing; the host touches these as a finger would.
#include <algorithm>
#include <cstddef>

#include "app/design_space.hpp"
#include "engine/menu.hpp"
#include "engine/sprite.hpp"
#include "experiments/experiment_layer.hpp"

namespace Experiments {

using engine::TouchTarget;

namespace {

bool onScreen(const engine::Node& node) {
    const engine::Rect box = engine::worldBoundingBox(node);
    return node.isVisible() && box.intersectsRect({{0.0f, 0.0f}, {1024.0f, 768.0f}});
}

}  // namespace

std::vector<TouchTarget> ExperimentLayer::touchTargets() const {
    std::vector<TouchTarget> out;
    if (materialsOpen()) {
        out.push_back(engine::targetOver(*materialsClose));
        return out;
    }
    for (const Step& s : steps_) {
        if (!available(s) || inHand(s)) continue;
        const engine::Node* node = handle(s);
        const bool listed = std::any_of(out.begin(), out.end(), [node](const TouchTarget& t) {
            return t.name == node->getName();
        });
        if (listed) continue;
        out.push_back(engine::targetOver(*node, s.gesture == Gesture::Tap
                                                    ? TouchTarget::Gesture::Tap
                                                    : TouchTarget::Gesture::Drag));
    }
    addOwnTargets(out);
    if (onScreen(*hand)) engine::putNearestFirst(out, convertToWorldSpace(hand->getPosition()));
    engine::appendMenuTargets(*this, out);
    return out;
}

std::vector<engine::Vec2> ExperimentLayer::dropPlaces() const {
    std::vector<engine::Vec2> out;
    for (const Step& s : steps_) {
        if (!inHand(s)) continue;
        // The probe stands at the touch point plus its offset; touching here puts it on
        // the target circle.
        const engine::Vec2 touch = targetCircle->getPosition() - DesignSpace::point(s.probe);
        out.push_back(convertToWorldSpace(touch));
        break;
    }
    addOwnDropPlaces(out);
    return out;
}

}  // namespace Experiments
