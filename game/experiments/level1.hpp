// Level1, static electricity: the child wraps a styrofoam ball in foil, folds a paper,
// lays a foil plate, stands four blocks, lays a polycarbonate sheet on them and rubs it;
// the foil ball then jumps from spot to spot, and seven small balls scatter at every tap
// on the sheet. Its step table is in level1_steps.cpp; its own passes and sequences here.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "experiments/experiment.hpp"
#include "experiments/experiment_layer.hpp"

class Level1 : public Experiments::ExperimentLayer {
  public:
    // Its shell row, scene factory, page picture and playthrough (in level1_steps.cpp).
    static const Experiments::Experiment kExperiment;

    Level1() : ExperimentLayer(kExperiment) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();
    // Fills spotOrder with a new random permutation of 0 … 17 (by rejection).
    void generateRand();

    // spots[spotOrder[i]] is where small ball i belongs.
    std::array<int, 18> spotOrder{};
    // The small ball in hand during step 27, −1 when none, and where it was picked up.
    int heldBall = -1;
    engine::Vec2 heldBallHome;

  protected:
    void atBuildStart() override { generateRand(); }
    void buildAfterGuides() override;
    void buildOwnNodes() override;
    void buildAfterTrayShift() override;
    std::vector<Experiments::Step> makeSteps() override;
    void touchBeganExtra(bool taken) override;
    void describeOwnState(nlohmann::json& state) const override;
    void addOwnTargets(std::vector<engine::TouchTarget>& out) const override;

  private:
    // Own sequences.
    void finishWrapping();
    void rub();
    void jumpFoilBall();
    void scatter();
    void placeSmallBall(int i);
    // The first small ball (index order) still in the heap, or null.
    engine::Node* firstBallInHeap() const;
    engine::Vec2 spotOf(int ball) const;

    std::array<engine::Sprite*, 18> spots{};
    engine::Sprite* ball = nullptr;
    engine::Sprite* foil = nullptr;
    engine::Sprite* foilBall = nullptr;
    std::array<engine::Sprite*, 4> blocks{};
    engine::Sprite* sheet = nullptr;
    engine::Sprite* cloth = nullptr;
    engine::Sprite* paper = nullptr;
    engine::Sprite* foilSet = nullptr;
    engine::Sprite* paperTop = nullptr;
    std::array<engine::Sprite*, 7> balls{};
};
