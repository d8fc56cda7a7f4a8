// Builds the activity scene that whichLevel names (the registered experiments, then the
// quiz); the registry of activities is in activities.cpp.
#pragma once

#include <memory>

#include "engine/node.hpp"

// The scene for activity `level`.
std::unique_ptr<engine::Scene> createActivityScene(int level);
