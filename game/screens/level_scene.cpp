// The experiment select. The back button acts on touch-began; the shown page and the
// arrows on touch end. A page is refused while it runs an action: the slide, and the
// 1.0 s delay that the arrow starts on the page it brings in.
#include "screens/level_scene.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/particles.hpp"
#include "engine/sprite.hpp"
#include "experiments/registry.hpp"
#include "screens/loading_screen.hpp"
#include "screens/main_level_screen.hpp"
#include "screens/main_screen.hpp"
#include "screens/screen_building.hpp"
#include "screens/shell_actions.hpp"
#include "services/effects.hpp"
#include "services/touch_gate.hpp"

namespace {

constexpr float kPageSpacing = 1024.0f;
constexpr float kPageY = 510.0f;
// The opacities double as a page counter. With the seven registered pages, next falls from 255 to
// 249 exactly on page 6, and previous stands at 249 on page 0; a different number of pages needs
// these values worked out again.
constexpr int kNextOpaque = 255;      // next arrow's opacity on page 0
constexpr int kPreviousOpaque = 249;  // previous arrow's opacity on page 0
// One limit for drawing, touch tests and touchTargets: an arrow at 249 or less counts as absent.
constexpr int kHiddenAtOrBelow = 249;
constexpr float kSlideSeconds = 0.5f;
// Outlasts the slide by 0.5 s, so the incoming page still refuses taps for that long after it has
// come to rest.
constexpr float kPageLockSeconds = 1.0f;
constexpr float kPlayDelay = 1.0f;
constexpr double kBackFade = 1.0;

}  // namespace

std::unique_ptr<engine::Scene> LevelScene::createScene() {
    return ScreenBuilding::makeScene<LevelScene>();
}

void LevelScene::describeState(nlohmann::json& state) const {
    state["page"] = page;
}

bool LevelScene::init() {
    using ScreenBuilding::addPicture;
    setKeypadEnabled(true);
    // The back key skips the mode choice and cuts straight to the main menu, while the back button
    // fades to the mode choice.
    setKeyReleasedHandler([this](engine::Key key) {
        if (key != engine::Key::Back) return;
        whichLevel = page;
        engine::director().replaceScene(MainScreen::createScene());
    });
    // Main_LevelScreen closes the gate before it builds this screen, so it has to be opened again
    // here or the pages would stay deaf.
    TouchGate::open();

    background =
        addPicture(*this, {.name = "background", .file = "level_bg.png", .at = {512, 384}});
    backButton = addPicture(
        *this,
        {.name = "backButton", .file = "back.png", .at = {60, 670}, .narrowed = true, .z = 100});
    const int pageCount = Experiments::count();
    // Page i is experiment i of the registry, which lets page and whichLevel hold the same number.
    // Centres start at x = 512 and step by 1024: page 2 begins at 2560.
    for (int i = 0; i < pageCount; ++i) {
        pages.push_back(addPicture(*this, {.name = "pages[" + std::to_string(i) + "]",
                                           .file = Experiments::at(i).page,
                                           .at = {kPageSpacing * i + 512.0f, kPageY},
                                           .narrowed = true}));
    }
    previousArrow = addPicture(
        *this,
        {.name = "previousArrow", .file = "pre.png", .at = {100, 410}, .narrowed = true, .z = 100});
    nextArrow = addPicture(
        *this,
        {.name = "nextArrow", .file = "next.png", .at = {924, 410}, .narrowed = true, .z = 100});

    // Built once, parked and stopped; choosePage moves it to the tapped page and restarts it. The
    // layer owns the particles after addChild, and sparkle only points at them.
    auto particles = engine::ParticleSystem::create("white_star.plist");
    particles->setName("sparkle");
    particles->setPosition(DesignSpace::kParked);
    DesignSpace::scaleNarrowed(*particles, 1.0f);
    sparkle = addChild(std::move(particles), 1000);
    sparkle->stopSystem();

    // whichLevel names an experiment whenever this screen is opened; the clamp keeps a stray value
    // safe.
    page = std::clamp(whichLevel, 0, pageCount - 1);
    // Sets the counters as if the arrows had been tapped up to this page: page 2 gives next 253
    // and previous 251, just what two turns from page 0 leave.
    nextArrow->setOpacity(kNextOpaque - page);
    previousArrow->setOpacity(kPreviousOpaque + page);
    if (page == 0) previousArrow->setVisible(false);
    if (page == pageCount - 1) nextArrow->setVisible(false);
    // Shifts the whole row so that the wanted page lands on x = 512: for page 2, 2560 − 2048 =
    // 512.
    for (engine::Sprite* p : pages) {
        p->runAction(engine::actions::moveBy(0.0f, DesignSpace::point(-kPageSpacing * page, 0.0f)));
    }

    followBanner();
    setTouchListener({
        .began = [this](const engine::Touch& t) { return onTouchBegan(t); },
        .moved = [this](const engine::Touch& t) { location = convertToNodeSpace(t.location); },
        .ended = [this](const engine::Touch& t) { onTouchEnded(t); },
    });
    return true;
}

