// Level4, gravity against magnetism: a nail on a string stands up towards a magnet.
// For now the experiment shell only (materials card, title card, tray, back button) with
// an empty step table; its steps and own nodes are still to be added.
#pragma once

#include <memory>

#include "experiments/experiment_layer.hpp"

class Level4 : public Experiments::ExperimentLayer {
  public:
    Level4() : ExperimentLayer(3) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();
};
