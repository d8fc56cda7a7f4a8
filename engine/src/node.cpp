// Node, Layer and Scene: the tree, drawing order, transform, lifecycle, and the node's
// doors into the director's actions, timers and input.
#include "engine/node.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "action_manager.hpp"
#include "current_director.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/renderer.hpp"

namespace engine {

namespace {
// Order of arrival across the whole process; a z-order change takes a new number.
unsigned long nextArrival = 1;

}  // namespace

Node::Node() = default;

Node::~Node() {
    // The director is told first, while this node's members and children still exist.
    if (Director* d = currentDirector()) d->forgetNode(this);
    // Children go first while their parent is still whole.
    for (auto& child : owned_) child->parent_ = nullptr;
    // ordered_ holds plain pointers into owned_, so it is emptied before the children are
    // destroyed.
    ordered_.clear();
    owned_.clear();
}

std::unique_ptr<Node> Node::create() {
    return std::make_unique<Node>();
}

// ---- Tree ------------------------------------------------------------------------------

void Node::attachChild(std::unique_ptr<Node> child, int z) {
    if (!child || child->parent_) return;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->zOrder_ = z;
    // Numbers are never reused within the count, so among children of equal z the one attached
    // later is drawn later.
    raw->arrival_ = nextArrival++;
    owned_.push_back(std::move(child));
    ordered_.push_back(raw);
    orderDirty_ = true;
    // Entering comes last, when the child is already in both lists, so its onEnter can see its
    // parent and siblings. Under a parent that is not running, the child waits for the parent's
    // onEnter.
    if (running_ && !raw->running_) raw->onEnter();
}

namespace {
// Takes `child` out of `owned` and `ordered`; returns the owning pointer.
std::unique_ptr<Node> detach(std::vector<std::unique_ptr<Node>>& owned, std::vector<Node*>& ordered,
                             Node* child) {
    std::unique_ptr<Node> out;
    for (auto it = owned.begin(); it != owned.end(); ++it) {
        if (it->get() == child) {
            out = std::move(*it);
            owned.erase(it);
            break;
        }
    }
    auto o = std::find(ordered.begin(), ordered.end(), child);
    // Erasing keeps the others in order, so orderDirty_ need not be set. If the child was in
    // neither list, the result is null and dispose ignores it.
    if (o != ordered.end()) ordered.erase(o);
    return out;
}

// Destroys at once outside a frame; at the end of the frame inside one, so that the
// handler or action that asked for the removal can still return through the node.
void dispose(std::unique_ptr<Node> node) {
    if (!node) return;
    Director* d = currentDirector();
    if (d && d->inFrame())
        d->deferDestroy(std::move(node));
    else
        node.reset();
}
}  // namespace

void Node::removeFromParent() {
    Node* parent = parent_;
    if (!parent) return;
    // The local pointer keeps this node alive through onExit, which already sees no parent.
    // Outside a frame, dispose destroys the node, so no member may be touched after that call.
    std::unique_ptr<Node> self = detach(parent->owned_, parent->ordered_, this);
    parent_ = nullptr;
    if (running_) onExit();
    dispose(std::move(self));
}

void Node::removeAllChildren() {
    // The children move to a local list first, so an onExit that adds or removes children works on
    // the emptied lists and cannot upset this loop. A child added that way stays attached. No
    // child is disposed of until all have left.
    std::vector<std::unique_ptr<Node>> children = std::move(owned_);
    owned_.clear();
    ordered_.clear();
    for (auto& child : children) {
        child->parent_ = nullptr;
        if (child->running_) child->onExit();
    }
    for (auto& child : children) dispose(std::move(child));
}

void Node::sortChildrenIfNeeded() const {
    if (!orderDirty_) return;
    std::sort(ordered_.begin(), ordered_.end(), [](const Node* x, const Node* y) {
        // Arrival numbers break ties, so the result is fixed although std::sort is not stable.
        // Children with (z, arrival) of (0, 5), (-1, 6) and (0, 7) come out as 6, 5, 7.
        return x->zOrder_ != y->zOrder_ ? x->zOrder_ < y->zOrder_ : x->arrival_ < y->arrival_;
    });
    orderDirty_ = false;
}

// This is the live list, not a copy: attaching or removing a child while iterating over it
// invalidates the iterators.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return ordered_;
}

// ---- Properties --------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
}

void Node::setLocalZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    // A changed z puts the node last among its new equals, even on the way back. If A and B hold
    // arrivals 1 and 2 at z 0, moving A to z 1 and back gives it 3, then 4, and it now draws after
    // B. Setting the same z again keeps its place.
    arrival_ = nextArrival++;
    if (parent_) parent_->orderDirty_ = true;
}

void Node::setOpacity(int o) {
    opacity_ = std::clamp(o, 0, 255);
}

// ---- Geometry ----------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    float cs = 1.0f, sn = 0.0f;
    if (rotation_ != 0.0f) {
        const double r = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        cs = static_cast<float>(std::cos(r));
        sn = static_cast<float>(std::sin(r));
    }
    // Clockwise rotation in a y-up frame, after scaling, about the anchor point.
    Affine t;
    // At 90 degrees cs is 0 and sn is 1, so with scale 1 the local point (1, 0) turns to (0, -1),
    // a clockwise quarter turn.
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // The offset is chosen so that the anchor lands on position_. A 100 by 50 node with anchor
    // (0.5, 0.5), unscaled and unrotated at (200, 100), gets tx 150 and ty 75.
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each step applies the transform so far, then the next ancestor's. Nothing is cached, so the
    // cost grows with depth but a moved ancestor is seen at once.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->nodeToParentTransform());
    return t;
}

