// The director: runs the frame loop, owns the running scene, scene replacement with
// fades, pause and resume, and the engine services (scheduler, actions, input, audio,
// store, ads, host). The game reaches it through engine::director().
//
// A frame, in order: (1) queued input and ad events are delivered, (2) running actions
// step, (3) every-frame timers run, (4) due interval and one-shot timers run, (5) a
// requested scene replacement takes effect, (6) the frame is drawn.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads.hpp"
#include "engine/audio.hpp"
#include "engine/geometry.hpp"
#include "engine/host.hpp"
#include "engine/input.hpp"
#include "engine/node.hpp"
#include "engine/platform.hpp"
#include "engine/scheduler.hpp"
#include "engine/store.hpp"

namespace engine {

class ActionManager;
class Renderer;
class TextureCache;

// A fade between two scenes: the old one fades to black in the first half, the new one
// fades in during the second.
struct FadeState {
    std::string to;  // class name of the incoming scene's layer
    double duration = 0.0;
    double elapsed = 0.0;
    double remaining() const { return duration - elapsed; }
};

class Director {
  public:
    explicit Director(Platform& platform);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- Configuration ---------------------------------------------------------------
    // Opens the window titled `title` when there is none yet; false without a display.
    bool openView(const std::string& title);
    bool hasView() const;
    const std::string& viewName() const { return viewName_; }
    // The design resolution (exact fit: stretched in X and Y to fill the window).
    void setDesignResolution(float width, float height);
    // The window size in design units (the design resolution itself).
    Size getWinSize() const { return design_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }

    // ---- Scenes ----------------------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene when this frame's timers have run (the last request of a
    // frame wins; a request made during a fade takes effect when the fade ends).
    void replaceScene(std::unique_ptr<Scene> scene);
    void replaceSceneWithFade(double duration, std::unique_ptr<Scene> scene);
    // The newest scene (during a fade, the incoming one); null before the first.
    Scene* getRunningScene() const;
    // The fade in progress, or null.
    const FadeState* fade() const;
    // Scenes that have entered since launch: tells a new scene from an old one even when
    // it was made at the same address.
    unsigned long scenesEntered() const { return scenesEntered_; }

    // ---- Pause (background / foreground, full-screen ads) ------------------------------
    void pause();
    void resume();
    bool isPaused() const { return paused_ > 0; }
    // Animation stop/start of the frame loop (background), separate from pause.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // ---- The loop ----------------------------------------------------------------------
    // Runs one frame of dt seconds (headless: 1/60; window: elapsed time, at most 0.1).
    void runFrame(double dt);
    // Frames since launch and game time (frames × dt, advancing while paused).
    unsigned long frameCount() const { return frame_; }
    double time() const { return time_; }
    // Ends every touch in progress with a cancel to its listeners (the app goes to the
    // background; a full-screen ad covers the game): no finger stays claimed without an up.
    void cancelTouches() { dispatcher_.cancelAll(); }
    // Queues input for the next frame (the platform's own input is polled at frame start).
    void queueInput(const InputEvent& e) { dispatcher_.queue(e); }
    // Receives the Background, Foreground and Quit events of phase (1); without one they
    // are dropped.
    void setLifecycleHandler(std::function<void(InputEvent::Type)> handler) {
        lifecycle_ = std::move(handler);
    }
    // True while runFrame runs (removed nodes are then destroyed at the frame's end).
    bool inFrame() const { return inFrame_; }
    // The dt of the frame being run (or of the last one).
    double frameDelta() const { return lastDt_; }
    // Draws into the platform's render device (also used for screenshots).
    void drawFrame();
    bool saveScreenshot(const std::string& path);

    // ---- Services ----------------------------------------------------------------------
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return *actions_; }
    EventDispatcher& eventDispatcher() { return dispatcher_; }
    Audio& audio() { return audio_; }
    Store& store() { return *store_; }
    void setStore(std::unique_ptr<Store> store);
    // The ad plugin; null when there is none ("--ads off" still has the simulated one in
    // its off mode, which logs the game's requests and never loads or shows an ad).
    AdPlugin* ads() const { return ads_.get(); }
    void setAds(std::unique_ptr<AdPlugin> ads) { ads_ = std::move(ads); }
    HostBridge* host() const { return host_; }
    void setHost(HostBridge* host) { host_ = host; }
    // Extra drawing over everything (the desktop exit prompt).
    void setOverlay(std::function<void(Renderer&)> draw) { overlay_ = std::move(draw); }
    TextureCache& textures() { return *textures_; }
    Platform& platform() { return platform_; }

    // Nodes call these when they are destroyed.
    void forgetNode(Node* node);
    // Nodes removed during a frame are destroyed at the end of it.
    void deferDestroy(std::unique_ptr<Node> node);

  private:
    void enterScene(Scene* scene);
    void deliverInput(const InputEvent& e);
    void syncAdPause();
    void advanceFade(double dt);
    void applyPendingReplacement();
    void finishFade();
    void clearGraveyard();
    // The outgoing scene, from the device's snapshot of it when there is one.
    void drawOutgoing(Renderer& r, const Affine& world);
    // Tells the device to forget its snapshot of the outgoing scene, if it keeps one.
    void dropSnapshot();

    Platform& platform_;
    Size design_{1024.0f, 768.0f};
    double interval_ = 1.0 / 60.0;
    bool stats_ = false;
    std::string viewName_;

    Scheduler scheduler_;
    std::unique_ptr<ActionManager> actions_;
    EventDispatcher dispatcher_;
    Audio audio_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<AdPlugin> ads_;
    HostBridge* host_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    std::function<void(Renderer&)> overlay_;

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;   // fading out
    std::unique_ptr<Scene> requested_;  // waiting for phase 5 (or the fade's end)
    double requestedFade_ = 0.0;
    std::unique_ptr<FadeState> fade_;
    std::vector<std::unique_ptr<Node>> graveyard_;

    int paused_ = 0;
    bool animating_ = true;
    unsigned long frame_ = 0;
    unsigned long scenesEntered_ = 0;
    double time_ = 0.0;

    std::unique_ptr<Renderer> renderer_;
    std::function<void(InputEvent::Type)> lifecycle_;
    std::vector<InputEvent> input_;  // this frame's input, reused
    bool inFrame_ = false;
    bool adPaused_ = false;      // the director paused itself for a full-screen ad
    bool purgePending_ = false;  // a scene went away: release pictures nobody uses
    bool snapshot_ = false;      // the device holds a snapshot of the outgoing scene
    double lastDt_ = 1.0 / 60.0;
};

// The director of the process; set by the host before the game starts.
Director& director();
void setDirector(Director* d);

}  // namespace engine
