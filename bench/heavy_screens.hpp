// The screens that draw the most, brought to the moment that draws the most: the main
// menu, the first experiment as it opens (its materials card over the table) and mid-play
// while its sparkle is at its fullest, the quiz with the 50-50 popup open and with its
// failure card over it. Also counts what a frame hands the renderer before batching.
#pragma once

#include <string>

#include "game_run.hpp"

namespace bench {

enum class HeavyScreen { MainMenu, Level1Materials, Level1Sparkle, QuizPopup, QuizFailureCard };

// The screen's name in benchmark names and the table.
const char* heavyScreenName(HeavyScreen screen);

// Brings a fresh run to the screen's moment; false (the reason in `why`) when it could
// not. The sparkle's fullest frame is found once with the same seed and remembered.
bool reachHeavyScreen(GameRun& run, HeavyScreen screen, std::string& why);

// Quads the running scene hands the renderer in one frame: one per visible sprite, label
// and button picture, one per live particle (what the draw calls would be unbatched).
int quadsPerFrame(GameRun& run);

}  // namespace bench
