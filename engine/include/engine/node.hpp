// The scene-graph node: transform, tree, drawing order, and the node's share of the
// engine's actions, timers and input. Layer and Scene are plain nodes with a role.
//
// Ownership: a parent owns its children (std::unique_ptr); the game keeps plain pointers
// to nodes it made. Actions and timers belong to the engine and end with their node.
// A node's actions and timers only run while the node is part of the running scene
// (isRunning()); a scene's nodes start running when the scene enters.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/input.hpp"
#include "engine/touch_targets.hpp"

namespace engine {

class Action;
class Renderer;

class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A plain container node.
    static std::unique_ptr<Node> create();

    // ---- Tree ------------------------------------------------------------------------
    // Adds a child at local z-order z and returns it. Ties in z draw in order of arrival.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        attachChild(std::unique_ptr<Node>(std::move(child)), z);
        return raw;
    }
    // Removes this node from its parent and destroys it (deferred to a safe point when a
    // frame is running, so a handler may remove the node that called it).
    void removeFromParent();
    // Removes and destroys every child.
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    // Children in drawing order (z-order, then arrival).
    const std::vector<Node*>& getChildren() const;

    // ---- Properties ------------------------------------------------------------------
    // Position of the anchor point in the parent's space.
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Scale: one factor sets both axes.
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Anchor as a fraction of the content size; (0.5, 0.5) by default.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    // Content size in the node's own units: a picture's pixel size, a label's box.
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    // Rotation in degrees, clockwise positive.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // Local z-order; changing it counts as a new arrival among equal z-orders.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Opacity 0–255, applied to this node only (not to its children).
    void setOpacity(int o);
    int getOpacity() const { return opacity_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    // The member name the game gives the node; shown in state dumps.
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    // ---- Geometry --------------------------------------------------------------------
    // The axis-aligned box of the content rectangle under this node's transform, in the
    // parent's space. Zero width when the X scale is 0 (zero height for Y).
    Rect getBoundingBox() const;
    // Node space -> parent space.
    Affine nodeToParentTransform() const;
    // Node space -> world (scene) space.
    Affine nodeToWorldTransform() const;
    // A world (scene-space) point in this node's space, and back.
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // ---- Actions ---------------------------------------------------------------------
    // Starts an action on this node; it first steps in the next frame. Returns it.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    // Running actions; the count drops in the frame in which an action completes.
    int getNumberOfRunningActions() const;

    // ---- Timers (keyed by this node and a member name) ----------------------------------
    // Calls fn once after delay seconds; scheduling a pending key again re-arms it with
    // the new delay counted from this call.
    void scheduleOnce(std::function<void()> fn, float delay, std::string_view key);
    // Calls fn every interval seconds, first one interval from now.
    void schedule(std::function<void()> fn, float interval, std::string_view key);
    // Calls fn every frame, from the next frame on.
    void scheduleEveryFrame(std::function<void()> fn, std::string_view key);
    void unschedule(std::string_view key);
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;

    // ---- Input -----------------------------------------------------------------------
    // Registers a one-touch-at-a-time listener on this node (replaces any earlier one).
    // Offered touches topmost first; it does not swallow unless handlers.swallows is set.
    void setTouchListener(TouchHandlers handlers);
    void removeTouchListener();
    // The key switch: key-released events reach this node only while it is on.
    void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setKeyReleasedHandler(std::function<void(Key)> handler) {
        onKeyReleased_ = std::move(handler);
    }

    // ---- Lifecycle and drawing -------------------------------------------------------
    // True while the node belongs to the running (or entering) scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Draws this node (not its children); world is node space -> world space.
    virtual void draw(Renderer& renderer, const Affine& world) {}
    // The kind shown in state dumps: "Node", "Sprite", "Label", "Menu", ...
    virtual const char* typeName() const { return "Node"; }
    // The picture file name as the game asked for it, or empty.
    virtual std::string textureName() const { return {}; }
    // A label's text, or nullptr for nodes without text.
    virtual const std::string* text() const { return nullptr; }

    // Engine internals (input dispatch, drawing); not for game code.
    const TouchHandlers* touchHandlers() const { return touch_.get(); }
    const std::function<void(Key)>& keyReleasedHandler() const { return onKeyReleased_; }
    void visit(Renderer& renderer, const Affine& parentWorld);
    void sortChildrenIfNeeded() const;

  private:
    void attachChild(std::unique_ptr<Node> child, int z);

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> owned_;
    mutable std::vector<Node*> ordered_;
    mutable bool orderDirty_ = false;
    unsigned long arrival_ = 0;

    Vec2 position_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float rotation_ = 0.0f;
    int zOrder_ = 0;
    bool visible_ = true;
    int opacity_ = 255;
    int tag_ = -1;
    std::string name_;

    bool running_ = false;
    bool keypadEnabled_ = false;
    std::unique_ptr<TouchHandlers> touch_;
    std::function<void(Key)> onKeyReleased_;
};

// A screen layer: never given a size, so scaling it acts about its origin.
class Layer : public Node {
  public:
    static std::unique_ptr<Layer> create();
    // A container layer sized to the window and placed by its bottom-left corner.
    static std::unique_ptr<Layer> createSized();
    const char* typeName() const override { return "Layer"; }
    // The screen's class name, shown as "scene" in state dumps (e.g. "Level1").
    virtual const char* className() const { return "Layer"; }
    // Fills the "state" object of a state dump with the screen's own variables.
    virtual void describeState(nlohmann::json& state) const {}
    // What a finger can touch now, for keyboard and switch play (read-only); the default
    // lists the items of the layer's menus.
    virtual std::vector<TouchTarget> touchTargets() const;
    // While a drag holds something: the touch points it can be carried to, the one that
    // completes the step first; empty when nothing is held.
    virtual std::vector<Vec2> dropPlaces() const { return {}; }
};

// The root of a screen: usually holds one Layer.
class Scene : public Node {
  public:
    static std::unique_ptr<Scene> create();
    const char* typeName() const override { return "Scene"; }
    // The first Layer child, or nullptr (an empty, black scene).
    Layer* mainLayer() const;
};

}  // namespace engine
