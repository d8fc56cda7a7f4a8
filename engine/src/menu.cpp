// Menus of image buttons: the menu's own swallowing listener picks the topmost visible
// item under a new touch, shows its selected picture while the touch stays inside, and
// activates it when the touch ends inside.
#include "engine/menu.hpp"

#include <algorithm>

namespace engine {

namespace {
bool visibleWithAncestors(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool isChildOf(const Node* parent, const Node* child) {
    const auto& children = parent->getChildren();
    return std::find(children.begin(), children.end(), child) != children.end();
}
}  // namespace

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal,
                                                     const std::string& selected,
                                                     std::function<void()> callback) {
    auto item = std::make_unique<MenuItemImage>();
    item->normal_ = normal;
    item->selected_ = selected;
    item->callback_ = std::move(callback);
    item->setTexture(normal);
    return item;
}

void MenuItemImage::setSelected(bool on) {
    if (on == selectedOn_) return;
    selectedOn_ = on;
    if (on) {
        // Remember what is shown (the game may have changed the picture since create),
        // and keep the button's size while the selected picture shows.
        normal_ = textureName();
        if (selected_.empty()) return;
        const Size size = getContentSize();
        setTexture(selected_);
        setContentSize(size);
    } else if (!selected_.empty()) {
        setTexture(normal_);
    }
}

void MenuItemImage::activate() {
    if (enabled_ && callback_) callback_();
}

std::unique_ptr<Menu> Menu::create() {
    auto menu = std::make_unique<Menu>();
    menu->setContentSize({});
    menu->setPosition(0.0f, 0.0f);
    Menu* self = menu.get();
    TouchHandlers handlers;
    handlers.swallows = true;
    handlers.began = [self](const Touch& t) {
        if (!visibleWithAncestors(self)) return false;
        MenuItemImage* item = self->itemAt(t.location);
        if (!item) return false;
        self->pressed_ = item;
        item->setSelected(true);
        return true;
    };
    handlers.moved = [self](const Touch& t) {
        MenuItemImage* item = self->pressed_;
        if (!item || !isChildOf(self, item)) return;
        const Vec2 p = self->convertToNodeSpace(t.location);
        item->setSelected(item->getBoundingBox().containsPoint(p));
    };
    handlers.ended = [self](const Touch& t) {
        MenuItemImage* item = self->pressed_;
        self->pressed_ = nullptr;
        if (!item || !isChildOf(self, item)) return;
        const Vec2 p = self->convertToNodeSpace(t.location);
        const bool inside = item->getBoundingBox().containsPoint(p);
        item->setSelected(false);
        if (inside) item->activate();
    };
    // A cancelled press lets go of its item without activating it.
    handlers.cancelled = [self](const Touch&) {
        MenuItemImage* item = self->pressed_;
        self->pressed_ = nullptr;
        if (item && isChildOf(self, item)) item->setSelected(false);
    };
    menu->setTouchListener(std::move(handlers));
    return menu;
}

void Menu::onEnter() {
    Node::onEnter();
    pressed_ = nullptr;
}

MenuItemImage* Menu::itemAt(Vec2 world) const {
    const Vec2 p = convertToNodeSpace(world);
    const auto& children = getChildren();
    // Topmost first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->getBoundingBox().containsPoint(p)) return item;
    }
    return nullptr;
}

}  // namespace engine
