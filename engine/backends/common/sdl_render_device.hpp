// The SDL backends' RenderDevice: draws the engine's quads with SDL_RenderGeometry (so a
// rotated sprite with unequal X and Y scale comes out right), opacity as alpha
// modulation, one draw call per run of quads that share a texture (the software renderer
// copies a run's upright and mirrored pictures one by one, which it does far faster than
// triangles, keeping scaled and mirrored copies of them), and filled rectangles.
// Design units (origin bottom left) are stretched to the renderer's output in X and Y
// independently (exact fit). A frame is shown only when the window asks (present), so a
// screenshot can still read the frame that was just drawn. Once a window frame is shown,
// its spare time makes pictures ahead, and what they leave goes to the spare-time work. A
// snapshot is an output-sized target texture the drawing goes into, then copied to the
// output. The software renderer draws a window larger than the design frame into a frame
// target of (at most) the design resolution, scaled to the window as the frame ends (at a
// whole multiple each pixel is repeated into the window's surface where the frame changed,
// and only that is shown); an accelerated renderer draws at the window's full resolution.
// It fills an upright picture of one colour throughout (a dimmer) rather than copying it.
#pragma once

#include <SDL.h>

#include <functional>
#include <utility>
#include <vector>

#include "common/sdl_scaled_copies.hpp"
#include "common/sdl_texture_table.hpp"
#include "engine/platform.hpp"

namespace sdlbackend {

class SdlRenderDevice : public engine::RenderDevice {
  public:
    SdlRenderDevice(SdlTextureTable& textures, engine::Size design);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // The renderer drawn on (null: nothing is drawn).
    void setRenderer(SDL_Renderer* renderer);
    SDL_Renderer* renderer() const { return renderer_; }
    // The design frame that fills the output.
    void setDesignSize(engine::Size design) { design_ = design; }
    // Whether the engine should draw every frame (the window) or only on demand.
    void setWantsFrames(bool on) { wants_ = on; }
    // True after a frame was drawn and before it was presented.
    bool hasUnpresentedFrame() const { return unpresented_; }
    // Shows the frame drawn last (where this device repeated it into the window, only the
    // parts that changed since the frame before), and marks it presented.
    void present();
    // The next frame is shown whole (the window system lost what the window showed: it was
    // uncovered, resized or shown again).
    void showWholeNext();
    // Called after a window frame is shown, once no picture waits to be made ahead, with
    // the milliseconds left of the frame's budget (none: not called).
    void setSpareTimeWork(std::function<void(double)> work) { spareWork_ = std::move(work); }
    // The frame begins now (its input and update, before its drawing): the budget of the
    // work done ahead as the frame ends counts from here. Without it, from beginFrame.
    void startFrameClock();
    // Milliseconds the window's frames have spent making pictures and texts ahead and on
    // the spare-time work (the sounds), since the device was made.
    double aheadMs() const { return aheadMs_; }

    bool wantsFrame() const override { return wants_ && renderer_ != nullptr; }
    void beginFrame(engine::Color clear) override;
    void drawQuads(const engine::Quad* quads, int count) override;
    // The software renderer makes the scaled copies of an incoming scene's pictures.
    void prepareQuads(const engine::Quad* quads, int count) override;
    void fillRect(const engine::Rect& r, engine::Color c) override;
    // Redirects the drawing into the snapshot texture (made, or remade at a new output
    // size), cleared with the frame's clear colour.
    bool beginSnapshot() override;
    // Draws into the output again, and copies the snapshot onto it.
    void endSnapshot() override;
    // One opaque copy of the snapshot; false without one or when the output size changed.
    bool drawSnapshot() override;
    // Destroys the snapshot texture.
    void dropSnapshot() override;
    void endFrame() override;
    // Once the frame drawn last is shown (a window's only): what is left of the frame's
    // budget makes pictures and texts ahead, then goes to the spare-time work.
    void workAhead();
    bool saveScreenshot(const std::string& path) override;
    std::string lastSaveError() const override { return saveError_; }
    int lastFrameDrawCalls() const override { return lastDrawCalls_; }

