// The drawing front of the engine: nodes hand it textured quads in world (design)
// units; it batches consecutive quads that share a texture and a blending into one
// device call.
#pragma once

#include <vector>

#include "engine/geometry.hpp"
#include "engine/platform.hpp"

namespace engine {

class Renderer {
  public:
    explicit Renderer(RenderDevice& device) : device_(device) {}
    void begin(Color clear);
    // The texture's rectangle (0, 0)–(size) in node space, under `world`, tinted.
    void drawTexture(int textureId, Size size, const Affine& world, Color tint);
    void drawQuad(const Quad& quad);
    void fillRect(const Rect& r, Color c);
    void end();
    // While on, quads are handed to the device to get ready instead of drawn, and
    // rectangles are left out.
    void setPreparing(bool on);
    // Hands the quads batched so far to the device now.
    void flush();

  private:
    RenderDevice& device_;
    std::vector<Quad> batch_;
    bool preparing_ = false;
};

}  // namespace engine
