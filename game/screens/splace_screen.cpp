// The splash: two copies of the splash picture in a layer squeezed to 78 % of its width
// and moved right by 113 units, so the front picture stays centred and the back one,
// widened by 1.285, fills the width behind it. The main menu follows 2.0 s later.
#include "screens/splace_screen.hpp"

#include "app/design_space.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"
#include "screens/main_screen.hpp"
#include "screens/screen_building.hpp"

namespace {

constexpr const char* kPicture = "SpaceScreenLandscape.png";
constexpr float kLayerShiftX = 113.0f;
constexpr float kLayerSqueezeX = 0.78f;
constexpr float kBackWidenX = 1.285f;
constexpr float kSplashSeconds = 2.0f;

}  // namespace

std::unique_ptr<engine::Scene> SplaceScreen::createScene() {
    return ScreenBuilding::makeScene<SplaceScreen>();
}

bool SplaceScreen::init() {
    using ScreenBuilding::addPicture;
    backPicture = addPicture(*this, {.name = "backPicture", .file = kPicture, .at = {512, 384}});
    frontPicture = addPicture(*this, {.name = "frontPicture", .file = kPicture, .at = {512, 384}});

    scheduleOnce([this] { newGame(); }, kSplashSeconds, "newGame");
    mainMenuPictures = std::make_unique<engine::PreloadedPictures>(MainScreen::pictureFiles());

    setPosition(getPosition() + DesignSpace::point(kLayerShiftX, 0.0f));
    setScaleX(getScaleX() * kLayerSqueezeX);
    backPicture->setScaleX(backPicture->getScaleX() * kBackWidenX);
    return true;
}

void SplaceScreen::newGame() {
    engine::director().replaceScene(MainScreen::createScene());
}
