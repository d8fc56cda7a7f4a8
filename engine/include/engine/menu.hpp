// Menus of image buttons. A menu has its own listener: it claims a touch that begins
// inside the box of one of its visible items, swallows it (no listener below sees it),
// shows the item's selected picture while the touch stays inside, and activates the item
// on touch end if the touch still lies inside it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.hpp"

namespace engine {

class MenuItemImage : public Sprite {
  public:
    // A button with a normal and a selected picture; callback may be empty (no action).
    static std::unique_ptr<MenuItemImage> create(const std::string& normal,
                                                 const std::string& selected,
                                                 std::function<void()> callback);
    void setSelected(bool on);
    void activate();
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // True when activating the item does something (a blocker without action is false).
    bool hasAction() const { return static_cast<bool>(callback_); }
    const char* typeName() const override { return "MenuItemImage"; }

  private:
    std::string normal_, selected_;
    std::function<void()> callback_;
    bool enabled_ = true;
    bool selectedOn_ = false;
};

class Menu : public Node {
  public:
    // An empty menu at (0, 0) with content size 0; add items with addChild.
    static std::unique_ptr<Menu> create();
    const char* typeName() const override { return "Menu"; }
    void onEnter() override;

  private:
    MenuItemImage* itemAt(Vec2 world) const;
    MenuItemImage* pressed_ = nullptr;
};

}  // namespace engine
