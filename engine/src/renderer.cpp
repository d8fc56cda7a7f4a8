// Quads in world units, batched while consecutive quads share a texture and a blending.
#include "engine/renderer.hpp"

namespace engine {

// Quads gather in batch_ and reach the device together when flush runs: at a change of texture or
// blending, before a filled rectangle, when preparing is switched and at the end of the frame.
// That keeps the device calls in drawing order.
void Renderer::begin(Color clear) {
    batch_.clear();
    device_.beginFrame(clear);
}

void Renderer::drawTexture(int textureId, Size size, const Affine& world, Color tint) {
    if (tint.a == 0 || textureId == 0) return;
    Quad q;
    q.textureId = textureId;
    q.corners[0] = world.apply({0.0f, 0.0f});
    q.corners[1] = world.apply({size.width, 0.0f});
    q.corners[2] = world.apply({size.width, size.height});
    q.corners[3] = world.apply({0.0f, size.height});
    q.tint = tint;
    drawQuad(q);
}

void Renderer::drawQuad(const Quad& quad) {
    if (!batch_.empty() &&
        (batch_.back().textureId != quad.textureId || batch_.back().additive != quad.additive))
        flush();
    batch_.push_back(quad);
}

void Renderer::fillRect(const Rect& r, Color c) {
    // Quads drawn earlier must reach the device first, or they would cover this rectangle.
    flush();
    if (c.a == 0 || preparing_) return;
    device_.fillRect(r, c);
}

void Renderer::end() {
    flush();
    device_.endFrame();
}

void Renderer::setPreparing(bool on) {
    // Waiting quads go out under the mode they were drawn in, so the flush precedes the switch.
    flush();
    preparing_ = on;
}

void Renderer::flush() {
    if (batch_.empty()) return;
    if (preparing_) {
        device_.prepareQuads(batch_.data(), static_cast<int>(batch_.size()));
    } else {
        device_.drawQuads(batch_.data(), static_cast<int>(batch_.size()));
    }
    batch_.clear();
}

}  // namespace engine
