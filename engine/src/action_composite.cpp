// Actions made of actions: sequence, spawn, repeat (n times or for ever) and back-out
// easing. They restart their children with start() instead of cloning them, so repeating
// allocates nothing.
#include <algorithm>
#include <limits>

#include "action_timed.hpp"
#include "engine/action.hpp"

namespace engine {
namespace {

constexpr float kForever = std::numeric_limits<float>::max();
// Repeat treats this count as for ever too, not as a number of rounds.
constexpr unsigned int kSceneLifetime = 4294967295u;

// Entries must not be null; sequence() and spawn() drop nulls before building the action.
std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& steps) {
    std::vector<ActionPtr> out;
    out.reserve(steps.size());
    for (const auto& s : steps) out.push_back(s->clone());
    return out;
}

// Added up in double, because two endless steps would overflow a float to infinity; the cap brings
// the total back to kForever.
float sumDurations(const std::vector<ActionPtr>& steps) {
    double total = 0.0;
    for (const auto& s : steps) total += s->getDuration();
    return static_cast<float>(std::min<double>(total, kForever));
}

float maxDuration(const std::vector<ActionPtr>& steps) {
    float longest = 0.0f;
    for (const auto& s : steps) longest = std::max(longest, s->getDuration());
    return longest;
}

// One after another; the time a finished step leaves over goes on to the next one.
class Sequence final : public Action {
  public:
    explicit Sequence(std::vector<ActionPtr> steps)
        : Action(sumDurations(steps)), steps_(std::move(steps)) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Sequence>(cloneAll(steps_));
    }
    // Only the first step starts here. Each later one starts when its turn comes, so that a
    // MoveTo, for one, measures from where the steps before it left the node.
    void start(Node* target) override {
        Action::start(target);
        index_ = 0;
        if (!steps_.empty()) steps_[0]->start(target);
    }
    // Several steps can finish in one call. With two delays of 0.3 and a dt of 0.4, the first
    // hands back about 0.1, and the second starts and uses that up at once. An empty sequence
    // finishes immediately and returns the whole dt.
    float step(float dt) override {
        float remaining = dt;
        while (index_ < steps_.size()) {
            const float left = steps_[index_]->step(remaining);
            if (left < 0.0f) return -1.0f;
            remaining = left;
            if (++index_ < steps_.size()) steps_[index_]->start(target_);
        }
        done_ = true;
        return remaining;
    }

  private:
    std::vector<ActionPtr> steps_;
    std::size_t index_ = 0;
};

// All together; done when the longest is.
class Spawn final : public Action {
  public:
    // finished_ is sized from steps_, since the parameter has been moved from by then; this needs
    // steps_ to be declared before finished_.
    explicit Spawn(std::vector<ActionPtr> steps)
        : Action(maxDuration(steps)), steps_(std::move(steps)), finished_(steps_.size(), 0) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Spawn>(cloneAll(steps_));
    }
    void start(Node* target) override {
        Action::start(target);
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            finished_[i] = 0;
            steps_[i]->start(target);
        }
    }
    // The leftover is the smallest among the children that finish in this call, which is that of
    // the longest one: children of 0.2 and 0.5 stepped by 0.6 leave 0.4 and 0.1, so 0.1 is
    // returned. Finished children are skipped, or a CallFunc would fire again each frame.
    float step(float dt) override {
        bool running = false;
        float left = dt;
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            if (finished_[i]) continue;
            const float l = steps_[i]->step(dt);
            if (l < 0.0f) {
                running = true;
            } else {
                finished_[i] = 1;
                left = std::min(left, l);
            }
        }
        if (running) return -1.0f;
        done_ = true;
        return left;
    }

  private:
    std::vector<ActionPtr> steps_;
    std::vector<char> finished_;
};

