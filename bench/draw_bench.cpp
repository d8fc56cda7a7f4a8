// Drawing the heaviest screens through SDL's software renderer at 1024 × 768, next to
// clearing (and showing) a blank frame on the same device in the same run: headless onto
// the software renderer's own surface, and in a window (under a display, normally Xvfb)
// including the present. Each iteration draws the same frozen moment again, so what is
// timed is the drawing alone; counters give the draw calls after batching and the quads
// the scene handed the renderer.
#include <benchmark/benchmark.h>

#include <string>

#include "game_run.hpp"
#include "heavy_screens.hpp"

namespace {

using bench::Backend;
using bench::GameRun;
using bench::HeavyScreen;

constexpr int kFrames = 300;

void BM_Draw(benchmark::State& state, Backend backend, HeavyScreen screen) {
    GameRun run(backend);
    std::string why;
    if (!run.started()) return state.SkipWithError("the game did not start (no display?)");
    if (!bench::reachHeavyScreen(run, screen, why)) return state.SkipWithError(why.c_str());
    // The first draw makes the textures; every later one is a plain frame.
    run.draw();
    double showing = 0.0;
    for (auto _ : state) {
        run.draw();
        showing += run.lastShowMs();
    }
    state.counters["show_ms"] = showing / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = run.drawCalls();
    state.counters["quads"] = bench::quadsPerFrame(run);
    state.SetLabel(run.rendererName());
}

void BM_BlankFrame(benchmark::State& state, Backend backend) {
    GameRun run(backend);
    if (!run.started()) return state.SkipWithError("the game did not start (no display?)");
    run.blank();
    double showing = 0.0;
    for (auto _ : state) {
        run.blank();
        showing += run.lastShowMs();
    }
    state.counters["show_ms"] = showing / static_cast<double>(state.iterations());
    state.SetLabel(run.rendererName());
}

#define QUAZZIMO_DRAW(backend, screen)                                                    \
    BENCHMARK_CAPTURE(BM_Draw, backend##_##screen, Backend::backend, HeavyScreen::screen) \
        ->Unit(benchmark::kMillisecond)                                                   \
        ->Iterations(kFrames)

BENCHMARK_CAPTURE(BM_BlankFrame, Headless, Backend::Headless)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);
QUAZZIMO_DRAW(Headless, MainMenu);
QUAZZIMO_DRAW(Headless, Level1Materials);
QUAZZIMO_DRAW(Headless, Level1Sparkle);
QUAZZIMO_DRAW(Headless, QuizPopup);
QUAZZIMO_DRAW(Headless, QuizFailureCard);
BENCHMARK_CAPTURE(BM_BlankFrame, Window, Backend::Window)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);
QUAZZIMO_DRAW(Window, MainMenu);
QUAZZIMO_DRAW(Window, Level1Materials);
QUAZZIMO_DRAW(Window, Level1Sparkle);
QUAZZIMO_DRAW(Window, QuizPopup);
QUAZZIMO_DRAW(Window, QuizFailureCard);

}  // namespace
