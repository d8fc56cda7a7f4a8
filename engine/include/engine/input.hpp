// Input as the engine sees it: neutral events from any backend, touch listeners,
// keys, and the global event dispatcher whose switch is the game's touch gate.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.hpp"

namespace engine {

class Node;

// Keys; Escape on desktop and Android's back button are Back. The game hears only Back;
// the others drive keyboard and switch play in the host, which turns them into touches.
enum class Key { Back, Other, Tab, BackTab, Enter, Space, Left, Right };

// The touchId of a TouchCancel that cancels every touch in progress.
inline constexpr int kEveryTouch = -1;

// One input event, in design units of the window (origin bottom left).
struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,  // the platform took the touch away (focus lost, a call): no up comes
        KeyReleased,
        KeyPressed,  // a key went down (not delivered to the game's nodes)
        Background,  // the app goes to the background
        Foreground,  // the app returns
        Quit,        // the window was closed
    };
    Type type = Type::TouchDown;
    int touchId = 0;  // which finger (0 for the mouse and scripts); a cancel's may be kEveryTouch
    Vec2 point;       // touch point in design units
    Key key = Key::Back;
};

// A touch as handlers see it.
struct Touch {
    int id = 0;
    Vec2 location;       // world (scene) point
    Vec2 startLocation;  // where it began
};

// The handlers of a one-touch-at-a-time listener. began returns true to claim the touch;
// only a claimed touch's moved and ended (or cancelled) events reach the listener.
struct TouchHandlers {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    // The touch was taken away (the app went to the background, the window lost focus):
    // it ends without an up; at the last point it moved to. Optional.
    std::function<void(const Touch&)> cancelled = nullptr;
    // When true, a claimed touch is not offered to listeners below.
    bool swallows = false;
};

// Delivers queued input to the running scene's listeners. Its switch (the touch gate)
// keeps its state across scene changes; while it is off nothing receives touches or keys.
class EventDispatcher {
  public:
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Engine internals: queue an event, deliver the queue to a scene at frame start.
    void queue(const InputEvent& e) { queue_.push_back(e); }
    std::vector<InputEvent> takeQueue();
    void deliver(const InputEvent& e, Node* scene);
    // Ends every touch in progress with a cancel to its owners (delivered while the gate is
    // on); afterwards every listener is free for a new touch.
    void cancelAll();
    // True while some listener owns the touch (its began claimed it and it has not ended).
    bool isClaimed(int touchId) const;
    // Touches claimed by a listener since launch (one per claiming listener).
    unsigned long claims() const { return claims_; }
    // Forgets touches owned by nodes of a scene that is going away.
    void forgetScene(Node* scene);
    // Forgets touches owned by a node that is being destroyed.
    void forgetNode(const Node* node);
    // Keeps replaced handlers alive until the event being delivered is done with them.
    void retire(std::unique_ptr<TouchHandlers> old);

  private:
    struct Owned {
        int touchId;
        Node* node;
        Vec2 start;
        Vec2 last;  // where it was last seen (a cancel reports it)
    };
    void cancel(int touchId);
    bool enabled_ = true;
    std::vector<InputEvent> queue_;
    std::vector<Owned> owned_;
    std::vector<Node*> candidates_;  // reused for every touch-down
    std::vector<std::unique_ptr<TouchHandlers>> retired_;
    int delivering_ = 0;
    unsigned long claims_ = 0;
};

}  // namespace engine