// The box is in the parent's space and covers this node's content size only, not its children.
Rect Node::getBoundingBox() const {
    return transformRect(nodeToParentTransform(), Rect{{0.0f, 0.0f}, contentSize_});
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

// ---- Actions -----------------------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
    Director* d = currentDirector();
    // Without a director the action is destroyed on return and the caller gets null, so the result
    // needs a check before use.
    if (!d || !action) return nullptr;
    return d->actionManager().add(this, std::move(action));
}

void Node::stopAllActions() {
    if (Director* d = currentDirector()) d->actionManager().removeAll(this);
}

void Node::stopAction(Action* action) {
    if (Director* d = currentDirector()) d->actionManager().remove(action);
}

int Node::getNumberOfRunningActions() const {
    Director* d = currentDirector();
    return d ? d->actionManager().count(this) : 0;
}

// ---- Timers ------------------------------------------------------------------------------

void Node::scheduleOnce(std::function<void()> fn, float delay, std::string_view key) {
    // A timer is known by this node together with its key, so unschedule needs the same key.
    // Without a director, nothing is scheduled.
    if (Director* d = currentDirector())
        d->scheduler().schedule(this, key, Scheduler::Kind::Once, delay, std::move(fn));
}

void Node::schedule(std::function<void()> fn, float interval, std::string_view key) {
    if (Director* d = currentDirector())
        d->scheduler().schedule(this, key, Scheduler::Kind::Interval, interval, std::move(fn));
}

void Node::scheduleEveryFrame(std::function<void()> fn, std::string_view key) {
    if (Director* d = currentDirector())
        d->scheduler().schedule(this, key, Scheduler::Kind::EveryFrame, 0.0f, std::move(fn));
}

void Node::unschedule(std::string_view key) {
    if (Director* d = currentDirector()) d->scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
    if (Director* d = currentDirector()) d->scheduler().unscheduleAll(this);
}

bool Node::isScheduled(std::string_view key) const {
    Director* d = currentDirector();
    return d && d->scheduler().isScheduled(this, key);
}

// ---- Input -------------------------------------------------------------------------------

void Node::setTouchListener(TouchHandlers handlers) {
    auto fresh = std::make_unique<TouchHandlers>(std::move(handlers));
    // After the swap, fresh holds the old handlers. Only the pointers change hands, so a handler
    // that is running keeps its address.
    std::swap(touch_, fresh);
    // The old handlers may be the ones running right now; keep them until dispatch ends.
    if (fresh) {
        if (Director* d = currentDirector()) d->eventDispatcher().retire(std::move(fresh));
    }
}

void Node::removeTouchListener() {
    if (!touch_) return;
    // The move empties touch_ before the old handlers are retired, so the dispatcher finds no
    // listener here from now on.
    std::unique_ptr<TouchHandlers> old = std::move(touch_);
    if (Director* d = currentDirector()) d->eventDispatcher().retire(std::move(old));
}

// ---- Lifecycle and drawing ---------------------------------------------------------------

void Node::onEnter() {
    // Set before the loop, so that a child attached during it enters through attachChild. Indexing
    // is needed because such a child can make owned_ reallocate.
    running_ = true;
    // Children added by an onEnter below enter on arrival; the guard skips them here.
    for (std::size_t i = 0; i < owned_.size(); ++i) {
        Node* child = owned_[i].get();
        if (!child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child attached while the subtree is leaving does not enter.
    running_ = false;
    for (std::size_t i = 0; i < owned_.size(); ++i) {
        Node* child = owned_[i].get();
        if (child->running_) child->onExit();
    }
}

void Node::visit(Renderer& renderer, const Affine& parentWorld) {
    // An invisible node hides its whole subtree.
    if (!visible_) return;
    const Affine world = nodeToParentTransform().then(parentWorld);
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // Children with negative z are drawn beneath the node, the rest above it: z values -1, 0 and 2
    // give -1, the node, 0, 2.
    for (; i < ordered_.size() && ordered_[i]->zOrder_ < 0; ++i)
        ordered_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < ordered_.size(); ++i) ordered_[i]->visit(renderer, world);
}

// ---- Layer and Scene ---------------------------------------------------------------------

std::unique_ptr<Layer> Layer::create() {
    return std::make_unique<Layer>();
}

std::unique_ptr<Layer> Layer::createSized() {
    auto layer = std::make_unique<Layer>();
    Director* d = currentDirector();
    layer->setContentSize(d ? d->getWinSize() : Size{1024.0f, 768.0f});
    layer->setAnchorPoint({0.0f, 0.0f});
    layer->setPosition(0.0f, 0.0f);
    return layer;
}

std::unique_ptr<Scene> Scene::create() {
    auto scene = std::make_unique<Scene>();
    Director* d = currentDirector();
    scene->setContentSize(d ? d->getWinSize() : Size{1024.0f, 768.0f});
    scene->setAnchorPoint({0.0f, 0.0f});
    return scene;
}

Layer* Scene::mainLayer() const {
    // The first match in drawing order wins, so among several layers it is the one with the lowest
    // z. Classes derived from Layer count too.
    for (Node* child : getChildren()) {
        if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    }
    return nullptr;
}

}  // namespace engine
