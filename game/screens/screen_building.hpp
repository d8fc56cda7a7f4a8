// Building blocks of the shell screens: a picture node described by one table row
// (placed and scaled through the layout rule), and the scene that wraps a screen layer.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/geometry.hpp"
#include "engine/node.hpp"

namespace engine {
class Sprite;
}

namespace ScreenBuilding {

// One picture of a screen, in design units.
struct Picture {
    std::string name;  // member name shown in state dumps
    std::string file;  // picture file name
    engine::Vec2 at;   // design position
    float scale = 1.0f;
    bool narrowed = false;  // X scale × Scale_XY
    engine::Vec2 anchor{0.5f, 0.5f};
    int z = 0;
};

// Creates the picture, places, scales and anchors it, and adds it to parent at its z.
engine::Sprite* addPicture(engine::Node& parent, const Picture& picture);

// A new scene holding `layer` when its build succeeded, else an empty scene.
std::unique_ptr<engine::Scene> screenScene(std::unique_ptr<engine::Layer> layer, bool built);

// A new scene holding a layer of class Screen built by its init() (each screen's
// createScene), or an empty scene when the build fails.
template <class Screen>
std::unique_ptr<engine::Scene> makeScene() {
    auto layer = std::make_unique<Screen>();
    const bool built = layer->init();
    return screenScene(std::move(layer), built);
}

}  // namespace ScreenBuilding
