// Child launches (posix_spawn, a pipe for the child's one line of JSON), the child's side
// of each run (it reports its own peak memory), and the in-process quiz writes.
#include "timed_runs.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/globals.hpp"
#include "common/sdl_texture_table.hpp"
#include "playthroughs.hpp"
#include "real_play.hpp"
#include "screen_walk.hpp"

extern char** environ;

#ifndef QUAZZIMO_GAME_EXE
// posix_spawn does not search PATH, so this fallback names a file in the working directory.
#define QUAZZIMO_GAME_EXE "quazzimo"
#endif

namespace bench {

namespace {

// 1000 / 60 is about 16.67 ms: a frame busy for 16.6 ms is within the budget, one of 16.7 ms is
// over it.
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kQuizMinute = 60.0;
constexpr int kSoakLifelines = 4;

// CLOCK_MONOTONIC is shared by all processes of the machine, so a time printed by a child can be
// subtracted from one taken by its parent.
long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

const char* backendName(Backend b) {
    return b == Backend::Window ? "window" : "headless";
}

// The inverse of backendName, used to carry the backend through a child's arguments; a name other
// than "window" means headless.
Backend backendNamed(const std::string& name) {
    return name == "window" ? Backend::Window : Backend::Headless;
}

// `ok` means a normal exit with status 0. `out` may hold a usable report even when `ok` is false,
// because a walk that got stuck prints its reason and exits with 1.
struct Child {
    bool ok = false;
    long long spawnedNs = 0;
    double exitMs = 0.0;
    std::string out;
};

// Runs argv to its end with this process's environment; its stdout is collected.
Child spawnAndWait(const std::vector<std::string>& argv) {
    Child c;
    int pipeFds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy that dup2 makes on
    // stdout does not carry the flag and survives the exec.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return c;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<char*> args;
    // posix_spawn wants char* without const. The pointers refer to the strings in `argv`, which
    // outlive the call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Taken before the spawn, so process creation and the exec count towards both the first frame
    // and the exit time.
    c.spawnedNs = monotonicNs();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before the reading starts: while it is open, read would not
    // report the end of the output and the loop would hang.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return c;
    }
    char buffer[4096];
    // The output is drained before waitpid. The other way round, a child that filled the pipe
    // would block on its write and not exit.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        c.out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    c.exitMs = static_cast<double>(monotonicNs() - c.spawnedNs) / 1e6;
    // A child killed by a signal has no exit status and counts as failed.
    c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return c;
}

std::string selfPath() {
    std::error_code ec;
    // Children run the same executable as the parent. If the link cannot be read the path is
    // empty, and the spawn then fails.
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

nlohmann::json lastJsonLine(const std::string& out) {
    // Takes the last line that is not empty, so anything printed earlier is ignored: for
    // "log\n{}\n" the break before the last line is at 3 and parsing starts at 4. The trailing
    // newline is whitespace to the parser.
    const std::size_t end = out.find_last_not_of("\n");
    if (end == std::string::npos) return {};
    const std::size_t begin = out.rfind('\n', end);
    const std::string line = out.substr(begin == std::string::npos ? 0 : begin + 1);
    // With exceptions off, bad text gives a discarded value. That and the null returned for empty
    // output both fail the callers' is_object() test.
    return nlohmann::json::parse(line, nullptr, false);
}

// Takes a copy because it sorts. An even count gives the upper middle value, {1, 2, 3, 4} gives 3,
// and an empty list gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int texturesHeld(GameRun& run) {
    auto* table = dynamic_cast<sdlbackend::SdlTextureTable*>(&run.director().platform().textures());
    // -1 marks a texture table of another type, whose size cannot be asked for, and keeps it apart
    // from an empty table's 0.
    return table ? static_cast<int>(table->size()) : -1;
}

// This process's peak resident memory since its exec. (getrusage and wait4 would also
// count the parent's memory: a spawned child shares it until the exec.)
long peakResidentKb() {
    // The line reads like "VmHWM:   1234 kB": substr(6) drops the label, and stol skips the spaces
    // and stops before the unit.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// This process's resident memory now.
long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The file holds pairs of a key and a number. "syscw" counts the write system calls of the whole
// process, whatever they write to, so callers compare two readings. An unreadable file gives 0.
long writeCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value)
        if (key == "syscw:") return value;
    return 0;
}

// ---- The children ------------------------------------------------------------------------

int childFirstFrame(Backend backend) {
    GameRun run(backend);
    if (!run.started()) return 1;
    run.frame();
    // Headless frames are only drawn on demand: draw this one onto the software surface.
    if (backend == Backend::Headless) run.draw();
    // Prints a point in time, not a duration: measureStartUp subtracts the moment it spawned this
    // process.
    std::printf("{\"firstFrameNs\": %lld}\n", monotonicNs());
    return 0;
}

