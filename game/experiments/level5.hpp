// Level5, refraction of light: a laser beam bends where it enters the water of a tub.
// For now the experiment shell only (materials card, title card, tray, back button) with
// an empty step table; its steps and own nodes are still to be added.
#pragma once

#include <memory>

#include "experiments/experiment_layer.hpp"

class Level5 : public Experiments::ExperimentLayer {
  public:
    Level5() : ExperimentLayer(4) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();
};
