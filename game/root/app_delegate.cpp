// Start-up, in this order: the two saved settings (seeded on the first launch, each
// write flushed at once), the lifeline count, the ad placements, the window, the
// narrowing factor, the design resolution, the looping title music, the frame interval
// and the splash as the first scene. Audio is left alone in the background.
#include "root/app_delegate.hpp"

#include <algorithm>
#include <cstdio>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/director.hpp"
#include "root/game.hpp"
#include "screens/splace_screen.hpp"

namespace {

constexpr const char* kFirstTimeLaunch = "FirstTimeLaunch";
constexpr const char* kFiftyFiftyHint = "50-50Hint";
constexpr int kFirstLaunchLifelines = 4;
constexpr const char* kViewName = "Quazzimo";
constexpr const char* kTitleMusic = "logo_bg_music.mp3";
constexpr float kNarrowing = 0.8f;
constexpr float kFrameInterval = 1.0f / 60.0f;

}  // namespace

engine::GLContextAttrs AppDelegate::glContextAttributes() const {
    return engine::GLContextAttrs{
        .red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::director();
    engine::Store& store = director.store();

    // 1–3: a missing key reads as false, which is exactly the first launch. The lifelines
    // are saved before the launch is marked done: a process killed between the two saves
    // then starts as a first launch again instead of without its lifelines.
    if (!store.getBool(kFirstTimeLaunch, false)) {
        store.setInt(kFiftyFiftyHint, kFirstLaunchLifelines);
        store.flush();
        store.setBool(kFirstTimeLaunch, true);
        store.flush();
    }
    // A count outside 0…4 (the lifelines only go down from the first launch's four) is a
    // damaged value: it is brought into that range and saved so; the rest stands.
    const int saved = store.getInt(kFiftyFiftyHint, 0);
    Cnt5050 = std::clamp(saved, 0, kFirstLaunchLifelines);
    if (Cnt5050 != saved) {
        std::fprintf(stderr, "store: %s = %d is out of range; using %d\n", kFiftyFiftyHint, saved,
                     Cnt5050);
        store.setInt(kFiftyFiftyHint, Cnt5050);
        store.flush();
    }

    // 4: the banner and the full-screen placements.
    if (engine::AdPlugin* ads = director.ads()) {
        ads->initialise();
        ads->prepare("home");
        ads->prepare("gameover");
    }

    // 5–7
    if (!director.hasView()) director.openView(kViewName);
    isIphone = true;
    Scale_XY = kNarrowing;
    director.setDesignResolution(DesignSpace::kWidth, DesignSpace::kHeight);

    // 8: the music is never started again; screens only change its volume.
    director.audio().playBackgroundMusic(kTitleMusic, true);
    director.audio().setBackgroundMusicVolume(1.0f);

    // 9–10
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    director.runWithScene(SplaceScreen::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::director().stopAnimation();
    engine::director().pause();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::director().startAnimation();
    engine::director().resume();
}

namespace game {

void resetLifelines() {
    engine::Store& store = engine::director().store();
    store.setInt(kFiftyFiftyHint, kFirstLaunchLifelines);
    store.flush();
    Cnt5050 = kFirstLaunchLifelines;
}

}  // namespace game