// n times, or for ever. A child that takes no time repeats once a frame, never in a
// tight loop.
class Repeat final : public Action {
  public:
    // The child must not be null: its duration is read here, before the pointer is moved into
    // inner_.
    Repeat(ActionPtr inner, unsigned long long times)
        : Action(durationFor(*inner, times)), inner_(std::move(inner)), times_(times) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<Repeat>(inner_->clone(), times_);
    }
    void start(Node* target) override {
        Action::start(target);
        count_ = 0;
        inner_->start(target);
    }
    // One call can cover several rounds: a child of 0.1 stepped by 0.25 completes twice and begins
    // its third round with about 0.05.
    float step(float dt) override {
        if (times_ == 0) {
            done_ = true;
            return dt;
        }
        float remaining = dt;
        for (;;) {
            const float left = inner_->step(remaining);
            if (left < 0.0f) return -1.0f;
            ++count_;
            if (!forever() && count_ >= times_) {
                done_ = true;
                return left;
            }
            inner_->start(target_);
            // The child is already restarted for the next frame, and the leftover time is dropped.
            // Without this return an endless repeat of a CallFunc would get the whole dt back each
            // round and never leave the loop.
            if (inner_->getDuration() <= 0.0f) return -1.0f;
            remaining = left;
        }
    }

    // Wider than the unsigned int that repeat() takes, so no count passed there can equal it.
    static constexpr unsigned long long kForeverTimes = ~0ull;

  private:
    bool forever() const { return times_ == kForeverTimes || times_ == kSceneLifetime; }
    // Static because it runs before the members are set. Three rounds of 0.5 give 1.5; larger
    // products are capped at kForever.
    static float durationFor(const Action& inner, unsigned long long times) {
        if (times == kForeverTimes || times == kSceneLifetime) return kForever;
        return static_cast<float>(
            std::min<double>(static_cast<double>(inner.getDuration()) * times, kForever));
    }

    ActionPtr inner_;
    unsigned long long times_;
    unsigned long long count_ = 0;
};

// Back-out easing over a timed action; over anything else it passes the steps through.
class EaseBackOut final : public detail::TimedAction {
  public:
    // timed_ points into the action that inner_ owns, so inner_ must be declared first. It is null
    // when the child is a Sequence, Spawn, Repeat or CallFunc.
    explicit EaseBackOut(ActionPtr inner)
        : TimedAction(inner->getDuration()),
          inner_(std::move(inner)),
          timed_(dynamic_cast<detail::TimedAction*>(inner_.get())) {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<EaseBackOut>(inner_->clone());
    }
    // For a timed child the clock of this action runs and the child's own step() is not called.
    // For others the child keeps its own time, and its result is returned unchanged.
    float step(float dt) override {
        if (timed_) return TimedAction::step(dt);
        const float left = inner_->step(dt);
        done_ = left >= 0.0f;
        return left;
    }

  protected:
    void begin() override { inner_->start(target_); }
    // The eased progress can pass 1, so a MoveTo over 100 units swings out to about 110 before it
    // settles on its destination.
    void update(float t) override { timed_->apply(actions::backOut(t)); }

  private:
    ActionPtr inner_;
    detail::TimedAction* timed_;
};

}  // namespace

namespace actions {

// Null steps are left out, so callers may pass optional ones.
ActionPtr sequence(std::vector<ActionPtr> steps) {
    std::erase(steps, nullptr);
    return std::make_unique<Sequence>(std::move(steps));
}
ActionPtr spawn(std::vector<ActionPtr> steps) {
    std::erase(steps, nullptr);
    return std::make_unique<Spawn>(std::move(steps));
}
ActionPtr repeat(ActionPtr action, unsigned int times) {
    return std::make_unique<Repeat>(std::move(action), times);
}
ActionPtr repeatForever(ActionPtr action) {
    return std::make_unique<Repeat>(std::move(action), Repeat::kForeverTimes);
}
ActionPtr easeBackOut(ActionPtr action) {
    return std::make_unique<EaseBackOut>(std::move(action));
}

}  // namespace actions
}  // namespace engine
