// The browser program: the page passes the command line's session flags (--seed, --ads,
// --ad-latency) as arguments; main() starts the game on the "web" backend, whose loop runs
// from the browser's animation frames, and returns. The page calls the functions below:
// holding the game while files load, the page hidden and shown, the browser's back, and
// the script entry point, which runs script lines (tap, drag, wait, dump, screenshot…) at
// once and returns what they print.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/loop.hpp"
#include "host/command_line.hpp"
#include "host/script_runner.hpp"
#include "host/session.hpp"

namespace {

constexpr const char* kAssetDir = "/assets";
constexpr const char* kDataDir = "/data";

// What the page asked of the loop; set before the game starts, too.
struct PageState {
    bool stopped = false;  // scripts alone step the game
    // No frame goes past this game time (the page's files are still loading); below 0: none.
    double timeLimit = -1.0;
    bool hidden = false;  // the page is hidden: the game is in the background
    bool ended = false;   // the player quit (the page shows its goodbye)
    bool drawnOnce = false;
    std::string scriptOutput;
};

PageState& page() {
    static PageState p;
    return p;
}

// Tells the page that the player quit (it shows its goodbye; the settings are saved).
void endGame() {
    if (page().ended) return;
    page().ended = true;
    EM_ASM({
        if (Module.quazzimoQuit) Module.quazzimoQuit();
    });
}

// The session as the page's loop sees it: held while the page says so, the page told of
// its first frame and of the end.
class PageSession : public host::GameSession {
  public:
    using host::GameSession::GameSession;

    int framesAllowed(int due) const override {
        const PageState& p = page();
        if (p.stopped || p.ended) return 0;
        if (p.timeLimit < 0.0) return due;
        // Held at the limit, the canvas keeps showing the last frame drawn.
        const double left = p.timeLimit - director().time();
        return std::clamp(static_cast<int>(left / engine::kFixedStep + 1e-6), 0, due);
    }

    void frame(double dt) override {
        host::GameSession::frame(dt);
        if (page().drawnOnce) return;
        page().drawnOnce = true;
        EM_ASM({
            if (Module.quazzimoFirstFrame) Module.quazzimoFirstFrame();
        });
    }

    void quit() override {
        host::GameSession::quit();
        endGame();
    }
};

std::unique_ptr<PageSession>& session() {
    static std::unique_ptr<PageSession> s;
    return s;
}

bool playing() {
    return session() && !page().ended;
}

}  // namespace

extern "C" {

// Stops the loop (1: only scripts step the game) or lets it run with real time (0).
EMSCRIPTEN_KEEPALIVE void quazzimo_stop(int stopped) {
    page().stopped = stopped != 0;
}

// Lets the game's time run up to `seconds` and no further (the files after the first
// screen's are still loading); a negative value lifts the limit.
EMSCRIPTEN_KEEPALIVE void quazzimo_limit(double seconds) {
    page().timeLimit = seconds;
}

// The page was hidden (1) or shown again (0): the game goes to the background or returns.
EMSCRIPTEN_KEEPALIVE void quazzimo_hidden(int hidden) {
    PageState& p = page();
    if (!playing() || p.hidden == (hidden != 0)) return;
    p.hidden = hidden != 0;
    if (p.hidden)
        session()->background();
    else
        session()->foreground();
}

// The browser's back: the game's back key.
EMSCRIPTEN_KEEPALIVE void quazzimo_back() {
    if (playing()) session()->keyBack();
}

// Frames since launch.
EMSCRIPTEN_KEEPALIVE double quazzimo_frame() {
    return session() ? static_cast<double>(session()->director().frameCount()) : 0.0;
}

// Seconds of game time since launch.
EMSCRIPTEN_KEEPALIVE double quazzimo_time() {
    return session() ? session()->director().time() : 0.0;
}

// Runs script lines at once (frames at the fixed step, as fast as they go) and returns a
// JSON object: {"status": 0|1|2, "out": what the lines printed, "err": messages}.
EMSCRIPTEN_KEEPALIVE const char* quazzimo_script(const char* text) {
    PageState& p = page();
    std::istringstream in(text ? text : "");
    std::ostringstream out, err;
    int status = 1;
    if (playing()) {
        host::ScriptRun run;
        run.name = "<page>";
        status = host::runScript(*session(), in, run, out, err);
    } else {
        err << "the game is not running\n";
    }
    nlohmann::json reply = {{"status", status}, {"out", out.str()}, {"err", err.str()}};
    p.scriptOutput = reply.dump();
    // Quit chosen by the script: the page says goodbye now, the loop ends at its next frame.
    if (session() && session()->quitRequested()) endGame();
    return p.scriptOutput.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    host::CommandLineParse parsed = host::parseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "quazzimo: %s\n", parsed.error.c_str());
        return 2;
    }
    host::SessionOptions options = parsed.line.session;
    options.backend = "web";
    options.assetDir = kAssetDir;
    options.dataDir = kDataDir;

    session() = std::make_unique<PageSession>(options);
    // The backend's loop goes on from the browser's animation frames; run() returns at once.
    return session()->run(std::nullopt);
}
