// The shared support of the game tests: the launch with its data directory and globals,
// and the experiment run's look-ups, touches, clock and sounds.
#include "game_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio.hpp"
#include "experiments/experiment_layer.hpp"

namespace fixture {

host::SessionOptions options(const Launch& launch) {
    host::SessionOptions o;
    o.headless = true;
    o.seed = launch.seed;
    o.dataDir = launch.dataDir;
    o.assetDir = launch.assetDir;
    o.ads = launch.ads;
    o.adLatency = launch.adLatency;
    return o;
}

// ---- Session ---------------------------------------------------------------------------

Session::Session(Mode ads, double latency) : Session(Launch{.ads = ads, .adLatency = latency}) {}

// The order of the members matters here: dataDir_ already exists when prepare() fills it, and
// prepare() has finished, globals included, before game_ is built from options_.
Session::Session(const Launch& launch) : options_(prepare(launch, dataDir_)), game_(options_) {
    started_ = game_.start();
}

host::SessionOptions Session::prepare(const Launch& launch,
                                      std::optional<testing_support::TempDir>& dataDir) {
    // Globals outlive a session, so values left by an earlier test would otherwise carry into this
    // launch.
    resetGlobals();
    Launch l = launch;
    // The directory is created inside the session's own optional, so it lasts as long as the
    // session. When the launch names a directory, the optional stays empty and the session removes
    // nothing.
    if (l.dataDir.empty()) l.dataDir = dataDir.emplace().path().string();
    return options(l);
}

std::string Session::scene() const {
    engine::Layer* l = layer();
    return l ? l->className() : "";
}

nlohmann::json Session::state() const {
    nlohmann::json state = nlohmann::json::object();
    // Without a layer the object stays empty, which is why page() falls back to -1.
    if (engine::Layer* l = layer()) l->describeState(state);
    return state;
}

bool Session::runUntilScene(const std::string& name, double seconds) {
    // The limit is counted in frames, so 10 seconds allow 600. The scene is checked before each
    // frame, so none runs if it is already there, and the return checks once more for an arrival
    // on the last frame.
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && scene() != name; ++i) frame();
    return scene() == name;
}

void Session::runUntilSettled() {
    // Gives up after 600 frames, 10 seconds of game time, without reporting a fade that is still
    // running.
    for (int i = 0; i < 600 && director().fade(); ++i) frame();
}

Vec2 Session::centreOf(const std::string& name) const {
    engine::Node* n = node(name);
    EXPECT_NE(n, nullptr) << "no node " << name;
    if (!n) return {};
    engine::Rect box = n->getBoundingBox();
    Vec2 mid{box.midX(), box.midY()};
    // The box is in the parent's space, so the parent's transform takes its centre to the window;
    // a node without a parent needs no conversion.
    return n->getParent() ? n->getParent()->convertToWorldSpace(mid) : mid;
}

void Session::tapNode(const std::string& name) {
    Vec2 p = centreOf(name);
    game_.tap(p.x, p.y);
}

int Session::effects(const std::string& file) {
    const auto& log = director().audio().log();
    // Volume is not looked at, so silent plays count too, unlike in ExperimentRun::heard().
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& e) {
        return std::string(e.kind) == "effect" && e.file == file;
    }));
}

int Session::musicStarts() {
    const auto& log = director().audio().log();
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [](const auto& e) { return std::string(e.kind) == "music"; }));
}

int Session::adCalls(const std::string& op, const std::string& placement) {
    const auto& log = ads().log();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const auto& e) {
        return e.op == op && e.placement == placement;
    }));
}

// ---- ExperimentRun ---------------------------------------------------------------------

ExperimentRun::ExperimentRun(Factory create, int level, const std::string& className, bool banner,
                             bool sfx) {
    EXPECT_TRUE(s.started());
    // Set after the launch, which resets the globals, and before create() runs, so the scene is
    // built with these values.
    SFX = sfx;
    BannerAdsLoad = banner;
    whichLevel = level;
    s.director().replaceScene(create());
    EXPECT_TRUE(s.runUntilScene(className));
    s.frame();
    // Taken last, so that sounds logged while the scene came in are left out of heard().
    logStart = s.director().audio().log().size();
}

