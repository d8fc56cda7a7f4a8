// The benchmarks' game launch: session set-up, unpaced frames, touches and drawing.
#include "game_run.hpp"

#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "app/globals.hpp"
#include "common/sdl_render_device.hpp"

#ifndef QUAZZIMO_BENCH_ASSET_DIR
#define QUAZZIMO_BENCH_ASSET_DIR "assets"
#endif

namespace bench {

namespace {

// mkdtemp writes the six X's of the template in place, which is why it is given a mutable string.
// On failure this returns an empty path, which the destructor takes as nothing to remove.
std::string freshDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quazzimo-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// The window's SDL device, or null headless (its software device is private to it).
sdlbackend::SdlRenderDevice* windowDevice(engine::Director& d) {
    return dynamic_cast<sdlbackend::SdlRenderDevice*>(&d.platform().render());
}

}  // namespace

// The globals are reset before the session exists, so the game starts from their load values and
// not from what an earlier run in this process left behind.
GameRun::GameRun(Backend backend, std::uint32_t seed, WindowOptions window)
    : backend_(backend), dataDir_(freshDataDir()) {
    resetGlobals();
    host::SessionOptions o;
    o.headless = backend == Backend::Headless;
    o.seed = seed;
    o.dataDir = dataDir_;
    o.assetDir = QUAZZIMO_BENCH_ASSET_DIR;
    // No ads: a full-screen ad would pause the game in the middle of a measurement.
    o.ads = host::SimulatedAdNetwork::Mode::Off;
    o.renderer = window.renderer;
    session_ = std::make_unique<host::GameSession>(o);
    started_ = session_->start();
    // The session is asked for its device only if it started. The resize needs a window with a
    // live renderer, and a zero or negative width or height leaves the window at the size the game
    // picked.
    sdlbackend::SdlRenderDevice* device = started_ ? windowDevice(director()) : nullptr;
    if (device && device->renderer() && window.width > 0 && window.height > 0) {
        SDL_Window* w = SDL_RenderGetWindow(device->renderer());
        SDL_SetWindowSize(w, window.width, window.height);
        SDL_PumpEvents();
    }
}

GameRun::~GameRun() {
    // The session goes first, so nothing of it is still using the data directory when that is
    // deleted. The error_code overload keeps a failed removal from throwing out of the destructor.
    session_.reset();
    std::error_code ignored;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

// Each call makes this run's director the current one again, so two live runs can be stepped in
// turn. The const lookups go straight to the session and do not pass through here.
engine::Director& GameRun::director() {
    engine::Director& d = session_->director();
    engine::setDirector(&d);
    return d;
}

// ---- Time ------------------------------------------------------------------------------

void GameRun::frame() {
    FrameSample sample;
    sample.fadeBefore = director().fade() != nullptr;
    const auto start = std::chrono::steady_clock::now();
    // The default time point means "not shown yet"; present() overwrites it if it shows this
    // frame.
    shownAt_ = {};
    director().runFrame(kFrameSeconds);
    present();
    const auto end = std::chrono::steady_clock::now();
    // With nothing shown, the end time stands in and both figures are equal. In a window, 4 ms of
    // update and drawing, 2 ms of showing and 5 ms of work ahead give ms = 6 and busyMs = 11.
    const auto shown = shownAt_ == std::chrono::steady_clock::time_point{} ? end : shownAt_;
    sample.ms = std::chrono::duration<double, std::milli>(shown - start).count();
    sample.busyMs = std::chrono::duration<double, std::milli>(end - start).count();
    sample.fadeAfter = director().fade() != nullptr;
    if (observer_) observer_(sample);
}

void GameRun::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void GameRun::wait(double seconds) {
    // Game time is a sum of 1/60 steps and may land a rounding error short of the target; the 1e-9
    // keeps that from costing an extra frame. Zero or negative seconds run no frame.
    const double end = time() + seconds - 1e-9;
    while (time() < end) frame();
}

bool GameRun::runUntilScene(const std::string& className, double limit) {
    // The limit becomes a frame count (10.0 gives 600). The scene is tested before each frame, so
    // one that is already there costs none, and again after the loop to catch the last frame.
    for (int i = 0; i < static_cast<int>(limit * 60.0) && scene() != className; ++i) frame();
    return scene() == className;
}

void GameRun::runUntilSettled() {
    // 600 frames are 10 s of game time. Running out is not reported, so a fade may still be active
    // on return.
    for (int i = 0; i < 600 && director().fade(); ++i) frame();
}

// ---- Looking ---------------------------------------------------------------------------

std::string GameRun::scene() const {
    engine::Layer* l = layer();
    return l ? l->className() : "";
}

nlohmann::json GameRun::state() const {
    nlohmann::json j = nlohmann::json::object();
    if (engine::Layer* l = layer()) l->describeState(j);
    return j;
}

int GameRun::step() const {
    const nlohmann::json s = state();
    // -1 keeps "no layer, or no step in its state" apart from a real step 0.
    return s.contains("step") ? s["step"].get<int>() : -1;
}

// ---- Touches ---------------------------------------------------------------------------

void GameRun::down(Vec2 p) {
    // The event is queued ahead of the frame that follows it, so a tap, being down then up,
    // advances the game by two frames.
    session_->touchDown(p.x, p.y);
    frame();
}

void GameRun::move(Vec2 p) {
    session_->touchMove(p.x, p.y);
    frame();
}

void GameRun::up(Vec2 p) {
    session_->touchUp(p.x, p.y);
    frame();
}

void GameRun::keyBack() {
    session_->keyBack();
    frame();
}

Vec2 GameRun::win(Vec2 layerPoint) const {
    engine::Layer* l = layer();
    return l ? l->convertToWorldSpace(layerPoint) : layerPoint;
}

Vec2 GameRun::boxCentre(const std::string& name) const {
    engine::Node* n = node(name);
    if (!n) return {};
    const engine::Rect box = n->getBoundingBox();
    return {box.midX(), box.midY()};
}

Vec2 GameRun::centreOf(const std::string& name) const {
    engine::Node* n = node(name);
    // A missing node gives (0, 0), so tapNode() with an unknown name still sends a touch, at the
    // window's origin.
    if (!n) return {};
    const Vec2 mid = boxCentre(name);
    // The bounding box is in the parent's coordinates, so the parent does the conversion; a node
    // without one is already in world points.
    return n->getParent() ? n->getParent()->convertToWorldSpace(mid) : mid;
}

// ---- Drawing ---------------------------------------------------------------------------

void GameRun::present() {
    // Cleared first, so an early return below does not leave the previous frame's figure standing.
    lastShowMs_ = 0.0;
    sdlbackend::SdlRenderDevice* device = windowDevice(director());
    if (!device || !device->renderer() || !device->hasUnpresentedFrame()) return;
    const auto start = std::chrono::steady_clock::now();
    device->present();
    shownAt_ = std::chrono::steady_clock::now();
    lastShowMs_ = std::chrono::duration<double, std::milli>(shownAt_ - start).count();
    // As the window does: the frame's spare time, once it is shown, makes pictures ahead.
    device->workAhead();
}

void GameRun::draw() {
    director().drawFrame();
    present();
}

void GameRun::blank() {
    // Uses only the general device interface, so the same clear is timed headless and in a window.
    engine::RenderDevice& device = director().platform().render();
    device.beginFrame(engine::Color{0, 0, 0, 255});
    device.endFrame();
    present();
}

int GameRun::drawCalls() {
    return director().platform().render().lastFrameDrawCalls();
}

double GameRun::decodedAheadMs() {
    sdlbackend::SdlRenderDevice* device = windowDevice(director());
    return device ? device->aheadMs() : 0.0;
}

std::string GameRun::outputSize() {
    sdlbackend::SdlRenderDevice* device = windowDevice(director());
    int w = 0, h = 0;
    // SDL_GetRendererOutputSize returns nonzero on failure, so the bare call is the failure test;
    // it runs last because it needs the renderer checked before it.
    if (!device || !device->renderer() || SDL_GetRendererOutputSize(device->renderer(), &w, &h))
        return "";
    return std::to_string(w) + " x " + std::to_string(h);
}

std::string GameRun::rendererName() {
    sdlbackend::SdlRenderDevice* device = windowDevice(director());
    if (!device) return "software (headless surface)";
    SDL_RendererInfo info{};
    if (!device->renderer() || SDL_GetRendererInfo(device->renderer(), &info) != 0) return "";
    return info.name ? info.name : "";
}

}  // namespace bench
