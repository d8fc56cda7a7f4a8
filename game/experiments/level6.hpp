// Level6, transfer of kinetic energy: a tennis ball rolls into a basketball.
// For now the experiment shell only (materials card, title card, tray, back button) with
// an empty step table; its steps and own nodes are still to be added.
#pragma once

#include <memory>

#include "experiments/experiment_layer.hpp"

class Level6 : public Experiments::ExperimentLayer {
  public:
    Level6() : ExperimentLayer(5) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();
};
