// The desktop host's answer to the game's host calls: "exitpopup" "()V" opens the exit
// prompt, an overlay over the whole window (the screen dimmed, the question "Leave
// Quazzimo?" and two buttons, Stay and Quit), drawn in the game's own look with its
// pictures (exit_prompt_panel.png, exit_prompt_stay.png, exit_prompt_quit.png: the
// words are in them) through the engine's render and texture devices, so every host
// shows the same prompt; without those pictures it falls back to plain shapes and text. While it is
// open it takes every touch and the back key; Stay (or the back key) closes it, Quit ends the run.
// Headless runs open the same prompt, count the call and draw it in screenshots. Any other method
// name is unknown: the call returns false and nothing happens.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/host.hpp"
#include "engine/input.hpp"
#include "engine/platform.hpp"
#include "engine/touch_targets.hpp"
#include "host/overlay_drawing.hpp"

namespace engine {
class Renderer;
}

namespace host {

class ExitPrompt : public engine::HostBridge {
  public:
    // The buttons' boxes in window design units (origin bottom left).
    static constexpr engine::Rect kPanel{{262.0f, 244.0f}, {500.0f, 280.0f}};
    static constexpr engine::Rect kStayButton{{302.0f, 284.0f}, {190.0f, 80.0f}};
    static constexpr engine::Rect kQuitButton{{532.0f, 284.0f}, {190.0f, 80.0f}};

    // onQuit runs when Quit is chosen; fontPath is the asset name of the TrueType file of
    // the texts drawn when the pictures are missing.
    ExitPrompt(std::function<void()> onQuit, std::string fontPath);

    bool callStaticVoidMethod(const std::string& name, const std::string& signature) override;
    int callCount(const std::string& name) const override;

    bool isOpen() const { return open_; }
    void close() { open_ = false; }
    // Stay and Quit while the prompt is open (for keyboard play), else nothing.
    std::vector<engine::TouchTarget> touchTargets() const;
    // Offered every input event before the game; true when the prompt took it.
    bool takeInput(const engine::InputEvent& e);
    // Draws the prompt when it is open; pictures and texts are loaded on first use.
    void draw(engine::Renderer& renderer, engine::TextureDevice& textures);
    // Gives back the picture and text textures (before the texture device goes away).
    void releaseTextures(engine::TextureDevice& textures);

  private:
    enum class Button { None, Stay, Quit };
    Button buttonAt(engine::Vec2 p) const;
    // Loads the three pictures once; false when any is missing.
    bool loadPictures(engine::TextureDevice& textures);
    void drawPlain(engine::Renderer& renderer, engine::TextureDevice& textures);
    void drawText(engine::Renderer& renderer, engine::TextureDevice& textures,
                  overlay::Texture& text, const std::string& string, float pointSize,
                  engine::Color colour, engine::Vec2 centre);

    std::function<void()> onQuit_;
    std::string fontPath_;
    std::map<std::string, int> calls_;
    bool open_ = false;
    bool touchInside_ = false;  // a touch began while the prompt was open
    Button pressed_ = Button::None;
    bool textsFailed_ = false;
    bool picturesTried_ = false;
    overlay::Texture question_, stay_, quit_;
    overlay::Texture panelPicture_, stayPicture_, quitPicture_;
};

}  // namespace host