std::vector<engine::TouchTarget> LevelScene::touchTargets() const {
    std::vector<engine::TouchTarget> out{engine::targetOver(*pages[page])};
    for (auto [arrow, direction] : {std::pair{nextArrow, +1}, std::pair{previousArrow, -1}}) {
        // The same limit as in onTouchEnded, so a hidden arrow is not offered as a target: on page
        // 0 the list is the page, next and back.
        if (!arrow->isVisible() || arrow->getOpacity() <= kHiddenAtOrBelow) continue;
        out.push_back(engine::targetOver(*arrow));
        out.back().paging = direction;
    }
    out.push_back(engine::targetOver(*backButton));
    return out;
}

bool LevelScene::onTouchBegan(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    if (backButton->getBoundingBox().containsPoint(location)) {
        backButton->runAction(ShellActions::press(0.9f, 0.2f, 0.2f, 0.1f));
        clickedSound();
        whichLevel = page;
        engine::director().replaceSceneWithFade(kBackFade, Main_LevelScreen::createScene());
        // This layer lives on during the 1.0 s fade; the closed gate keeps further taps from
        // leaving a second time.
        TouchGate::close();
    }
    return true;
}

void LevelScene::onTouchEnded(const engine::Touch& touch) {
    location = convertToNodeSpace(touch.location);
    // Captures nothing and reads the shared location, which therefore has to be updated first. The
    // opacity test is needed because a hidden arrow still has a bounding box.
    auto ready = [](engine::Sprite* arrow) {
        return arrow->getBoundingBox().containsPoint(location) &&
               arrow->getNumberOfRunningActions() == 0 && arrow->getOpacity() > kHiddenAtOrBelow;
    };
    engine::Sprite* shown = pages[page];
    // The page is tested before the arrows, but a busy page falls through to them, so an arrow can
    // still answer while the page is locked.
    if (shown->getBoundingBox().containsPoint(location) && shown->getOpacity() == 255 &&
        shown->getNumberOfRunningActions() == 0) {
        choosePage();
    } else if (ready(nextArrow)) {
        turnPage(+1);
    } else if (ready(previousArrow)) {
        turnPage(-1);
    }
}

void LevelScene::choosePage() {
    engine::Sprite* shown = pages[page];
    // Fixed at the tap: the loading screen reads whichLevel later, and turnPage does not write it,
    // so turning the page during the wait leaves the choice as it is.
    whichLevel = page;
    sparkle->setPosition(shown->getPosition());
    sparkle->resetSystem();
    Effects::sparkle();
    using namespace engine::actions;
    // The actions last 0.2 + 0.1 + 2.0 = 2.3 s, longer than kPlayDelay, so this page refuses a
    // second tap until the scene is replaced.
    shown->runAction(sequence(ShellActions::scaleTo(0.2f, 1.1f, true),
                              ShellActions::scaleTo(0.1f, 1.0f, true), delay(2.0f)));
    scheduleOnce([this] { playLvl1(); }, kPlayDelay, "playLvl1");
    if (!loadingPictures)
        loadingPictures =
            std::make_unique<engine::PreloadedPictures>(LoadingScreen::pictureFiles());
}

void LevelScene::turnPage(int direction) {
    engine::Sprite* pressed = direction > 0 ? nextArrow : previousArrow;
    engine::Sprite* other = direction > 0 ? previousArrow : nextArrow;
    // One step moves from one arrow to the other, so their sum stays 504. Going from page 5 to 6,
    // next drops from 250 to 249 and hides while previous rises from 254 to 255.
    pressed->setOpacity(pressed->getOpacity() - 1);
    other->setOpacity(other->getOpacity() + 1);
    pressed->setVisible(pressed->getOpacity() > kHiddenAtOrBelow);
    other->setVisible(other->getOpacity() > kHiddenAtOrBelow);
    pressed->runAction(ShellActions::press(0.9f, 0.2f, 0.2f, 0.3f));
    clickedSound();
    for (engine::Sprite* p : pages) {
        p->runAction(engine::actions::moveBy(kSlideSeconds,
                                             DesignSpace::point(-kPageSpacing * direction, 0.0f)));
    }
    // Needs no range check: at either end the arrow leading outwards is at 249, which onTouchEnded
    // refuses. The lock below must come after this line to fall on the incoming page.
    page += direction;
    pages[page]->runAction(engine::actions::delay(kPageLockSeconds));
}

void LevelScene::playLvl1() {
    engine::director().replaceScene(LoadingScreen::createScene());
}
