// The overlays' shared drawing: textures made once, stretched or placed, framed panels.
#include "host/overlay_drawing.hpp"

#include "engine/files.hpp"

namespace host::overlay {

namespace {

// A missing result and an id of 0 both become the default Texture, so callers have one failure to
// test for.
Texture fromInfo(const std::optional<engine::TextureInfo>& info) {
    if (!info || info->id == 0) return {};
    return {info->id, {static_cast<float>(info->width), static_cast<float>(info->height)}};
}

}  // namespace

Texture loadPicture(engine::TextureDevice& textures, const std::string& name) {
    // Checked first, so a missing picture is not handed to the device's loader at all.
    if (!engine::assetExists(name)) return {};
    return fromInfo(textures.loadPicture(name));
}

Texture makeText(engine::TextureDevice& textures, const engine::TextStyle& style,
                 const std::string& text) {
    return fromInfo(textures.makeText(style, text));
}

// Clearing the handle afterwards makes a second call harmless, since its id is then 0.
void release(engine::TextureDevice& textures, Texture& texture) {
    if (texture.id != 0) textures.release(texture.id);
    texture = {};
}

void drawOver(engine::Renderer& renderer, const Texture& texture, const engine::Rect& box,
              engine::Color tint) {
    // The sizes are divisors below, so a zero width or height has to stop here.
    if (texture.id == 0 || texture.size.width <= 0.0f || texture.size.height <= 0.0f) return;
    engine::Affine at;
    // The scale is box over texture: a texture 200 wide drawn over a box 50 wide gets 0.25.
    at.a = box.size.width / texture.size.width;
    at.d = box.size.height / texture.size.height;
    at.tx = box.minX();
    at.ty = box.minY();
    renderer.drawTexture(texture.id, texture.size, at, tint);
}

void drawAt(engine::Renderer& renderer, const Texture& texture, engine::Vec2 at,
            engine::Color tint) {
    if (texture.id == 0) return;
    engine::Affine place;
    place.tx = at.x;
    place.ty = at.y;
    renderer.drawTexture(texture.id, texture.size, place, tint);
}

void drawCentred(engine::Renderer& renderer, const Texture& texture, engine::Vec2 centre,
                 engine::Color tint) {
    // An empty texture needs no test here, because drawAt skips an id of 0.
    drawAt(renderer, texture,
           {centre.x - texture.size.width * 0.5f, centre.y - texture.size.height * 0.5f}, tint);
}

engine::Rect grown(const engine::Rect& r, float by) {
    // The size grows by twice `by` because the origin has already moved out by one: x 5 and width
    // 10 grown by 4 give x 1 and width 18.
    return {{r.origin.x - by, r.origin.y - by}, {r.size.width + 2 * by, r.size.height + 2 * by}};
}

void drawPanel(engine::Renderer& renderer, const engine::Rect& panel, engine::Color fill,
               float edgeWidth, engine::Color edge) {
    // The edge is a full rectangle drawn first, and the fill then covers all but its border. A
    // translucent fill would show the edge colour through it.
    renderer.fillRect(grown(panel, edgeWidth), edge);
    renderer.fillRect(panel, fill);
}

}  // namespace host::overlay
