// The main menu: the children at the table, the animated experiment, the pulsing title,
// the play button and the sound and music switches. Play opens the mode choice; the back
// key asks the host for its exit prompt; the banner listener is registered 0.5 s in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "screens/shell_screen.hpp"

namespace engine {
class Sprite;
}

class MainScreen : public ShellScreen {
  public:
    // A scene holding a built main menu.
    static std::unique_ptr<engine::Scene> createScene();
    // Every picture the main menu may show (both looks of each switch), to load ahead of it.
    static std::vector<std::string> pictureFiles();
    const char* className() const override { return "MainScreen"; }
    // Play, the sound switch, the music switch (keyboard and switch play).
    std::vector<engine::TouchTarget> touchTargets() const override;

    // Builds every node, sets the volumes from the switches, starts the animations.
    bool init();

  private:
    bool onTouchBegan(const engine::Touch& touch);
    void onSoundSwitch();
    void onMusicSwitch();
    // Fades to the mode choice in 0.3 s.
    void newGame();
    // Registers the ad listener (the banner comes through it).
    void RequestIDFA();

    engine::Sprite* background = nullptr;
    engine::Sprite* soundSwitch = nullptr;
    engine::Sprite* musicSwitch = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* girl = nullptr;
    engine::Sprite* boyBack = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* boyUp = nullptr;
    engine::Sprite* experimentAnimation = nullptr;
    engine::Sprite* playButton = nullptr;
};
