// The loading screen between a choice and the activity: an animated picture, the
// full-screen ad asked for after 1.0 s, and the activity named by whichLevel after 2.0 s.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"

namespace engine {
class Sprite;
}

class LoadingScreen : public engine::Layer {
  public:
    // A scene holding a built loading layer.
    static std::unique_ptr<engine::Scene> createScene();
    // Every picture the loading screen shows (the background and each animation frame), to
    // load ahead of it.
    static std::vector<std::string> pictureFiles();
    const char* className() const override { return "LoadingScreen"; }

    // Builds the background and the animated picture and schedules the ad and the change.
    bool init();

  private:
    // Asks for the full-screen ad.
    void ShowFullAds();
    // Builds the activity that whichLevel names and fades to it in 1.0 s.
    void ChangeLvl();

    engine::Sprite* background = nullptr;
    engine::Sprite* animatedPicture = nullptr;
};
