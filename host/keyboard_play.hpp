// Keyboard and switch play: a focus ring over what a finger could touch now, moved with
// Tab and Shift+Tab (or, in switch mode, by itself at a set pace), and touches made for
// the focused thing exactly as a finger makes them. Enter or Space goes down and comes up
// where the ring is (a tap; held, a press); on something that is dragged, Enter picks it
// up, Tab carries it along a path of touch moves to each place it can go (the one that
// completes the step first, then where it came from), Enter lets go and Escape carries it
// back and lets go there. The arrow keys press the screen's page arrows. The game sees
// only the touches: its rules, its timing and its dumps do not change.
#pragma once

#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/touch_targets.hpp"

namespace engine {
class Renderer;
}

namespace host {

class KeyboardPlay {
  public:
    // The touch id of the keyboard's finger (the mouse and scripts use 0).
    static constexpr int kFinger = 7;
    // Frames a carry from one place to the next takes (one touch move a frame).
    static constexpr int kCarryFrames = 12;

    // targets lists what can be touched now (the host's overlays or the running screen);
    // drops lists where a held thing can go, read after the pick-up reached the game.
    KeyboardPlay(std::function<std::vector<engine::TouchTarget>()> targets,
                 std::function<std::vector<engine::Vec2>()> drops);

    // Switch mode: the ring moves on by itself every `seconds`; Space or Enter acts.
    void setSwitchScan(bool on, double seconds);
    bool switchScan() const { return scan_; }

    // Offered each input event of a frame, before anything else sees it; true when the
    // event was a key of keyboard play (it is then used up). A real touch hides the ring.
    bool takeInput(const engine::InputEvent& e, double now);
    // Once a frame after the events: appends this frame's made touches to out.
    void frame(double now, std::vector<engine::InputEvent>& out);

    // The platform took the touches away (the app going to the background): a held thing
    // is let go where it came from (the game puts it back), a held Enter ends and the
    // touches still to be made are dropped; the ring stays on what was held.
    void cancel();

    // True while made touches wait for their frames.
    bool busy() const { return !queue_.empty(); }
    // The ring's state for dumps: null while no ring shows.
    nlohmann::ordered_json describe() const;
    // Draws the ring above the game (and above the host's own overlays).
    void draw(engine::Renderer& renderer) const;

  private:
    struct Focus {
        engine::TouchTarget target;
        bool holding = false;
        engine::Rect box;  // where the ring goes (the held thing's box while carried)
    };
    std::vector<engine::TouchTarget> current() const;
    std::optional<Focus> focus() const;
    void settle(const std::vector<engine::TouchTarget>& targets);
    void moveFocus(int by);
    void press(bool down);
    void page(int direction);
    void carryTo(engine::Vec2 to);
    void letGo();
    void push(engine::InputEvent::Type type, engine::Vec2 at, std::size_t frame);

    std::function<std::vector<engine::TouchTarget>()> targets_;
    std::function<std::vector<engine::Vec2>()> drops_;
    bool shown_ = false;  // the ring shows (after a key, or always in switch mode)
    bool scan_ = false;
    double scanSeconds_ = 1.5;
    double nextScan_ = -1.0;
    std::string focusName_;
    std::string firstName_;  // the first target last seen (what the pointing hand shows)
    // A press in progress (Enter or Space held on a tap target, or a carry).
    bool pressing_ = false;
    bool holding_ = false;  // a dragged thing is in hand
    bool dropsRead_ = false;
    engine::TouchTarget held_;
    engine::Vec2 at_;                   // where the keyboard's finger will be once the queue is out
    engine::Vec2 finger_;               // where it is now
    std::vector<engine::Vec2> places_;  // where the held thing can go; the last is home
    int place_ = -1;                    // index into places_, −1 still where it was picked up
    std::deque<std::vector<engine::InputEvent>> queue_;  // made touches, one entry a frame
};

}  // namespace host