// The frame observer gathers figures while walkEveryScreen drives the game, and one JSON line
// carries them to measureWalk. The keys and the order inside the small arrays must match what that
// function reads.
int childWalk(Backend backend) {
    const long long start = monotonicNs();
    GameRun run(backend);
    if (!run.started()) return 1;
    nlohmann::json out;
    long frames = 0, fadeFrames = 0, over = 0;
    double worstFade = 0.0, worstChange = 0.0;
    nlohmann::json slow = nlohmann::json::array();
    // These are the first twelve slow fade frames, not the slowest twelve; `over` still counts the
    // rest.
    constexpr std::size_t kSlowFramesKept = 12;
    run.setFrameObserver([&](const FrameSample& s) {
        ++frames;
        // A frame with both flags set counts as a fade frame only; the worst change comes from
        // frames where fadeAfter alone is set.
        if (s.fadeBefore) {
            ++fadeFrames;
            worstFade = std::max(worstFade, s.busyMs);
            over += s.busyMs > kFrameBudgetMs;
            if (s.busyMs > kFrameBudgetMs && slow.size() < kSlowFramesKept)
                slow.push_back({s.busyMs, run.time(), run.scene()});
        } else if (s.fadeAfter) {
            worstChange = std::max(worstChange, s.busyMs);
        }
    });
    nlohmann::json textures = nlohmann::json::array();
    std::string why;
    const bool ok = walkEveryScreen(
        run,
        [&](const std::string& screen) {
            // Stored as a pair of screen and count, read back by position. A screen visited
            // several times has an entry for each arrival.
            textures.push_back({screen, texturesHeld(run)});
        },
        why);
    out["ok"] = ok;
    out["why"] = why;
    out["gameSeconds"] = run.time();
    out["wallSeconds"] = static_cast<double>(monotonicNs() - start) / 1e9;
    out["frames"] = frames;
    out["fadeFrames"] = fadeFrames;
    out["worstFadeMs"] = worstFade;
    out["fadeFramesOverBudget"] = over;
    out["worstChangeMs"] = worstChange;
    out["slowFadeFrames"] = slow;
    out["textures"] = textures;
    // Read after the walk, so the peak covers all of it, start-up included.
    out["peakRssKb"] = peakResidentKb();
    // Printed for a failed walk too, so that the parent can show `why`.
    std::printf("%s\n", out.dump().c_str());
    return ok ? 0 : 1;
}

// Headless play for hours of game time: the walk through every screen again and again
// (each ends on the main menu), the resident memory and the dump's size read at the end
// of the first walk past each mark.
int childSoak() {
    const long long start = monotonicNs();
    GameRun run(Backend::Headless);
    if (!run.started()) return 1;
    std::string why;
    bool ok = walkEveryScreen(run, {}, why);
    nlohmann::json marks = nlohmann::json::array();
    int walks = 1;
    for (const double hours : kSoakMarksHours) {
        // If the time is already past the next mark, no further walk is made and the same state
        // serves both marks. A mark of 2 hours means 7200 seconds of game time.
        while (ok && run.time() < hours * 3600.0) {
            // Each walk's quiz uses a 50-50 lifeline: refill them, as buying more would.
            Cnt5050 = kSoakLifelines;
            ok = walkFromMainMenu(run, {}, why);
            ++walks;
        }
        // A walk that got stuck records no mark, so the parent receives a shorter list.
        if (!ok) break;
        marks.push_back({{"hours", hours},
                         {"gameSeconds", run.time()},
                         {"rssKb", residentKb()},
                         {"dumpBytes", run.session().dumpLine().size()}});
    }
    nlohmann::json out;
    out["ok"] = ok;
    out["why"] = why;
    out["walks"] = walks;
    out["wallSeconds"] = static_cast<double>(monotonicNs() - start) / 1e9;
    out["marks"] = marks;
    std::printf("%s\n", out.dump().c_str());
    return ok ? 0 : 1;
}

}  // namespace

// The words here must match those the measuring functions pass after "--child". "play" hands its
// remaining arguments to childPlay unchecked, while the other runs need an exact count. An unknown
// run exits with 2, apart from the 1 of a failed one.
int runChild(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "first-frame") return childFirstFrame(backendNamed(args[1]));
    if (args.size() == 2 && args[0] == "walk") return childWalk(backendNamed(args[1]));
    if (args.size() == 1 && args[0] == "soak") return childSoak();
    if (!args.empty() && args[0] == "play")
        return childPlay(std::vector<std::string>(args.begin() + 1, args.end()));
    std::fprintf(stderr, "quazzimo_bench: unknown child run\n");
    return 2;
}

// ---- The parent's side -------------------------------------------------------------------

