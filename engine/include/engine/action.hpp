// Actions: timed changes of a node, each one step(dt) at a time, combined in sequence,
// together (spawn) or repeated. They are owned by the engine and end with their node.
//
// Timing: an action first steps in the frame after it is run; one of duration d
// completes in the first frame at which its elapsed time reaches d (a duration-0 action
// acts in the frame after it is run). In a sequence the time left over by a finished
// action goes on to the next one, so "delay 1 s, then call" calls in the frame the
// delay ends.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace engine {

class Node;

class Action {
  public:
    virtual ~Action() = default;
    // Total duration in seconds (0 for instant actions; forever actions report a huge value).
    float getDuration() const { return duration_; }
    bool isDone() const { return done_; }
    Node* getTarget() const { return target_; }

    // Binds the action to a node and resets its clock (called by runAction and by
    // composite actions each time a child begins).
    virtual void start(Node* target);
    // Advances by dt seconds; returns the part of dt left over once the action has
    // completed (0 or more), or a negative number while it is still running.
    virtual float step(float dt);
    // A fresh copy, not yet started (repeat uses it).
    virtual std::unique_ptr<Action> clone() const = 0;

  protected:
    explicit Action(float duration) : duration_(duration) {}
    // Applies progress t in [0, 1] to the target.
    virtual void update(float t) {}

    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool done_ = false;
    Node* target_ = nullptr;
};

using ActionPtr = std::unique_ptr<Action>;

// The actions, by kind. Durations are in seconds, angles in degrees (clockwise positive).
namespace actions {

ActionPtr delay(float d);
// Move to a point. Stackable: a direct position change or another move during a move
// shifts the rest of its path instead of being overwritten.
ActionPtr moveTo(float d, Vec2 to);
ActionPtr moveBy(float d, Vec2 delta);
// Scale to one factor (X and Y) or to X and Y factors; duration 0 acts at once.
ActionPtr scaleTo(float d, float s);
ActionPtr scaleTo(float d, float sx, float sy);
// Rotate to an angle the short way (the difference normalised to (−180°, 180°]).
ActionPtr rotateTo(float d, float degrees);
ActionPtr rotateBy(float d, float degrees);
// Fade to 255 / to 0 from the current opacity.
ActionPtr fadeIn(float d);
ActionPtr fadeOut(float d);
ActionPtr fadeTo(float d, int opacity);
// Calls fn when reached.
ActionPtr callFunc(std::function<void()> fn);
// Children one after another / all together (lasts as long as the longest).
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> steps);
// Repeats n times (4294967295 lasts as long as the scene) / for ever.
ActionPtr repeat(ActionPtr action, unsigned int times);
ActionPtr repeatForever(ActionPtr action);
// Back-out easing: f(t) = (t−1)²·((s+1)(t−1)+s) + 1 with s = 1.70158.
ActionPtr easeBackOut(ActionPtr action);
// Shows each picture for delayPerFrame seconds and keeps the last one (the node must
// be a Sprite). frameFiles are file names as for Sprite::setTexture.
ActionPtr animate(std::vector<std::string> frameFiles, float delayPerFrame);
// The file names "pattern" % i for i = first … last ("Loading_%d.png", 1, 3).
std::vector<std::string> frameNames(const char* pattern, int first, int last);

// Variadic forms: sequence(delay(1), callFunc(f)).
template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr spawn(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return spawn(std::move(v));
}

// The back-out easing function itself (for tests and custom actions).
float backOut(float t);

}  // namespace actions
}  // namespace engine
