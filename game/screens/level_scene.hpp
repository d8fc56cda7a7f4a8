// The experiment select: the registered experiments as a row of pages 1024 units apart, one
// shown at a time, with previous and next arrows. Tapping the shown page opens it through
// the loading screen. The arrows' opacities (255 − page and 249 + page) mirror the page.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/node.hpp"
#include "engine/preload.hpp"
#include "screens/shell_screen.hpp"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

class LevelScene : public ShellScreen {
  public:
    // A scene holding a built experiment select.
    static std::unique_ptr<engine::Scene> createScene();
    const char* className() const override { return "LevelScene"; }
    // The shown page, the arrows (which the arrow keys press), back.
    std::vector<engine::TouchTarget> touchTargets() const override;
    // "page": the page shown.
    void describeState(nlohmann::json& state) const override;

    // Builds the pages and arrows and shows the page that whichLevel names.
    bool init();

  private:
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    // Tapped page: sparkle, pop, and the loading screen 1.0 s later (its pictures loaded
    // from now on).
    void choosePage();
    // Slides the row one page: +1 to the next page, −1 to the previous one.
    void turnPage(int direction);
    // Opens the loading screen, without a transition.
    void playLvl1();

    engine::Sprite* background = nullptr;
    engine::Sprite* backButton = nullptr;
    // One page per registered experiment.
    std::vector<engine::Sprite*> pages;
    engine::Sprite* previousArrow = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::ParticleSystem* sparkle = nullptr;
    // The page shown at x = 512.
    int page = 0;
    // The loading screen's pictures, loaded once a page is chosen: it follows without a fade.
    std::unique_ptr<engine::PreloadedPictures> loadingPictures;
};
