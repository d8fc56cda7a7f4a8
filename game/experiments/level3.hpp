// Level3, light travels in straight lines: a candle's light through the holes of three CDs.
// For now the experiment shell only (materials card, title card, tray, back button) with
// an empty step table; its steps and own nodes are still to be added.
#pragma once

#include <memory>

#include "experiments/experiment_layer.hpp"

class Level3 : public Experiments::ExperimentLayer {
  public:
    Level3() : ExperimentLayer(2) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();
};
