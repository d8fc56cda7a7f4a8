// The benchmark program: runs every Google Benchmark here (any --benchmark_* flag works),
// then the timed launches, and prints one table of figures against their targets. It
// pins itself to one core (the targets are for one core of a cheap tablet), keeps sound
// off, and draws windows with SDL's software renderer, shown without OpenGL, except where
// a run names another renderer (the walks of real play). Window runs
// need a display (scripts/bench.sh starts Xvfb); without one they are reported as n/a.
// `quazzimo_bench --child …` is one of its own launches (see timed_runs.hpp);
// `--no-launches` leaves those out; `--plays-only` runs only the walks of real play.
#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/recent_log.hpp"
#include "heavy_screens.hpp"
#include "playthroughs.hpp"
#include "real_play.hpp"
#include "results.hpp"
#include "timed_runs.hpp"

namespace {

using bench::Backend;
using bench::format;
using bench::Measured;

// Runs the registered benchmark loops in this process, takes the longer measurements through the
// bench::measure functions, and judges both in one table. main deals with --child first, strips
// its own flags, pins the process and lets Google Benchmark fill a CollectingReporter. Report then
// looks figures up in that reporter by name, so the loops have to finish before its methods run,
// and the names built here must match the registered ones. A benchmark with no result gets no
// verdict instead of a failing one. The table is printed once, at the end.
constexpr double kBudgetMs = 1000.0 / 60.0;
// Walks of real play run side by side, each on cores of its own (a walk takes minutes).
constexpr int kPlaysSideBySide = 4;
// Limits only what the table lists for each walk; real_play.json still receives all the slow
// frames.
constexpr std::size_t kSlowFramesListed = 12;

// Takes the first "model name" line and skips the colon and the space after it, so "model name :
// X100" gives "X100". A file that does not open, or has no such line, gives "unknown".
std::string cpuModel() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
    return "unknown";
}

