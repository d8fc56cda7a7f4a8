// Level4, gravity against magnetism: the child ties a string to an iron nail, sets a box
// on the table, tapes two magnets together in a close-up popup, hangs the taped magnet
// under the box lid, taps the nail so that it stands up towards the magnet, tapes the
// string's end to the box floor and passes an ice-lolly stick to and fro under the nail.
// Its step table is in level4_steps.cpp; its nodes and own sequences in level4.cpp.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "experiments/experiment.hpp"
#include "experiments/experiment_layer.hpp"

class Level4 : public Experiments::ExperimentLayer {
  public:
    // Its shell row, scene factory, page picture and playthrough (in level4_steps.cpp).
    static const Experiments::Experiment kExperiment;

    Level4() : ExperimentLayer(kExperiment) {}
    // The scene factory.
    static std::unique_ptr<engine::Scene> createScene();

  protected:
    void buildOwnNodes() override;
    std::vector<Experiments::Step> makeSteps() override;

  private:
    // Own sequences, each started by the success or tap of its step.
    void tieString();         // step 1: the string grows by the nail, both drop, the ball leaves
    void showNailInBox();     // step 2: the loose nail and string give way to the nail with string
    void openMagnetPopup();   // step 3
    void tapeMagnets();       // step 6: seven wraps, the roll winds round and leaves
    void closeMagnetPopup();  // 5 s after the step-6 drop: the taped magnet comes out
    void standNailUp();       // step 8
    void fixString();         // step 9: the tape strip grows, the roll leaves
    void waveStick();         // step 10: the stick goes to and fro four times and leaves

    engine::Sprite* ironNail = nullptr;
    engine::Sprite* stringLine = nullptr;
    engine::Sprite* stringBall = nullptr;
    engine::Sprite* tapedMagnet = nullptr;
    engine::Sprite* box = nullptr;
    engine::Sprite* nailWithString = nullptr;
    engine::Sprite* boxTape = nullptr;
    engine::Sprite* lollyStick = nullptr;
    engine::Sprite* popupMagnet1 = nullptr;
    engine::Sprite* popupMagnet2 = nullptr;
    engine::Sprite* tapeRoll = nullptr;
    engine::Sprite* dragMagnet = nullptr;
    std::array<engine::Sprite*, 7> tapeWraps{};
    engine::Sprite* tapePanel = nullptr;
};
