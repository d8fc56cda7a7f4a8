// Runs an automation script against a game session. A script file is checked whole
// before anything runs, then read again and run a line at a time (it is never held in
// memory whole); standard input ("-") is read and run one line at a time as
// lines arrive. Every dump is written as one line of JSON and flushed at once. A time
// limit (--seconds) stops the run when that much game time has passed.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "host/session.hpp"

namespace host {

struct ScriptRun {
    std::string name;        // shown in messages as NAME:LINE
    bool streaming = false;  // run each line as it is read
    std::optional<double> timeLimit;
};

// Exit status: 0 done (or quit was chosen), 2 a bad line ("NAME:LINE: message" on err),
// 1 a command that failed (a screenshot that could not be written: the run goes on).
int runScript(GameSession& session, std::istream& in, const ScriptRun& run, std::ostream& out,
              std::ostream& err);

}  // namespace host