// Stays on the core the program is already running on, or takes core 0 when sched_getcpu fails
// with -1. Child processes inherit this mask, which is why a walk of real play sets a mask of its
// own in childPlay. measurePlays counts the walks' cores from the one chosen here.
bool pinToOneCore() {
    const int cpu = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu < 0 ? 0 : cpu, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

// Holds the reporter by reference, so the reporter must outlive it. The methods share nothing but
// the table they add to; each can be left out without affecting the figures of the others.
struct Report {
    const bench::CollectingReporter& runs;
    bench::Table table;

    // Folds "never ran" and "ran but reported an error" into one empty result. Callers can then
    // read counters with at(), which throws on a missing name: BM_Playthrough, for one, leaves its
    // counters unset when it stops with an error.
    std::optional<Measured> get(const std::string& name) const {
        std::optional<Measured> m = runs.find(name);
        if (m && !m->error.empty()) return std::nullopt;
        return m;
    }

    void speed() {
        table.section("Headless speed: seeded playthroughs, game seconds per wall second");
        std::vector<std::string> names;
        // The same names as the registration in playthrough_bench.cpp: one per registered
        // experiment, by class name, then "Quiz".
        for (int level = 0; level < bench::experimentCount(); ++level)
            names.push_back(bench::experimentClass(level));
        names.push_back("Quiz");
        for (const std::string& name : names) {
            const auto m = get("BM_Playthrough/" + name);
            if (!m) {
                table.row(name, "did not run", ">= 1000x", std::nullopt);
                continue;
            }
            // Game seconds divided by wall seconds, summed over all iterations before dividing.
            // For example, 900 s of game played in 0.6 s of wall is 1500x and meets the target;
            // 900 s in 1.2 s is 750x and misses it.
            const double x = m->counters.at("x_realtime");
            table.row(name,
                      format("%.0fx (%.0f s of game in %.1f ms)", x, m->counters.at("game_seconds"),
                             m->ms),
                      ">= 1000x", x >= 1000.0);
        }
    }

    void drawing() {
        // The word does double duty: it completes the benchmark names below and picks the heading,
        // so it must stay spelled as in the registered names.
        for (const char* backend : {"Headless", "Window"}) {
            const auto blank = get(std::string("BM_BlankFrame/") + backend);
            table.section(format("Drawing, SDL software renderer at 1024 x 768, one core: %s",
                                 backend == std::string("Headless")
                                     ? "headless surface"
                                     : "window (shown through the X server, no OpenGL)"));
            // Every other row of the section is given as a multiple of the blank frame, so without
            // one the whole backend is skipped.
            if (!blank) {
                table.row("blank frame", "n/a (no display?)", "", std::nullopt);
                continue;
            }
            table.note("blank frame (clear, and show in a window)", format("%.3f ms", blank->ms));
            // Pairs each screen with the spelling used in its benchmark's name; the label in the
            // table comes from heavyScreenName instead.
            const std::vector<std::pair<bench::HeavyScreen, const char*>> screens = {
                {bench::HeavyScreen::MainMenu, "MainMenu"},
                {bench::HeavyScreen::Level1Materials, "Level1Materials"},
                {bench::HeavyScreen::Level1Sparkle, "Level1Sparkle"},
                {bench::HeavyScreen::QuizPopup, "QuizPopup"},
                {bench::HeavyScreen::QuizFailureCard, "QuizFailureCard"}};
            for (const auto& [s, idName] : screens) {
                const std::string id = std::string("BM_Draw/") + backend + "_" + idName;
                const auto m = get(id);
                if (!m) {
                    table.row(bench::heavyScreenName(s), "did not run", "", std::nullopt);
                    continue;
                }
                // The target is half of a 60 Hz frame, 16.67 / 2 = 8.33 ms. A screen at 4 ms over
                // a blank frame of 0.5 ms shows as 8.0x blank. A blank time of zero prints 0.0x,
                // which avoids the division.
                table.row(bench::heavyScreenName(s),
                          format("%.2f ms = %.1fx blank; %.0f draw calls for %.0f quads", m->ms,
                                 blank->ms > 0 ? m->ms / blank->ms : 0.0,
                                 m->counters.at("draw_calls"), m->counters.at("quads")),
                          format("<= %.2f ms", kBudgetMs / 2), m->ms <= kBudgetMs / 2);
            }
        }
    }

    void startUp() {
        table.section("Start-up: process start to the first drawn frame (median of 5)");
        for (Backend b : {Backend::Headless, Backend::Window}) {
            const char* name = b == Backend::Headless ? "headless" : "window (Xvfb)";
            const bench::StartUp s = bench::measureStartUp(b, 5);
            if (!s.ok) {
                table.row(name, "n/a: " + s.why, "<= 250 ms", std::nullopt);
                continue;
            }
            // The row shows the median next to the worst, but the verdict rests on the worst
            // launch: a median of 180 ms with one launch at 260 ms misses the target. The time to
            // exit is shown without being judged.
            table.row(name,
                      format("%.1f ms (worst %.1f); quazzimo --seconds 1/60 to exit: %.1f ms",
                             s.firstFrameMs, s.worstFirstFrameMs, s.cliExitMs),
                      "<= 250 ms", s.worstFirstFrameMs <= 250.0);
        }
    }

    void scenes() {
        table.section("Scene changes: createScene with its picture loads (restart / warm / cold)");
        for (const char* name : {"SplaceScreen", "MainScreen", "Main_LevelScreen", "LevelScene",
                                 "LoadingScreen", "Level1", "Level2", "Level3", "Level4", "Level5",
                                 "Level6", "Level7", "Question_Answer_View"}) {
            const std::string base = std::string("BM_CreateScene/") + name;
            // The three variants are separate benchmarks and share one row, so a single missing
            // one makes the whole row "did not run".
            const auto restart = get(base + "_restart"), warm = get(base + "_warm"),
                       cold = get(base + "_cold");
            if (!restart || !warm || !cold) {
                table.row(name, "did not run", "", std::nullopt);
                continue;
            }
            // The label of the warm run decides whether the row is marked as headless. Only warm
            // and cold are judged, and both must hold: 20 / 45 / 160 ms misses because of the cold
            // load. The restart time is there for comparison.
            table.row(name + (warm->label == "window" ? std::string() : " (headless)"),
                      format("%.1f / %.1f / %.1f ms", restart->ms, warm->ms, cold->ms),
                      "warm <= 50, cold <= 150", warm->ms <= 50.0 && cold->ms <= 150.0);
        }
    }

    // Both walks are measured before any row is written, because the sections on fades, memory and
    // textures all draw on the same two results.
    void walks() {
        const bench::Walk window = bench::measureWalk(Backend::Window);
        const bench::Walk headless = bench::measureWalk(Backend::Headless);
        table.section("Scene changes in a window: every frame of the walk through every screen");
        if (window.ok) {
            table.row("slowest frame during a fade",
                      format("%.2f ms over %ld fade frames", window.worstFadeMs, window.fadeFrames),
                      format("<= %.1f ms", kBudgetMs), window.worstFadeMs <= kBudgetMs);
            // Stricter than the row above in what it tells: the slowest frame gives the size of
            // the worst delay, this count how often it happens. The frames themselves follow as
            // notes.
            table.row("fade frames over budget", format("%ld", window.fadeFramesOverBudget), "0",
                      window.fadeFramesOverBudget == 0);
            for (const bench::Walk::SlowFrame& f : window.slowFadeFrames)
                table.note("  over budget", format("%.1f ms at %.2f s of game, fading into %s",
                                                   f.ms, f.gameSeconds, f.screen.c_str()));
            // Kept apart from the fade frames and not judged, since this frame also carries the
            // building of the next screen.
            table.note("slowest frame that starts a fade (it builds the next screen)",
                       format("%.2f ms", window.worstChangeMs));
        } else {
            table.row("walk in a window", "n/a: " + window.why, "", std::nullopt);
        }

        table.section("Memory: peak resident memory over the walk through every screen");
        for (const bench::Walk* w : {&window, &headless}) {
            // The loop goes over pointers to the two local walks, so comparing addresses is enough
            // to tell which one this is.
            const char* name = w == &window ? "window (software renderer)" : "headless";
            if (!w->ok) {
                table.row(name, "n/a: " + w->why, "<= 120 MB", std::nullopt);
                continue;
            }
            // The peak is in kilobytes, so 1024 to the megabyte: 122880 kB is exactly 120.0 MB and
            // still passes.
            const double mb = static_cast<double>(w->peakRssKb) / 1024.0;
            table.row(name,
                      format("%.1f MB (%.0f s of game, %.1f s of wall, %ld frames)", mb,
                             w->gameSeconds, w->wallSeconds, w->frames),
                      "<= 120 MB", mb <= 120.0);
        }
        // The window walk is preferred and the headless one stands in when there was no window. If
        // both failed, the texture row is left out.
        const bench::Walk& w = window.ok ? window : headless;
        if (w.ok) {
            // Each screen shown again must hold no more textures than when it was first shown.
            std::map<std::string, int> first;
            // Each return is compared with the first showing, not with the one before, so a slow
            // build-up over several returns adds up. A screen first holding 10 textures, then 12,
            // then 11, gives worst = 2 over 2 returns.
            int worst = 0, returns = 0;
            std::string where;
            for (const auto& [screen, held] : w.textures) {
                auto it = first.find(screen);
                if (it == first.end()) {
                    first[screen] = held;
                    continue;
                }
                ++returns;
                // The comma keeps both assignments under the one if. Since worst starts at 0, a
                // return with fewer textures changes nothing, and `where` stays empty unless some
                // screen grew.
                if (held - it->second > worst) worst = held - it->second, where = screen;
            }
            table.row("textures held on a screen's return, beyond its first showing",
                      format("+%d over %d returns%s", worst, returns,
                             where.empty() ? "" : (" (" + where + ")").c_str()),
                      "+0", worst == 0);
        }
    }

    // Measures all the configurations first, then writes a section for each and collects the same
    // figures as JSON. The file is written to the current directory and replaces an earlier one; a
    // walk without any frames has a row in the table but no entry in the file.
    void plays() {
        const std::vector<bench::Play> plays =
            bench::measurePlays(bench::playConfigs(), kPlaysSideBySide);
        nlohmann::json saved = nlohmann::json::array();
        for (const bench::Play& p : plays) {
            const bench::PlayConfig& c = p.config;
            const std::string name = format("%s, %d x %d, %d core%s", c.renderer.c_str(), c.width,
                                            c.height, c.cores, c.cores > 1 ? "s" : "");
            table.section("Real play in a window: the walk through every screen, " + name);
            // Tests the frames and not p.ok: a walk stopped by its wall limit is not ok, yet the
            // frames it gathered are still worth reporting. It gets an "incomplete" row with a
            // failing verdict, then its figures.
            if (p.all.frames == 0) {
                table.row("walk", "n/a: " + p.why, "", std::nullopt);
                continue;
            }
            if (!p.ok) table.row("walk", "incomplete: " + p.why, "every screen", false);
            // The targets of real play: the game's default on one core.
            const bool targeted = c.renderer == "auto" && c.cores == 1;
            table.note("drawn by", format("%s; %.0f s of game in %.0f s of wall",
                                          p.rendererUsed.c_str(), p.gameSeconds, p.wallSeconds));
            // Time until the frame was shown. Only the targeted configurations get a target and a
            // verdict here; the others show their figures with both left empty.
            table.row("every frame until shown: median / p99 / max",
                      format("%.2f / %.2f / %.2f ms over %ld frames", p.all.medianMs, p.all.p99Ms,
                             p.all.maxMs, p.all.frames),
                      targeted ? "p99 <= 8.3 ms" : "",
                      targeted ? std::optional<bool>(p.all.p99Ms <= 8.3) : std::nullopt);
            table.note("  with the work ahead once shown: p99 / max",
                       format("%.2f / %.2f ms", p.all.busyP99Ms, p.all.busyMaxMs));
            // Counts by the busy time, which includes the decoding ahead done after the showing. A
            // frame shown after 6 ms that then works on until 18 ms is over, although the row
            // above sees only 6 ms.
            table.row("frames over 16.7 ms (with the work ahead)", format("%ld", p.all.over),
                      targeted ? "0" : "",
                      targeted ? std::optional<bool>(p.all.over == 0) : std::nullopt);
            // childPlay leaves this frame out of all the other figures, so it can be long without
            // counting as over budget.
            table.note("  the launch's first frame (start-up)", format("%.1f ms", p.firstFrameMs));
            const double mb = static_cast<double>(p.peakRssKb) / 1024.0;
            table.row("peak resident memory", format("%.1f MB", mb), "<= 120 MB", mb <= 120.0);
            for (const auto& [screen, s] : p.screens) {
                // Sets the matching loop's time beside the walk's. With --plays-only it is found
                // only if a --benchmark_filter made that loop run; otherwise the note says n/a.
                const auto warm = get("BM_CreateScene/" + screen + "_warm");
                table.note("  " + screen,
                           format("%.2f / %.2f / %.2f ms (busy p99 %.2f), %ld over, decoded "
                                  "ahead %.0f ms (createScene %s)",
                                  s.medianMs, s.p99Ms, s.maxMs, s.busyP99Ms, s.over, s.decodedMs,
                                  warm ? format("%.1f ms", warm->ms).c_str() : "n/a"));
            }
            std::size_t listed = 0;
            for (const bench::Play::SlowFrame& f : p.slow) {
                // The walk records slow frames as they happen, so the ones listed are the
                // earliest, not the longest.
                if (++listed > kSlowFramesListed) break;
                table.note("  over budget",
                           format("%.1f ms at %.2f s of game, %s, %.1f ms of it decoding ahead",
                                  f.ms, f.gameSeconds, f.screen.c_str(), f.decodedMs));
            }
            nlohmann::json screens = nlohmann::json::object();
            // Stored as bare arrays without keys, so the position is the meaning: frames, median,
            // p99, max, busy p99, busy max, over, decoded. "all" below uses the same order; a
            // reader of the file depends on both.
            for (const auto& [screen, s] : p.screens)
                screens[screen] = {s.frames,    s.medianMs,  s.p99Ms, s.maxMs,
                                   s.busyP99Ms, s.busyMaxMs, s.over,  s.decodedMs};
            nlohmann::json slow = nlohmann::json::array();
            for (const bench::Play::SlowFrame& f : p.slow)
                slow.push_back({f.ms, f.gameSeconds, f.screen, f.decodedMs});
            // Each inner pair starts with a string, which is what makes nlohmann::json build an
            // object from this list and not an array.
            saved.push_back({{"config", name},
                             {"renderer", p.rendererUsed},
                             {"peakMb", mb},
                             {"firstFrameMs", p.firstFrameMs},
                             {"all",
                              {p.all.frames, p.all.medianMs, p.all.p99Ms, p.all.maxMs,
                               p.all.busyP99Ms, p.all.busyMaxMs, p.all.over, p.all.decodedMs}},
                             {"screens", screens},
                             {"slow", slow}});
        }
        // Every figure of the walks, for the README's table.
        std::ofstream("real_play.json") << saved.dump(1) << '\n';
    }

    void soak() {
        table.section("A long session: headless play for hours (the walk repeated)");
        const bench::Soak soak = bench::measureSoak();
        if (!soak.ok) {
            table.row("soak", "did not run: " + soak.why, "< 1 MB apart", std::nullopt);
            return;
        }
        // front() and back() need at least one mark, so a soak that reports ok has to bring one.
        const bench::Soak::Mark& first = soak.marks.front();
        const bench::Soak::Mark& last = soak.marks.back();
        for (const bench::Soak::Mark& m : soak.marks)
            table.note(format("after %.0f h of game", m.hours),
                       format("%.1f MB resident, main menu dump %ld bytes", m.rssKb / 1024.0,
                              m.dumpBytes));
        // The absolute difference, so memory that shrank by 1 MB or more misses the target just as
        // growth does. 512 kB either way is 0.50 MB and passes.
        const double apart = std::abs(static_cast<double>(last.rssKb - first.rssKb)) / 1024.0;
        table.row(
            format("resident memory, %.0f h against %.0f h", last.hours, first.hours),
            format("%.2f MB apart (%d walks, %.0f s of wall)", apart, soak.walks, soak.wallSeconds),
            "< 1 MB", apart < 1.0);
        // The dump holds the newest 1,000 entries of each log: the audio log is full within
        // the first hour, the ad log (a few dozen calls an hour) later.
        table.note(format("main menu dump, %.0f h against %.0f h", last.hours, first.hours),
                   format("%+.1f KB (each log at most %zu entries)",
                          static_cast<double>(last.dumpBytes - first.dumpBytes) / 1024.0,
                          engine::kRecentLogEntries));
    }

    void allocations() {
        table.section(
            "Heap allocations per frame in a running scene (every malloc-family call, stepped "
            "and drawn; headless, then in a window)");
        // Rows whose counted frames include a moment where something starts, and what.
        const std::map<std::string, std::string> events = {
            {"loading", "the ad request, first showings"},
            {"level6_rolling", "the collision frame"},
            {"quiz", "the countdown's ticks"},
        };
        for (const char* name :
             {"splash", "main_menu", "mode_choice", "experiment_select", "loading", "level1",
              "level2", "level3", "level4", "level5", "level6", "level7", "level6_rolling",
              "level7_motor_spinning", "quiz", "quiz_failure_card"}) {
            // The headless run carries the verdict; the window run of the same scene is looked up
            // further down and only adds a note.
            const auto m = get(std::string("BM_RunningFrame/") + name);
            if (!m) {
                table.row(name, "did not run", "0", std::nullopt);
                continue;
            }
            // Compared with exactly zero below. A very low rate such as 0.0001 prints as 0.000 per
            // frame and still misses the target.
            const double a = m->counters.at("allocs_per_frame");
            const std::string value =
                format("%.3f per frame (%.1f%% of frames allocate); %.2f ms a frame", a,
                       100.0 * m->counters.at("allocating_frames"), m->ms);
            // A scene listed in `events` allocates for a known reason within its counted frames,
            // so its figure is shown with that reason and not judged.
            const auto event = events.find(name);
            if (event == events.end()) {
                table.row(name, value, "0", a == 0.0);
            } else {
                table.row(name, value + "; only in " + event->second, "0 elsewhere", std::nullopt);
            }
            // A missing window run adds no line at all, so these notes simply vanish where there
            // is no display.
            if (const auto w = get(std::string("BM_RunningFrame/window_") + name))
                table.note(std::string("  in a window"),
                           format("%.3f per frame (%.1f%% of frames allocate); %.2f ms a frame",
                                  w->counters.at("allocs_per_frame"),
                                  100.0 * w->counters.at("allocating_frames"), w->ms));
        }
        // The time is kept in milliseconds and shown in microseconds: 0.05 ms prints as 50.0 us.
        if (const auto m = get("BM_EngineFrame"))
            table.note("engine core frame, 300 nodes / 100 actions",
                       format("%.1f us, %.0f allocations per frame", m->ms * 1000.0,
                              m->counters.at("allocs_per_frame")));
    }

    void writes() {
        table.section("Disk writes of the quiz's per-frame lifeline save");
        const bench::QuizWrites q = bench::measureQuizWrites();
        if (!q.ok) {
            table.row("quiz minute", "did not run", "", std::nullopt);
            return;
        }
        // Both counts must be zero: the saves that reached the store and the write calls seen.
        table.row("one quiz minute, count unchanged",
                  format("%d store writes, %ld write calls", q.unchanged, q.writeCalls), "0",
                  q.unchanged == 0 && q.writeCalls == 0);
        // Exactly one is asked for: 0 would mean that the used lifeline was not saved, 2 that it
        // was saved more than once.
        table.row("one quiz minute, one lifeline used", format("%d store write", q.withLifeline),
                  "1", q.withLifeline == 1);
    }
};

}  // namespace

