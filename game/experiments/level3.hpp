// Level3, light travels in straight lines: the child stretches a thread, threads three
// CDs on it, stands each up with two clips, places a candle and lights it; the light
// passes through the three holes to an eye. Moving the middle CD a little then stops
// the light at it. The step table is in level3_steps.cpp; the nodes, the lighting and
// the final tap on the middle CD in level3.cpp.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/action.hpp"
#include "experiments/experiment.hpp"
#include "experiments/experiment_layer.hpp"

class Level3 : public Experiments::ExperimentLayer {
  public:
    // Its shell row, scene factory, page picture and playthrough (in level3_steps.cpp).
    static const Experiments::Experiment kExperiment;

    Level3() : ExperimentLayer(kExperiment) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();

  protected:
    void buildOwnNodes() override;
    std::vector<Experiments::Step> makeSteps() override;
    void touchBeganExtra(bool taken) override;
    void addOwnTargets(std::vector<engine::TouchTarget>& out) const override;

  private:
    // Own sequences, started at the success of their step.
    void threadAnimation();
    void lightingSequence();
    // Step 12: the tap on the middle CD, once the think bubble has been shown.
    void finalTap();

    engine::Sprite* threadLine = nullptr;
    engine::Sprite* thread = nullptr;
    engine::Sprite* lightBeam = nullptr;
    engine::Sprite* eye = nullptr;
    // k: the CDs left, middle, right; n: the clip's half behind (0) and in front (1).
    std::array<engine::Sprite*, 3> cds{};
    std::array<engine::Sprite*, 3> cdTops{};
    std::array<engine::Sprite*, 3> cdReflections{};
    std::array<std::array<engine::Sprite*, 2>, 3> firstClips{};
    std::array<std::array<engine::Sprite*, 2>, 3> secondClips{};
    // What follows the finger; the placed CDs and clips are uncollapsed instead.
    engine::Sprite* dragCd = nullptr;
    engine::Sprite* dragFirstClip = nullptr;
    engine::Sprite* dragSecondClip = nullptr;
    engine::Sprite* candle = nullptr;
    engine::Sprite* candleFire = nullptr;

    // The candle flame's frame animation, made when the lighter is dropped.
    engine::ActionPtr candleFireAnimation;
};
