// The headless platform and its on-demand software renderer.
#include "headless/headless_platform.hpp"

#include <cstdio>

#include "engine/loop.hpp"
#include "files/settings_file.hpp"

namespace headless {

// Runs a game loop client without a window, wiring the asset reader to the texture table, the
// software renderer and the audio recorder. Members are built in declaration order: options_
// before the assetDir read from it, and assets_ before the textures_ and audio_ that use it. Each
// pollInput() moves the clock and hands over the injected events, while the SDL surface and
// renderer wait for the first beginFrame().
HeadlessPlatform::HeadlessPlatform(engine::BackendOptions options, engine::Size design)
    : options_(std::move(options)),
      assets_(options_.assetDir),
      textures_(sdlbackend::SdlTextureTable::Decode::OnDraw, 1.0f, assets_),
      render_(textures_, design),
      audio_(assets_) {}

HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<engine::SettingsStorage> HeadlessPlatform::openSettings(const std::string& name) {
    return files::openSettingsFile(options_.dataDir, name);
}

int HeadlessPlatform::run(engine::LoopClient& client) {
    return engine::runFixedSteps(client);
}

std::unique_ptr<engine::Backend> make(const engine::BackendOptions& options, std::string&) {
    // An empty directory is valid, as names are then read as paths; a missing one only warns.
    if (!options.assetDir.empty()) files::warnIfNoAssetDirectory(options.assetDir);
    return std::make_unique<HeadlessPlatform>(options);
}

bool HeadlessPlatform::openWindow(const std::string& title, int, int) {
    title_ = title;
    return true;
}

void HeadlessPlatform::pollInput(std::vector<engine::InputEvent>& out) {
    // now() is computed from this count: 60 polls make one second.
    ++frames_;
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

HeadlessPlatform::OnDemandRenderDevice::OnDemandRenderDevice(sdlbackend::SdlTextureTable& textures,
                                                             engine::Size design)
    : inner_(textures, design), design_(design) {}

// render_ is declared after textures_ and so destroyed first, while the table inner_ was given
// still exists.
HeadlessPlatform::OnDemandRenderDevice::~OnDemandRenderDevice() {
    // The textures belong to the renderer: drop them before it goes.
    inner_.setRenderer(nullptr);
    // The renderer draws into surface_, so it goes before the surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessPlatform::OnDemandRenderDevice::beginFrame(engine::Color clear) {
    if (!renderer_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(design_.width),
                                                  static_cast<int>(design_.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_)
            std::fprintf(stderr, "headless: no software renderer: %s\n", SDL_GetError());
        // Passed on before inner_ begins the frame, and null when creation failed.
        inner_.setRenderer(renderer_);
    }
    inner_.beginFrame(clear);
}

void HeadlessPlatform::OnDemandRenderDevice::drawQuads(const engine::Quad* quads, int count) {
    inner_.drawQuads(quads, count);
}

void HeadlessPlatform::OnDemandRenderDevice::fillRect(const engine::Rect& r, engine::Color c) {
    inner_.fillRect(r, c);
}

bool HeadlessPlatform::OnDemandRenderDevice::saveScreenshot(const std::string& path) {
    return inner_.saveScreenshot(path);
}

}  // namespace headless
