// The loading screen. It neither reads nor changes the touch gate and has no banner shift.
#include "screens/loading_screen.hpp"

#include "app/globals.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"
#include "root/scene_factory.hpp"
#include "screens/screen_building.hpp"
#include "services/obj_class.hpp"

namespace {

constexpr const char* kBackground = "Loading_BG.png";
constexpr const char* kFramePattern = "Loading_%d.png";
constexpr int kFrames = 3;
constexpr float kFrameSeconds = 0.3f;
constexpr float kAdDelay = 1.0f;
constexpr float kChangeDelay = 2.0f;
constexpr double kFade = 1.0;

}  // namespace

std::unique_ptr<engine::Scene> LoadingScreen::createScene() {
    return ScreenBuilding::makeScene<LoadingScreen>();
}

std::vector<std::string> LoadingScreen::pictureFiles() {
    // Gives Loading_1.png to Loading_3.png. The names come from the same pattern and count that
    // init animates, so the preloaded set follows any change to the animation.
    std::vector<std::string> files = engine::actions::frameNames(kFramePattern, 1, kFrames);
    files.insert(files.begin(), kBackground);
    return files;
}

bool LoadingScreen::init() {
    using ScreenBuilding::addPicture;
    background = addPicture(*this, {.name = "background", .file = kBackground, .at = {512, 384}});
    animatedPicture =
        addPicture(*this, {.name = "animatedPicture",
                           .file = engine::actions::frameNames(kFramePattern, 1, 1).front(),
                           .at = {512, 384}});

    using namespace engine::actions;
    // One round takes 3 × 0.3 = 0.9 s, so the pictures go round a little more than twice before
    // the change at 2.0 s.
    animatedPicture->runAction(
        repeatForever(animate(frameNames(kFramePattern, 1, kFrames), kFrameSeconds)));

    // The ad is asked for a second before the change, while this layer is still there to run its
    // timers.
    scheduleOnce([this] { ShowFullAds(); }, kAdDelay, "ShowFullAds");
    scheduleOnce([this] { ChangeLvl(); }, kChangeDelay, "ChangeLvl");
    return true;
}

void LoadingScreen::ShowFullAds() {
    ObjClass::ShowadmobFullAd();
}

void LoadingScreen::ChangeLvl() {
    // whichLevel is read only now, not when the screen was built. The activity is built in full
    // before the fade starts: 0 to 6 give an experiment, 7 the quiz, other values an empty scene.
    engine::director().replaceSceneWithFade(kFade, createActivityScene(whichLevel));
}
