// The software renderer's copies of pictures drawn at a size or opacity other than their
// own, or mirrored. SDL's software renderer scales and blends a picture about three times slower
// than it copies one pixel for pixel, and blends one at a reduced opacity four times slower; most
// pictures are drawn scaled (the experiments scale their whole layer), always at the same size, and
// dimmed ones at the same opacity. A picture drawn at one size and opacity for kSteadyFrames frames
// running is scaled and faded once into a texture, then copied as it is. Copies not drawn for two
// frames are dropped, so a picture whose size animates is just drawn scaled; the list is reused, so
// a steady frame allocates nothing. A picture drawn scaled without a copy is scaled into a scratch
// texture kept for the purpose (the largest size asked for), then blended from it: SDL's software
// renderer does the same through a temporary surface it makes and frees for every such draw. A
// mirrored picture is drawn from its mirrored copy: SDL draws a mirrored copy through its rotating
// path, which makes three temporary surfaces a time. A frame spends at most kBuildMs making copies
// (a new screen's first frames draw the rest scaled).
#pragma once

#include <SDL.h>

#include <vector>

namespace sdlbackend {

class ScaledCopies {
  public:
    ScaledCopies() = default;
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The renderer the copies are made on; changing it drops them all.
    void setRenderer(SDL_Renderer* renderer);
    // Called at the start of every frame: drops the copies the last two frames did not use.
    void nextFrame();
    // The copy of `source` (the backend's texture id `id`) at w × h pixels with its alpha
    // multiplied by alpha / 255, mirrored by `flip`, or null when the picture is to be drawn
    // as it is this time.
    SDL_Texture* find(int id, SDL_Texture* source, int w, int h, Uint8 alpha,
                      SDL_RendererFlip flip = SDL_FLIP_NONE);
    // Draws `source` scaled to `rect` (w × h whole pixels) with `mode`, its colour and alpha
    // multiplied by `colour`, through the scratch texture; false (nothing drawn) when the
    // scratch cannot be had.
    bool drawScaled(SDL_Texture* source, int w, int h, const SDL_FRect& rect, SDL_BlendMode mode,
                    SDL_Color colour);

    // Milliseconds a frame may spend making copies.
    static constexpr double kBuildMs = 2.0;
    // Frames running a picture is drawn at one size and opacity before its copy is made: a
    // pulsing picture holds each size for a few frames, and a copy made for each would be
    // used once or twice (a new texture, its allocations and a scaled draw each time).
    static constexpr unsigned long kSteadyFrames = 6;
    // Frames the scratch texture is kept after its last use.
    static constexpr unsigned long kScratchKeptFrames = 120;
    // The largest scratch texture made, in pixels a side (larger draws go through SDL).
    static constexpr int kLargestScratch = 2048;

  private:
    struct Copy {
        int id = 0, w = 0, h = 0;
        Uint8 alpha = 255;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Texture* texture = nullptr;
        unsigned long firstFrame = 0, lastFrame = 0;
    };
    SDL_Texture* make(SDL_Texture* source, int w, int h, Uint8 alpha, SDL_RendererFlip flip);
    void dropAll();
    void dropScratch();

    SDL_Renderer* renderer_ = nullptr;
    std::vector<Copy> copies_;
    SDL_Texture* scratch_ = nullptr;  // blend mode none until a draw sets its own
    int scratchW_ = 0, scratchH_ = 0;
    unsigned long scratchUsed_ = 0;  // the frame it was last drawn from
    unsigned long frame_ = 0;
    double builtMs_ = 0.0;  // spent making copies this frame
};

}  // namespace sdlbackend
