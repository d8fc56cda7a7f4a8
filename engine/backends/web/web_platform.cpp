// The browser backend's loop on animation frames, its settings and its factory.
#include "web/web_platform.hpp"

#include <SDL.h>
#include <emscripten.h>

#include "files/file_assets.hpp"
#include "files/settings_file.hpp"
#include "web/idb_settings.hpp"

namespace webbackend {

namespace {

// The window backend's options as a browser needs them.
engine::BackendOptions forTheCanvas(engine::BackendOptions options) {
    // WebGL, even where the browser draws it in software: the window backend's test for a
    // software OpenGL needs a child process, which a page cannot start.
    options.renderer = "opengl";
    return options;
}

}  // namespace

WebPlatform::WebPlatform(const engine::BackendOptions& options)
    : sdlbackend::SdlPlatform(forTheCanvas(options)), options_(options) {}

std::unique_ptr<engine::SettingsStorage> WebPlatform::openSettings(const std::string& name) {
    return std::make_unique<IdbSettings>(files::openSettingsFile(options_.dataDir, name));
}

int WebPlatform::run(engine::LoopClient& client) {
    if (!client.init()) return 1;
    client_ = &client;
    // 0 frames a second: the browser's own rate, through requestAnimationFrame; false:
    // return now rather than unwinding the caller's stack.
    emscripten_set_main_loop_arg(&WebPlatform::animationFrame, this, 0, false);
    return 0;
}

void WebPlatform::animationFrame(void* self) {
    auto& web = *static_cast<WebPlatform*>(self);
    if (!web.client_) return;
    const bool going =
        engine::tickFixedSteps(*web.client_, web.clock_, emscripten_get_now() / 1000.0,
                               [&web](bool shown) { web.setDrawing(shown); });
    // Frames driven from elsewhere (a script) are each drawn.
    web.setDrawing(true);
    if (going) return;
    web.client_ = nullptr;
    emscripten_cancel_main_loop();
}

std::unique_ptr<engine::Backend> make(const engine::BackendOptions& options, std::string& why) {
    if (!options.assetDir.empty()) files::warnIfNoAssetDirectory(options.assetDir);
    // The canvas's driver, named (the window backend otherwise looks for an X display).
    SDL_setenv("SDL_VIDEODRIVER", "emscripten", 0);
    if (!sdlbackend::SdlPlatform::startVideo(why)) return nullptr;
    return std::make_unique<WebPlatform>(options);
}

}  // namespace webbackend
