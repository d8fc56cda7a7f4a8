// Picture rows and screen scenes for the shell screens.
#include "screens/screen_building.hpp"

#include <utility>

#include "app/design_space.hpp"
#include "engine/sprite.hpp"

namespace ScreenBuilding {

// The layout rule turns picture.scale into the node's scale, so the node's own scale is not the
// table's number. The sprite is moved into parent, and the returned pointer is only for later use
// by the caller.
engine::Sprite* addPicture(engine::Node& parent, const Picture& picture) {
    auto sprite = engine::Sprite::create(picture.file);
    sprite->setName(picture.name);
    DesignSpace::place(*sprite, picture.at.x, picture.at.y);
    if (picture.narrowed) {
        DesignSpace::scaleNarrowed(*sprite, picture.scale);
    } else {
        DesignSpace::scale(*sprite, picture.scale);
    }
    sprite->setAnchorPoint(picture.anchor);
    return parent.addChild(std::move(sprite), picture.z);
}

// When built is false the layer is not handed over and dies with this parameter, so no pointer to
// it may be kept.
std::unique_ptr<engine::Scene> screenScene(std::unique_ptr<engine::Layer> layer, bool built) {
    auto scene = engine::Scene::create();
    if (built) scene->addChild(std::move(layer));
    return scene;
}

}  // namespace ScreenBuilding
