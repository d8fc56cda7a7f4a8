// Heap allocations per frame in a running scene of each kind (every malloc-family call of
// every library), headless and in a window, each frame stepped and drawn (headless onto
// the software renderer's surface, so the drawing path counts too). A scene that is only running,
// with nothing new happening, should allocate nothing; a frame where something starts (a label's
// new text, a new action, the closing menu) may, and the table says which rows have such frames.
// Counters: allocations per frame (mean), the share of frames that allocated at all,
// and the time of a stepped and drawn frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "alloc_counter.hpp"
#include "game_run.hpp"
#include "playthroughs.hpp"
#include "screen_walk.hpp"

namespace {

using bench::Backend;
using bench::GameRun;
using bench::Vec2;

// Brings a fresh run to the moment to look at; false (why set) when it could not.
using Reach = std::function<bool(GameRun&, std::string&)>;

bool experimentIdle(GameRun& run, int level, std::string& why) {
    // Materials card closed, first prompt heard: the hand waits on the first icon.
    return bench::enterExperiment(run, level) && bench::playExperiment(run, level, why, 0);
}

// Level6 with its ball rolling towards the basketball (the collision is tested every
// frame while it rolls): both balls placed, the swipe, the roll under way.
bool level6Rolling(GameRun& run, std::string& why) {
    if (!bench::enterExperiment(run, 5) || !bench::playExperiment(run, 5, why, 2)) return false;
    run.down(run.win({185, 450}));
    run.move(run.win({195, 450}));
    run.up(run.win({225, 450}));
    run.wait(1.05);
    return run.step() == 3;
}

// Frames run before counting: every reused buffer reaches its working size, and a frame
// animation has shown each of its pictures once (each loads the first time).
constexpr int kWarmUp = 180;

void BM_RunningFrame(benchmark::State& state, Reach reach, int warmUp, Backend backend) {
    GameRun run(backend);
    std::string why;
    if (!run.started()) return state.SkipWithError("no display");
    if (!reach(run, why)) return state.SkipWithError(why.c_str());
    // A window draws and shows each frame it steps; headless frames are drawn here.
    const auto step = [&] {
        run.frame();
        if (backend == Backend::Headless) run.draw();
    };
    for (int i = 0; i < warmUp; ++i) step();
    const long long before = bench::allocations();
    long long allocatingFrames = 0;
    for (auto _ : state) {
        const long long start = bench::allocations();
        step();
        allocatingFrames += bench::allocations() != start;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocations() - before) / frames;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / frames;
    state.SetLabel(run.scene());
}

// Each scene headless ("BM_RunningFrame/name") and in a window drawn by the software
// renderer ("BM_RunningFrame/window_name").
#define QUAZZIMO_FRAMES_AFTER(name, frames, warmUp, ...)                                           \
    BENCHMARK_CAPTURE(BM_RunningFrame, name, Reach(__VA_ARGS__), warmUp, Backend::Headless)        \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(frames);                                                                      \
    BENCHMARK_CAPTURE(BM_RunningFrame, window_##name, Reach(__VA_ARGS__), warmUp, Backend::Window) \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Iterations(frames)
#define QUAZZIMO_FRAMES(name, frames, ...) QUAZZIMO_FRAMES_AFTER(name, frames, kWarmUp, __VA_ARGS__)

// The splash and the loading screen last two seconds: a short warm-up, a second counted.
QUAZZIMO_FRAMES_AFTER(splash, 60, 30,
                      [](GameRun& r, std::string&) { return r.scene() == "SplaceScreen"; });
QUAZZIMO_FRAMES(main_menu, 600, [](GameRun& r, std::string&) { return bench::toMainMenu(r); });
QUAZZIMO_FRAMES(mode_choice, 600, [](GameRun& r, std::string&) { return bench::toModeChoice(r); });
QUAZZIMO_FRAMES(experiment_select, 600, [](GameRun& r, std::string&) {
    return bench::toExperimentSelect(r) && (r.wait(1.1), true);
});
QUAZZIMO_FRAMES_AFTER(loading, 60, 30, [](GameRun& r, std::string&) {
    if (!bench::toModeChoice(r)) return false;
    r.tapNode("quizButton");
    return r.runUntilScene("LoadingScreen");
});
QUAZZIMO_FRAMES(level1, 600, [](GameRun& r, std::string& w) { return experimentIdle(r, 0, w); });
QUAZZIMO_FRAMES(level2, 600, [](GameRun& r, std::string& w) { return experimentIdle(r, 1, w); });
QUAZZIMO_FRAMES(level3, 600, [](GameRun& r, std::string& w) { return experimentIdle(r, 2, w); });
QUAZZIMO_FRAMES(level4, 600, [](GameRun& r, std::string& w) { return experimentIdle(r, 3, w); });
QUAZZIMO_FRAMES(level5, 600, [](GameRun& r, std::string& w) { return experimentIdle(r, 4, w); });
QUAZZIMO_FRAMES(level6, 600, [](GameRun& r, std::string& w) { return experimentIdle(r, 5, w); });
QUAZZIMO_FRAMES(level7, 600, [](GameRun& r, std::string& w) { return experimentIdle(r, 6, w); });
QUAZZIMO_FRAMES_AFTER(level6_rolling, 20, 0, &level6Rolling);
QUAZZIMO_FRAMES(level7_motor_spinning, 600, [](GameRun& r, std::string& w) {
    return bench::enterExperiment(r, 6) && bench::playExperiment(r, 6, w);
});
QUAZZIMO_FRAMES(quiz, 600, [](GameRun& r, std::string&) { return bench::enterQuiz(r); });
QUAZZIMO_FRAMES(quiz_failure_card, 600, [](GameRun& r, std::string& w) {
    return bench::enterQuiz(r) && bench::playQuiz(r, 2, w) && (r.wait(1.0), true);
});

}  // namespace
