// The skeleton shared by the seven experiment scenes: the build order, the shell nodes
// (background, tray, pointing hand, hint and probe circles, sparkle, cards, think bubble,
// back button), the opening through the materials card and the title card, the closing
// card with restart and next, navigation, sounds, the touch gate, the banner shift and
// the drag-and-snap gesture driven by the level's step table (drag_step.hpp).
//
// A level derives from it, builds its own nodes in buildOwnNodes(), returns its table
// from makeSteps() and adds what no table row can say in the hooks.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/action.hpp"
#include "engine/node.hpp"
#include "experiments/drag_step.hpp"
#include "experiments/experiment.hpp"
#include "experiments/shell_table.hpp"
#include "screens/shell_screen.hpp"

namespace engine {
class Sprite;
class Label;
class MenuItemImage;
class Menu;
class ParticleSystem;
}  // namespace engine

namespace Experiments {

class ExperimentLayer : public ShellScreen {
  public:
    // A new scene with a built layer of class L (each level's createScene).
    template <class L>
    static std::unique_ptr<engine::Scene> makeScene() {
        auto scene = engine::Scene::create();
        auto layer = std::make_unique<L>();
        layer->build();
        scene->addChild(std::move(layer));
        return scene;
    }

    const char* className() const override { return row().className; }
    void describeState(nlohmann::json& state) const override;
    // What a touch would act on now: the table's rows (the one the pointing hand shows
    // first), the level's own targets, then the buttons (touch_listing.cpp).
    std::vector<engine::TouchTarget> touchTargets() const override;
    // While a step's object is in hand: the touch point that brings its probe onto the
    // target, then the level's own places.
    std::vector<engine::Vec2> dropPlaces() const override;

    // The experiment's own index (0 … 6) and step counter.
    int levelIndex = 0;
    int step = 0;

    // ---- Shell operations ------------------------------------------------------------
    // Warms this experiment's sounds by preloading them (start, every prompt, end).
    void preLoadSnd();
    // Opens the touch gate (always scheduled once under the key "setTouchOn").
    void setTouchOn();
    // Restarts the sparkle's burst where it stands and plays its sound.
    void particle();
    // The back button, the restart button and the next button.
    void backFun();
    void restartFun();
    void nextFun();

    // ---- Action helpers shared by the levels -------------------------------------------
    // Timed design scale-to (sx, sy) / (s, s), move-to and move-by a design point.
    static engine::ActionPtr scaleTo(float d, float sx, float sy);
    static engine::ActionPtr scaleTo(float d, float s) { return scaleTo(d, s, s); }
    static engine::ActionPtr moveTo(float d, float x, float y);
    static engine::ActionPtr moveBy(float d, float x, float y);
    // Plays an effect now / as an action.
    static void play(const std::string& file);
    static engine::ActionPtr sound(const std::string& file);
    // The prompt file "voice_<experiment>_<m>.mp3" (experiment 1 … 7).
    static std::string voiceFile(int experiment, int m);
    // Plays this experiment's spoken prompt m now.
    static void playPrompt(int m);

  protected:
    // The layer of a registered experiment.
    explicit ExperimentLayer(const Experiment& experiment);

    // ---- Level hooks -------------------------------------------------------------------
    // Runs after the back key is switched on, before anything is made (build step 3).
    virtual void atBuildStart() {}
    // Nodes made right after the probe circle (build step 7).
    virtual void buildAfterGuides() {}
    // The level's own nodes, after the materials card (build step 12).
    virtual void buildOwnNodes() {}
    // Nodes made after the tray shift.
    virtual void buildAfterTrayShift() {}
    // The level's step table; called once, after every node exists.
    virtual std::vector<Step> makeSteps() { return {}; }
    // Touch passes of the level's own after the table's pick-up chain (`taken` when a
    // row took the touch), in touch-moved and in touch-ended after the table's handling.
    virtual void touchBeganExtra(bool taken) {}
    virtual void touchMovedExtra() {}
    virtual void touchEndedExtra() {}
    // The level's own variables in the state dump.
    virtual void describeOwnState(nlohmann::json& state) const {}
    // Targets of the level's own passes (taps and swipes no table row says) and where a
    // swipe it lists ends, in world space; for keyboard and switch play.
    virtual void addOwnTargets(std::vector<engine::TouchTarget>& out) const {}
    virtual void addOwnDropPlaces(std::vector<engine::Vec2>& out) const {}

