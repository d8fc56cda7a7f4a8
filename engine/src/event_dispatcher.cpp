// Delivery of input to the running scene: touch listeners offered a new touch topmost
// first (reverse drawing order over the whole tree), one touch at a time per listener,
// claimed touches' moves and ends (or cancels) to their owners, key releases to nodes whose key
// switch is on. The switch (the touch gate) blocks it all while off.
#include <algorithm>

#include "engine/input.hpp"
#include "engine/node.hpp"

namespace engine {

namespace {
// Reverse drawing order: the later-drawn children first, then the node, then the
// children drawn before it. Invisible nodes still take part (their listeners are live).
void collectTopmostFirst(Node* node, std::vector<Node*>& out, bool wantTouch) {
    const std::vector<Node*>& children = node->getChildren();
    std::size_t split = 0;
    while (split < children.size() && children[split]->getLocalZOrder() < 0) ++split;
    for (std::size_t i = children.size(); i > split; --i)
        collectTopmostFirst(children[i - 1], out, wantTouch);
    if (wantTouch ? node->touchHandlers() != nullptr
                  : node->isKeypadEnabled() && node->keyReleasedHandler() != nullptr)
        out.push_back(node);
    for (std::size_t i = split; i > 0; --i) collectTopmostFirst(children[i - 1], out, wantTouch);
}
}  // namespace

std::vector<InputEvent> EventDispatcher::takeQueue() {
    std::vector<InputEvent> out;
    out.swap(queue_);
    return out;
}

void EventDispatcher::retire(std::unique_ptr<TouchHandlers> old) {
    if (delivering_ > 0) retired_.push_back(std::move(old));
}

void EventDispatcher::forgetNode(const Node* node) {
    std::erase_if(owned_, [node](const Owned& o) { return o.node == node; });
}

void EventDispatcher::forgetScene(Node* scene) {
    std::erase_if(owned_, [scene](const Owned& o) {
        for (const Node* n = o.node; n; n = n->getParent())
            if (n == scene) return true;
        return false;
    });
}

bool EventDispatcher::isClaimed(int touchId) const {
    return std::any_of(owned_.begin(), owned_.end(),
                       [touchId](const Owned& o) { return o.touchId == touchId; });
}

void EventDispatcher::cancelAll() {
    while (!owned_.empty()) cancel(owned_.front().touchId);
}

void EventDispatcher::cancel(int touchId) {
    ++delivering_;
    // Owners in the order they claimed the touch; a handler may end other touches.
    for (std::size_t i = 0; i < owned_.size(); ++i) {
        const Owned o = owned_[i];
        if (o.touchId != touchId || !enabled_) continue;
        const TouchHandlers* h = o.node->touchHandlers();
        if (h && h->cancelled && o.node->isRunning()) h->cancelled(Touch{touchId, o.last, o.start});
    }
    std::erase_if(owned_, [touchId](const Owned& o) { return o.touchId == touchId; });
    if (--delivering_ == 0) retired_.clear();
}

void EventDispatcher::deliver(const InputEvent& e, Node* scene) {
    using T = InputEvent::Type;
    if (e.type == T::TouchCancel) {
        if (e.touchId == kEveryTouch)
            cancelAll();
        else
            cancel(e.touchId);
        return;
    }
    if (!enabled_ || !scene) {
        // Nothing is delivered, but a lifted finger still frees its owner.
        if (e.type == T::TouchUp)
            std::erase_if(owned_, [&](const Owned& o) { return o.touchId == e.touchId; });
        return;
    }
    ++delivering_;
    switch (e.type) {
        case T::TouchDown: {
            // A down for a finger still marked as owned means its up was lost: forget it.
            std::erase_if(owned_, [&](const Owned& o) { return o.touchId == e.touchId; });
            candidates_.clear();
            collectTopmostFirst(scene, candidates_, true);
            const Touch touch{e.touchId, e.point, e.point};
            for (std::size_t i = 0; i < candidates_.size(); ++i) {
                Node* node = candidates_[i];
                const TouchHandlers* h = node->touchHandlers();
                if (!h || !h->began || !node->isRunning()) continue;
                const bool busy = std::any_of(owned_.begin(), owned_.end(),
                                              [node](const Owned& o) { return o.node == node; });
                if (busy) continue;
                if (!h->began(touch)) continue;
                owned_.push_back(Owned{e.touchId, node, e.point, e.point});
                ++claims_;
                // began may have replaced the handlers; ask the current ones.
                const TouchHandlers* now = node->touchHandlers();
                if (now && now->swallows) break;
            }
            break;
        }
        case T::TouchMove:
        case T::TouchUp: {
            // Owners in the order they claimed the touch (topmost first).
            for (std::size_t i = 0; i < owned_.size(); ++i) {
                const Owned o = owned_[i];
                if (o.touchId != e.touchId) continue;
                const TouchHandlers* h = o.node->touchHandlers();
                if (!h || !o.node->isRunning()) continue;
                const Touch touch{e.touchId, e.point, o.start};
                owned_[i].last = e.point;
                if (e.type == T::TouchMove) {
                    if (h->moved) h->moved(touch);
                } else if (h->ended) {
                    h->ended(touch);
                }
            }
            if (e.type == T::TouchUp)
                std::erase_if(owned_, [&](const Owned& o) { return o.touchId == e.touchId; });
            break;
        }
        case T::KeyReleased: {
            candidates_.clear();
            collectTopmostFirst(scene, candidates_, false);
            for (std::size_t i = 0; i < candidates_.size(); ++i) {
                Node* node = candidates_[i];
                // An earlier handler may have switched this one off.
                if (!node->isRunning() || !node->isKeypadEnabled()) continue;
                // A copy: the handler may replace itself.
                const std::function<void(Key)> handler = node->keyReleasedHandler();
                if (handler) handler(e.key);
            }
            break;
        }
        default:
            break;
    }
    if (--delivering_ == 0) retired_.clear();
}

}  // namespace engine
