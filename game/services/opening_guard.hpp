// The opening guard of the mode choice, the quiz and the quiz's failure card: a new
// screen hears no touch for its first second and no back key for its first two, and a
// back key after that only switches the screen's own key handling off. The screens keep
// their Touch_Disable, Touch_Enable and KeyBackOn members; the guard calls and schedules
// those, under the members' names.
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace OpeningGuard {

// Seconds after the build until touches / the back key are heard.
inline constexpr float kTouchOn = 1.0f;
inline constexpr float kKeyBackOn = 2.0f;

// The screen's own members that the guard calls.
struct Members {
    std::function<void()> touchDisable;  // Touch_Disable
    std::function<void()> touchEnable;   // Touch_Enable
    std::function<void()> keyBackOn;     // KeyBackOn
};

// Sets the screen's back key handler, schedules KeyBackOn at 2.0 s, closes the gate
// through Touch_Disable and schedules Touch_Enable at 1.0 s.
void start(engine::Node& screen, Members members);

}  // namespace OpeningGuard