    // ---- Helpers for levels ----------------------------------------------------------
    const ShellRow& row() const { return experiment_.shell; }
    // A sprite child of the layer, named, placed, at design scale (sx, sy) and z-order z.
    engine::Sprite* addSprite(const std::string& name, const std::string& file, engine::Vec2 at,
                              int z, float sx = 1.0f, float sy = 1.0f);
    // Schedules "voice_<n>_<m>.mp3" (m = 0: "end_<n>.mp3") after `after` s on the layer.
    void playVoice(int m, float after);
    // Plays any file after `after` s (an action on the layer).
    void playLater(const std::string& file, float after);
    // Closes the touch gate and schedules setTouchOn after `seconds`.
    void closeGate(float seconds);
    // Parks a node / moves the hand (instantly, or after a delay; a later move, instant
    // or delayed, cancels a delayed one that has not happened yet).
    static void park(engine::Node& node);
    void moveHand(Place to, float after);
    engine::Vec2 resolve(const Place& place, engine::Vec2 fallback = {}) const;
    // The closing card with this level's c and b, the end sound at c, the back key off.
    void startClosing();
    // Instant design scale-to after a delay (how the shell shows and hides by scale).
    static void scaleLater(engine::Node& node, float after, float sx, float sy);
    // The lighter (parked, at `at` when it lands) with its unlit flame as child
    // "lighterFire", shared by the levels that light a candle.
    void addLighter(engine::Vec2 at, int z);
    // The flame: lit at 1.0 s with its sound, flickers, goes out.
    void lightLighter();

    // Shell nodes (member names as in the state dump).
    engine::Sprite* background = nullptr;
    engine::Sprite* backPanel = nullptr;
    engine::MenuItemImage* backButton = nullptr;
    engine::Menu* backMenu = nullptr;
    engine::Sprite* hand = nullptr;
    engine::Sprite* targetCircle = nullptr;
    engine::Sprite* probeCircle = nullptr;
    engine::Sprite* trayBack = nullptr;
    std::vector<engine::Sprite*> trayIcons;
    engine::Sprite* trayFront = nullptr;
    engine::Sprite* trayNext = nullptr;
    engine::Sprite* trayPrevious = nullptr;
    engine::ParticleSystem* sparkle = nullptr;
    engine::Sprite* cardBackdrop = nullptr;
    engine::Sprite* cardPanel = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* explanationLabel = nullptr;
    engine::Sprite* materialsCard = nullptr;
    engine::Sprite* materialsClose = nullptr;
    engine::Sprite* materialsPicture = nullptr;
    engine::Sprite* thinkBubble = nullptr;
    engine::Label* thinkLabel = nullptr;
    engine::MenuItemImage* restartButton = nullptr;
    engine::MenuItemImage* nextButton = nullptr;
    engine::Menu* closingMenu = nullptr;
    // The lighter and its flame (levels that call addLighter).
    engine::Sprite* lighter = nullptr;
    engine::Sprite* lighterFire = nullptr;

    // Makes the think bubble now (levels with one may call it among their own nodes;
    // otherwise the shell makes it after them).
    void addThinkBubble();
    // True while the materials card has not been closed.
    bool materialsOpen() const;
    // Where the carried nodes of the last pick-up stood before it.
    const std::vector<engine::Vec2>& pickedFrom() const { return pickedFrom_; }

  private:
    void build();
    void buildShellNodes();
    void buildCards();
    void openExperiment();
    void goBack();

    // Drag and snap (drag_snap.cpp).
    void onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    // The row answers the current step and its thing may be touched (wherever it is).
    bool available(const Step& s) const;
    bool matches(const Step& s) const;
    bool inHand(const Step& s) const;
    engine::Node* handle(const Step& s) const;
    bool iconLike(const Step& s) const;
    void pickUp(const Step& s);
    void tap(const Step& s);
    void succeed(const Step& s);
    void miss(const Step& s);
    void finishStep(const Step& s);

    const Experiment& experiment_;
    const int index_;
    std::vector<Step> steps_;
    std::vector<engine::Vec2> pickedFrom_;  // where the carried nodes were picked up
    int handMoves_ = 0;                     // moveHand calls so far: the newest one counts
};

}  // namespace Experiments
