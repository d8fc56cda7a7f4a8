// Stepping of the running actions, in the order they were run.
#include "action_manager.hpp"

#include <cstddef>

#include "engine/node.hpp"

namespace engine {

Action* ActionManager::add(Node* target, ActionPtr action) {
    Action* raw = action.get();
    raw->start(target);
    entries_.push_back(Entry{target, std::move(action), frame_, true});
    return raw;
}

void ActionManager::remove(const Action* action) {
    for (Entry& e : entries_) {
        if (e.alive && e.action.get() == action) {
            e.alive = false;
            ++dead_;
            break;
        }
    }
    if (!stepping_) sweep();
}

void ActionManager::removeAll(const Node* target) {
    for (Entry& e : entries_) {
        if (e.alive && e.target == target) {
            e.alive = false;
            ++dead_;
        }
    }
    if (!stepping_) sweep();
}

int ActionManager::count(const Node* target) const {
    int n = 0;
    for (const Entry& e : entries_) n += (e.alive && e.target == target) ? 1 : 0;
    return n;
}

std::size_t ActionManager::size() const {
    return entries_.size() - dead_;
}

void ActionManager::step(float dt) {
    stepping_ = true;
    // Actions added while stepping land past `n` and wait for the next frame anyway.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        {
            const Entry& e = entries_[i];
            if (!e.alive || e.addedFrame >= frame_ || !e.target->isRunning()) continue;
        }
        Action* action = entries_[i].action.get();
        const float left = action->step(dt);
        // The step may have run game code that added entries: index again.
        Entry& e = entries_[i];
        if (left >= 0.0f && e.alive) {
            e.alive = false;
            ++dead_;
        }
    }
    stepping_ = false;
    sweep();
}

void ActionManager::sweep() {
    if (dead_ == 0) return;
    // Compacts in place (no allocation); an action's destructor that reaches back into
    // this list only marks entries while the sweep runs.
    stepping_ = true;
    std::size_t w = 0;
    for (std::size_t r = 0; r < entries_.size(); ++r) {
        if (!entries_[r].alive) continue;
        if (w != r) entries_[w] = std::move(entries_[r]);
        ++w;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(w), entries_.end());
    dead_ = 0;
    stepping_ = false;
}

}  // namespace engine
