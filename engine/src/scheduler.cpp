// Timers keyed by (target, member name): every frame, interval and one-shot, run in
// due-time order with ties in scheduling order. Callbacks may schedule, unschedule and
// destroy freely: timers are only marked while callbacks run, and each callback is moved
// out of its slot while it runs, so re-arming a timer from inside itself is safe.
#include "engine/scheduler.hpp"

#include <algorithm>
#include <cmath>

#include "action_timed.hpp"
#include "engine/node.hpp"

namespace engine {

using detail::kTimeEpsilon;

Scheduler::Timer* Scheduler::find(const Node* target, std::string_view key) {
    for (Timer& t : timers_)
        if (t.alive && t.target == target && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, std::string_view key) const {
    for (const Timer& t : timers_)
        if (t.alive && t.target == target && t.key == key) return &t;
    return nullptr;
}

void Scheduler::schedule(Node* target, std::string_view key, Kind kind, float seconds,
                         std::function<void()> fn) {
    const double s = std::max(0.0, static_cast<double>(seconds));
    if (Timer* t = find(target, key)) {
        // Re-arm: the new delay counts from this call, as if newly scheduled.
        t->kind = kind;
        t->interval = s;
        t->remaining = s;
        t->createdFrame = currentFrame_;
        t->seq = nextSeq_++;
        t->fn = std::move(fn);
        return;
    }
    timers_.push_back(Timer{target, std::string(key), kind, s, s, currentFrame_, nextSeq_++, true,
                            std::move(fn)});
}

void Scheduler::unschedule(const Node* target, std::string_view key) {
    if (Timer* t = find(target, key)) {
        t->alive = false;
        ++dead_;
    }
    compact();
}

void Scheduler::unscheduleAll(const Node* target) {
    for (Timer& t : timers_) {
        if (t.alive && t.target == target) {
            t.alive = false;
            ++dead_;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    return find(target, key) != nullptr;
}

std::size_t Scheduler::size() const {
    return timers_.size() - dead_;
}

bool Scheduler::eligible(const Timer& t, unsigned long frame) const {
    return t.alive && t.createdFrame < frame && (!t.target || t.target->isRunning());
}

void Scheduler::runEveryFrame(unsigned long frame) {
    currentFrame_ = frame;
    ++running_;
    const std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (timers_[i].kind != Kind::EveryFrame || !eligible(timers_[i], frame)) continue;
        const unsigned long seq = timers_[i].seq;
        std::function<void()> fn = std::move(timers_[i].fn);
        if (fn) fn();
        Timer& t = timers_[i];
        if (t.alive && t.seq == seq) t.fn = std::move(fn);
    }
    --running_;
    compact();
}

void Scheduler::runDue(float dt, unsigned long frame) {
    currentFrame_ = frame;
    ++running_;
    due_.clear();
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.kind == Kind::EveryFrame || !eligible(t, frame)) continue;
        t.remaining -= dt;
        if (t.remaining <= kTimeEpsilon)
            due_.push_back(Due{i, t.seq, std::llround(t.remaining * 1e6)});
    }
    std::sort(due_.begin(), due_.end(), [](const Due& x, const Due& y) {
        return x.when != y.when ? x.when < y.when : x.seq < y.seq;
    });
    for (const Due& d : due_) {
        {
            const Timer& t = timers_[d.index];
            // Unscheduled, re-armed, or taken out of the scene by an earlier callback.
            if (!t.alive || t.seq != d.seq) continue;
            if (t.target && !t.target->isRunning()) continue;
        }
        Timer& t = timers_[d.index];
        std::function<void()> fn = std::move(t.fn);
        if (t.kind == Kind::Once) {
            t.alive = false;
            ++dead_;
            if (fn) fn();
            continue;
        }
        // At most one call a frame: an interval shorter than the frame does not pile up.
        t.remaining = std::max(t.remaining + t.interval, 0.0);
        if (fn) fn();
        Timer& after = timers_[d.index];
        if (after.alive && after.seq == d.seq) after.fn = std::move(fn);
    }
    --running_;
    compact();
}

void Scheduler::compact() {
    if (running_ > 0 || dead_ == 0) return;
    ++running_;
    std::size_t w = 0;
    for (std::size_t r = 0; r < timers_.size(); ++r) {
        if (!timers_[r].alive) continue;
        if (w != r) timers_[w] = std::move(timers_[r]);
        ++w;
    }
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(w), timers_.end());
    dead_ = 0;
    --running_;
}

}  // namespace engine
