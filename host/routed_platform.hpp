// The platform the director sees: the backend's, with two things added on the way in.
// Input from scripts and tests is injected here, and every event (the backend's and the
// injected ones) is offered to the exit prompt first, which takes it while it is open.
#pragma once

#include <vector>

#include "engine/platform.hpp"
#include "host/exit_prompt.hpp"

namespace host {

class RoutedPlatform : public engine::Platform {
  public:
    RoutedPlatform(engine::Platform& backend, ExitPrompt& prompt)
        : backend_(backend), prompt_(prompt) {}

    bool openWindow(const std::string& title, int width, int height) override {
        return backend_.openWindow(title, width, height);
    }
    bool hasWindow() const override { return backend_.hasWindow(); }
    double now() override { return backend_.now(); }
    void pollInput(std::vector<engine::InputEvent>& out) override;
    engine::RenderDevice& render() override { return backend_.render(); }
    engine::TextureDevice& textures() override { return backend_.textures(); }
    engine::AudioDevice& audio() override { return backend_.audio(); }
    const engine::AssetReader& assets() override { return backend_.assets(); }
    std::unique_ptr<engine::SettingsStorage> openSettings() override {
        return backend_.openSettings();
    }

    // An event delivered at the next frame, after the backend's own.
    void inject(const engine::InputEvent& e) { injected_.push_back(e); }

  private:
    engine::Platform& backend_;
    ExitPrompt& prompt_;
    std::vector<engine::InputEvent> incoming_;
    std::vector<engine::InputEvent> injected_;
};

}  // namespace host
