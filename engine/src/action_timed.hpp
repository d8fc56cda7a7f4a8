// The common base of the engine's own timed actions: a double-precision clock (so long
// delays do not drift in float) and progress-based update, which easing needs.
#pragma once

#include "engine/action.hpp"

namespace engine::detail {

// Slack for the completion test: sixty steps of 1/60 s in float fall just short of 1 s.
inline constexpr double kTimeEpsilon = 1e-4;

class TimedAction : public Action {
  public:
    explicit TimedAction(float duration) : Action(duration) {}
    void start(Node* target) override;
    float step(float dt) override;
    // Applies progress t (which easing may push outside [0, 1]) to the target.
    void apply(float t) { update(t); }

  protected:
    // Called by start once the target is bound: read the target's starting values here.
    virtual void begin() {}
    double clock_ = 0.0;
};

}  // namespace engine::detail
