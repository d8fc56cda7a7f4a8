// Level6, transfer of kinetic energy: the child places a tennis ball and a basketball,
// then swipes the tennis ball to the right; it rolls into the basketball, a flash and an
// arrow show the impact, the bubbles turn from "Potential" to "Kinetic" energy and the
// basketball moves on. The step table is in level6_steps.cpp; the swipe, the per-frame
// collision test and the sequences after it are here.
#pragma once

#include <memory>
#include <vector>

#include "engine/action.hpp"
#include "experiments/experiment.hpp"
#include "experiments/experiment_layer.hpp"

class Level6 : public Experiments::ExperimentLayer {
  public:
    // Its shell row, scene factory, page picture and playthrough (in level6_steps.cpp).
    static const Experiments::Experiment kExperiment;

    Level6() : ExperimentLayer(kExperiment) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();
    // The per-frame member's timer key: scheduled from the swipe until the collision.
    static constexpr const char* kCollisionKey = "checkCollision";

    // The layer point where the last touch began (the swipe is measured from it).
    engine::Vec2 touchBeganPoint;

  protected:
    void buildOwnNodes() override;
    std::vector<Experiments::Step> makeSteps() override;
    void touchBeganExtra(bool taken) override;
    void touchMovedExtra() override;
    void describeOwnState(nlohmann::json& state) const override;
    void addOwnTargets(std::vector<engine::TouchTarget>& out) const override;
    void addOwnDropPlaces(std::vector<engine::Vec2>& out) const override;

  private:
    // Step 1's success: the hand shows the swipe over and over.
    void demonstrateSwipe();
    // Step 2: a move to the right over the tennis ball sends it rolling.
    void swipe();
    // Every frame while the tennis ball rolls: do the two balls touch?
    void checkCollision();
    // What the collision sets off, timed from its frame.
    void collide();

    engine::Sprite* tennisBall = nullptr;
    engine::Sprite* tennisShadow = nullptr;
    engine::Sprite* tennisPop = nullptr;
    engine::Label* tennisPopLabel = nullptr;
    engine::Sprite* basketBall = nullptr;
    engine::Sprite* basketShadow = nullptr;
    engine::Sprite* basketPop = nullptr;
    engine::Label* basketPopLabel = nullptr;
    engine::Sprite* ballEffect = nullptr;
    engine::Sprite* arrowSprite = nullptr;
    // The arrow's three frames, made at the collision; arrowSprite runs a copy.
    engine::ActionPtr arrowAnimation;
};
