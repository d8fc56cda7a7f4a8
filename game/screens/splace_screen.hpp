// The splash screen: the first scene of every launch; opens the main menu 2.0 s later,
// its pictures loaded while the splash shows.
#pragma once

#include <memory>

#include "engine/node.hpp"
#include "engine/preload.hpp"

namespace engine {
class Sprite;
}

class SplaceScreen : public engine::Layer {
  public:
    // A scene holding a built splash layer.
    static std::unique_ptr<engine::Scene> createScene();
    const char* className() const override { return "SplaceScreen"; }

    // Builds the two pictures, squeezes the layer and schedules the main menu.
    bool init();

  private:
    // Replaces the running scene with the main menu, without a transition.
    void newGame();

    engine::Sprite* backPicture = nullptr;
    engine::Sprite* frontPicture = nullptr;
    // The main menu's pictures, loaded while the splash shows: it follows without a fade.
    std::unique_ptr<engine::PreloadedPictures> mainMenuPictures;
};