engine::Node* ExperimentRun::node(const std::string& name) {
    engine::Node* n = s.node(name);
    EXPECT_NE(n, nullptr) << name;
    return n;
}

Vec2 ExperimentRun::centre(const std::string& name) {
    // Stays in the parent's space, unlike Session::centreOf(). For a direct child of the layer
    // this is the layer point that tap() takes.
    const engine::Rect b = node(name)->getBoundingBox();
    return {b.midX(), b.midY()};
}

void ExperimentRun::down(Vec2 p) {
    p = win(p);
    s.game().touchDown(p.x, p.y);
    s.frame();
}

void ExperimentRun::move(Vec2 p) {
    p = win(p);
    s.game().touchMove(p.x, p.y);
    s.frame();
}

void ExperimentRun::up(Vec2 p) {
    p = win(p);
    s.game().touchUp(p.x, p.y);
    s.frame();
}

void ExperimentRun::glide(Vec2 from, Vec2 to, int n) {
    // Starts at step 1 because the finger is expected to be down at `from` already. From x = 0 to
    // 100 with n = 10 it moves to 10, 20 and so on up to 100, one frame each.
    for (int i = 1; i <= n; ++i) move(from + (to - from) * (static_cast<float>(i) / n));
}

void ExperimentRun::closeMaterials(double gate) {
    tap(centre("materialsClose"));
    s.wait(gate + 0.05);
}

// The small tolerance keeps rounding in the clock from costing an extra frame. A time already past
// runs none.
void ExperimentRun::until(double t) {
    while (now() < t - 1e-6) s.frame();
}

std::vector<std::string> ExperimentRun::heard() {
    std::vector<std::string> files;
    const auto& log = s.director().audio().log();
    for (std::size_t i = logStart; i < log.size(); ++i) {
        if (std::string(log[i].kind) == "effect" && log[i].volume > 0.0f)
            files.push_back(log[i].file);
    }
    return files;
}

int ExperimentRun::heard(const std::string& file) {
    const std::vector<std::string> files = heard();
    return static_cast<int>(std::count(files.begin(), files.end(), file));
}

std::vector<double> ExperimentRun::heardAt(const std::string& file) {
    std::vector<double> times;
    const auto& log = s.director().audio().log();
    for (std::size_t i = logStart; i < log.size(); ++i) {
        // The same filter as heard(), so there is one time for each playing that heard(file)
        // counts.
        if (std::string(log[i].kind) == "effect" && log[i].volume > 0.0f && log[i].file == file)
            times.push_back(log[i].t);
    }
    return times;
}

std::vector<std::string> ExperimentRun::voices(int experiment) {
    // The closing underscore keeps experiment 1 from also matching "voice_12_3.mp3".
    const std::string prefix = "voice_" + std::to_string(experiment) + "_";
    std::vector<std::string> files;
    for (const std::string& f : heard())
        if (f.rfind(prefix, 0) == 0) files.push_back(f);
    return files;
}

// ---- Expectations ----------------------------------------------------------------------

std::vector<std::string> voiceFiles(int experiment, int count) {
    std::vector<std::string> files;
    for (int n = 1; n <= count; ++n)
        files.push_back(Experiments::ExperimentLayer::voiceFile(experiment, n));
    return files;
}

std::vector<std::string> voiceFiles(int experiment, std::initializer_list<int> numbers) {
    std::vector<std::string> files;
    // Order and repeats are kept as given, so the list can be compared directly with voices().
    for (int n : numbers) files.push_back(Experiments::ExperimentLayer::voiceFile(experiment, n));
    return files;
}

// ---- Assertions ------------------------------------------------------------------------

::testing::AssertionResult nearPoint(const char* actualText, const char* expectedText, Vec2 actual,
                                     Vec2 expected) {
    // Each axis is checked by itself, so a point 0.008 off on both still agrees. A NaN coordinate
    // fails the comparison.
    if (std::abs(actual.x - expected.x) <= 0.01f && std::abs(actual.y - expected.y) <= 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actualText << " is (" << actual.x << ", " << actual.y << "), expected "
           << expectedText << " = (" << expected.x << ", " << expected.y << ")";
}

}  // namespace fixture
