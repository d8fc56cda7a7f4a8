// The basic actions: delay, move, scale, rotate, fade, call, frame animation; the base
// class's default timing, and the back-out easing function.
#include "engine/action.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "action_timed.hpp"
#include "engine/node.hpp"
#include "engine/sprite.hpp"

namespace engine {

using detail::kTimeEpsilon;
using detail::TimedAction;

// Clears all progress as well as binding the target, so one action object can be played again and
// again; Repeat relies on this to restart its child without cloning it.
void Action::start(Node* target) {
    target_ = target;
    elapsed_ = 0.0f;
    done_ = false;
}

// Returns -1 while the action is running, and once it has finished the part of dt it did not need,
// which is 0 or more. With a duration of 0.5 and 0.48 already elapsed, a dt of 0.05 ends it and
// returns about 0.03. An end reached within the slack just before the duration would give a small
// negative leftover, which would read as still running, so it is raised to 0.
float Action::step(float dt) {
    elapsed_ += dt;
    if (elapsed_ + static_cast<float>(kTimeEpsilon) >= duration_) {
        update(1.0f);
        done_ = true;
        return std::max(0.0f, elapsed_ - duration_);
    }
    update(duration_ > 0.0f ? elapsed_ / duration_ : 1.0f);
    return -1.0f;
}

namespace detail {

// The target must be bound before begin(), which reads starting values from it. A restart runs
// begin() again, so each round of a repeat starts from the node's state at that moment.
void TimedAction::start(Node* target) {
    Action::start(target);
    clock_ = 0.0;
    begin();
}

// Same return rule as Action::step, but the time adds up in double and elapsed_ is only a float
// copy of it. The last update gets exactly 1, so the end value does not depend on frame times. A
// zero duration completes in the first step and so never reaches the division below.
float TimedAction::step(float dt) {
    clock_ += dt;
    elapsed_ = static_cast<float>(clock_);
    if (clock_ + kTimeEpsilon >= duration_) {
        update(1.0f);
        done_ = true;
        return static_cast<float>(std::max(0.0, clock_ - duration_));
    }
    update(static_cast<float>(clock_ / duration_));
    return -1.0f;
}

}  // namespace detail

namespace {

class Delay final : public TimedAction {
  public:
    using TimedAction::TimedAction;
    std::unique_ptr<Action> clone() const override { return std::make_unique<Delay>(duration_); }
};

// A point in double precision: a move from a parked node at (1e8, 1e8) to the table
// needs more digits than a float has (in float it would land up to 8 units off).
struct Point {
    double x = 0.0, y = 0.0;
    explicit Point(Vec2 v = {}) : x(v.x), y(v.y) {}
    Point(double px, double py) : x(px), y(py) {}
    Vec2 toVec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

// Stackable move: each update first takes in whatever moved the node since the last one.
class MoveBy : public TimedAction {
  public:
    // The offset is kept twice: by_ as given, for clone(), and delta_ in double for the
    // arithmetic, which MoveTo overwrites in begin().
    MoveBy(float d, Vec2 delta) : TimedAction(d), by_(delta), delta_(delta) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<MoveBy>(duration_, by_);
    }

  protected:
    void begin() override { start_ = previous_ = Point(target_->getPosition()); }
    // Example: a move of 100 from x = 0 has put the node at 50 when something else pushes it to
    // 60. The next update finds a difference of 10 from previous_, shifts start_ to 10, and at t =
    // 0.6 sets x to 70, so both movements count.
    void update(float t) override {
        const Point now(target_->getPosition());
        start_ = {start_.x + (now.x - previous_.x), start_.y + (now.y - previous_.y)};
        target_->setPosition(Point(start_.x + delta_.x * t, start_.y + delta_.y * t).toVec2());
        // What the node holds now (a float), so that only another mover makes a difference.
        previous_ = Point(target_->getPosition());
    }
    Vec2 by_;
    Point delta_;
    Point start_, previous_;
};

// Turns the destination into an offset when it starts and then moves as MoveBy does. Pushes from
// other movers are therefore kept: going from 40 to 100 while something else adds 5 ends at 105.
class MoveTo final : public MoveBy {
  public:
    MoveTo(float d, Vec2 to) : MoveBy(d, {}), to_(to) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<MoveTo>(duration_, to_);
    }

  protected:
    // The base must run first, because it fills the start_ that the offset is measured from.
    void begin() override {
        MoveBy::begin();
        delta_ = {to_.x - start_.x, to_.y - start_.y};
    }

  private:
    Vec2 to_;
};

// Unlike MoveBy this does not stack: each update writes a scale worked out from the starting one,
// so a change made by other code meanwhile is overwritten.
class ScaleTo final : public TimedAction {
  public:
    ScaleTo(float d, float sx, float sy) : TimedAction(d), toX_(sx), toY_(sy) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<ScaleTo>(duration_, toX_, toY_);
    }

  protected:
    void begin() override {
        fromX_ = target_->getScaleX();
        fromY_ = target_->getScaleY();
    }
    void update(float t) override {
        target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
    }

  private:
    float toX_, toY_, fromX_ = 1.0f, fromY_ = 1.0f;
};

