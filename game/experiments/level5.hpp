// Level5, refraction of light: the child sets a clear tub on the table, fills it with
// water from a pipe, mounts a laser pointer above it and switches it on; the beam bends
// where it enters the water. Its step table is in level5_steps.cpp; its nodes and own
// sequences (the pour, the switch-on) in level5.cpp.
#pragma once

#include <memory>
#include <vector>

#include "experiments/experiment.hpp"
#include "experiments/experiment_layer.hpp"

class Level5 : public Experiments::ExperimentLayer {
  public:
    // Its shell row, scene factory, page picture and playthrough (in level5_steps.cpp).
    static const Experiments::Experiment kExperiment;

    Level5() : ExperimentLayer(kExperiment) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();

  protected:
    void buildOwnNodes() override;
    std::vector<Experiments::Step> makeSteps() override;

  private:
    // Step 1: the pipe comes in, the jet runs for 2 s, the water rises in the tub.
    void pour();
    // Step 3: the laser lights, both beams grow, the think bubble comes and goes.
    void switchOn();

    engine::Sprite* laser = nullptr;
    engine::Sprite* airBeam = nullptr;
    engine::Sprite* waterBeam = nullptr;
    engine::Sprite* waterPipe = nullptr;
    engine::ParticleSystem* shower = nullptr;
    engine::Sprite* tubBack = nullptr;
    engine::Sprite* waterTop = nullptr;
    engine::Sprite* waterBody = nullptr;
    engine::Sprite* tubFront = nullptr;
};
