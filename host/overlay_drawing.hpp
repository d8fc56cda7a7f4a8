// What the host's overlays (the exit prompt, the parents' corner, captions, the pretend
// ads) share to draw above the game through the engine's devices: a made texture, loaded
// or laid out once and then stretched over a box or placed at a point, and a framed panel.
#pragma once

#include <optional>
#include <string>

#include "engine/platform.hpp"
#include "engine/renderer.hpp"

namespace host::overlay {

inline constexpr engine::Color kOpaque{255, 255, 255, 255};

// A texture an overlay made: its id (0 = none) and its size in pixels.
struct Texture {
    int id = 0;
    engine::Size size;
    explicit operator bool() const { return id != 0; }
};

// A picture asset; none when it is missing or does not decode (an overlay then draws
// plain shapes, which is no error).
Texture loadPicture(engine::TextureDevice& textures, const std::string& name);
// Text laid out in `style`; none when the font is missing.
Texture makeText(engine::TextureDevice& textures, const engine::TextStyle& style,
                 const std::string& text);
// Gives the texture back to the device and forgets it.
void release(engine::TextureDevice& textures, Texture& texture);

// Draws the texture stretched over the box.
void drawOver(engine::Renderer& renderer, const Texture& texture, const engine::Rect& box,
              engine::Color tint = kOpaque);
// Draws the texture at its own size with its bottom-left corner at `at`.
void drawAt(engine::Renderer& renderer, const Texture& texture, engine::Vec2 at,
            engine::Color tint = kOpaque);
// Draws the texture at its own size centred on `centre`.
void drawCentred(engine::Renderer& renderer, const Texture& texture, engine::Vec2 centre,
                 engine::Color tint = kOpaque);

// The rectangle grown by `by` on every side.
engine::Rect grown(const engine::Rect& r, float by);
// A panel: its fill inside an edge `edgeWidth` wide.
void drawPanel(engine::Renderer& renderer, const engine::Rect& panel, engine::Color fill,
               float edgeWidth, engine::Color edge);

}  // namespace host::overlay
