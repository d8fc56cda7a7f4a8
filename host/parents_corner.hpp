// The parents' corner: an overlay the host draws above the game, like the exit prompt.
// It opens from the main menu only, behind a parental gate: a press held for 3 s on the
// menu's top-left corner, then a task a young child cannot do by chance (three numbers
// named in words, tapped in that order on a keypad of nine). Its panel sets the host's
// own settings (ParentSettings): captions always on, one-key switch play and its pace, the
// voice and music volumes, the pretend ads; and resets the quiz's lifelines. While open it
// takes every touch and the back key (which closes it). Touches that reach the game are
// never changed: the corner's hold is a touch the main menu ignores.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/input.hpp"
#include "engine/platform.hpp"
#include "engine/touch_targets.hpp"
#include "host/overlay_drawing.hpp"
#include "host/parents_settings.hpp"

namespace engine {
class Renderer;
}

namespace host {

class ParentsCorner {
  public:
    // The main menu's corner that opens the gate when held, and how long.
    static constexpr engine::Rect kCorner{{0.0f, 668.0f}, {100.0f, 100.0f}};
    static constexpr double kHoldSeconds = 3.0;
    // How many numbers the gate asks for.
    static constexpr int kGateLength = 3;

    // onChange runs after every change of the settings; onResetLifelines resets the quiz's
    // lifelines. seed draws the gate's numbers (the session's seed, or a random one).
    ParentsCorner(std::string fontPath, ParentSettings settings, std::uint32_t seed,
                  std::function<void(const ParentSettings&)> onChange,
                  std::function<void()> onResetLifelines);

    // Whether the corner listens for its hold (the main menu shows, nothing over it).
    void setCornerLive(bool live);
    // Offered every input event before the game; true when the corner took it.
    bool takeInput(const engine::InputEvent& e, double now);
    // Once a frame: a hold that has lasted kHoldSeconds opens the gate.
    void frame(double now);
    bool isOpen() const { return view_ != View::Closed; }
    const ParentSettings& settings() const { return settings_; }

    // What keyboard play may touch: the open view's buttons, or the corner while live.
    std::vector<engine::TouchTarget> touchTargets() const;
    // For dumps: which view is open, the gate's numbers while it asks, the settings.
    nlohmann::ordered_json describe() const;
    void draw(engine::Renderer& renderer, engine::TextureDevice& textures);
    void releaseTextures(engine::TextureDevice& textures);

  private:
    enum class View { Closed, Gate, Panel };
    struct Button {
        std::string name;
        engine::Rect box;
        std::string label;
        std::function<void()> act;
    };
    std::vector<Button> buttons() const;
    void openGate();
    void tapDigit(int digit);
    void change(const std::function<void(ParentSettings&)>& edit);
    // Draws a text (left-aligned or centred at `at`, wrapped when wrapWidth > 0); returns
    // its width (0 without the font).
    float drawText(engine::Renderer& renderer, engine::TextureDevice& textures,
                   const std::string& string, float pointSize, engine::Color colour,
                   engine::Vec2 at, bool centred, float wrapWidth = 0.0f);

    std::string fontPath_;
    ParentSettings settings_;
    std::mt19937 random_;
    std::function<void(const ParentSettings&)> onChange_;
    std::function<void()> onResetLifelines_;
    View view_ = View::Closed;
    bool live_ = false;
    // The corner's hold: the finger and when it went down (negative: none).
    int holdFinger_ = -1;
    double holdSince_ = -1.0;
    // The gate's numbers and how many were tapped right so far.
    std::vector<int> asked_;
    int entered_ = 0;
    bool lifelinesReset_ = false;
    // A touch that began while the overlay was open, and the button it went down on.
    bool touchInside_ = false;
    std::string pressed_;
    bool textsFailed_ = false;
    std::map<std::string, overlay::Texture> texts_;  // made texts by size, colour and string
};

}  // namespace host
