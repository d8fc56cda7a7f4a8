// Actions shared by the shell screens: scale-to in design factors (plain or narrowed,
// keeping Scale_XY on X), the endless pulse and the button press.
#pragma once

#include <functional>

#include "engine/action.hpp"

namespace ShellActions {

// Scale-to design factor s over d seconds; narrowed keeps Scale_XY on the X axis.
engine::ActionPtr scaleTo(float d, float s, bool narrowed);
// For ever: 1.0 s to p × the design scale s, 1.0 s back to s.
engine::ActionPtr pulse(float p, float s, bool narrowed);
// A narrowed node's press: `down` s to factor `to`, `up` s back to 1, then a delay of `hold` s.
engine::ActionPtr press(float to, float down, float up, float hold);
// A press followed by a call (the button's action once its animation has played).
engine::ActionPtr press(float to, float down, float up, std::function<void()> then);

}  // namespace ShellActions
