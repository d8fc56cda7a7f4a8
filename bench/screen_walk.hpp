// Walking the game's screens the way a child does: through the main menu, the mode
// choice and the experiment select, every experiment played to its end in turn (each
// next button leads to the select on the next page), then the quiz through its loading
// screen to the failure card, home, and back to the main menu.
#pragma once

#include <functional>
#include <string>

#include "game_run.hpp"

namespace bench {

// The main menu, settled and listening.
bool toMainMenu(GameRun& run);
// The mode choice, past its first second (the gate open again).
bool toModeChoice(GameRun& run);
// The experiment select, settled.
bool toExperimentSelect(GameRun& run);

// Every screen once or more, from launch. `arrived` is called with the screen's class
// each time one has settled after a change; false (the reason in `why`) when the walk
// got stuck.
bool walkEveryScreen(GameRun& run, const std::function<void(const std::string&)>& arrived,
                     std::string& why);
// The same walk from the main menu (settled) back to it, so that it can be repeated.
bool walkFromMainMenu(GameRun& run, const std::function<void(const std::string&)>& arrived,
                      std::string& why);

}  // namespace bench
