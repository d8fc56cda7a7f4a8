// One run of the game: the backend (headless or window), the routed platform with the
// exit prompt, the director with its store, simulated ads and host bridge, and the
// game's application object. Frames are fixed 1/60 s steps, except in runWindowed,
// which follows the real clock.
#include "host/session.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/files.hpp"
#include "engine/random.hpp"
#include "headless/headless_platform.hpp"
#include "host/data_dir.hpp"
#include "host/exit_prompt.hpp"
#include "host/routed_platform.hpp"
#include "host/state_dump.hpp"
#include "root/game.hpp"
#include "sdl/sdl_platform.hpp"

#ifndef QUAZZIMO_DEFAULT_ASSET_DIR
#define QUAZZIMO_DEFAULT_ASSET_DIR "assets"
#endif

namespace host {

namespace {

constexpr double kFixedStep = 1.0 / 60.0;
// The longest real-time step a window frame may take (after a stall, say).
constexpr double kLongestStep = 0.1;
// How often a window in the background looks for its return.
constexpr auto kBackgroundNap = std::chrono::milliseconds(50);
constexpr const char* kPromptFont = "ARLRDBD.TTF";

engine::InputEvent touch(engine::InputEvent::Type type, float x, float y, int finger) {
    engine::InputEvent e;
    e.type = type;
    e.touchId = finger;
    e.point = {x, y};
    return e;
}

// Frames that make up `seconds` of game time at the fixed step.
long framesFor(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return static_cast<long>(std::ceil(seconds / kFixedStep - 1e-6));
}

}  // namespace

struct GameSession::Impl {
    SessionOptions options;
    std::unique_ptr<headless::HeadlessPlatform> headless;
    std::unique_ptr<sdlbackend::SdlPlatform> window;
    std::unique_ptr<ExitPrompt> prompt;
    std::unique_ptr<RoutedPlatform> platform;
    std::unique_ptr<engine::Director> director;
    std::unique_ptr<engine::Application> app;
    bool started = false;
    bool quit = false;
    bool inBackground = false;
    std::chrono::steady_clock::time_point nextFrameDue{};

    explicit Impl(SessionOptions o) : options(std::move(o)) {}

    ~Impl() {
        // The scenes go while the director, the platform and the backend still stand.
        if (director) {
            engine::setDirector(director.get());
            if (prompt && platform) prompt->releaseTextures(platform->textures());
            app.reset();
            director.reset();
        }
        platform.reset();
        window.reset();
        headless.reset();
    }

    engine::Platform& backend() {
        return headless ? static_cast<engine::Platform&>(*headless) : *window;
    }

    void enterBackground() {
        if (inBackground) return;
        inBackground = true;
        app->applicationDidEnterBackground();
    }

    void enterForeground() {
        if (!inBackground) return;
        inBackground = false;
        app->applicationWillEnterForeground();
    }

    void requestQuit() {
        director->store().flush();
        quit = true;
    }

    void lifecycle(engine::InputEvent::Type type) {
        using T = engine::InputEvent::Type;
        if (type == T::Background) enterBackground();
        if (type == T::Foreground) enterForeground();
        if (type == T::Quit) requestQuit();
    }

    // One frame of dt seconds; a window shows it and, at the fixed step, keeps real time.
    void frame(double dt, bool paced) {
        engine::setDirector(director.get());
        director->runFrame(dt);
        if (!window) return;
        window->present();
        if (!paced) return;
        const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(director->getAnimationInterval()));
        const auto now = std::chrono::steady_clock::now();
        if (nextFrameDue > now) std::this_thread::sleep_until(nextFrameDue);
        nextFrameDue = std::max(nextFrameDue, now) + step;
    }

    // A touch or key sent while the app is in the background is dropped: a backgrounded
    // app receives none (those queued before it left are dropped by the paused director).
    void inject(const engine::InputEvent& e) {
        if (inBackground) return;
        platform->inject(e);
    }

    nlohmann::ordered_json describe() const {
        // Headless time is counted in frames, so that it reads 12.5 rather than 12.4999….
        const double t =
            headless ? static_cast<double>(director->frameCount()) * kFixedStep : director->time();
        nlohmann::ordered_json out = describeSession(*director, *prompt, t);
        // What draws the frames: "headless", or the window's renderer ("software", "opengl").
        out["host"]["renderer"] = window ? window->rendererName() : std::string("headless");
        return out;
    }
};

