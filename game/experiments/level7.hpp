// Level7, homopolar motor: blue tack on the floor, magnets on it, a battery on the
// magnets; a copper wire is bent into a frame in a close-up popup, carried down onto
// the battery and spins there. The step table is in level7_steps.cpp; the bending and
// the motor sequences are here.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/action.hpp"
#include "experiments/experiment.hpp"
#include "experiments/experiment_layer.hpp"

class Level7 : public Experiments::ExperimentLayer {
  public:
    // Its shell row, scene factory, page picture and playthrough (in level7_steps.cpp).
    static const Experiments::Experiment kExperiment;

    Level7() : ExperimentLayer(kExperiment) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();

  protected:
    void buildOwnNodes() override;
    std::vector<Experiments::Step> makeSteps() override;

  private:
    // Step 3's tap: the wire popup opens.
    void openWirePopup();
    // Step 4's drop: the wire is bent segment by segment, the popup closes and the bent
    // wire comes down from above the screen.
    void bendWire();
    // Step 5's drop, the finish: the bent wire goes down onto the battery and spins.
    void startMotor();

    engine::Sprite* wireOutline = nullptr;
    std::array<engine::Sprite*, 6> wireFrames{};
    engine::Sprite* copperWire = nullptr;
    engine::Sprite* wireBack = nullptr;
    engine::Sprite* tackFloor = nullptr;
    engine::Sprite* blueTack = nullptr;
    engine::Sprite* magnets = nullptr;
    engine::Sprite* battery = nullptr;
    engine::Sprite* wireUp = nullptr;
    engine::Sprite* motorAnim = nullptr;
    // The spinning motor's eleven frames, made at the final drop; motorAnim runs a copy.
    engine::ActionPtr motorAnimation;
};
