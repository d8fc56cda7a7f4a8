// An image node: a picture by file name, its content size the picture's pixel size.
// A missing or broken picture shows as a visible placeholder of a fixed size.
#pragma once

#include <memory>
#include <string>

#include "engine/node.hpp"
#include "engine/platform.hpp"

namespace engine {

class Sprite : public Node {
  public:
    // A sprite showing the picture `file` (a name in the asset directory).
    static std::unique_ptr<Sprite> create(const std::string& file);
    ~Sprite() override;
    // Changes the picture; the content size becomes the new picture's size.
    void setTexture(const std::string& file);
    // Tint multiplied with the picture (white = as drawn).
    void setColor(Color c) { color_ = c; }
    Color getColor() const { return color_; }

    const char* typeName() const override { return "Sprite"; }
    std::string textureName() const override { return file_; }
    void draw(Renderer& renderer, const Affine& world) override;

  private:
    std::string file_;
    int textureId_ = 0;
    Color color_;
};

}  // namespace engine