  private:
    SDL_FPoint toPixels(engine::Vec2 p) const;
    void drawRun(int textureId, SDL_Texture* texture, const engine::Quad* quads, int count,
                 bool placeholder);
    // True when the quad covers no pixel of the output: it lies beyond its edges (parked
    // nodes are drawn far away, and SDL's software renderer scales a picture beyond the
    // output's edge through a temporary surface) or has no area (SDL takes a quad of no
    // width for a mirrored rectangle and copies it through temporary surfaces).
    bool drawsNothing(const engine::Quad& q) const;
    // The quad's whole-pixel rectangle when it is an upright rectangle, and how it is
    // mirrored (left to right, top to bottom, both: a half turn).
    bool uprightRect(const engine::Quad& q, SDL_FRect& out, SDL_RendererFlip& flip) const;
    // Draws the triangles gathered so far with `mode` (blending or adding), whatever the
    // texture's own mode.
    void flushTriangles(SDL_Texture* texture, SDL_BlendMode own, SDL_BlendMode mode);
    void addQuad(const engine::Quad& q, SDL_Color colour, int texW, int texH);
    // Fills the rectangle with a picture's one colour times the tint, blended by `mode`.
    void fillFlat(const SDL_FRect& rect, SDL_Color picture, SDL_Color tint, SDL_BlendMode mode);
    int piecesAlong(float pixels, int texels) const;
    // Redirects the frame's drawing into the w × h frame target (made, or remade at a new
    // size); false when the renderer cannot draw into textures.
    bool beginFrameTarget(int w, int h);
    // Draws into the window again and copies the frame target onto it, stretched.
    void endFrameTarget();
    // Repeats each pixel of the frame target `times` times along each axis straight into
    // the window's surface; false (nothing done) where the window is not drawn that way.
    bool repeatIntoWindow(int times);
    void dropFrameTarget();

    SdlTextureTable& textures_;
    SDL_Renderer* renderer_ = nullptr;
    engine::Size design_;
    float outW_ = 0.0f, outH_ = 0.0f;
    bool wants_ = false;
    bool splitLarge_ = false;  // the software renderer: draw large quads in pieces
    bool unpresented_ = false;
    bool aheadDue_ = false;  // a window frame was drawn and its work ahead not done yet
    bool drawnOnce_ = false;
    std::string saveError_;  // why the last screenshot failed
    int drawCalls_ = 0;
    Uint64 frameStart_ = 0;      // when the frame began (its update, else its drawing)
    bool clockStarted_ = false;  // startFrameClock was called for this frame
    int lastDrawCalls_ = 0;
    engine::Color clear_;                  // this frame's clear colour
    SDL_Texture* snapshot_ = nullptr;      // output-sized, blend mode none
    int snapshotW_ = 0, snapshotH_ = 0;    // its size in pixels
    bool snapshotting_ = false;            // the drawing goes into the snapshot
    SDL_Texture* outputTarget_ = nullptr;  // the target the snapshot's drawing left
    SDL_Texture* frameTarget_ = nullptr;   // the software renderer's design-sized frame
    int frameW_ = 0, frameH_ = 0;          // its size in pixels
    bool inFrameTarget_ = false;           // this frame draws into it
    std::vector<Uint32> rowsRead_;         // some of its rows, read back to be repeated
    std::vector<Uint32> shownFrame_;       // the frame repeated last into …
    SDL_Surface* shownSurface_ = nullptr;  // … this window surface
    std::vector<SDL_Rect> changedRects_;   // what changed, in window pixels
    bool showChanged_ = false;             // this frame was repeated: show only those
    bool showWhole_ = false;               // … unless the window system lost what it showed
    std::function<void(double)> spareWork_;
    double aheadMs_ = 0.0;
    ScaledCopies scaled_;  // the software renderer's pictures drawn at another size
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sdlbackend
