// Level7, homopolar motor: a bent copper wire spins on a battery standing on magnets.
// For now the experiment shell only (materials card, title card, tray, back button) with
// an empty step table; its steps and own nodes are still to be added.
#pragma once

#include <memory>

#include "experiments/experiment_layer.hpp"

class Level7 : public Experiments::ExperimentLayer {
  public:
    Level7() : ExperimentLayer(6) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();
};
