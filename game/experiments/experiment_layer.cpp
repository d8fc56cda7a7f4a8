// The experiment shell: build order, shell nodes, opening, closing, navigation, sounds,
// touch gate and banner shift. The drag-and-snap handlers are in drag_snap.cpp.
#include "experiments/experiment_layer.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/menu.hpp"
#include "engine/particles.hpp"
#include "engine/sprite.hpp"
#include "experiments/registry.hpp"
#include "screens/level_scene.hpp"
#include "services/effects.hpp"
#include "services/touch_gate.hpp"

namespace Experiments {

namespace act = engine::actions;
using engine::Vec2;

namespace {

// The wide layout: the layer moves right and is narrowed; the background is widened back.
constexpr float kWideShiftX = 113.0f;
constexpr float kWideScaleX = 0.76f;
// Together with the layer's 0.76 this gives the background a net X scale of about 1.03, so
// narrowing the layer does not shrink the picture.
constexpr float kBackgroundWiden = 1.35f;
constexpr const char* kFont = "calibrib.ttf";
constexpr const char* kGateKey = "setTouchOn";

// Fills in one or two numbers; a pattern with a single %d ignores b. Results longer than 63
// characters are cut off by snprintf.
std::string format(const char* pattern, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// The beckoning pulse of the hand and the target circle.
engine::ActionPtr pulse() {
    // Shrinks to 0.9 and grows back in 0.6 s. The end values are absolute design scales, so the
    // pulse overrides any other scale given to the node.
    return act::repeatForever(act::sequence(ExperimentLayer::scaleTo(0.3f, 0.9f, 0.9f),
                                            ExperimentLayer::scaleTo(0.3f, 1.0f, 1.0f)));
}

engine::Audio& audio() {
    return engine::director().audio();
}

}  // namespace

// ---- Build ---------------------------------------------------------------------------

ExperimentLayer::ExperimentLayer(const Experiment& experiment)
    : experiment_(experiment), index_(indexOf(experiment)) {}

// Builds everything in a fixed order, with the level's hooks run between the shell's stages. Shell
// nodes come first, then the tray, sparkle, cards and the level's own nodes; the layer is shifted
// and narrowed after that, and touch handling and the step table come last.
void ExperimentLayer::build() {
    // Picks its files by whichLevel, which is not set from index_ until further down, so whoever
    // opens the scene must already have set it to this experiment.
    preLoadSnd();
    setKeypadEnabled(true);
    setKeyReleasedHandler([this](engine::Key key) {
        if (key == engine::Key::Back) goBack();
    });
    atBuildStart();
    // Kept apart from the shared whichLevel so that the navigation buttons can restore that
    // variable from it.
    levelIndex = index_;
    whichLevel = index_;
    TouchGate::open();
    scheduleOnce([this] { setTouchOn(); }, 0.5f, kGateKey);

    buildShellNodes();
    buildAfterGuides();

    const ShellRow& r = row();
    trayBack = addSprite("trayBack", "panel_panel_back.png", {525, 155}, 0, 1.33f, 1.0f);
    for (int i = 0; i < r.icons; ++i) {
        // Experiments count from 1 in file names and icons from 0: index_ 2 and i 0 give
        // experiment_3_panel_0.png.
        trayIcons.push_back(addSprite("trayIcons[" + std::to_string(i) + "]",
                                      format("experiment_%d_panel_%d.png", index_ + 1, i),
                                      r.iconBuiltAt(i), 0));
    }
    trayFront = addSprite("trayFront", "panel_panel_up.png", {525, 155}, 2, 1.33f, 1.0f);
    trayNext = addSprite("trayNext", "panel_next.png", {1125, 135}, 2);
    trayNext->setOpacity(100);
    trayPrevious = addSprite("trayPrevious", "panel_previous.png", {-90, 135}, 2);
    trayPrevious->setOpacity(100);

    auto star = engine::ParticleSystem::create("white_star.plist");
    star->setName("sparkle");
    sparkle = addChild(std::move(star), 100);
    park(*sparkle);
    // Stays stopped at the parked point until particle() restarts it.
    sparkle->stopSystem();

    buildCards();
    buildOwnNodes();
    // The null check lets a level build its own bubble in buildOwnNodes without getting a second
    // one.
    if (r.thinkText != nullptr && thinkBubble == nullptr) addThinkBubble();

    for (engine::Sprite* icon : trayIcons) {
        icon->runAction(act::moveBy(0.0f, DesignSpace::point(r.trayShift, 0.0f)));
    }
    buildAfterTrayShift();

    // Shift and narrowing are applied on top of the current values, so running this twice would
    // move and squeeze the layer twice.
    setPosition(getPosition() + DesignSpace::point(kWideShiftX, 0.0f));
    setScaleX(getScaleX() * kWideScaleX);
    background->setScaleX(background->getScaleX() * kBackgroundWiden);
    followBanner();
    // Set after the hooks, so a step value assigned in one of them does not last.
    step = 0;

    setTouchListener({
        .began =
            [this](const engine::Touch& t) {
                onTouchBegan(t);
                return true;
            },
        .moved = [this](const engine::Touch& t) { onTouchMoved(t); },
        .ended = [this](const engine::Touch& t) { onTouchEnded(t); },
        // A touch taken away mid-drag ends where it was last: what was carried goes back.
        .cancelled = [this](const engine::Touch& t) { onTouchEnded(t); },
    });
    // Made last because rows hold plain pointers to nodes; a node created after this point would
    // still be null in the table.
    steps_ = makeSteps();
}

void ExperimentLayer::buildShellNodes() {
    const ShellRow& r = row();
    background = addSprite("background", "bg.png", {512, 384}, 0);
    backPanel = addSprite("backPanel", "back_panel.png", {590, 465}, 0, 1.2f, 1.0f);

    auto back = engine::MenuItemImage::create("back.png", "back.png", [this] { backFun(); });
    back->setName("backButton");
    DesignSpace::place(*back, -100, 711);
    // Zero width keeps the button out of sight and out of reach until openExperiment schedules its
    // full width.
    DesignSpace::scale(*back, 0.0f, 1.0f);
    auto menu = engine::Menu::create();
    menu->setName("backMenu");
    backButton = menu->addChild(std::move(back));
    backMenu = addChild(std::move(menu), 0);

    hand = addSprite("hand", "hand.png", {}, r.guideZ);
    // The anchor is on the left edge near the top, so that spot of the picture, not its middle,
    // stands on the place pointed at.
    hand->setAnchorPoint({0.0f, 0.9f});
    park(*hand);
    hand->runAction(pulse());
    targetCircle = addSprite("targetCircle", "hintCircle.png", {}, r.guideZ);
    park(*targetCircle);
    targetCircle->runAction(pulse());
    // At a tenth of the hint circle's scale the probe has a small box, so the drag must come close
    // to the target before it snaps.
    probeCircle = addSprite("probeCircle", "hintCircle.png", {}, r.probeZ, 0.1f, 0.1f);
    park(*probeCircle);
    // Hidden but still in use: onTouchMoved tests its bounding box.
    probeCircle->setVisible(false);
}

void ExperimentLayer::buildCards() {
    const ShellRow& r = row();
    // Cards are hidden by an X scale of 0 while Y stays at full scale, so opening and closing work
    // by changing the width.
    const float shown = r.cardShownAtStart ? 1.0f : 0.0f;
    cardBackdrop =
        addSprite("cardBackdrop", "popup_comman_black.png", {512, 384}, r.cardZ, shown, 1.0f);
    cardPanel = addSprite("cardPanel", "popup_panel.png", {512, 440}, r.cardZ, shown, 1.0f);

    auto makeLabel = [&](const char* name, const char* text, float size) {
        auto label = engine::Label::create(text, kFont, size);
        label->setName(name);
        label->setTextColor({255, 255, 255, 255});
        // Title and explanation share one spot; the opening shows the first and the closing the
        // second.
        DesignSpace::place(*label, 512, 420);
        DesignSpace::scale(*label, 0.0f, 1.0f);
        return addChild(std::move(label), r.cardZ);
    };
    titleLabel = makeLabel("titleLabel", r.title, r.titleSize);
    explanationLabel = makeLabel("explanationLabel", r.explanation, r.explanationSize);

    materialsCard = addSprite("materialsCard", "material_popup_poup.png", {512, 390}, 10);
    materialsClose = addSprite("materialsClose", "material_popup_close.png", {919.27f, 670}, 10);
    materialsPicture =
        addSprite("materialsPicture", format("v%d_material.png", index_ + 1), {512, 410}, 10);
}

// Builds the bubble at zero scale, so it stays out of sight until something scales it up.
void ExperimentLayer::addThinkBubble() {
    const ShellRow& r = row();
    thinkBubble = addSprite("thinkBubble", "think_popup.png", r.thinkAt, 3, 0.0f, 0.0f);
    thinkBubble->setAnchorPoint({0.75f, 0.12f});
    thinkBubble->setOpacity(254);
    // build() calls this only with a text, but a level that calls it without one gets an empty
    // label instead of a null string.
    auto label = engine::Label::create(r.thinkText ? r.thinkText : "", kFont, r.thinkSize);
    label->setName("thinkLabel");
    label->setTextColor({153, 0, 76, 255});
    DesignSpace::place(*label, 153.76f, 134.4f);
    // As a child the label moves and scales with the bubble, and its position is measured in the
    // bubble's own space.
    thinkLabel = thinkBubble->addChild(std::move(label), 5);
}

// Position and scale are in design units. Ownership passes to the layer through addChild; the
// returned pointer is only borrowed and is valid as long as the layer keeps the child.
engine::Sprite* ExperimentLayer::addSprite(const std::string& name, const std::string& file,
                                           Vec2 at, int z, float sx, float sy) {
    auto sprite = engine::Sprite::create(file);
    sprite->setName(name);
    DesignSpace::place(*sprite, at.x, at.y);
    DesignSpace::scale(*sprite, sx, sy);
    return addChild(std::move(sprite), z);
}

// ---- Opening and closing ---------------------------------------------------------------

bool ExperimentLayer::materialsOpen() const {
    // The card's opacity doubles as the open flag, so fading the card even slightly lets touches
    // through to the step table.
    return materialsCard->getOpacity() == 255;
}

// Runs when the materials card's close button is touched: it removes that card, shows the title
// card for a while, then slides the tray in and brings up the back button, the first prompt and
// the hand. All the later parts are delayed actions started here together, while the gate is
// closed for its own time.
void ExperimentLayer::openExperiment() {
    const ShellRow& r = row();
    clickedSound();
    audio().playEffect(format("start_%d.mp3", whichLevel + 1));

    // This is what makes materialsOpen() false, so the next touch reaches the step table.
    materialsCard->setOpacity(0);
    materialsCard->setScale(0.0f);
    materialsClose->setScale(0.0f);
    materialsPicture->setScale(0.0f);

    for (engine::Sprite* icon : trayIcons) {
        icon->runAction(
            act::sequence(act::delay(r.d), act::moveBy(1.0f, DesignSpace::point(r.traySlide, 0))));
    }
    for (engine::Node* card :
         {static_cast<engine::Node*>(cardBackdrop), static_cast<engine::Node*>(cardPanel),
          static_cast<engine::Node*>(titleLabel)}) {
        // Full width at once, then collapsed to zero after the same delay the tray waits before
        // sliding. The factor is passed directly because setScaleX does not apply the design
        // scale.
        card->setScaleX(DesignSpace::factorX());
        scaleLater(*card, r.d, 0.0f, 1.0f);
    }
    scaleLater(*backButton, r.d, 1.0f, 1.0f);
    playVoice(1, r.v);
    moveHand(at(r.handAt.x, r.handAt.y), r.h);
    closeGate(r.g);
}

// Started by the row marked as the last step. The closing voice, the explanation card and the
// shrinking of the back button share one delay, while the restart and next buttons appear after a
// delay of their own.
void ExperimentLayer::startClosing() {
    const ShellRow& r = row();
    playVoice(0, r.c);
    for (engine::Node* card :
         {static_cast<engine::Node*>(cardBackdrop), static_cast<engine::Node*>(cardPanel),
          static_cast<engine::Node*>(explanationLabel)}) {
        scaleLater(*card, r.c, 1.0f, 1.0f);
    }
    scaleLater(*backButton, r.c, 0.0f, 0.0f);

    auto makeButton = [this](const char* name, const char* file, Vec2 at,
                             void (ExperimentLayer::*fn)()) {
        auto button = engine::MenuItemImage::create(file, file, [this, fn] { (this->*fn)(); });
        button->setName(name);
        DesignSpace::place(*button, at.x, at.y);
        // Both buttons start with zero width and cannot be pressed until the delayed scaling
        // below.
        DesignSpace::scale(*button, 0.0f, 1.0f);
        return button;
    };
    auto menu = engine::Menu::create();
    menu->setName("closingMenu");
    restartButton = menu->addChild(
        makeButton("restartButton", "restart.png", {-80, 200}, &ExperimentLayer::restartFun));
    nextButton = menu->addChild(
        makeButton("nextButton", "next.png", {1125, 200}, &ExperimentLayer::nextFun));
    // Above the default z-order of 200 given to objects in hand.
    closingMenu = addChild(std::move(menu), 250);
    scaleLater(*restartButton, r.b, 1.0f, 1.0f);
    scaleLater(*nextButton, r.b, 1.0f, 1.0f);
    // The Back key stops working as soon as closing starts, before the buttons are visible; from
    // then on the closing menu leads out of the scene.
    setKeypadEnabled(false);
}

// ---- Shell operations ------------------------------------------------------------------

void ExperimentLayer::preLoadSnd() {
    const int n = whichLevel + 1;
    // Silent during the preload; the volume comes back at the end only when the sound-effects
    // switch is on, otherwise it stays at 0.
    audio().setEffectsVolume(0.0f);
    // Preloaded, not played: the window decodes them in the frames that follow.
    audio().preloadEffect(format("start_%d.mp3", n));
    // Prompts count from 1; number 0 stands for the closing voice, which has its own file name and
    // is preloaded separately.
    for (int m = 1; m <= row().prompts; ++m) audio().preloadEffect(voiceFile(n, m));
    audio().preloadEffect(format("end_%d.mp3", n));
    audio().stopAllEffects();
    if (SFX) audio().setEffectsVolume(0.8f);
}

void ExperimentLayer::setTouchOn() {
    TouchGate::open();
}

// Restarts the particles wherever the sparkle stands, so callers position it first.
void ExperimentLayer::particle() {
    sparkle->resetSystem();
    Effects::sparkle();
}

void ExperimentLayer::backFun() {
    unscheduleAll();
    // Stopped before the click is played, or the click would be cut off as well.
    audio().stopAllEffects();
    whichLevel = levelIndex;
    clickedSound();
    engine::director().replaceSceneWithFade(1.0, LevelScene::createScene());
}

void ExperimentLayer::restartFun() {
    clickedSound();
    // The new layer preloads its sounds by whichLevel before setting it, so the value has to be
    // right before the scene is created.
    whichLevel = levelIndex;
    engine::director().replaceSceneWithFade(1.0, experiment_.createScene());
}

void ExperimentLayer::nextFun() {
    // Wraps round at the end: with seven experiments, index 5 leads to 6 and index 6 back to 0.
    // The player lands on the select screen, not in the next experiment itself.
    whichLevel = levelIndex + 1 < count() ? levelIndex + 1 : 0;
    clickedSound();
    engine::director().replaceSceneWithFade(1.0, LevelScene::createScene());
}

// The Back key's way out: unlike backFun it plays no click, does not fade and leaves whichLevel as
// it is.
void ExperimentLayer::goBack() {
    unscheduleAll();
    audio().stopAllEffects();
    engine::director().replaceScene(LevelScene::createScene());
}

// ---- Helpers ---------------------------------------------------------------------------

void ExperimentLayer::playVoice(int m, float after) {
    const int n = whichLevel + 1;
    // For whichLevel 2, m 0 gives end_3.mp3 and m 1 gives voice_3_1.mp3. The name is fixed now,
    // even if whichLevel changes during the delay.
    playLater(m == 0 ? format("end_%d.mp3", n) : voiceFile(n, m), after);
}

void ExperimentLayer::playLater(const std::string& file, float after) {
    // The wait is an action on the layer, and the lambda owns a copy of the name because the
    // argument may be gone by then.
    runAction(
        act::sequence(act::delay(after), act::callFunc([file] { audio().playEffect(file); })));
}

// Closes the gate at once and schedules its reopening under the same key that build() uses for its
// own delayed opening.
void ExperimentLayer::closeGate(float seconds) {
    TouchGate::close();
    scheduleOnce([this] { setTouchOn(); }, seconds, kGateKey);
}

void ExperimentLayer::park(engine::Node& node) {
    // Set directly without the window factors, so a parked node has the same position at any
    // window size.
    node.setPosition(DesignSpace::kParked);
}

void ExperimentLayer::moveHand(Place to, float after) {
    // Read now, not when the delay ends: a node or icon that moves in the meantime is not
    // followed. An unset place keeps the hand's present position.
    const Vec2 p = resolve(to, hand->getPosition());
    // A delayed move whose target was fixed when it was asked for must not land after a
    // later step has sent the hand on: the hand would point at an empty place.
    const int ticket = ++handMoves_;
    // The ticket has already gone up, so an immediate move also cancels delayed ones still
    // waiting.
    if (after <= 0.0f) {
        hand->setPosition(p);
        return;
    }
    // A call rather than an instant move-to: a move from the parked point would lose
    // precision at 1e8 (moves are stackable and work by differences).
    hand->runAction(act::sequence(act::delay(after), act::callFunc([this, p, ticket] {
                                      // If a 2 s move takes ticket 1 and a 1 s move then takes
                                      // ticket 2, the second lands after 1 s and the first finds 1
                                      // against 2 and does nothing.
                                      if (ticket == handMoves_) hand->setPosition(p);
                                  })));
}

// Turns a place into a position in the layer's units. The fallback is used for an unset place,
// which lets each caller choose its own default, such as the target's centre or the pick-up spot.
Vec2 ExperimentLayer::resolve(const Place& place, Vec2 fallback) const {
    switch (place.kind) {
        case Place::Kind::None:
            return fallback;
        case Place::Kind::Point:
            return DesignSpace::point(place.point);
        case Place::Kind::Parked:
            return DesignSpace::kParked;
        case Place::Kind::Node:
            // The node's position is already in window units, so only the offset is scaled: an
            // offset of 10 at a factor of 1.5 adds 15.
            return place.node->getPosition() + DesignSpace::point(place.point);
        case Place::Kind::Icon:
            return trayIcons[static_cast<std::size_t>(place.icon)]->getPosition();
        case Place::Kind::Computed:
            // Returned unscaled, so the function has to deliver node units, for example through
            // DesignSpace::point.
            return place.compute();
    }
    return fallback;
}

void ExperimentLayer::scaleLater(engine::Node& node, float after, float sx, float sy) {
    // A scale of zero duration makes the change a jump once the delay is over; the window factors
    // are taken now, when the action is built.
    node.runAction(act::sequence(act::delay(after), ExperimentLayer::scaleTo(0.0f, sx, sy)));
}

void ExperimentLayer::describeState(nlohmann::json& state) const {
    state["step"] = step;
    state["levelIndex"] = levelIndex;
    // Called last, so a level that writes one of the keys above replaces the shell's value.
    describeOwnState(state);
}

}  // namespace Experiments
