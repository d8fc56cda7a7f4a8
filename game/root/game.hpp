// What the host needs of the game: the application object and the shared globals for
// state dumps.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/app.hpp"

namespace game {

// The game's application object (start-up, background, foreground).
std::unique_ptr<engine::Application> createApplication();
// Writes the shared globals into a state dump's "globals" object.
void describeGlobals(nlohmann::json& globals);
// Gives the quiz its first launch's lifelines again (the count and its saved value), for
// the parents' corner.
void resetLifelines();

}  // namespace game
