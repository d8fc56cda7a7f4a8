// Image nodes: a picture from the texture cache, its pixel size as content size.
#include "engine/sprite.hpp"

#include "current_director.hpp"
#include "engine/director.hpp"
#include "engine/renderer.hpp"
#include "texture_cache.hpp"

namespace engine {

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setTexture(file);
    return sprite;
}

Sprite::~Sprite() {
    if (Director* d = currentDirector(); d && textureId_ != 0) d->textures().release(textureId_);
}

void Sprite::setTexture(const std::string& file) {
    Director* d = currentDirector();
    TextureInfo info;
    if (d) info = d->textures().acquire(file);
    // Acquire before release: showing the same picture again must not drop it.
    if (d && textureId_ != 0) d->textures().release(textureId_);
    textureId_ = info.id;
    if (&file != &file_) file_ = file;
    setContentSize(Size{static_cast<float>(info.width), static_cast<float>(info.height)});
}

void Sprite::draw(Renderer& renderer, const Affine& world) {
    Color tint = color_;
    tint.a = static_cast<unsigned char>(color_.a * getOpacity() / 255);
    renderer.drawTexture(textureId_, getContentSize(), world, tint);
}

}  // namespace engine
