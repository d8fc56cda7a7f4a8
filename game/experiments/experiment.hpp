// What an experiment registers, in one place: its shell row, its scene factory, its page
// picture on the experiment select and its scripted playthrough. Each level defines its
// own (LevelN::kExperiment, in levelN_steps.cpp); the registry lists them in order.
#pragma once

#include <memory>

#include "engine/node.hpp"
#include "experiments/playthrough.hpp"
#include "experiments/shell_table.hpp"

namespace Experiments {

struct Experiment {
    ShellRow shell;
    std::unique_ptr<engine::Scene> (*createScene)();
    const char* page;  // the experiment select's picture of it, "level_view_<n>.png"
    Playthrough playthrough;
};

}  // namespace Experiments
