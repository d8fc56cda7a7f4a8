// The timed runs that are whole launches rather than loops: start-up to the first drawn
// frame, the walk through every screen (peak resident memory, frames during fades,
// textures still held when a screen is shown again), hours of headless play (memory
// over a long session) and the quiz's disk writes. Launches
// run as child processes of this program (it starts itself with --child …) so that each
// begins from nothing and its peak memory is its own.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game_run.hpp"

namespace bench {

// Launch to the first drawn frame, median and worst of several launches.
struct StartUp {
    bool ok = false;
    std::string why;
    double firstFrameMs = 0.0;       // median, from the spawn to the first frame drawn
    double worstFirstFrameMs = 0.0;  // the slowest launch
    double cliExitMs = 0.0;          // the quazzimo program running 1/60 s of game, to exit
};
StartUp measureStartUp(Backend backend, int launches);

// The walk through every screen in a child process.
struct Walk {
    bool ok = false;
    std::string why;
    double gameSeconds = 0.0, wallSeconds = 0.0;
    long frames = 0;
    long fadeFrames = 0;            // frames that began while a fade ran
    double worstFadeMs = 0.0;       // the slowest of them
    long fadeFramesOverBudget = 0;  // … that took more than a 60 Hz frame
    double worstChangeMs = 0.0;     // the slowest frame in which a fade began (it builds the
                                    // next screen)
    long peakRssKb = 0;
    // The first fade frames over budget: how long each took, when, and the screen fading in.
    struct SlowFrame {
        double ms = 0.0, gameSeconds = 0.0;
        std::string screen;
    };
    std::vector<SlowFrame> slowFadeFrames;
    // Each screen's class and the textures the backend held when it had settled.
    std::vector<std::pair<std::string, int>> textures;
};
Walk measureWalk(Backend backend);

// Headless play for hours: the walk through every screen repeated, read at each mark.
inline constexpr std::array<double, 2> kSoakMarksHours = {1.0, 8.0};
struct Soak {
    bool ok = false;
    std::string why;
    int walks = 0;
    double wallSeconds = 0.0;
    struct Mark {
        double hours = 0.0, gameSeconds = 0.0;
        long rssKb = 0;      // resident memory
        long dumpBytes = 0;  // a state dump's length
    };
    std::vector<Mark> marks;
};
Soak measureSoak();

// Store writes during a quiz minute with the lifeline count unchanged, and with one
// lifeline used; write system calls of the unchanged minute.
struct QuizWrites {
    bool ok = false;
    int unchanged = 0;
    int withLifeline = 0;
    long writeCalls = 0;
};
QuizWrites measureQuizWrites();

// The child side: `args` follow --child. Prints one line of JSON; returns the exit code.
int runChild(const std::vector<std::string>& args);

}  // namespace bench
