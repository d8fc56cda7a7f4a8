// The window backend on SDL2: a resizable window (1024 × 768 at first) whose content is
// the design frame stretched to fill it, F11 for full screen, mouse and touch as touches
// in design units (origin bottom left), Escape (and Android's back) as the back key when
// released, minimise and restore as background and foreground, focus loss as a cancel of
// every touch, SDL_mixer sound (preloaded effects decoded in the frames' spare time, after
// the pictures) and SDL_ttf text. The GL buffer sizes the game asks for are requested
// before the window; the renderer is the one RendererChoice asks for
// (sdl_renderer_choice.hpp).
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/sdl_render_device.hpp"
#include "common/sdl_texture_table.hpp"
#include "engine/app.hpp"
#include "engine/backend.hpp"
#include "engine/platform.hpp"
#include "files/file_assets.hpp"
#include "sdl/renderer_choice.hpp"
#include "sdl/sdl_audio.hpp"

namespace sdlbackend {

// Where the assets and settings are, full screen or not, the GL buffer sizes.
using SdlPlatformOptions = engine::BackendOptions;

class SdlPlatform : public engine::Backend {
  public:
    explicit SdlPlatform(SdlPlatformOptions options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Starts SDL's video; false, with the reason in `why`, when there is no display.
    static bool startVideo(std::string& why);

    bool openWindow(const std::string& title, int width, int height) override;
    bool hasWindow() const override { return window_ != nullptr; }
    double now() override;
    void pollInput(std::vector<engine::InputEvent>& out) override;
    engine::RenderDevice& render() override { return render_; }
    engine::TextureDevice& textures() override { return textures_; }
    engine::AudioDevice& audio() override;
    const engine::AssetReader& assets() override { return assets_; }
    std::unique_ptr<engine::SettingsStorage> openSettings(const std::string& name) override;

    bool virtualClock() const override { return false; }
    // Shows the frame drawn last (call once per frame, after the engine drew it).
    void present() override;
    // The design frame that fills the window (the engine's design resolution).
    void setDesignSize(engine::Size design) override;
    // Sleeps until the next fixed-step frame is due.
    void pace(double interval) override;
    // Frames of the real time elapsed (at most 0.1 s a frame) until the client is done,
    // resting 50 ms between frames while the game is paused.
    int run(engine::LoopClient& client) override;
    // Whether frames are drawn (a loop catching up may step frames it will not show).
    void setDrawing(bool on) { render_.setWantsFrames(on); }
    void toggleFullscreen();
    bool isFullscreen() const;
    SDL_Window* window() const { return window_; }
    // The renderer the window draws with ("software", "opengl", …), or "" before it opens.
    std::string rendererName() const override { return rendererName_; }

  private:
    engine::Vec2 windowToDesign(int x, int y) const;
    void translate(const SDL_Event& ev, std::vector<engine::InputEvent>& out);
    // Every touch in progress ends with a cancel (focus lost, the app leaving).
    void cancelTouches(std::vector<engine::InputEvent>& out);

    SdlPlatformOptions options_;
    files::FileAssetReader assets_;
    engine::Size design_{1024.0f, 768.0f};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    SdlTextureTable textures_;
    SdlRenderDevice render_;
    std::unique_ptr<SdlAudioDevice> audio_;
    Uint64 start_ = 0;
    std::chrono::steady_clock::time_point nextFrameDue_{};
    bool mouseDown_ = false;
    bool minimised_ = false;
};

// The registry's factory: starts the video first (null, with the reason, without a display).
std::unique_ptr<engine::Backend> make(const engine::BackendOptions& options, std::string& why);

}  // namespace sdlbackend
