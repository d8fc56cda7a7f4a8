// One run of the game: the backend (made by name from the registry), the routed platform
// with the exit prompt, the director with its store, simulated ads and host bridge, and
// the game's application object. Scripts and tests drive fixed 1/60 s frames; run() hands
// the session to the backend's own loop, which on a window follows the real clock.
#include "host/session.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>

#include "engine/backend.hpp"
#include "engine/files.hpp"
#include "engine/loop.hpp"
#include "engine/random.hpp"
#include "host/captions.hpp"
#include "host/exit_prompt.hpp"
#include "host/host_settings.hpp"
#include "host/keyboard_play.hpp"
#include "host/parents_corner.hpp"
#include "host/parents_settings.hpp"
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
// Captions in Carlito Bold, the clearest of the game's fonts at reading size.
constexpr const char* kCaptionFont = "calibrib.ttf";
constexpr const char* kCaptionTable = "captions.tsv";

engine::InputEvent touch(engine::InputEvent::Type type, float x, float y, int finger) {
    engine::InputEvent e;
    e.type = type;
    e.touchId = finger;
    e.point = {x, y};
    return e;
}

// Frames that make up `seconds` of game time at the fixed step (a count too large for a
// long is the largest one: the run ends some other way long before).
long framesFor(double seconds) {
    if (!(seconds > 0.0)) return 0;
    const double frames = std::ceil(seconds / kFixedStep - 1e-6);
    constexpr double kMost = static_cast<double>(std::numeric_limits<long>::max() / 2);
    return frames < kMost ? static_cast<long>(frames) : static_cast<long>(kMost);
}

}  // namespace

struct GameSession::Impl {
    SessionOptions options;
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<ExitPrompt> prompt;
    std::unique_ptr<KeyboardPlay> keys;
    std::unique_ptr<engine::Store> hostStore;  // the parents' corner's settings file
    std::unique_ptr<ParentsCorner> corner;
    std::unique_ptr<Captions> captions;
    std::unique_ptr<RoutedPlatform> platform;
    std::unique_ptr<engine::Director> director;
    std::unique_ptr<engine::Application> app;
    bool started = false;
    bool quit = false;
    bool inBackground = false;
    bool captionsAsked = false;  // --captions, whatever the parents' corner says
    bool initialised = false;    // the answer of the first start(), for LoopClient::init
    // run(): the time limit, and the frame count it started at.
    std::optional<double> limit;
    long runFrom = 0;

    explicit Impl(SessionOptions o) : options(std::move(o)) {}

