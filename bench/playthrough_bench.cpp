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

// level: a registered experiment, or (one past them) the quiz.
void BM_Playthrough(benchmark::State& state, int level) {
    double game = 0.0, wall = 0.0;
    std::unique_ptr<GameRun> launch;
    for (auto _ : state) {
        state.PauseTiming();
        launch.reset();  // the last launch goes first: untimed
        launch = std::make_unique<GameRun>(Backend::Headless);
        GameRun& run = *launch;
        const bool entered = level < bench::experimentCount() ? bench::enterExperiment(run, level)
                                                              : bench::enterQuiz(run);
        if (!entered) return state.SkipWithError("the scene did not start");
        const double t0 = run.time();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        std::string why;
        const bool ok = level < bench::experimentCount()
                            ? bench::playExperiment(run, level, why)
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

// One benchmark per registered experiment, by its class name, and the quiz.
const bool kRegistered = [] {
    for (int level = 0; level <= bench::experimentCount(); ++level) {
        const std::string name =
            level < bench::experimentCount() ? bench::experimentClass(level) : std::string("Quiz");
        benchmark::RegisterBenchmark(("BM_Playthrough/" + name).c_str(), BM_Playthrough, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    return true;
}();

}  // namespace
