// Level2, Curie point: a coin on a copper wire swings away from a magnet when a candle heats it.
// For now the experiment shell only (materials card, title card, tray, back button) with
// an empty step table; its steps and own nodes are still to be added.
#pragma once

#include <memory>

#include "experiments/experiment_layer.hpp"

class Level2 : public Experiments::ExperimentLayer {
  public:
    Level2() : ExperimentLayer(1) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();
};
