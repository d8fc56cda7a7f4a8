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

#include <memory>
#include <string>
#include <vector>

#include "common/sdl_render_device.hpp"
#include "common/sdl_texture_table.hpp"
#include "engine/app.hpp"
#include "engine/platform.hpp"
#include "sdl/renderer_choice.hpp"
#include "sdl/sdl_audio.hpp"

namespace sdlbackend {

struct SdlPlatformOptions {
    bool fullscreen = false;    // start in full screen (desktop resolution)
    engine::GLContextAttrs gl;  // buffer sizes requested before the window exists
    RendererChoice renderer = RendererChoice::Auto;
};

class SdlPlatform : public engine::Platform {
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

    // Shows the frame drawn last (call once per frame, after the engine drew it).
    void present();
    // The design frame that fills the window (the engine's design resolution).
    void setDesignSize(engine::Size design);
    void toggleFullscreen();
    bool isFullscreen() const;
    SDL_Window* window() const { return window_; }
    // The renderer the window draws with ("software", "opengl", …), or "" before it opens.
    const std::string& rendererName() const { return rendererName_; }

  private:
    engine::Vec2 windowToDesign(int x, int y) const;
    void translate(const SDL_Event& ev, std::vector<engine::InputEvent>& out);
    // Every touch in progress ends with a cancel (focus lost, the app leaving).
    void cancelTouches(std::vector<engine::InputEvent>& out);

    SdlPlatformOptions options_;
    engine::Size design_{1024.0f, 768.0f};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    SdlTextureTable textures_;
    SdlRenderDevice render_;
    std::unique_ptr<SdlAudioDevice> audio_;
    Uint64 start_ = 0;
    bool mouseDown_ = false;
    bool minimised_ = false;
};

}  // namespace sdlbackend
