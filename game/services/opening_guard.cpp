// The opening guard shared by the mode choice, the quiz and the quiz's failure card.
#include "services/opening_guard.hpp"

#include <utility>

#include "engine/input.hpp"
#include "engine/node.hpp"

namespace OpeningGuard {

void start(engine::Node& screen, Members members) {
    screen.setKeyReleasedHandler([&screen](engine::Key key) {
        if (key == engine::Key::Back) screen.setKeypadEnabled(false);
    });
    screen.scheduleOnce(std::move(members.keyBackOn), kKeyBackOn, "KeyBackOn");
    members.touchDisable();
    screen.scheduleOnce(std::move(members.touchEnable), kTouchOn, "Touch_Enable");
}

}  // namespace OpeningGuard
