// The software renderer's copies of pictures drawn at a size or opacity other than their
// own, or mirrored. SDL's software renderer scales and blends a picture about three times slower
// than it copies one pixel for pixel, and blends one at a reduced opacity four times slower; most
// pictures are drawn scaled (the experiments scale their whole layer), always at the same size, and
// dimmed ones at the same opacity. A picture drawn at one size and opacity for kSteadyFrames frames
// running is scaled and faded once into a texture, then copied as it is. Copies not drawn for two
// frames are dropped, so a picture whose size animates is just drawn scaled; the list is reused, so
// a steady frame allocates nothing. A picture drawn scaled without a copy is scaled into a scratch
// texture kept for the purpose (the largest size asked for), then blended from it: SDL's software
// renderer does the same through a temporary surface it makes and frees for every such draw. When
// such a picture's copy is due, the scratch that has just been drawn from becomes it (no second
// scaling and no new texture); a picture that comes into view at one size (a closing card) is due
// in its second frame, one whose size changed waits kSteadyFrames. A copy may be larger than its
// picture, which then fills its top left corner. A mirrored picture is drawn from its mirrored
// copy: SDL draws a mirrored copy through its rotating path, which makes three temporary surfaces
// a time. A frame spends at most kBuildMs making copies (a new screen's first frames draw the rest
// scaled), and hands the scratch to one copy at most.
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
    // as it is this time. The copy's pixels are the w × h at its top left. throughScratch: a
    // null answer has the picture drawn through drawScaled, then keepScratchAsCopy called.
    SDL_Texture* find(int id, SDL_Texture* source, int w, int h, Uint8 alpha,
                      SDL_RendererFlip flip = SDL_FLIP_NONE, bool throughScratch = false);
    // Draws `source` scaled to `rect` (w × h whole pixels) with `mode`, its colour and alpha
    // multiplied by `colour`, through the scratch texture; false (nothing drawn) when the
    // scratch cannot be had.
    bool drawScaled(SDL_Texture* source, int w, int h, const SDL_FRect& rect, SDL_BlendMode mode,
                    SDL_Color colour);
    // Right after drawScaled drew `source` (id `id`) at w × h for a find with throughScratch: the
    // scratch becomes the picture's copy at that size (opaque to its own alpha, not mirrored)
    // when the copy is due, else the copy is made as find makes it.
    void keepScratchAsCopy(int id, SDL_Texture* source, int w, int h);

    // Milliseconds a frame may spend making copies.
    static constexpr double kBuildMs = 2.0;
    // Frames running a picture is drawn at one size and opacity before its copy is made: a
    // pulsing picture holds each size for a few frames, and a copy made for each would be
    // used once or twice (a new texture, its allocations and a scaled draw each time).
    static constexpr unsigned long kSteadyFrames = 6;
    // Frames the scratch texture is kept after its last use (half a second: a zoom is over).
    static constexpr unsigned long kScratchKeptFrames = 30;
    // The most pixels a picture drawn through the scratch texture has (a frame is at most the
    // design size; this is a little over it).
    static constexpr long kLargestScratch = 1400L * 1400L;

  private:
    struct Copy {
        int id = 0, w = 0, h = 0;
        Uint8 alpha = 255;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Texture* texture = nullptr;
        unsigned long firstFrame = 0, lastFrame = 0;
        bool cameAlone = false;  // no other size of the picture was drawn as it came
    };
    SDL_Texture* make(SDL_Texture* source, int w, int h, Uint8 alpha, SDL_RendererFlip flip);
    // Makes the copy once it has been drawn kSteadyFrames running, within the frame's budget.
    void makeIfDue(Copy& c, SDL_Texture* source);
    void dropAll();
    void dropScratch();

    SDL_Renderer* renderer_ = nullptr;
    std::vector<Copy> copies_;
    SDL_Texture* scratch_ = nullptr;  // blend mode none until a draw sets its own
    int scratchW_ = 0, scratchH_ = 0;
    SDL_Texture* scratchHolds_ = nullptr;  // the picture last scaled into its corner
    int holdsW_ = 0, holdsH_ = 0;          // at this size
    unsigned long scratchUsed_ = 0;        // the frame it was last drawn from
    unsigned long frame_ = 0;
    double builtMs_ = 0.0;      // spent making copies this frame
    bool scratchKept_ = false;  // the scratch became a copy this frame
};

}  // namespace sdlbackend
