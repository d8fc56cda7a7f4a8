// The platform the director sees: the backend's, with things added on the way in and out.
// Input from scripts and tests is injected here; keyboard play takes its keys first and
// adds the touches it makes; every touch (a finger's or a made one) is then offered to
// the host's overlays (the parents' corner, the exit prompt), which take it while open.
// Sound goes out through the host's mixer gains.
#pragma once

#include <functional>
#include <vector>

#include "engine/platform.hpp"
#include "host/gained_audio.hpp"
#include "host/keyboard_play.hpp"

namespace host {

class RoutedPlatform : public engine::Platform {
  public:
    // takers are asked in order; the first that returns true keeps the event from the game.
    RoutedPlatform(engine::Platform& backend, KeyboardPlay& keys,
                   std::vector<std::function<bool(const engine::InputEvent&)>> takers)
        : backend_(backend), keys_(keys), takers_(std::move(takers)), audio_(backend.audio()) {}

    bool openWindow(const std::string& title, int width, int height) override {
        return backend_.openWindow(title, width, height);
    }
    bool hasWindow() const override { return backend_.hasWindow(); }
    double now() override { return backend_.now(); }
    void pollInput(std::vector<engine::InputEvent>& out) override;
    engine::RenderDevice& render() override { return backend_.render(); }
    engine::TextureDevice& textures() override { return backend_.textures(); }
    engine::AudioDevice& audio() override { return audio_; }
    // The host's voice and music gains over the game's own volumes.
    GainedAudio& mixer() { return audio_; }
    const engine::AssetReader& assets() override { return backend_.assets(); }
    std::unique_ptr<engine::SettingsStorage> openSettings(const std::string& name) override {
        return backend_.openSettings(name);
    }

    // An event delivered at the next frame, after the backend's own.
    void inject(const engine::InputEvent& e) { injected_.push_back(e); }

  private:
    void offer(const engine::InputEvent& e, std::vector<engine::InputEvent>& out);

    engine::Platform& backend_;
    KeyboardPlay& keys_;
    std::vector<std::function<bool(const engine::InputEvent&)>> takers_;
    GainedAudio audio_;
    std::vector<engine::InputEvent> incoming_;
    std::vector<engine::InputEvent> injected_;
    std::vector<engine::InputEvent> made_;
};

}  // namespace host
