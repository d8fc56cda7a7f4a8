// The benchmarks' seeded runs: the registered experiments played by the one playthrough
// driver (playthrough/driver.hpp, the same moves the experiment tests make), and a quiz
// run, both on a GameRun's clock (its frames are drawn in a window run).
#pragma once

#include <string>

#include "game_run.hpp"
#include "playthrough/driver.hpp"

namespace bench {

// The number of registered experiments.
int experimentCount();
// The class name of experiment `level`: "Level1" …
std::string experimentClass(int level);
// The playthrough driver on this run's clock.
playthrough::Driver driver(GameRun& run);

// Builds experiment `level` in place of the running screen, as the loading screen would,
// and waits until it has entered.
bool enterExperiment(GameRun& run, int level);
// Plays the running experiment `level` from its materials card until its restart and
// next buttons show; false (with the reason in `why`) when a move did not take. With
// `moves` given, stops after that many moves of its playthrough (and their waits).
bool playExperiment(GameRun& run, int level, std::string& why, int moves = -1);

// Builds the quiz in place of the running screen and waits until it takes touches.
bool enterQuiz(GameRun& run);
// A quiz run: `rightAnswers` questions answered right, the 50-50 lifeline used once on
// the way (its popup open for a moment), then a wrong answer and the failure card.
bool playQuiz(GameRun& run, int rightAnswers, std::string& why);

}  // namespace bench
