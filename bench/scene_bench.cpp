// Every screen's createScene, with its picture loads, in a window (where pictures are
// decoded when they are loaded, as on a device). Three cases:
//   restart — the same screen is running, so every picture is still in the engine's
//             cache (an experiment's restart button);
//   warm    — nothing holds the pictures any more (the last screen's were released), the
//             files are in the operating system's page cache: an ordinary scene change;
//   cold    — a first visit: a launch of its own with nothing of the screen's in memory
//             (no decoded sound, no font opened) and the asset files' cached pages
//             dropped, so everything is read from the disk again.
// Without a display the same runs go headless, where only the PNG headers are read.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/globals.hpp"
#include "engine/node.hpp"
#include "game_run.hpp"
#include "page_cache.hpp"
#include "quiz/question_answer_view.hpp"
#include "root/scene_factory.hpp"
#include "screens/level_scene.hpp"
#include "screens/loading_screen.hpp"
#include "screens/main_level_screen.hpp"
#include "screens/main_screen.hpp"
#include "screens/splace_screen.hpp"

namespace {

using bench::Backend;
using bench::GameRun;

enum class Cache { Restart, Warm, Cold };

using Factory = std::unique_ptr<engine::Scene> (*)();

struct SceneCase {
    Factory make;
    int level;  // whichLevel while it is built
};

template <int Level>
std::unique_ptr<engine::Scene> activity() {
    return createActivityScene(Level);
}

std::unique_ptr<GameRun> startRun() {
    auto run = std::make_unique<GameRun>(Backend::Window);
    if (!run->started()) run = std::make_unique<GameRun>(Backend::Headless);
    return run;
}

// Replaces whatever runs by `scene` and lets it enter; then the pictures of the screen
// that went are released.
void show(GameRun& run, std::unique_ptr<engine::Scene> scene) {
    run.director().replaceScene(std::move(scene));
    run.frames(2);
}

void BM_CreateScene(benchmark::State& state, SceneCase c, Cache cache) {
    std::unique_ptr<GameRun> run = startRun();
    if (!run->started()) return state.SkipWithError("the game did not start");
    run->frames(2);
    whichLevel = c.level;
    show(*run, cache == Cache::Restart ? c.make() : engine::Scene::create());
    double resident = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cache == Cache::Cold) {
            run.reset();
            run = startRun();
            run->frames(2);
            show(*run, engine::Scene::create());
            bench::evictAssetPages();
            resident = bench::residentAssetPages();
        }
        whichLevel = c.level;
        run->director();  // the current director, for the screen's own calls
        state.ResumeTiming();
        std::unique_ptr<engine::Scene> scene = c.make();
        state.PauseTiming();
        scene.reset();
        if (cache != Cache::Restart) show(*run, engine::Scene::create());
        state.ResumeTiming();
    }
    if (cache == Cache::Cold) state.counters["pages_resident"] = resident;
    state.SetLabel(run->backend() == Backend::Window ? "window" : "headless");
}

#define QUAZZIMO_SCENE(name, make, level)                                                       \
    BENCHMARK_CAPTURE(BM_CreateScene, name##_restart, (SceneCase{make, level}), Cache::Restart) \
        ->Unit(benchmark::kMillisecond)                                                         \
        ->Iterations(8);                                                                        \
    BENCHMARK_CAPTURE(BM_CreateScene, name##_warm, (SceneCase{make, level}), Cache::Warm)       \
        ->Unit(benchmark::kMillisecond)                                                         \
        ->Iterations(8);                                                                        \
    BENCHMARK_CAPTURE(BM_CreateScene, name##_cold, (SceneCase{make, level}), Cache::Cold)       \
        ->Unit(benchmark::kMillisecond)                                                         \
        ->Iterations(4)

QUAZZIMO_SCENE(SplaceScreen, &SplaceScreen::createScene, 0);
QUAZZIMO_SCENE(MainScreen, &MainScreen::createScene, 0);
QUAZZIMO_SCENE(Main_LevelScreen, &Main_LevelScreen::createScene, 0);
QUAZZIMO_SCENE(LevelScene, &LevelScene::createScene, 3);
QUAZZIMO_SCENE(LoadingScreen, &LoadingScreen::createScene, 0);
QUAZZIMO_SCENE(Level1, &activity<0>, 0);
QUAZZIMO_SCENE(Level2, &activity<1>, 1);
QUAZZIMO_SCENE(Level3, &activity<2>, 2);
QUAZZIMO_SCENE(Level4, &activity<3>, 3);
QUAZZIMO_SCENE(Level5, &activity<4>, 4);
QUAZZIMO_SCENE(Level6, &activity<5>, 5);
QUAZZIMO_SCENE(Level7, &activity<6>, 6);
QUAZZIMO_SCENE(Question_Answer_View, &Question_Answer_View::createScene, 7);

}  // namespace
