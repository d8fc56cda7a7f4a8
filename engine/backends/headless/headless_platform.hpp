// The headless backend: no window and no sound device. The clock is virtual and advances
// exactly 1/60 s a frame (one frame = one pollInput); input comes only from inject().
// Assets are read from the asset directory and the settings kept in the data directory's
// file, as in the window. Pictures get their sizes from the real files' headers, texts are measured
// with SDL_ttf, and a frame is drawn (through SDL's software renderer onto a 1024 × 768 surface)
// only when a screenshot asks for one.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "common/sdl_render_device.hpp"
#include "common/sdl_texture_table.hpp"
#include "engine/backend.hpp"
#include "engine/platform.hpp"
#include "files/file_assets.hpp"
#include "headless/headless_audio.hpp"

namespace headless {

inline constexpr double kFrameSeconds = 1.0 / 60.0;

class HeadlessPlatform : public engine::Backend {
  public:
    explicit HeadlessPlatform(engine::BackendOptions options = {},
                              engine::Size design = {1024.0f, 768.0f});
    ~HeadlessPlatform() override;

    // Nothing to open: succeeds without a window.
    bool openWindow(const std::string& title, int width, int height) override;
    bool hasWindow() const override { return false; }
    double now() override { return static_cast<double>(frames_) * kFrameSeconds; }
    void pollInput(std::vector<engine::InputEvent>& out) override;
    engine::RenderDevice& render() override { return render_; }
    engine::TextureDevice& textures() override { return textures_; }
    engine::AudioDevice& audio() override { return audio_; }
    const engine::AssetReader& assets() override { return assets_; }
    std::unique_ptr<engine::SettingsStorage> openSettings(const std::string& name) override;
    bool virtualClock() const override { return true; }
    std::string rendererName() const override { return "headless"; }
    // Frames of 1/60 s, as fast as they run, until the client is done.
    int run(engine::LoopClient& client) override;

    // Input delivered at the next frame.
    void inject(const engine::InputEvent& e) { pending_.push_back(e); }
    const std::string& title() const { return title_; }
    RecordingAudioDevice& recorder() { return audio_; }

  private:
    // Draws only on demand, and makes the software renderer the first time it does.
    class OnDemandRenderDevice : public engine::RenderDevice {
      public:
        OnDemandRenderDevice(sdlbackend::SdlTextureTable& textures, engine::Size design);
        ~OnDemandRenderDevice() override;
        bool wantsFrame() const override { return false; }
        void beginFrame(engine::Color clear) override;
        void drawQuads(const engine::Quad* quads, int count) override;
        void fillRect(const engine::Rect& r, engine::Color c) override;
        void endFrame() override { inner_.endFrame(); }
        bool saveScreenshot(const std::string& path) override;
        std::string lastSaveError() const override { return inner_.lastSaveError(); }
        int lastFrameDrawCalls() const override { return inner_.lastFrameDrawCalls(); }

      private:
        sdlbackend::SdlRenderDevice inner_;
        engine::Size design_;
        SDL_Surface* surface_ = nullptr;
        SDL_Renderer* renderer_ = nullptr;
    };

    engine::BackendOptions options_;
    files::FileAssetReader assets_;
    unsigned long frames_ = 0;
    std::string title_;
    std::vector<engine::InputEvent> pending_;
    sdlbackend::SdlTextureTable textures_;
    OnDemandRenderDevice render_;
    RecordingAudioDevice audio_;
};

// The registry's factory.
std::unique_ptr<engine::Backend> make(const engine::BackendOptions& options, std::string& why);

}  // namespace headless