StartUp measureStartUp(Backend backend, int launches) {
    // Needs at least one launch, since the worst time is read from a list that must not be empty.
    // One failed launch ends the measurement with the reason in `why`.
    StartUp s;
    std::vector<double> firsts;
    for (int i = 0; i < launches; ++i) {
        const Child c = spawnAndWait({selfPath(), "--child", "first-frame", backendName(backend)});
        const nlohmann::json j = lastJsonLine(c.out);
        if (!c.ok || !j.is_object() || !j.contains("firstFrameNs")) {
            s.why = std::string("the ") + backendName(backend) + " launch failed";
            return s;
        }
        // Nanoseconds to milliseconds: spawned at 5,000,000,000 and first frame at 5,250,000,000
        // gives 250 ms.
        firsts.push_back(static_cast<double>(j["firstFrameNs"].get<long long>() - c.spawnedNs) /
                         1e6);
    }
    s.firstFrameMs = median(firsts);
    s.worstFirstFrameMs = *std::max_element(firsts.begin(), firsts.end());

    // The real program, for comparison: launch, 1/60 s of game, exit.
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / "quazzimo-bench-cli").string();
    std::vector<double> exits;
    for (int i = 0; i < launches; ++i) {
        std::error_code ec;
        // Clearing the directory before each launch keeps saved data of an earlier one from
        // changing the time.
        std::filesystem::remove_all(dataDir, ec);
        std::vector<std::string> argv = {QUAZZIMO_GAME_EXE, "--seconds", "0.0167", "--ads", "off",
                                         "--data-dir",      dataDir};
        // Goes after the first element, which has to stay the program's path.
        if (backend == Backend::Headless) argv.insert(argv.begin() + 1, "--headless");
        const Child c = spawnAndWait(argv);
        // A failed launch of the program is left out instead of failing the measurement; when none
        // succeeds, cliExitMs is 0.
        if (c.ok) exits.push_back(c.exitMs);
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    s.cliExitMs = median(exits);
    s.ok = true;
    return s;
}

Walk measureWalk(Backend backend) {
    Walk w;
    const Child c = spawnAndWait({selfPath(), "--child", "walk", backendName(backend)});
    const nlohmann::json j = lastJsonLine(c.out);
    // The report is judged before the exit status, because a stuck walk exits with 1 and its
    // figures and reason are still wanted.
    if (!j.is_object() || !j.contains("ok")) {
        w.why = std::string("the ") + backendName(backend) + " walk did not report";
        return w;
    }
    w.ok = j["ok"].get<bool>() && c.ok;
    w.why = j["why"].get<std::string>();
    w.gameSeconds = j["gameSeconds"].get<double>();
    w.wallSeconds = j["wallSeconds"].get<double>();
    w.frames = j["frames"].get<long>();
    w.fadeFrames = j["fadeFrames"].get<long>();
    w.worstFadeMs = j["worstFadeMs"].get<double>();
    w.fadeFramesOverBudget = j["fadeFramesOverBudget"].get<long>();
    w.worstChangeMs = j["worstChangeMs"].get<double>();
    w.peakRssKb = j["peakRssKb"].get<long>();
    // Each entry is an array in the order childWalk wrote it: busy milliseconds, game seconds,
    // screen.
    for (const auto& f : j["slowFadeFrames"])
        w.slowFadeFrames.push_back(
            {f[0].get<double>(), f[1].get<double>(), f[2].get<std::string>()});
    for (const auto& t : j["textures"])
        w.textures.emplace_back(t[0].get<std::string>(), t[1].get<int>());
    return w;
}

Soak measureSoak() {
    Soak soak;
    const Child c = spawnAndWait({selfPath(), "--child", "soak"});
    const nlohmann::json j = lastJsonLine(c.out);
    if (!j.is_object() || !j.contains("ok")) {
        soak.why = "the soak run did not report";
        return soak;
    }
    // Success also needs a reading for each mark in kSoakMarksHours, not just a clean exit.
    soak.ok = j["ok"].get<bool>() && c.ok && j["marks"].size() == kSoakMarksHours.size();
    soak.why = j["why"].get<std::string>();
    soak.walks = j["walks"].get<int>();
    soak.wallSeconds = j["wallSeconds"].get<double>();
    for (const auto& m : j["marks"])
        soak.marks.push_back({m["hours"].get<double>(), m["gameSeconds"].get<double>(),
                              m["rssKb"].get<long>(), m["dumpBytes"].get<long>()});
    return soak;
}

QuizWrites measureQuizWrites() {
    QuizWrites q;
    // Two fresh games: the first leaves the quiz untouched, the second spends a lifeline, so the
    // difference between the counts shows what the lifeline adds. An early return leaves q.ok
    // false.
    for (bool lifeline : {false, true}) {
        GameRun run(Backend::Headless);
        if (!run.started() || !enterQuiz(run)) return q;
        // Both counters are read after the quiz is entered, so writes made on the way there do not
        // count.
        const int before = run.director().store().writeCount();
        const long calls = writeCalls();
        if (lifeline) {
            run.tapNode("fiftyFiftyButton");
            run.wait(0.3);
            run.tapNode("continueButton");
        }
        run.wait(kQuizMinute);
        const int writes = run.director().store().writeCount() - before;
        if (lifeline) {
            q.withLifeline = writes;
        } else {
            q.unchanged = writes;
            // System calls are kept from the untouched run only, as the counterpart of
            // `unchanged`.
            q.writeCalls = writeCalls() - calls;
        }
    }
    q.ok = true;
    return q;
}

}  // namespace bench
