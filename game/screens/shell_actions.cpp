// Shared shell-screen actions, computed through the layout rule.
#include "screens/shell_actions.hpp"

#include <utility>

#include "app/design_space.hpp"
#include "app/globals.hpp"

namespace ShellActions {

// Only X takes Scale_XY; Y is the same either way. The targets are worked out when the action is
// made, not while it runs.
engine::ActionPtr scaleTo(float d, float s, bool narrowed) {
    float sx = s * DesignSpace::factorX() * (narrowed ? Scale_XY : 1.0f);
    return engine::actions::scaleTo(d, sx, s * DesignSpace::factorY());
}

namespace act = engine::actions;

// p multiplies s: with s 0.8 and p 1.1 the node swings between 0.88 and 0.8.
engine::ActionPtr pulse(float p, float s, bool narrowed) {
    return act::repeatForever(
        act::sequence(scaleTo(1.0f, p * s, narrowed), scaleTo(1.0f, s, narrowed)));
}

// The way back ends at design factor 1, so this suits a node that rests at 1.
engine::ActionPtr press(float to, float down, float up, float hold) {
    return act::sequence(scaleTo(down, to, true), scaleTo(up, 1.0f, true), act::delay(hold));
}

// The call comes after down + up seconds: 0.1 and 0.1 give 0.2 s.
engine::ActionPtr press(float to, float down, float up, std::function<void()> then) {
    return act::sequence(scaleTo(down, to, true), scaleTo(up, 1.0f, true),
                         act::callFunc(std::move(then)));
}

}  // namespace ShellActions