// The order matters. The audio setting comes before everything, so child launches have it too, and
// it leaves a value already in the environment alone. The program's own flags are removed before
// Google Benchmark reads the rest, and pinning comes before anything is timed.
int main(int argc, char** argv) {
    // Sound off. Windows are drawn by the renderer each run asks for (GameRun's
    // WindowOptions: SDL's software renderer, shown without OpenGL, unless it says else).
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A child does its one job and returns its exit code, before any pinning, loop or table.
    // runOne reads the last line of such a child's output as its report.
    if (argc >= 2 && std::string(argv[1]) == "--child")
        return bench::runChild(std::vector<std::string>(argv + 2, argv + argc));

    // --no-launches: only the loops (Google Benchmark's flags pick which), no timed launches.
    // --plays-only: only the walks of real play (and the loops a --benchmark_filter names,
    // createScene's for instance, to stand beside them).
    const auto takeFlag = [&](const char* flag) {
        // Removes the first match by moving the later arguments down and lowering argc, which is
        // captured by reference. With "prog --plays-only --x", argc goes from 3 to 2 and argv[1]
        // becomes "--x".
        for (int i = 1; i < argc; ++i) {
            if (std::string(argv[i]) != flag) continue;
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc;
            return true;
        }
        return false;
    };
    const bool launches = !takeFlag("--no-launches");
    // Taken out even when --no-launches was given. With both flags this one wins: the walks run,
    // because `launches` is consulted only in the other branch.
    const bool playsOnly = takeFlag("--plays-only");
    bool filtered = false;
    // Has to look before benchmark::Initialize, which takes the flags it recognises out of argv.
    for (int i = 1; i < argc; ++i)
        filtered = filtered || std::string(argv[i]).rfind("--benchmark_filter", 0) == 0;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const bool pinned = pinToOneCore();
    benchmark::Initialize(&argc, argv);
    bench::CollectingReporter reporter;
    // With --plays-only and no filter the reporter stays empty, and the walks' createScene times
    // read n/a.
    if (!playsOnly || filtered) benchmark::RunSpecifiedBenchmarks(&reporter);

    Report report{reporter, {}};
    if (playsOnly) {
        report.plays();
    } else {
        report.speed();
        report.drawing();
        if (launches) report.startUp();
        report.scenes();
        if (launches) report.walks();
        if (launches) report.soak();
        if (launches) report.plays();
        report.allocations();
        report.writes();
    }

    std::printf("\nMachine: %s, nproc %ld; %s; display %s\n", cpuModel().c_str(), cores,
                pinned ? "this program pinned to one core" : "not pinned",
                getenv("DISPLAY") ? getenv("DISPLAY") : "none");
    report.table.print();
    // Missed targets are only counted and printed; the exit code is 0 all the same, so a script
    // has to read the output to notice them.
    std::printf("%d target(s) missed\n", report.table.misses());
    benchmark::Shutdown();
    return 0;
}
