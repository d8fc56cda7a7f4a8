// The walks of real play: each configuration in a child launch of this program (pinned to
// cores of its own, several side by side), its frames gathered per screen.
#include "real_play.hpp"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "screen_walk.hpp"
#include "sdl/renderer_choice.hpp"

namespace bench {

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;
// A walk drawn by OpenGL that would take longer than this stops there (its frames so far
// reported; where OpenGL runs on the CPU no such walk finishes); QUAZZIMO_PLAY_SECONDS
// sets another limit. The software walks, which the targets are for, always finish.
double wallLimitSeconds() {
    const char* s = std::getenv("QUAZZIMO_PLAY_SECONDS");
    return s ? std::atof(s) : 600.0;
}
// QUAZZIMO_PLAY_CORE=N: the walks run one at a time, a walk on one core on core N, one on
// two cores on N - 1 and N (a machine with one core kept free for timing).
int playCore() {
    const char* s = std::getenv("QUAZZIMO_PLAY_CORE");
    return s ? std::atoi(s) : -1;
}
struct WallLimit {};

long peakKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The value below which `share` of the sorted times lie.
double quantile(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0.0;
    const std::size_t i = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[i];
}

// Frame times until shown (median, p99, max) and with the work ahead after the showing
// (busy p99 and max; `over` counts those past a 60 Hz frame).
nlohmann::json describe(std::vector<double> times, std::vector<double> busy, long over,
                        double decodedMs) {
    std::sort(times.begin(), times.end());
    std::sort(busy.begin(), busy.end());
    return {{"frames", times.size()},
            {"median", quantile(times, 0.5)},
            {"p99", quantile(times, 0.99)},
            {"max", times.empty() ? 0.0 : times.back()},
            {"busyP99", quantile(busy, 0.99)},
            {"busyMax", busy.empty() ? 0.0 : busy.back()},
            {"over", over},
            {"decodedMs", decodedMs}};
}

Play::Screen screenFrom(const nlohmann::json& j) {
    Play::Screen s;
    s.frames = j["frames"].get<long>();
    s.medianMs = j["median"].get<double>();
    s.p99Ms = j["p99"].get<double>();
    s.maxMs = j["max"].get<double>();
    s.busyP99Ms = j["busyP99"].get<double>();
    s.busyMaxMs = j["busyMax"].get<double>();
    s.over = j["over"].get<long>();
    s.decodedMs = j["decodedMs"].get<double>();
    return s;
}

bool pin(int firstCore, int cores) {
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int i = 0; i < cores; ++i) CPU_SET(static_cast<int>((firstCore + i) % online), &set);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

std::string selfExe() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

Play runOne(const PlayConfig& c, int firstCore) {
    Play p;
    p.config = c;
    const std::string command = selfExe() + " --child play " + c.renderer + " " +
                                std::to_string(c.width) + " " + std::to_string(c.height) + " " +
                                std::to_string(c.cores) + " " + std::to_string(firstCore);
    FILE* out = popen(command.c_str(), "r");
    if (!out) {
        p.why = "could not start";
        return p;
    }
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        text.append(buffer, n);
    const int status = pclose(out);
    const std::size_t end = text.find_last_not_of('\n');
    const std::size_t begin = end == std::string::npos ? 0 : text.rfind('\n', end);
    const nlohmann::json j = nlohmann::json::parse(
        text.substr(begin == std::string::npos ? 0 : begin + 1), nullptr, false);
    if (!j.is_object() || !j.contains("ok")) {
        p.why = "the walk did not report";
        return p;
    }
    p.ok = j["ok"].get<bool>() && status == 0;
    p.why = j["why"].get<std::string>();
    p.rendererUsed = j["renderer"].get<std::string>();
    p.gameSeconds = j["gameSeconds"].get<double>();
    p.wallSeconds = j["wallSeconds"].get<double>();
    p.peakRssKb = j["peakRssKb"].get<long>();
    p.firstFrameMs = j["firstFrameMs"].get<double>();
    p.all = screenFrom(j["all"]);
    for (const auto& [name, s] : j["screens"].items()) p.screens[name] = screenFrom(s);
    for (const auto& f : j["slow"])
        p.slow.push_back(
            {f[0].get<double>(), f[1].get<double>(), f[2].get<std::string>(), f[3].get<double>()});
    return p;
}

}  // namespace

