// The script runner: check every line, then read them again and run each command against
// the session.
#include "host/script_runner.hpp"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "host/script.hpp"

namespace host {

namespace {

constexpr double kFixedStep = 1.0 / 60.0;

struct Runner {
    GameSession& session;
    const ScriptRun& run;
    std::ostream& out;
    std::ostream& err;

    double now() { return session.director().time(); }

    bool timeUp() { return run.timeLimit && now() >= *run.timeLimit - 1e-9; }

    // The frames left before the time limit, at most `wanted`.
    long allowedFrames(long wanted) {
        if (!run.timeLimit) return wanted;
        const double left = *run.timeLimit - now();
        const long most = left > 0.0 ? static_cast<long>(std::ceil(left / kFixedStep - 1e-6)) : 0;
        return wanted < most ? wanted : most;
    }

    // Runs one command; false when the run must stop. `status` becomes 1 when a command
    // failed (the run then ends with it).
    bool execute(const ScriptCommand& c, int line, int& status) {
        using Op = ScriptCommand::Op;
        switch (c.op) {
            case Op::None:
                break;
            case Op::Wait:
                session.runFrames(static_cast<int>(
                    allowedFrames(static_cast<long>(std::ceil(c.seconds / kFixedStep - 1e-6)))));
                break;
            case Op::Frames:
                session.runFrames(static_cast<int>(allowedFrames(c.frames)));
                break;
            case Op::Down:
                session.touchDown(c.x1, c.y1);
                break;
            case Op::Move:
                session.touchMove(c.x1, c.y1);
                break;
            case Op::Up:
                session.touchUp(c.x1, c.y1);
                break;
            case Op::Tap:
                session.tap(c.x1, c.y1);
                break;
            case Op::Drag:
                session.drag(c.x1, c.y1, c.x2, c.y2, static_cast<int>(c.frames));
                break;
            case Op::KeyBack:
                session.keyBack();
                break;
            case Op::Key:
                session.key(c.key);
                break;
            case Op::Background:
                session.background();
                break;
            case Op::Foreground:
                session.foreground();
                break;
            case Op::Dump:
                out << session.dumpLine() << '\n';
                out.flush();
                break;
            case Op::Screenshot:
                // A screenshot that cannot be written fails the run, which still goes on.
                if (!session.screenshot(c.path)) {
                    err << run.name << ':' << line << ": cannot save the screenshot " << c.path
                        << ": " << session.screenshotError() << '\n';
                    status = 1;
                }
                break;
        }
        return !session.quitRequested() && !timeUp();
    }
};

}  // namespace

namespace {

// Reads, checks and (unless only checking) runs each line in turn; false after a bad line
// (reported as NAME:LINE) or a command that stops the run (`status` says how).
bool eachLine(std::istream& in, Runner* runner, const std::string& name, std::ostream& err,
              int& status) {
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        ScriptParse p = parseScriptLine(text);
        if (!p.ok()) {
            err << name << ':' << line << ": " << p.error << '\n';
            status = 2;
            return false;
        }
        if (runner && p.command.op != ScriptCommand::Op::None &&
            !runner->execute(p.command, line, status))
            return false;
    }
    return true;
}

}  // namespace

int runScript(GameSession& session, std::istream& in, const ScriptRun& run, std::ostream& out,
              std::ostream& err) {
    Runner runner{session, run, out, err};
    int status = 0;
    if (runner.timeUp()) return 0;
    if (run.streaming) {
        eachLine(in, &runner, run.name, err, status);
        return status;
    }
    // A file is checked whole first, so that a mistake on its last line costs nothing;
    // then it is read again and run a line at a time (never held whole: scripts may be
    // millions of lines).
    const std::istream::pos_type start = in.tellg();
    if (start == std::istream::pos_type(-1)) {
        // Not seekable (a pipe named as a file): held, checked, then run.
        std::stringstream held;
        held << in.rdbuf();
        if (!eachLine(held, nullptr, run.name, err, status)) return status;
        held.clear();
        held.seekg(0);
        eachLine(held, &runner, run.name, err, status);
        return status;
    }
    if (!eachLine(in, nullptr, run.name, err, status)) return status;
    in.clear();
    in.seekg(start);
    if (!in) {
        err << run.name << ": cannot read the script again\n";
        return 1;
    }
    eachLine(in, &runner, run.name, err, status);
    return status;
}

}  // namespace host
