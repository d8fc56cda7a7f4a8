// The browser program: the page passes the command line's session flags (--seed, --ads,
// --ad-latency) as arguments; main() starts the game on the canvas and hands the loop to
// the browser's animation frames, each running the fixed 1/60 s steps that real time owes
// (frame_clock). The page calls the functions below: holding the loop while files load,
// the page hidden and shown, the browser's back, and the script entry point, which runs
// script lines (tap, drag, wait, dump, screenshot…) at once and returns what they print.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/command_line.hpp"
#include "host/script_runner.hpp"
#include "host/session.hpp"
#include "web/frame_clock.hpp"

namespace {

constexpr const char* kAssetDir = "/assets";
constexpr const char* kDataDir = "/data";

struct WebHost {
    std::unique_ptr<host::GameSession> session;
    webbackend::FrameClock clock;
    bool stopped = false;  // scripts alone step the game
    // No step goes past this game time (the page's files are still loading); below 0: none.
    double timeLimit = -1.0;
    bool hidden = false;  // the page is hidden: the game is in the background
    bool ended = false;
    std::string scriptOutput;
};

WebHost& web() {
    static WebHost h;
    return h;
}

// Tells the page that the player quit (it shows its goodbye and keeps the settings).
void endGame() {
    WebHost& h = web();
    if (h.ended) return;
    h.ended = true;
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.quazzimoQuit) Module.quazzimoQuit();
    });
}

void animationFrame() {
    WebHost& h = web();
    if (!h.session || h.ended) return;
    if (h.session->quitRequested()) return endGame();
    if (h.stopped) return;
    if (h.hidden) {
        h.clock.reset();
    } else {
        int steps = h.clock.advance(emscripten_get_now() / 1000.0);
        if (h.timeLimit >= 0.0) {
            // Held at the limit, the canvas keeps showing the last frame drawn.
            const double left = h.timeLimit - h.session->director().time();
            steps = std::min(steps, std::max(0, static_cast<int>(left / h.clock.step() + 1e-6)));
            if (steps == 0) h.clock.reset();
        }
        for (int i = 0; i < steps && !h.session->quitRequested(); ++i)
            h.session->step(h.clock.step());
    }
    EM_ASM({
        if (Module.quazzimoFrame) Module.quazzimoFrame();
    });
    if (h.session->quitRequested()) endGame();
}

}  // namespace

extern "C" {

// Stops the loop (1: only scripts step the game) or lets it run with real time (0).
EMSCRIPTEN_KEEPALIVE void quazzimo_stop(int stopped) {
    web().stopped = stopped != 0;
    web().clock.reset();
}

// Lets the game's time run up to `seconds` and no further (the files after the first
// screen's are still loading); a negative value lifts the limit.
EMSCRIPTEN_KEEPALIVE void quazzimo_limit(double seconds) {
    web().timeLimit = seconds;
}

// The page was hidden (1) or shown again (0): the game goes to the background or returns.
EMSCRIPTEN_KEEPALIVE void quazzimo_hidden(int hidden) {
    WebHost& h = web();
    if (!h.session || h.ended || h.hidden == (hidden != 0)) return;
    h.hidden = hidden != 0;
    if (h.hidden)
        h.session->background();
    else
        h.session->foreground();
}

// The browser's back: the game's back key.
EMSCRIPTEN_KEEPALIVE void quazzimo_back() {
    if (web().session && !web().ended) web().session->keyBack();
}

// Frames since launch.
EMSCRIPTEN_KEEPALIVE double quazzimo_frame() {
    return web().session ? static_cast<double>(web().session->director().frameCount()) : 0.0;
}

// Seconds of game time since launch.
EMSCRIPTEN_KEEPALIVE double quazzimo_time() {
    return web().session ? web().session->director().time() : 0.0;
}

// Runs script lines at once (frames at the fixed step, as fast as they go) and returns a
// JSON object: {"status": 0|1|2, "out": what the lines printed, "err": messages}.
EMSCRIPTEN_KEEPALIVE const char* quazzimo_script(const char* text) {
    WebHost& h = web();
    std::istringstream in(text ? text : "");
    std::ostringstream out, err;
    int status = 1;
    if (h.session && !h.ended) {
        host::ScriptRun run;
        run.name = "<page>";
        status = host::runScript(*h.session, in, run, out, err);
        h.clock.reset();
    } else {
        err << "the game is not running\n";
    }
    nlohmann::json reply = {{"status", status}, {"out", out.str()}, {"err", err.str()}};
    h.scriptOutput = reply.dump();
    if (h.session && h.session->quitRequested()) endGame();
    return h.scriptOutput.c_str();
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
    options.headless = false;
    options.realTime = false;
    // The canvas draws with WebGL (software where the browser has no GPU, still WebGL).
    options.renderer = "opengl";
    options.assetDir = kAssetDir;
    options.dataDir = kDataDir;

    WebHost& h = web();
    h.session = std::make_unique<host::GameSession>(options);
    if (!h.session->start()) return 1;
    // The browser calls animationFrame before each repaint; main returns to it at once.
    emscripten_set_main_loop(animationFrame, 0, false);
    return 0;
}
