// Builds the activity scene that whichLevel names (0–6 the experiments, 7 the quiz).
#pragma once

#include <memory>

#include "engine/node.hpp"

// The scene for activity `level`.
std::unique_ptr<engine::Scene> createActivityScene(int level);
