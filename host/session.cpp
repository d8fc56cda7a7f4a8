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
#include <random>
#include <thread>

#include "engine/files.hpp"
#include "engine/random.hpp"
#include "headless/headless_platform.hpp"
#include "host/data_dir.hpp"
#include "host/exit_prompt.hpp"
#include "host/host_settings.hpp"
#include "host/keyboard_play.hpp"
#include "host/parents_corner.hpp"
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
    std::unique_ptr<KeyboardPlay> keys;
    std::unique_ptr<engine::Store> hostStore;  // the parents' corner's settings file
    std::unique_ptr<ParentsCorner> corner;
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
            if (corner && platform) corner->releaseTextures(platform->textures());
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

    // The parents' corner's settings at work: switch scanning and the mixer gains.
    void applySettings(const HostSettings& h) {
        keys->setSwitchScan(h.switchScan, h.scanTenths / 10.0);
        platform->mixer().setVoiceGain(static_cast<float>(h.voiceVolume) / 100.0f);
        platform->mixer().setMusicGain(static_cast<float>(h.musicVolume) / 100.0f);
    }

    void saveSettings(const HostSettings& h) {
        h.save(*hostStore);
        hostStore->flush();
        applySettings(h);
    }

    // The corner listens on the main menu only, with nothing over it.
    bool cornerLive() const {
        if (prompt->isOpen() || director->fade()) return false;
        if (const engine::AdPlugin* ads = director->ads(); ads && !ads->showing().empty())
            return false;
        engine::Scene* scene = director->getRunningScene();
        engine::Layer* layer = scene ? scene->mainLayer() : nullptr;
        return layer && std::string(layer->className()) == "MainScreen";
    }

    // One frame of dt seconds; a window shows it and, at the fixed step, keeps real time.
    void frame(double dt, bool paced) {
        engine::setDirector(director.get());
        corner->setCornerLive(cornerLive());
        corner->frame(platform->now());
        director->runFrame(dt);
        if (!window) return;
        window->present();
        if (!paced || !options.realTime) return;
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

    // What keyboard play may touch now: the open overlay's buttons, the full-screen ad's
    // close button, or the running screen's targets (nothing while a fade runs).
    std::vector<engine::TouchTarget> touchTargets() const {
        if (prompt->isOpen()) return prompt->touchTargets();
        if (corner->isOpen()) return corner->touchTargets();
        if (director->fade()) return {};
        if (const engine::AdPlugin* ads = director->ads(); ads && !ads->showing().empty()) {
            const engine::Rect close{{944.0f, 688.0f}, {80.0f, 80.0f}};
            return {{.name = "adClose", .box = close, .point = {close.midX(), close.midY()}}};
        }
        engine::Scene* scene = director->getRunningScene();
        engine::Layer* layer = scene ? scene->mainLayer() : nullptr;
        std::vector<engine::TouchTarget> out =
            layer ? layer->touchTargets() : std::vector<engine::TouchTarget>{};
        // The parents' corner last, after everything of the game.
        for (engine::TouchTarget& t : corner->touchTargets()) out.push_back(std::move(t));
        return out;
    }

    std::vector<engine::Vec2> dropPlaces() const {
        engine::Scene* scene = director->getRunningScene();
        engine::Layer* layer = scene ? scene->mainLayer() : nullptr;
        return layer ? layer->dropPlaces() : std::vector<engine::Vec2>{};
    }

    nlohmann::ordered_json describe() const {
        // Headless time is counted in frames, so that it reads 12.5 rather than 12.4999….
        const double t =
            headless ? static_cast<double>(director->frameCount()) * kFixedStep : director->time();
        // What draws the frames ("headless", or the window's renderer: "software", "opengl"),
        // the focus ring and the parents' corner.
        const nlohmann::ordered_json hostState = {
            {"renderer", window ? window->rendererName() : std::string("headless")},
            {"focus", keys->describe()},
            {"parents", corner->describe()}};
        return describeSession(*director, *prompt, t, hostState);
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
    s.keys = std::make_unique<KeyboardPlay>([&s] { return s.touchTargets(); },
                                            [&s] { return s.dropPlaces(); });
    const std::filesystem::path dataDir = resolveDataDir(s.options.dataDir);
    if (!makePrivateDirectory(dataDir))
        std::fprintf(stderr, "quazzimo: cannot make the data directory %s\n", dataDir.c_str());
    s.hostStore = std::make_unique<engine::Store>(dataDir / kHostSettingsFileName);
    const HostSettings settings = HostSettings::load(*s.hostStore);
    // The gate's numbers follow the seed, so that a seeded run replays; the game's own
    // random sources are not touched.
    const std::uint32_t gateSeed =
        s.options.seed ? *s.options.seed ^ 0x5eedc0deu : std::random_device{}();
    s.corner = std::make_unique<ParentsCorner>(
        engine::assetPath(kPromptFont), settings, gateSeed,
        [&s](const HostSettings& h) { s.saveSettings(h); }, [] { game::resetLifelines(); });

    std::vector<std::function<bool(const engine::InputEvent&)>> takers;
    takers.push_back([&s](const engine::InputEvent& e) { return s.prompt->takeInput(e); });
    takers.push_back(
        [&s](const engine::InputEvent& e) { return s.corner->takeInput(e, s.backend().now()); });
    s.platform = std::make_unique<RoutedPlatform>(s.backend(), *s.keys, std::move(takers));
    s.director = std::make_unique<engine::Director>(*s.platform);
    engine::setDirector(s.director.get());
    s.applySettings(settings);

    s.director->setStore(std::make_unique<engine::Store>(dataDir / kStoreFileName));
    // The parents' corner can turn the pretend ads off: the plugin is then absent.
    const auto ads = settings.pretendAdsOff ? engine::SimulatedAdNetwork::Mode::Off : s.options.ads;
    s.director->setAds(std::make_unique<engine::SimulatedAdNetwork>(ads, s.options.adLatency));
    s.director->setHost(s.prompt.get());
    s.director->setOverlay([&s](engine::Renderer& r) {
        s.corner->draw(r, s.platform->textures());
        s.prompt->draw(r, s.platform->textures());
        s.keys->draw(r);
    });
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

void GameSession::key(engine::Key k) {
    for (auto type :
         {engine::InputEvent::Type::KeyPressed, engine::InputEvent::Type::KeyReleased}) {
        engine::InputEvent e;
        e.type = type;
        e.key = k;
        impl_->inject(e);
    }
    runFrames(1);
    // The touches it made (a tap's lift, a carry's moves) are delivered before it returns.
    for (int i = 0; i < 4 * KeyboardPlay::kCarryFrames && impl_->keys->busy(); ++i) runFrames(1);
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

const HostSettings& GameSession::hostSettings() const {
    return impl_->corner->settings();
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
