// The quiz failure card.
#include "quiz/que_ans_level_fail.hpp"

#include <memory>
#include <string>
#include <utility>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/menu.hpp"
#include "engine/sprite.hpp"
#include "quiz/question_answer_view.hpp"
#include "screens/main_level_screen.hpp"
#include "screens/screen_building.hpp"
#include "screens/shell_actions.hpp"
#include "services/obj_class.hpp"

namespace {

constexpr const char* kDimmerPicture = "popup_comman_black.png";
constexpr int kDimmerOpacity = 180;
constexpr int kPanelZ = 2;
constexpr float kPanelStartY = 1200.0f;
constexpr float kSlide = 0.5f;
constexpr float kFullAdDelay = 0.5f;
constexpr double kFade = 0.5;

// The button press: 0.1 s to 0.9, 0.1 s back (narrowed), then the button's action.
constexpr float kPressTo = 0.9f;
constexpr float kPressDown = 0.1f;
constexpr float kPressUp = 0.1f;

// A menu button with the same picture normal and selected, placed and narrowed.
engine::MenuItemImage* addButton(engine::Menu& menu, const char* name, const char* file,
                                 engine::Vec2 at, std::function<void()> action) {
    auto item = engine::MenuItemImage::create(file, file, std::move(action));
    item->setName(name);
    DesignSpace::place(*item, at.x, at.y);
    DesignSpace::scaleNarrowed(*item, 1.0f);
    return menu.addChild(std::move(item));
}

}  // namespace

bool Que_Ans_levelFail::init() {
    // 1. One more card since launch.
    ++AdsCNT;

    // 2. The dimmer: a button without an action, so that it catches the taps it covers.
    auto dimmerButton = engine::MenuItemImage::create(kDimmerPicture, kDimmerPicture, nullptr);
    dimmerButton->setName("dimmer");
    dimmerButton->setOpacity(kDimmerOpacity);
    DesignSpace::scale(*dimmerButton, 1.0f);
    auto menu = engine::Menu::create();
    menu->setName("dimmerMenu");
    DesignSpace::place(*menu, 512.0f, 384.0f);
    dimmer = menu->addChild(std::move(dimmerButton));
    dimmerMenu = addChild(std::move(menu));

    // 3. The panel container, sliding down with a slight overshoot.
    auto container = engine::Layer::createSized();
    container->setName("panelContainer");
    panelContainer = addChild(std::move(container), kPanelZ);
    DesignSpace::place(*panelContainer, 0.0f, kPanelStartY);
    panelContainer->runAction(
        engine::actions::easeBackOut(engine::actions::moveTo(kSlide, DesignSpace::point(0, 0))));

    // 4. The panel and its two buttons.
    panel = ScreenBuilding::addPicture(
        *panelContainer,
        {.name = "panel", .file = "QA_LF_Popup.png", .at = {506, 515}, .narrowed = true});
    auto buttons = engine::Menu::create();
    buttons->setName("buttonMenu");
    DesignSpace::place(*buttons, 0.0f, 0.0f);
    homeButton =
        addButton(*buttons, "homeButton", "QA_Level.png", {400, 297}, [this] { Home_Action(); });
    replayButton = addButton(*buttons, "replayButton", "QA_Replay.png", {630, 297},
                             [this] { Restart_Screen(); });
    buttonMenu = panelContainer->addChild(std::move(buttons));

    // 5. The full-screen ad on every second card.
    if (AdsCNT % 2 == 0) scheduleOnce([this] { FullAds(); }, kFullAdDelay, "FullAds");

    // 6. The banner shift, touches, the back key and the gate.
    followBanner();
    setTouchListener(
        {.began =
             [this](const engine::Touch& t) {
                 touchLocation = convertToNodeSpace(t.location);
                 return true;
             },
         .moved =
             [this](const engine::Touch& t) { touchLocation = convertToNodeSpace(t.location); },
         .ended =
             [this](const engine::Touch& t) { touchLocation = convertToNodeSpace(t.location); }});
    guardOpening();
    return true;
}

void Que_Ans_levelFail::Home_Action() {
    Tap_Sound();
    homeButton->runAction(ShellActions::press(kPressTo, kPressDown, kPressUp, [] {
        engine::director().replaceSceneWithFade(kFade, Main_LevelScreen::createScene());
    }));
}

void Que_Ans_levelFail::Restart_Screen() {
    Tap_Sound();
    replayButton->runAction(ShellActions::press(kPressTo, kPressDown, kPressUp, [] {
        engine::director().replaceSceneWithFade(kFade, Question_Answer_View::createScene());
    }));
}

void Que_Ans_levelFail::FullAds() {
    ObjClass::ShowadmobFullAd();
}