class RotateTo final : public TimedAction {
  public:
    RotateTo(float d, float to) : TimedAction(d), to_(to) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RotateTo>(duration_, to_);
    }

  protected:
    void begin() override {
        from_ = target_->getRotation();
        // The short way: the difference brought into (-180, 180].
        diff_ = std::fmod(to_ - from_, 360.0f);
        // fmod keeps the sign of the difference and leaves it between -360 and 360, so one
        // correction is enough. From 350 to 10 the difference is -340, which becomes 20: the node
        // turns forward through 360 rather than almost all the way back.
        if (diff_ > 180.0f) diff_ -= 360.0f;
        if (diff_ <= -180.0f) diff_ += 360.0f;
    }
    void update(float t) override {
        // Lands on the angle asked for, not on an equivalent one a turn away.
        target_->setRotation(t == 1.0f ? to_ : from_ + diff_ * t);
    }

  private:
    float to_, from_ = 0.0f, diff_ = 0.0f;
};

// The angle is not shortened as in RotateTo, so 720 makes two full turns.
class RotateBy final : public TimedAction {
  public:
    RotateBy(float d, float by) : TimedAction(d), by_(by) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RotateBy>(duration_, by_);
    }

  protected:
    void begin() override { from_ = target_->getRotation(); }
    void update(float t) override { target_->setRotation(from_ + by_ * t); }

  private:
    float by_, from_ = 0.0f;
};

class FadeTo final : public TimedAction {
  public:
    FadeTo(float d, int to) : TimedAction(d), to_(to) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<FadeTo>(duration_, to_);
    }

  protected:
    void begin() override { from_ = target_->getOpacity(); }
    void update(float t) override {
        // Worked out from from_ each time, so rounding errors do not pile up. Halfway from 255 to
        // 0 is 127.5, which lround takes to 128.
        target_->setOpacity(static_cast<int>(std::lround(from_ + (to_ - from_) * t)));
    }

  private:
    int to_, from_ = 255;
};

// Takes no time: it hands back the whole dt, so a Sequence goes on to its next step in the same
// frame. The function may stop this very action, because ActionManager only marks entries while it
// is stepping and destroys them afterwards.
class CallFunc final : public Action {
  public:
    explicit CallFunc(std::function<void()> fn) : Action(0.0f), fn_(std::move(fn)) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<CallFunc>(fn_); }
    float step(float dt) override {
        done_ = true;
        if (fn_) fn_();
        return dt;
    }

  private:
    std::function<void()> fn_;
};

class Animate final : public TimedAction {
  public:
    // The base class is initialised first, so the frame count is read before the vector is moved
    // away.
    Animate(std::vector<std::string> frames, float perFrame)
        : TimedAction(perFrame * static_cast<float>(frames.size())),
          frames_(std::move(frames)),
          perFrame_(perFrame) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Animate>(frames_, perFrame_);
    }

  protected:
    // On a target that is not a Sprite the cast gives null, and the action then only takes up its
    // time. Resetting shown_ makes a restart set its first picture again.
    void begin() override {
        sprite_ = dynamic_cast<Sprite*>(target_);
        shown_ = -1;
    }
    void update(float t) override {
        if (!sprite_ || frames_.empty()) return;
        const int n = static_cast<int>(frames_.size());
        // The small addition keeps a frame from coming late when t * n falls just short of a whole
        // number: with 4 frames, 1.99995 still gives index 2. At t = 1 the index would be 4, so it
        // is held at 3 and the last frame stays on.
        const int index = std::clamp(static_cast<int>(std::floor(t * n + 1e-4f)), 0, n - 1);
        if (index == shown_) return;
        shown_ = index;
        sprite_->setTexture(frames_[static_cast<std::size_t>(index)]);
    }

  private:
    std::vector<std::string> frames_;
    float perFrame_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace

namespace actions {

ActionPtr delay(float d) {
    return std::make_unique<Delay>(d);
}
ActionPtr moveTo(float d, Vec2 to) {
    return std::make_unique<MoveTo>(d, to);
}
ActionPtr moveBy(float d, Vec2 delta) {
    return std::make_unique<MoveBy>(d, delta);
}
ActionPtr scaleTo(float d, float s) {
    return std::make_unique<ScaleTo>(d, s, s);
}
ActionPtr scaleTo(float d, float sx, float sy) {
    return std::make_unique<ScaleTo>(d, sx, sy);
}
ActionPtr rotateTo(float d, float degrees) {
    return std::make_unique<RotateTo>(d, degrees);
}
ActionPtr rotateBy(float d, float degrees) {
    return std::make_unique<RotateBy>(d, degrees);
}
// Fades from whatever opacity the node has at the start; it is not set to 0 first.
ActionPtr fadeIn(float d) {
    return std::make_unique<FadeTo>(d, 255);
}
ActionPtr fadeOut(float d) {
    return std::make_unique<FadeTo>(d, 0);
}
ActionPtr fadeTo(float d, int opacity) {
    return std::make_unique<FadeTo>(d, std::clamp(opacity, 0, 255));
}
ActionPtr callFunc(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}
ActionPtr animate(std::vector<std::string> frameFiles, float delayPerFrame) {
    return std::make_unique<Animate>(std::move(frameFiles), delayPerFrame);
}

// Both ends are included, and first > last gives an empty list. The pattern must hold exactly one
// int conversion: "a%02d.png" from 1 to 3 gives a01.png, a02.png and a03.png. Names are cut at 255
// characters.
std::vector<std::string> frameNames(const char* pattern, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, pattern, i);
        names.emplace_back(buffer);
    }
    return names;
}

// Runs from 0 at t = 0 to 1 at t = 1 but overshoots on the way: t = 0.5 already gives about 1.088,
// and the peak is about 1.1 near t = 0.58.
float backOut(float t) {
    constexpr float s = 1.70158f;
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

}  // namespace actions
}  // namespace engine
