// The drag-and-snap gesture of every experiment, driven by the level's step table: the
// touch-began pick-up chain (and tap rows), the drag with its probe circle and the snap
// the moment the probe's box meets the target circle's box, and the return of a missed
// drop at touch end. Passes that no row can express are the level's hooks.
#include <cstddef>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/particles.hpp"
#include "engine/sprite.hpp"
#include "experiments/experiment_layer.hpp"

namespace Experiments {

using engine::Vec2;

// Runs a drag from touch to landing by looking up the row of the step table that fits the current
// step. Touch-began picks up the object, touch-moved carries it and snaps it when the probe meets
// the target circle, and touch-end returns whatever is still held. No flag records the held
// object: it is worked out each time from a hidden icon or a raised z-order, so code that changes
// either one also changes what counts as held. Success moves the step on, which retires the row.
engine::Node* ExperimentLayer::handle(const Step& s) const {
    return s.icon >= 0 ? trayIcons[static_cast<std::size_t>(s.icon)] : s.touch;
}

bool ExperimentLayer::iconLike(const Step& s) const {
    return s.icon >= 0 || s.actsAsIcon;
}

bool ExperimentLayer::available(const Step& s) const {
    engine::Node* node = handle(s);
    if (s.step != step || node == nullptr) return false;
    // A hidden icon is already in hand, and a used one has been dimmed (to 100 by default), so
    // neither can be picked up again.
    if (iconLike(s) && (!node->isVisible() || node->getOpacity() != 255)) return false;
    return !s.needsOpacity255 || node->getOpacity() == 255;
}

bool ExperimentLayer::matches(const Step& s) const {
    return available(s) && handle(s)->getBoundingBox().containsPoint(location);
}

bool ExperimentLayer::inHand(const Step& s) const {
    // The empty check also protects carry.front() below.
    if (s.step != step || s.gesture != Gesture::Drag || s.carry.empty()) return false;
    if (iconLike(s)) return !handle(s)->isVisible();
    const engine::Node* object = s.carry.front().node;
    // pickUp raises the object to heldZ and miss lowers it to backZ; if the two were equal, a
    // missed object would still count as held and follow the next touch.
    if (object->getLocalZOrder() != s.carry.front().heldZ) return false;
    return !s.needsOpacity255 || object->getOpacity() == 255;
}

// ---- Touch handlers ------------------------------------------------------------------

void ExperimentLayer::onTouchBegan(const engine::Touch& touch) {
    // The layer is shifted and narrowed, so the touch is converted into its space before it is
    // compared with its children.
    location = convertToNodeSpace(touch.location);
    if (materialsOpen()) {
        if (materialsClose->getBoundingBox().containsPoint(location)) openExperiment();
        // While the materials card is open, touches elsewhere are swallowed and the level's hook
        // does not run.
        return;
    }
    bool taken = false;
    for (const Step& s : steps_) {
        if (!matches(s)) continue;
        if (s.gesture == Gesture::Tap) {
            tap(s);
        } else {
            pickUp(s);
        }
        taken = true;
        // tap has already moved the step on; without the break a later row for the new step could
        // answer the same touch.
        break;
    }
    touchBeganExtra(taken);
}

void ExperimentLayer::onTouchMoved(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    for (const Step& s : steps_) {
        if (!inHand(s)) continue;
        probeCircle->setPosition(location + DesignSpace::point(s.probe));
        for (const Carried& c : s.carry)
            c.node->setPosition(location + DesignSpace::point(c.offset));
        if (probeCircle->getBoundingBox().intersectsRect(targetCircle->getBoundingBox())) {
            succeed(s);
        }
        // One row is handled per event; the level's hook runs only when nothing is held.
        return;
    }
    touchMovedExtra();
}

void ExperimentLayer::onTouchEnded(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    // Both circles are parked even with nothing in hand, because a snap leaves the probe where it
    // was.
    park(*targetCircle);
    park(*probeCircle);
    for (const Step& s : steps_) {
        if (!inHand(s)) continue;
        miss(s);
        return;
    }
    touchEndedExtra();
}

// ---- The gesture's stages --------------------------------------------------------------

void ExperimentLayer::pickUp(const Step& s) {
    park(*hand);
    clickedSound();
    if (iconLike(s)) handle(s)->setVisible(false);
    // Filled in the same order as carry, and before each node is moved, so miss can look up the
    // old position by index.
    pickedFrom_.clear();
    for (const Carried& c : s.carry) {
        pickedFrom_.push_back(c.node->getPosition());
        const Vec2 offset = row().offsetAtPickUp ? DesignSpace::point(c.offset) : Vec2{};
        c.node->setPosition(location + offset);
        c.node->setLocalZOrder(c.heldZ);
    }
    targetCircle->setPosition(resolve(s.target));
    if (s.picked) s.picked();
}

void ExperimentLayer::succeed(const Step& s) {
    if (s.click) clickedSound();
    // Copied before the circle is parked below, since it is the fallback for the sparkle and for
    // each landing point.
    const Vec2 target = targetCircle->getPosition();
    sparkle->setPosition(resolve(s.sparkle, target));
    particle();
    for (const Carried& c : s.carry) {
        c.node->setPosition(resolve(c.land, target));
        c.node->setLocalZOrder(c.z);
    }
    park(*targetCircle);
    if (iconLike(s)) {
        handle(s)->setVisible(true);
        handle(s)->setOpacity(s.iconOpacity);
    }
    // Step 3 becomes 4 unless the row names another; this happens before finishStep so that the
    // row's own actions see the new value.
    step = s.next.value_or(step + 1);
    finishStep(s);
}

void ExperimentLayer::tap(const Step& s) {
    step = s.next.value_or(step + 1);
    park(*hand);
    clickedSound();
    if (s.icon >= 0) handle(s)->setOpacity(s.iconOpacity);
    if (s.sparkle.isSet()) {
        sparkle->setPosition(resolve(s.sparkle));
        particle();
    }
    finishStep(s);
}

void ExperimentLayer::finishStep(const Step& s) {
    if (s.then) s.then();
    for (const Voice& v : s.voices) playVoice(v.m, v.after);
    if (s.hand.to.isSet()) moveHand(s.hand.to, s.hand.after);
    // Tests whether a time is set, so a gate of 0 seconds still closes.
    if (s.gate) closeGate(*s.gate);
    if (s.closes) startClosing();
}

void ExperimentLayer::miss(const Step& s) {
    clickedSound();
    if (iconLike(s)) {
        engine::Node* icon = handle(s);
        hand->setPosition(resolve(s.missHand, icon->getPosition()));
        icon->setVisible(true);
        for (const Carried& c : s.carry) {
            park(*c.node);
            if (c.missZ) c.node->setLocalZOrder(*c.missZ);
        }
    } else {
        for (std::size_t i = 0; i < s.carry.size(); ++i) {
            engine::Node* node = s.carry[i].node;
            // The fallback covers a carried node with no recorded pick-up position.
            const Vec2 home = i < pickedFrom_.size() ? pickedFrom_[i] : node->getPosition();
            node->setPosition(resolve(s.back, home));
            node->setLocalZOrder(s.backZ);
        }
        // Placed after the loop, so that by default the hand points at where the object has
        // returned to.
        hand->setPosition(resolve(s.missHand, s.carry.front().node->getPosition()));
    }
    if (s.missed) s.missed();
}

}  // namespace Experiments
