// Headless speed: a full seeded playthrough of each experiment (materials card to the
// closing buttons) and a quiz run (twenty right answers, the lifeline once, a wrong
// answer and the failure card). The launch and the scene's entry are not timed; the
// counter x_realtime is game seconds simulated per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "game_run.hpp"
#include "playthroughs.hpp"

namespace {

using bench::Backend;
using bench::GameRun;

constexpr int kQuizRightAnswers = 20;

// level 0–6: that experiment; 7: the quiz.
void BM_Playthrough(benchmark::State& state, int level) {
    double game = 0.0, wall = 0.0;
    std::unique_ptr<GameRun> launch;
    for (auto _ : state) {
        state.PauseTiming();
        launch.reset();  // the last launch goes first: untimed
        launch = std::make_unique<GameRun>(Backend::Headless);
        GameRun& run = *launch;
        const bool entered = level < 7 ? bench::enterExperiment(run, level) : bench::enterQuiz(run);
        if (!entered) return state.SkipWithError("the scene did not start");
        const double t0 = run.time();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::string why;
        const bool ok = level < 7 ? bench::playExperiment(run, level, why)
                                  : bench::playQuiz(run, kQuizRightAnswers, why);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (!ok) return state.SkipWithError(why.c_str());
        game += run.time() - t0;
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = game / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = wall > 0.0 ? game / wall : 0.0;
}

#define QUAZZIMO_PLAY(name, level) \
    BENCHMARK_CAPTURE(BM_Playthrough, name, level)->Unit(benchmark::kMillisecond)->Iterations(10)

QUAZZIMO_PLAY(Level1, 0);
QUAZZIMO_PLAY(Level2, 1);
QUAZZIMO_PLAY(Level3, 2);
QUAZZIMO_PLAY(Level4, 3);
QUAZZIMO_PLAY(Level5, 4);
QUAZZIMO_PLAY(Level6, 5);
QUAZZIMO_PLAY(Level7, 6);
QUAZZIMO_PLAY(Quiz, 7);

}  // namespace