GameSession::GameSession(SessionOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

GameSession::~GameSession() = default;

bool GameSession::start() {
    Impl& s = *impl_;
    if (s.started) return true;
    if (s.options.seed) engine::seedRandom(*s.options.seed);
    engine::setAssetDirectory(s.options.assetDir.empty() ? std::string(QUAZZIMO_DEFAULT_ASSET_DIR)
                                                         : s.options.assetDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(engine::assetDirectory(), ec))
        std::fprintf(
            stderr, "quazzimo: asset directory %s not found; pictures and sounds will be missing\n",
            engine::assetDirectory().c_str());

    s.app = game::createApplication();
    if (s.options.headless) {
        s.headless = std::make_unique<headless::HeadlessPlatform>();
    } else {
        std::string why;
        if (!sdlbackend::SdlPlatform::startVideo(why)) {
            std::fprintf(stderr,
                         "quazzimo: no display available (%s); run with --headless to play "
                         "without a window\n",
                         why.c_str());
            return false;
        }
        sdlbackend::SdlPlatformOptions o;
        o.fullscreen = s.options.fullscreen;
        o.renderer = s.options.renderer;
        o.gl = s.app->glContextAttributes();
        s.window = std::make_unique<sdlbackend::SdlPlatform>(o);
    }
    s.prompt =
        std::make_unique<ExitPrompt>([&s] { s.requestQuit(); }, engine::assetPath(kPromptFont));
    s.platform = std::make_unique<RoutedPlatform>(s.backend(), *s.prompt);
    s.director = std::make_unique<engine::Director>(*s.platform);
    engine::setDirector(s.director.get());

    const std::filesystem::path dataDir = resolveDataDir(s.options.dataDir);
    if (!makePrivateDirectory(dataDir))
        std::fprintf(stderr, "quazzimo: cannot make the data directory %s\n", dataDir.c_str());
    s.director->setStore(std::make_unique<engine::Store>(dataDir / kStoreFileName));
    s.director->setAds(
        std::make_unique<engine::SimulatedAdNetwork>(s.options.ads, s.options.adLatency));
    s.director->setHost(s.prompt.get());
    s.director->setOverlay(
        [&s](engine::Renderer& r) { s.prompt->draw(r, s.platform->textures()); });
    s.director->setLifecycleHandler([&s](engine::InputEvent::Type t) { s.lifecycle(t); });

    s.app->applicationDidFinishLaunching();
    if (s.window) {
        if (!s.director->hasView()) {
            std::fprintf(stderr, "quazzimo: the window could not be opened\n");
            return false;
        }
        s.window->setDesignSize(s.director->getWinSize());
    }
    s.started = true;
    return true;
}

// ---- Driving ---------------------------------------------------------------------------

void GameSession::runFrames(int n) {
    for (int i = 0; i < n && !impl_->quit; ++i) impl_->frame(kFixedStep, true);
}

void GameSession::wait(double seconds) {
    const long n = framesFor(seconds);
    for (long i = 0; i < n && !impl_->quit; ++i) impl_->frame(kFixedStep, true);
}

void GameSession::touchDown(float x, float y, int finger) {
    impl_->inject(touch(engine::InputEvent::Type::TouchDown, x, y, finger));
}

void GameSession::touchMove(float x, float y, int finger) {
    impl_->inject(touch(engine::InputEvent::Type::TouchMove, x, y, finger));
}

void GameSession::touchUp(float x, float y, int finger) {
    impl_->inject(touch(engine::InputEvent::Type::TouchUp, x, y, finger));
}

void GameSession::tap(float x, float y) {
    touchDown(x, y);
    runFrames(1);
    touchUp(x, y);
    runFrames(1);
}

void GameSession::drag(float x1, float y1, float x2, float y2, int n) {
    n = std::max(n, 1);
    touchDown(x1, y1);
    runFrames(1);
    for (int i = 1; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        touchMove(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
        runFrames(1);
    }
    touchUp(x2, y2);
    runFrames(1);
}

void GameSession::keyBack() {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::KeyReleased;
    e.key = engine::Key::Back;
    impl_->inject(e);
}

void GameSession::background() {
    engine::setDirector(impl_->director.get());
    impl_->enterBackground();
}

void GameSession::foreground() {
    engine::setDirector(impl_->director.get());
    impl_->enterForeground();
}

// ---- Looking ---------------------------------------------------------------------------

nlohmann::json GameSession::dump() const {
    return nlohmann::json(impl_->describe());
}

std::string GameSession::dumpLine() const {
    return impl_->describe().dump();
}

bool GameSession::screenshot(const std::string& path) {
    engine::setDirector(impl_->director.get());
    const bool ok = impl_->director->saveScreenshot(path);
    if (impl_->window) impl_->window->present();
    return ok;
}

engine::Director& GameSession::director() {
    return *impl_->director;
}

engine::Layer* GameSession::layer() const {
    engine::Scene* scene = impl_->director ? impl_->director->getRunningScene() : nullptr;
    return scene ? scene->mainLayer() : nullptr;
}

namespace {

engine::Node* findNamed(engine::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findNamed(child, name)) return found;
    return nullptr;
}

}  // namespace

engine::Node* GameSession::node(const std::string& name) const {
    engine::Scene* scene = impl_->director ? impl_->director->getRunningScene() : nullptr;
    return scene ? findNamed(scene, name) : nullptr;
}

bool GameSession::quitRequested() const {
    return impl_->quit;
}

int GameSession::runWindowed(std::optional<double> seconds) {
    Impl& s = *impl_;
    if (!s.window) {
        wait(seconds.value_or(0.0));
        return 0;
    }
    auto last = std::chrono::steady_clock::now();
    while (!s.quit && !(seconds && s.director->time() >= *seconds - 1e-9)) {
        const auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        dt = std::clamp(dt, 0.0, kLongestStep);
        if (seconds) dt = std::min(dt, *seconds - s.director->time());
        s.frame(dt, true);
        if (!s.director->isAnimating()) std::this_thread::sleep_for(kBackgroundNap);
    }
    return 0;
}

}  // namespace host
