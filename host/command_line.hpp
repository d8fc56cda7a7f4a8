// The desktop program's command line:
//   quazzimo [--headless] [--script FILE|-] [--seed N] [--data-dir DIR] [--assets DIR]
//            [--ads fill|nofill|off] [--ad-latency S] [--seconds S] [--screenshot FILE.png]
//            [--fullscreen] [--captions] [--renderer auto|software|opengl] [--help] [--version]
// A value may also follow its flag after "=" (--seed=7).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/session.hpp"

namespace host {

// The longest --seconds: far more than any run, and a frame count (60 a second) that the
// frame counter and the game clock still hold exactly.
inline constexpr double kMaxRunSeconds = 1.0e12;

struct CommandLine {
    SessionOptions session;                 // headless, seed, data and asset dirs, ads, full screen
    std::optional<std::string> script;      // a file, or "-" for standard input
    std::optional<double> seconds;          // stop after this much game time
    std::optional<std::string> screenshot;  // saved at the end of the run
    bool help = false;
    bool version = false;
};

struct CommandLineParse {
    CommandLine line;
    std::string error;  // empty when the arguments are good
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name.
CommandLineParse parseCommandLine(const std::vector<std::string>& args);
// The --help text.
std::string usageText();

}  // namespace host