    ~Impl() {
        // The scenes go while the director, the platform and the backend still stand.
        if (director) {
            engine::setDirector(director.get());
            if (prompt && platform) prompt->releaseTextures(platform->textures());
            if (corner && platform) corner->releaseTextures(platform->textures());
            if (captions && platform) captions->releaseTextures(platform->textures());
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
        // The platform takes every finger away with the app: no up will come for them,
        // and a keyboard drag ends where it came from.
        keys->cancel();
        director->cancelTouches();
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
    void applySettings(const ParentSettings& h) {
        keys->setSwitchScan(h.switchScan, h.scanTenths / 10.0);
        platform->mixer().setVoiceGain(static_cast<float>(h.voiceVolume) / 100.0f);
        platform->mixer().setMusicGain(static_cast<float>(h.musicVolume) / 100.0f);
        // Captions always on, or as the command line asked.
        options.host.captionsAlwaysOn = h.captions || captionsAsked;
    }

    void saveSettings(const ParentSettings& h) {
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

    // One frame of dt seconds; the backend shows it and (a window) keeps to real time,
    // unless the options say not to (tests).
    // The caption of the prompts played so far, for the game time now.
    void updateCaptions() {
        captions->update(director->audio().log(), director->time(), director->getRunningScene());
    }

    void frame(double dt) {
        engine::setDirector(director.get());
        corner->setCornerLive(cornerLive());
        corner->frame(platform->now());
        director->runFrame(dt);
        updateCaptions();
        backend->present();
        if (options.realTime) backend->pace(director->getAnimationInterval());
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
        const double t = backend->virtualClock()
                             ? static_cast<double>(director->frameCount()) * kFixedStep
                             : director->time();
        // What draws the frames ("headless", or the window's renderer: "software", "opengl"),
        // the caption shown, the focus ring and the parents' corner.
        const std::string* caption = captions->shown();
        const nlohmann::ordered_json hostState = {
            {"renderer", backend->rendererName()},
            {"caption", caption ? nlohmann::ordered_json(*caption) : nullptr},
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
    {
        std::istringstream table(s.backend->assets().read(kCaptionTable).value_or(""));
        s.captions =
            std::make_unique<Captions>(CaptionTable::parse(table), s.options.host, kCaptionFont);
    }
    s.keys = std::make_unique<KeyboardPlay>([&s] { return s.touchTargets(); },
                                            [&s] { return s.dropPlaces(); });
    // The parents' corner's settings: a file of their own beside the game's, written the
    // same way (atomically, private).
    s.hostStore = std::make_unique<engine::Store>(s.backend->openSettings(kParentSettings));
    const ParentSettings settings = ParentSettings::load(*s.hostStore);
    // The gate's numbers follow the seed, so that a seeded run replays; the game's own
    // random sources are not touched.
    const std::uint32_t gateSeed =
        s.options.seed ? *s.options.seed ^ 0x5eedc0deu : std::random_device{}();
    s.corner = std::make_unique<ParentsCorner>(
        kPromptFont, settings, gateSeed, [&s](const ParentSettings& h) { s.saveSettings(h); },
        [] { game::resetLifelines(); });

    std::vector<std::function<bool(const engine::InputEvent&)>> takers;
    takers.push_back([&s](const engine::InputEvent& e) { return s.prompt->takeInput(e); });
    takers.push_back(
        [&s](const engine::InputEvent& e) { return s.corner->takeInput(e, s.backend->now()); });
    s.platform = std::make_unique<RoutedPlatform>(*s.backend, *s.keys, std::move(takers));
    s.director = std::make_unique<engine::Director>(*s.platform);
    engine::setDirector(s.director.get());
    s.captionsAsked = s.options.host.captionsAlwaysOn;
    s.applySettings(settings);

    s.director->setStore(
        std::make_unique<engine::Store>(s.platform->openSettings(engine::kGameSettings)));
    // The parents' corner can turn the pretend ads off: the plugin is then absent.
    const auto ads = settings.pretendAdsOff ? SimulatedAdNetwork::Mode::Off : s.options.ads;
    s.director->setAds(
        std::make_unique<SimulatedAdNetwork>(ads, s.options.adLatency, s.director.get()));
    s.director->setHost(s.prompt.get());
    // Captions lie under the exit prompt, which dims everything while it asks.
    s.director->setOverlay([&s](engine::Renderer& r) {
        s.updateCaptions();
        s.captions->draw(r, s.platform->textures());
        s.corner->draw(r, s.platform->textures());
        s.prompt->draw(r, s.platform->textures());
        s.keys->draw(r);
    });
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

void GameSession::step(double dt) {
    if (!impl_->quit) impl_->frame(dt);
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
    impl_->backend->present();
    return ok;
}

std::string GameSession::screenshotError() const {
    const std::string why = impl_->director->platform().render().lastSaveError();
    return why.empty() ? "the frame could not be saved" : why;
}

engine::Director& GameSession::director() {
    return *impl_->director;
}

const engine::Director& GameSession::director() const {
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

HostSettings& GameSession::hostSettings() {
    return impl_->options.host;
}

const std::string* GameSession::caption() const {
    return impl_->captions ? impl_->captions->shown() : nullptr;
}

const ParentSettings& GameSession::parentSettings() const {
    return impl_->corner->settings();
}

bool GameSession::quitRequested() const {
    return impl_->quit;
}

bool GameSession::inBackground() const {
    return impl_->inBackground;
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