std::vector<PlayConfig> playConfigs() {
    std::vector<PlayConfig> out;
    // OpenGL first: drawn by the CPU it takes longest. The software renderer forced is not
    // walked again when auto chose it (the dump's host.renderer says what auto chose).
    for (const char* renderer : {"opengl", "auto"})
        for (const auto& [w, h] : {std::pair{2048, 1536}, std::pair{1024, 768}})
            for (int cores : {1, 2}) out.push_back({renderer, w, h, cores});
    return out;
}

std::vector<Play> measurePlays(const std::vector<PlayConfig>& configs, int together) {
    std::vector<Play> plays(configs.size());
    if (const int core = playCore(); core >= 0) {
        for (std::size_t i = 0; i < configs.size(); ++i)
            plays[i] = runOne(configs[i], std::max(0, core - configs[i].cores + 1));
        return plays;
    }
    std::size_t next = 0;
    std::mutex m;
    // Slot k runs on cores 2k + 1 and 2k + 2 after this program's own core.
    const int home = std::max(0, sched_getcpu());
    std::vector<std::thread> slots;
    for (int k = 0; k < together; ++k) {
        slots.emplace_back([&, k] {
            for (;;) {
                std::size_t i = 0;
                {
                    std::lock_guard<std::mutex> lock(m);
                    if (next >= configs.size()) return;
                    i = next++;
                }
                plays[i] = runOne(configs[i], home + 1 + 2 * k);
            }
        });
    }
    for (std::thread& t : slots) t.join();
    return plays;
}

int childPlay(const std::vector<std::string>& args) {
    if (args.size() != 5) return 2;
    const auto start = std::chrono::steady_clock::now();
    const auto choice = sdlbackend::rendererChoiceNamed(args[0]);
    if (!choice) return 2;
    const int cores = std::stoi(args[3]);
    pin(std::stoi(args[4]), cores);
    WindowOptions o;
    o.renderer = args[0];
    o.width = std::stoi(args[1]);
    o.height = std::stoi(args[2]);
    GameRun run(Backend::Window, 1, o);
    if (!run.started()) return 1;

    std::map<std::string, std::vector<double>> times, busy;
    std::map<std::string, long> over;
    std::map<std::string, double> decoded;
    std::vector<double> all, allBusy;
    long allOver = 0;
    nlohmann::json slow = nlohmann::json::array();
    double aheadBefore = run.decodedAheadMs();
    const double limit = run.rendererName().rfind("software", 0) == 0 ? 1e9 : wallLimitSeconds();
    // The launch's first frame decodes the splash as it draws it: it is the start-up (timed
    // with the launches), shown where nothing was shown before, so no frame is late for it.
    double firstFrameMs = -1.0;
    run.setFrameObserver([&](const FrameSample& s) {
        if (firstFrameMs < 0.0) {
            firstFrameMs = s.busyMs;
            aheadBefore = run.decodedAheadMs();
            return;
        }
        const std::string screen = run.scene();
        times[screen].push_back(s.ms);
        busy[screen].push_back(s.busyMs);
        all.push_back(s.ms);
        allBusy.push_back(s.busyMs);
        const double ahead = run.decodedAheadMs();
        decoded[screen] += ahead - aheadBefore;
        if (s.busyMs > kBudgetMs) {
            ++over[screen];
            ++allOver;
            slow.push_back({s.busyMs, run.time(), screen, ahead - aheadBefore});
        }
        aheadBefore = ahead;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limit)
            throw WallLimit{};
    });
    std::string why;
    bool ok = false;
    try {
        ok = walkEveryScreen(run, {}, why);
    } catch (const WallLimit&) {
        why = "stopped after " + std::to_string(static_cast<int>(limit)) + " s of wall time, on " +
              run.scene();
    }
    double decodedAll = 0.0;
    nlohmann::json screens = nlohmann::json::object();
    for (auto& [screen, t] : times) {
        screens[screen] = describe(t, busy[screen], over[screen], decoded[screen]);
        decodedAll += decoded[screen];
    }
    nlohmann::json out;
    out["ok"] = ok;
    out["why"] = why;
    out["renderer"] = run.rendererName() + ", " + run.outputSize();
    out["gameSeconds"] = run.time();
    out["wallSeconds"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out["peakRssKb"] = peakKb();
    out["firstFrameMs"] = firstFrameMs;
    out["all"] = describe(all, allBusy, allOver, decodedAll);
    out["screens"] = screens;
    out["slow"] = slow;
    std::printf("%s\n", out.dump().c_str());
    return ok ? 0 : 1;
}

}  // namespace bench
