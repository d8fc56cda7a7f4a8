// The mode choice: experiments or quiz, and a back button to the main menu. Deaf to
// touches for its first second and to the back key for its first two.
#pragma once

#include <memory>

#include "engine/geometry.hpp"
#include "engine/node.hpp"
#include "screens/shell_screen.hpp"

namespace engine {
class Sprite;
}

class Main_LevelScreen : public ShellScreen {
  public:
    // A scene holding a built mode choice.
    static std::unique_ptr<engine::Scene> createScene();
    const char* className() const override { return "Main_LevelScreen"; }
    // Experiments, quiz, back (keyboard and switch play).
    std::vector<engine::TouchTarget> touchTargets() const override;

    // Resets whichLevel, builds the buttons, closes the gate for a second.
    bool init();

  private:
    void onTouchEnded(const engine::Touch& touch);

    engine::Sprite* background = nullptr;
    engine::Sprite* backButton = nullptr;
    engine::Sprite* experimentsButton = nullptr;
    engine::Sprite* quizButton = nullptr;
    // The touch point in this layer's space.
    engine::Vec2 touchLocation;
};
