// Seeded playthroughs of the seven experiments and a quiz run, for timing the headless
// game and for walking every screen. Each experiment is a compact list of moves in the
// layer's own points (the node names and targets are those the experiment tests use),
// played from the materials card to the closing card's buttons without any misses.
#pragma once

#include <string>

#include "game_run.hpp"

namespace bench {

inline constexpr int kExperiments = 7;

// The class name of experiment `level` (0–6): "Level1" … "Level7".
std::string experimentClass(int level);

// Builds experiment `level` (0–6) in place of the running screen, as the loading screen
// would, and waits until it has entered.
bool enterExperiment(GameRun& run, int level);
// Plays the running experiment `level` from its materials card until its restart and
// next buttons show; false (with the reason in `why`) when a move did not take. With
// `moves` given, stops after that many moves of its list (and their waits).
bool playExperiment(GameRun& run, int level, std::string& why, int moves = -1);

// Builds the quiz in place of the running screen and waits until it takes touches.
bool enterQuiz(GameRun& run);
// A quiz run: `rightAnswers` questions answered right, the 50-50 lifeline used once on
// the way (its popup open for a moment), then a wrong answer and the failure card.
bool playQuiz(GameRun& run, int rightAnswers, std::string& why);

}  // namespace bench
