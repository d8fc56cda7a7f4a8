// Keyboard and switch play: keys to focus moves and made touches, the carry path, the
// switch's scanning, the ring's drawing and its dump.
#include "host/keyboard_play.hpp"

#include <algorithm>

#include "engine/renderer.hpp"
#include "host/overlay_drawing.hpp"

namespace host {

namespace {

using engine::InputEvent;
using engine::Key;
using engine::Rect;
using engine::Vec2;

constexpr Rect kWindow{{0.0f, 0.0f}, {1024.0f, 768.0f}};
constexpr engine::Color kRingDark{20, 24, 40, 255};
constexpr engine::Color kRingBright{255, 214, 0, 255};
constexpr engine::Color kRingHeld{0, 200, 255, 255};
constexpr float kRingGap = 6.0f;
constexpr float kRingWidth = 6.0f;
constexpr float kRingEdge = 3.0f;

bool isKey(const InputEvent& e) {
    return e.type == InputEvent::Type::KeyPressed || e.type == InputEvent::Type::KeyReleased;
}

// TouchCancel is left out because takeInput deals with it before asking.
bool isTouch(const InputEvent& e) {
    using T = InputEvent::Type;
    return e.type == T::TouchDown || e.type == T::TouchMove || e.type == T::TouchUp;
}

// A frame of width w around r, drawn as four bars.
void outline(engine::Renderer& renderer, const Rect& r, float w, engine::Color c) {
    // The side bars are shortened by w at both ends, so the four bars meet at the corners without
    // overlapping.
    renderer.fillRect({{r.minX(), r.minY()}, {r.size.width, w}}, c);
    renderer.fillRect({{r.minX(), r.maxY() - w}, {r.size.width, w}}, c);
    renderer.fillRect({{r.minX(), r.minY() + w}, {w, r.size.height - 2 * w}}, c);
    renderer.fillRect({{r.maxX() - w, r.minY() + w}, {w, r.size.height - 2 * w}}, c);
}

}  // namespace

// Either function may be empty; it then counts as one that returns an empty list.
KeyboardPlay::KeyboardPlay(std::function<std::vector<engine::TouchTarget>()> targets,
                           std::function<std::vector<engine::Vec2>()> drops)
    : targets_(std::move(targets)), drops_(std::move(drops)) {}

void KeyboardPlay::setSwitchScan(bool on, double seconds) {
    scan_ = on;
    scanSeconds_ = std::max(seconds, 0.2);
    // A negative time means "not set": this method is not told the time, so frame() starts the
    // interval from its own clock.
    nextScan_ = -1.0;
    if (on) shown_ = true;
}

// Asks for the targets anew at each call, so the list follows the game's present state and nothing
// may keep an index into it between calls.
std::vector<engine::TouchTarget> KeyboardPlay::current() const {
    std::vector<engine::TouchTarget> all =
        targets_ ? targets_() : std::vector<engine::TouchTarget>{};
    // Parked and zero-sized things cannot be touched.
    std::erase_if(all, [](const engine::TouchTarget& t) {
        return !kWindow.containsPoint(t.point) || t.box.size.width <= 0.0f ||
               t.box.size.height <= 0.0f;
    });
    return all;
}

// Keeps the focus on a target that exists. A new first target takes it even from one still
// present; otherwise a vanished focus falls back to the first. An empty list changes nothing, so
// the focus can return when the same targets do.
void KeyboardPlay::settle(const std::vector<engine::TouchTarget>& targets) {
    if (targets.empty()) return;
    // What the pointing hand shows (the first target) takes the focus when it changes.
    if (targets.front().name != firstName_) {
        firstName_ = targets.front().name;
        focusName_ = firstName_;
        return;
    }
    const bool present = std::any_of(targets.begin(), targets.end(),
                                     [this](const auto& t) { return t.name == focusName_; });
    if (!present) focusName_ = targets.front().name;
}

std::optional<KeyboardPlay::Focus> KeyboardPlay::focus() const {
    if (!shown_) return std::nullopt;
    // While something is held, the ring comes from the copy made at pick-up, moved as far as the
    // finger has gone: held at (100, 100) with the finger at (150, 120), the box shifts by (50,
    // 20).
    if (holding_) {
        const Vec2 shift = finger_ - held_.point;
        return Focus{held_, true, {held_.box.origin + shift, held_.box.size}};
    }
    for (const engine::TouchTarget& t : current())
        if (t.name == focusName_) return Focus{t, false, t.box};
    return std::nullopt;
}

// Slot 0 of the queue is the next frame to be delivered. Passing queue_.size() as frame puts the
// event in a new frame after all those waiting.
void KeyboardPlay::push(InputEvent::Type type, Vec2 at, std::size_t frame) {
    while (queue_.size() <= frame) queue_.emplace_back();
    InputEvent e;
    e.type = type;
    e.touchId = kFinger;
    e.point = at;
    queue_[frame].push_back(e);
}

void KeyboardPlay::moveFocus(int by) {
    if (holding_) {
        // The drop places are read once per drag, at the first move, so their order stays fixed
        // while stepping. The pick-up point is added last, as the way home.
        if (!dropsRead_) {
            places_ = drops_ ? drops_() : std::vector<Vec2>{};
            places_.push_back(held_.point);
            dropsRead_ = true;
        }
        const int n = static_cast<int>(places_.size());
        // place_ is -1 before the first step: forward then starts at 0, backward at the last
        // entry, home. After that it wraps; with n = 3, going back from 0 gives ((0 - 1) % 3 + 3)
        // % 3 = 2.
        place_ = place_ < 0 ? (by > 0 ? 0 : n - 1) : ((place_ + by) % n + n) % n;
        carryTo(places_[static_cast<std::size_t>(place_)]);
        return;
    }
    const std::vector<engine::TouchTarget> targets = current();
    settle(targets);
    if (targets.empty()) return;
    const int n = static_cast<int>(targets.size());
    // settle() has made sure that the focused name is in the list, so the search stops before n.
    int i = 0;
    while (i < n && targets[static_cast<std::size_t>(i)].name != focusName_) ++i;
    i = ((i + by) % n + n) % n;
    focusName_ = targets[static_cast<std::size_t>(i)].name;
}

// Spreads the way over kCarryFrames moves in a straight line, one a frame, behind whatever is
// already queued. base is read before the loop because push() lengthens the queue.
void KeyboardPlay::carryTo(Vec2 to) {
    const Vec2 from = at_;
    const std::size_t base = queue_.size();
    for (int i = 1; i <= kCarryFrames; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(kCarryFrames);
        push(InputEvent::Type::TouchMove, from + (to - from) * f,
             base + static_cast<std::size_t>(i - 1));
    }
    // at_ is where the finger will be once the queue has run, so the next carry starts there;
    // finger_ is where the last delivered event put it.
    at_ = to;
}

// The up waits behind the queued moves, so the thing is dropped only after it arrives. The holding
// state ends at once, though the queue still runs.
void KeyboardPlay::letGo() {
    push(InputEvent::Type::TouchUp, at_, queue_.size());
    holding_ = false;
    dropsRead_ = false;
    places_.clear();
    place_ = -1;
}

// No TouchUp is queued, because the game hears the cancel itself. The focus goes back to the thing
// that was held.
void KeyboardPlay::cancel() {
    queue_.clear();
    if (holding_) {
        focusName_ = held_.name;
        at_ = finger_ = held_.point;
    }
    holding_ = false;
    pressing_ = false;
    dropsRead_ = false;
    places_.clear();
    place_ = -1;
}

// A tap target gets its down at the key press and its up at the release. A drag target is picked
// up by one press and dropped by the next; its key releases do nothing because pressing_ stays
// false.
void KeyboardPlay::press(bool down) {
    if (!down) {
        if (pressing_) push(InputEvent::Type::TouchUp, at_, queue_.size());
        pressing_ = false;
        return;
    }
    if (holding_) {
        letGo();
        return;
    }
    // Repeated presses of a key that is held down add no second touch.
    if (pressing_) return;
    const std::optional<Focus> f = focus();
    if (!f) return;
    at_ = f->target.point;
    push(InputEvent::Type::TouchDown, at_, queue_.size());
    if (f->target.gesture == engine::TouchTarget::Gesture::Drag) {
        holding_ = true;
        held_ = f->target;
        // The down is delivered only at a later frame; without this, focus() would shift the ring
        // by the finger's old position until then.
        finger_ = at_;
    } else {
        pressing_ = true;
    }
}

void KeyboardPlay::page(int direction) {
    if (holding_ || pressing_) return;
    for (const engine::TouchTarget& t : current()) {
        if (t.paging != direction) continue;
        // Each push reads the queue's length anew, so the down and the up fall in two successive
        // frames.
        push(InputEvent::Type::TouchDown, t.point, queue_.size());
        push(InputEvent::Type::TouchUp, t.point, queue_.size());
        return;
    }
}

bool KeyboardPlay::takeInput(const InputEvent& e, double now) {
    // A cancel of the keyboard's finger (or of every finger) ends its drag; the game still
    // hears the cancel.
    if (e.type == InputEvent::Type::TouchCancel) {
        if (e.touchId == kFinger || e.touchId == engine::kEveryTouch) cancel();
        return false;
    }
    if (isTouch(e)) {
        // A real touch hides the ring, except during scanning, where the switch user depends on
        // it. The keyboard's own finger does not count.
        if (e.touchId != kFinger && !scan_) shown_ = false;
        return false;
    }
    if (!isKey(e)) return false;
    const bool down = e.type == InputEvent::Type::KeyPressed;
    if (e.key == Key::Back) {
        // Escape puts a held thing back where it came from; otherwise it is the back key.
        if (!holding_) return false;
        // The press is swallowed and the return starts at the release, so the game sees neither
        // half of the key.
        if (down) return true;
        if (!dropsRead_) {
            places_ = {held_.point};
            dropsRead_ = true;
        }
        // A carry still on its way is given up where the finger is now, so that it does
        // not reach its place (and complete the step) on the way back.
        for (std::vector<InputEvent>& f : queue_)
            std::erase_if(
                f, [](const InputEvent& m) { return m.type == InputEvent::Type::TouchMove; });
        while (!queue_.empty() && queue_.back().empty()) queue_.pop_back();
        // Only moves were removed, so a down not yet delivered still comes before the up. The way
        // back starts at the delivered position, since at_ may lie at a place the finger never
        // reached.
        at_ = finger_;
        if (at_ != held_.point) carryTo(held_.point);
        letGo();
        return true;
    }
    if (e.key == Key::Other) return false;
    const bool wasShown = shown_;
    shown_ = true;
    // The key that brings the ring up also settles the focus. A Tab then only shows it and moves
    // nothing, while Enter and Space act at once.
    if (!wasShown) settle(current());
    // Any key handled here restarts the scan interval, so the focus does not jump right after a
    // press.
    nextScan_ = now + scanSeconds_;
    switch (e.key) {
        case Key::Tab:
        case Key::BackTab:
            if (down && wasShown) moveFocus(e.key == Key::Tab ? +1 : -1);
            break;
        case Key::Enter:
        case Key::Space:
            press(down);
            break;
        case Key::Left:
        case Key::Right:
            if (down) page(e.key == Key::Right ? +1 : -1);
            break;
        default:
            break;
    }
    return true;
}

void KeyboardPlay::frame(double now, std::vector<InputEvent>& out) {
    // Scanning goes on while a thing is held and then steps through the drop places. It pauses
    // during a press, and the empty-queue test lets each carry finish before the next step.
    if (scan_ && shown_ && !pressing_) {
        if (nextScan_ < 0.0) nextScan_ = now + scanSeconds_;
        if (now >= nextScan_ && queue_.empty()) {
            moveFocus(+1);
            nextScan_ = now + scanSeconds_;
        }
    }
    if (shown_ && !holding_) settle(current());
    if (queue_.empty()) return;
    // One slot goes out per call, which spreads a gesture over the game's frames.
    for (const InputEvent& e : queue_.front()) {
        finger_ = e.point;
        out.push_back(e);
    }
    queue_.pop_front();
}

nlohmann::ordered_json KeyboardPlay::describe() const {
    const std::optional<Focus> f = focus();
    if (!f) return nullptr;
    nlohmann::ordered_json place = nullptr;
    // The last entry is tested first, so a list that holds only the pick-up point reads "home" and
    // not "target". With three entries the names are "target", "place" and "home".
    if (f->holding && place_ >= 0)
        place = place_ + 1 == static_cast<int>(places_.size()) ? "home"
                : place_ == 0                                  ? "target"
                                                               : "place";
    return {
        {"name", f->target.name},
        {"gesture", f->target.gesture == engine::TouchTarget::Gesture::Drag ? "drag" : "tap"},
        {"box", {f->box.minX(), f->box.minY(), f->box.maxX(), f->box.maxY()}},
        {"holding", f->holding},
        {"place", std::move(place)},
        {"switch", scan_},
    };
}

// The dark frame is 12 wide and drawn first; the coloured one, 6 wide, goes over it and leaves a
// dark border that keeps the ring visible on bright pictures.
void KeyboardPlay::draw(engine::Renderer& renderer) const {
    const std::optional<Focus> f = focus();
    if (!f) return;
    const Rect ring = overlay::grown(f->box, kRingGap + kRingWidth);
    outline(renderer, overlay::grown(ring, kRingEdge), kRingWidth + 2 * kRingEdge, kRingDark);
    outline(renderer, ring, kRingWidth, f->holding ? kRingHeld : kRingBright);
}

}  // namespace host
