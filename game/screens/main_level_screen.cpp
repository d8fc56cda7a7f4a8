// The mode choice. Buttons act on touch end, tested back, experiments, quiz in that
// order; each closes the gate and leaves through a 0.5 s fade.
#include "screens/main_level_screen.hpp"

#include "app/globals.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/sprite.hpp"
#include "experiments/registry.hpp"
#include "screens/level_scene.hpp"
#include "screens/loading_screen.hpp"
#include "screens/main_screen.hpp"
#include "screens/screen_building.hpp"
#include "screens/shell_actions.hpp"

namespace {

constexpr double kFade = 0.5;

// Leaves for the scene `make` builds once the button's 0.1 s + 0.1 s press has played.
engine::ActionPtr pressThenGo(std::unique_ptr<engine::Scene> (*make)()) {
    return ShellActions::press(0.9f, 0.1f, 0.1f,
                               [make] { engine::director().replaceSceneWithFade(kFade, make()); });
}

}  // namespace

std::unique_ptr<engine::Scene> Main_LevelScreen::createScene() {
    return ScreenBuilding::makeScene<Main_LevelScreen>();
}

bool Main_LevelScreen::init() {
    using ScreenBuilding::addPicture;
    whichLevel = 0;

    background =
        addPicture(*this, {.name = "background", .file = "MLS_Popup.png", .at = {512, 384}});
    backButton = addPicture(
        *this,
        {.name = "backButton", .file = "back.png", .at = {60, 670}, .narrowed = true, .z = 100});
    experimentsButton = addPicture(*this, {.name = "experimentsButton",
                                           .file = "MLS_Experiment.png",
                                           .at = {510, 490},
                                           .narrowed = true});
    quizButton = addPicture(
        *this, {.name = "quizButton", .file = "MLS_Quiz.png", .at = {510, 290}, .narrowed = true});

    followBanner();
    setTouchListener({
        .began =
            [this](const engine::Touch& t) {
                touchLocation = convertToNodeSpace(t.location);
                return true;
            },
        .moved = [this](const engine::Touch& t) { touchLocation = convertToNodeSpace(t.location); },
        .ended = [this](const engine::Touch& t) { onTouchEnded(t); },
    });
    // No touch for the first second, no back key for two; then the key only switches
    // its own handling off.
    guardOpening();
    return true;
}

std::vector<engine::TouchTarget> Main_LevelScreen::touchTargets() const {
    return {engine::targetOver(*experimentsButton), engine::targetOver(*quizButton),
            engine::targetOver(*backButton)};
}

void Main_LevelScreen::onTouchEnded(const engine::Touch& touch) {
    touchLocation = convertToNodeSpace(touch.location);
    if (backButton->getBoundingBox().containsPoint(touchLocation)) {
        clickedSound();
        backButton->runAction(ShellActions::press(0.9f, 0.2f, 0.2f, 0.1f));
        // The main menu's build opens the gate, and a fade leaves the gate as it is: close
        // it before building the menu, so the menu hears touches once the fade is over.
        Touch_Disable();
        engine::director().replaceSceneWithFade(kFade, MainScreen::createScene());
    } else if (experimentsButton->getBoundingBox().containsPoint(touchLocation)) {
        clickedSound();
        Touch_Disable();
        experimentsButton->runAction(pressThenGo(&LevelScene::createScene));
    } else if (quizButton->getBoundingBox().containsPoint(touchLocation)) {
        clickedSound();
        whichLevel = Experiments::quizLevel();
        Touch_Disable();
        quizButton->runAction(pressThenGo(&LoadingScreen::createScene));
    }
}
