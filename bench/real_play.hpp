// The benchmark of real play: the whole walk through every screen in a window, in one
// configuration (renderer, window size, cores) per child launch, with every frame's time
// kept per screen, every frame over a 60 Hz frame named, the peak memory, and the time
// the window spent decoding pictures and sounds ahead, per screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game_run.hpp"

namespace bench {

// One configuration of the walk.
struct PlayConfig {
    std::string renderer;  // "auto", "software" or "opengl"
    int width = 1024, height = 768;
    int cores = 1;
};

// What one walk measured.
struct Play {
    bool ok = false;
    std::string why;
    PlayConfig config;
    std::string rendererUsed;  // what auto chose, or the forced one
    double gameSeconds = 0.0, wallSeconds = 0.0;
    long peakRssKb = 0;
    double firstFrameMs = 0.0;  // the launch's first frame (the start-up; not among the rest)
    struct Screen {
        long frames = 0;
        double medianMs = 0.0, p99Ms = 0.0, maxMs = 0.0;  // until the frame is shown
        double busyP99Ms = 0.0, busyMaxMs = 0.0;          // with the work ahead after it
        long over = 0;                                    // frames whose busy time passed 16.7 ms
        double decodedMs = 0.0;  // decoding ahead (pictures, texts, sounds) while it showed
    };
    std::map<std::string, Screen> screens;  // by the newest scene's class
    Screen all;
    struct SlowFrame {
        double ms = 0.0, gameSeconds = 0.0;
        std::string screen;
        double decodedMs = 0.0;  // of it, decoding ahead
    };
    std::vector<SlowFrame> slow;  // every frame over 16.7 ms
};

// The configurations measured: the game's default (auto) and OpenGL forced, at
// 1024 × 768 and 2048 × 1536, on 1 and 2 cores.
std::vector<PlayConfig> playConfigs();

// Runs the walks in child launches, at most `together` at a time, each pinned to cores of
// its own.
std::vector<Play> measurePlays(const std::vector<PlayConfig>& configs, int together);

// The child side of one walk: `args` are renderer, width, height, cores.
int childPlay(const std::vector<std::string>& args);

}  // namespace bench
