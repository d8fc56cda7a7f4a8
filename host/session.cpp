// One run of the game: the backend (made by name from the registry), the routed platform
// with the exit prompt, the director with its store, simulated ads and host bridge, and
// the game's application object. Scripts and tests drive fixed 1/60 s frames; run() hands
// the session to the backend's own loop, which on a window follows the real clock.
#include "host/session.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backend.hpp"
#include "engine/files.hpp"
#include "engine/loop.hpp"
#include "engine/random.hpp"
#include "host/exit_prompt.hpp"
#include "host/routed_platform.hpp"
#include "host/state_dump.hpp"
#include "root/game.hpp"

#ifndef QUAZZIMO_DEFAULT_ASSET_DIR
#define QUAZZIMO_DEFAULT_ASSET_DIR "assets"
#endif

namespace host {

namespace {

using engine::kFixedStep;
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
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<ExitPrompt> prompt;
    std::unique_ptr<RoutedPlatform> platform;
    std::unique_ptr<engine::Director> director;
    std::unique_ptr<engine::Application> app;
    bool started = false;
    bool quit = false;
    bool inBackground = false;
    bool initialised = false;  // the answer of the first start(), for LoopClient::init
    // run(): the time limit, and the frame count it started at.
    std::optional<double> limit;
    long runFrom = 0;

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
        // Assets are no longer read through a backend that goes.
        if (backend && &engine::assets() == &backend->assets()) engine::useAssets(nullptr);
        backend.reset();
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

    // One frame of dt seconds; the backend shows it and (a window) keeps to real time.
    void frame(double dt) {
        engine::setDirector(director.get());
        director->runFrame(dt);
        backend->present();
        backend->pace(director->getAnimationInterval());
    }

    // A touch or key sent while the app is in the background is dropped: a backgrounded
    // app receives none (those queued before it left are dropped by the paused director).
    void inject(const engine::InputEvent& e) {
        if (inBackground) return;
        platform->inject(e);
    }

    nlohmann::ordered_json describe() const {
        // Headless time is counted in frames, so that it reads 12.5 rather than 12.4999….
        const double t = backend->virtualClock()
                             ? static_cast<double>(director->frameCount()) * kFixedStep
                             : director->time();
        nlohmann::ordered_json out = describeSession(*director, *prompt, t);
        // What draws the frames: "headless", or the window's renderer ("software", "opengl").
        out["host"]["renderer"] = backend->rendererName();
        return out;
    }
};

GameSession::GameSession(SessionOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

GameSession::~GameSession() = default;

bool GameSession::start() {
    Impl& s = *impl_;
    if (s.started) return true;
    if (s.initialised) return false;
    s.initialised = true;
    if (s.options.seed) engine::seedRandom(*s.options.seed);
    engine::BackendOptions backend;
    backend.assetDir =
        s.options.assetDir.empty() ? std::string(QUAZZIMO_DEFAULT_ASSET_DIR) : s.options.assetDir;
    backend.dataDir = s.options.dataDir;
    backend.fullscreen = s.options.fullscreen;
    backend.renderer = s.options.renderer;

    s.app = game::createApplication();
    backend.gl = s.app->glContextAttributes();
    const std::string name = !s.options.backend.empty() ? s.options.backend
                             : s.options.headless       ? "headless"
                                                        : "sdl";
    std::string why;
    s.backend = engine::makeBackend(name, backend, why);
    if (!s.backend) {
        std::fprintf(stderr,
                     "quazzimo: no display available (%s); run with --headless to play "
                     "without a window\n",
                     why.c_str());
        return false;
    }
    engine::useAssets(&s.backend->assets());
    s.prompt = std::make_unique<ExitPrompt>([&s] { s.requestQuit(); }, kPromptFont);
    s.platform = std::make_unique<RoutedPlatform>(*s.backend, *s.prompt);
    s.director = std::make_unique<engine::Director>(*s.platform);
    engine::setDirector(s.director.get());

    s.director->setStore(std::make_unique<engine::Store>(s.platform->openSettings()));
    s.director->setAds(
        std::make_unique<SimulatedAdNetwork>(s.options.ads, s.options.adLatency, s.director.get()));
    s.director->setHost(s.prompt.get());
    s.director->setOverlay(
        [&s](engine::Renderer& r) { s.prompt->draw(r, s.platform->textures()); });
    s.director->setLifecycleHandler([&s](engine::InputEvent::Type t) { s.lifecycle(t); });

    s.app->applicationDidFinishLaunching();
    // A window that did not open ends the start; a virtual clock's platform has none.
    if (!s.backend->virtualClock() && !s.director->hasView()) {
        std::fprintf(stderr, "quazzimo: the window could not be opened\n");
        return false;
    }
    s.backend->setDesignSize(s.director->getWinSize());
    s.started = true;
    return true;
}

// ---- Driving ---------------------------------------------------------------------------

void GameSession::runFrames(int n) {
    for (int i = 0; i < n && !impl_->quit; ++i) impl_->frame(kFixedStep);
}

void GameSession::wait(double seconds) {
    const long n = framesFor(seconds);
    for (long i = 0; i < n && !impl_->quit; ++i) impl_->frame(kFixedStep);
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
    impl_->backend->present();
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

// ---- The backend's loop ----------------------------------------------------------------

int GameSession::run(std::optional<double> seconds) {
    if (!start()) return 1;
    impl_->limit = seconds;
    impl_->runFrom = static_cast<long>(impl_->director->frameCount());
    return impl_->backend->run(*this);
}

bool GameSession::init() {
    return start();
}

void GameSession::frame(double dt) {
    Impl& s = *impl_;
    // The last frame of a time limit ends on it exactly.
    if (s.limit) dt = std::min(dt, *s.limit - s.director->time());
    s.frame(dt);
}

void GameSession::event(const engine::InputEvent& e) {
    impl_->inject(e);
}

bool GameSession::done() const {
    const Impl& s = *impl_;
    if (s.quit) return true;
    // On a virtual clock the limit is a count of frames (none without one); on a real
    // clock it is game time (no end without one).
    if (s.backend->virtualClock())
        return static_cast<long>(s.director->frameCount()) - s.runFrom >=
               framesFor(s.limit.value_or(0.0));
    return s.limit && s.director->time() >= *s.limit - 1e-9;
}

bool GameSession::paused() const {
    return !impl_->director->isAnimating();
}

void GameSession::quit() {
    // Nothing more to do: quitting in the exit prompt has saved the settings already, and
    // the session stays for a last screenshot.
}

}  // namespace host
