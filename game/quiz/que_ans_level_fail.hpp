// The card that ends a quiz run: a dimmer over the quiz, a panel that slides down from
// above with home (to the mode choice) and replay (a new quiz), and the full-screen ad on
// every second card since launch. It is a layer the quiz adds on top of itself, not a scene.
#pragma once

#include "engine/geometry.hpp"
#include "engine/input.hpp"
#include "engine/node.hpp"
#include "screens/shell_screen.hpp"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

class Que_Ans_levelFail : public ShellScreen {
  public:
    const char* className() const override { return "Que_Ans_levelFail"; }

    // Counts the card, builds the dimmer, the sliding panel and its buttons, asks for the
    // full-screen ad on every second card and keeps touches off for a second.
    bool init();

  private:
    // The home button: the click, the press, then the mode choice in a 0.5 s fade.
    void Home_Action();
    // The replay button: the click, the press, then a new quiz in a 0.5 s fade.
    void Restart_Screen();
    // Asks for the full-screen ad.
    void FullAds();

    // The touch point in this layer's space.
    engine::Vec2 touchLocation;

    engine::MenuItemImage* dimmer = nullptr;
    engine::Menu* dimmerMenu = nullptr;
    // Slides from y 1200 to 0 and carries the panel and the buttons.
    engine::Layer* panelContainer = nullptr;
    engine::Sprite* panel = nullptr;
    engine::MenuItemImage* homeButton = nullptr;
    engine::MenuItemImage* replayButton = nullptr;
    engine::Menu* buttonMenu = nullptr;
};
