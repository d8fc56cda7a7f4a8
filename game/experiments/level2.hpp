// Level2, Curie point: the child lays a wooden block, drills a hole in it, stands an
// L-shaped iron wire in the hole, wraps a coin in copper wire and hangs it on the iron
// wire, brings a magnet held by a nut, and heats the coin with a candle lit by a lighter:
// the hot coin swings away from the magnet and the cooled one is pulled back. The step
// table is in level2_steps.cpp; the nodes and the level's own sequences in level2.cpp.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/action.hpp"
#include "experiments/experiment.hpp"
#include "experiments/experiment_layer.hpp"

class Level2 : public Experiments::ExperimentLayer {
  public:
    // Its shell row, scene factory, page picture and playthrough (in level2_steps.cpp).
    static const Experiments::Experiment kExperiment;

    Level2() : ExperimentLayer(kExperiment) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();

  protected:
    void buildOwnNodes() override;
    std::vector<Experiments::Step> makeSteps() override;

  private:
    // Own sequences, started at the success of their step.
    void drillAnimation();
    void wrappingAnimation();
    void heatingSequence();

    std::array<engine::Sprite*, 3> woodenBlocks{};
    engine::Sprite* drillHole = nullptr;
    engine::Sprite* drill = nullptr;
    engine::Sprite* nutBall = nullptr;
    engine::Sprite* nutBallDark = nullptr;
    engine::Sprite* magnet = nullptr;
    engine::Sprite* ironWireL = nullptr;
    engine::Sprite* copperWireBack = nullptr;
    engine::Sprite* coinFront = nullptr;
    engine::Sprite* copperWireFold2 = nullptr;
    engine::Sprite* copperWireFold1 = nullptr;
    engine::Sprite* copperWire = nullptr;
    engine::Sprite* coinWithWire = nullptr;
    engine::Sprite* candle = nullptr;
    engine::Sprite* candleFire = nullptr;

    // The candle flame's frame animation, made when the lighter is dropped.
    engine::ActionPtr candleFireAnimation;
};
