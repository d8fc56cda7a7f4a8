// The software renderer's copies of pictures drawn at a size or opacity other than their
// own. SDL's software renderer scales and blends a picture about three times slower than
// it copies one pixel for pixel, and blends one at a reduced opacity four times slower;
// most pictures are drawn scaled (the experiments scale their whole layer), always at the
// same size, and dimmed ones at the same opacity. A picture drawn at one size and opacity
// in two frames running is scaled and faded once into a texture, then copied as it is.
// Copies not drawn for two frames are dropped, so a picture whose size animates is just
// drawn scaled; the list is reused, so a steady frame allocates nothing. A frame spends at
// most kBuildMs making copies (a new screen's first frames draw the rest scaled).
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
    // multiplied by alpha / 255, or null when the picture is to be drawn as it is this time.
    SDL_Texture* find(int id, SDL_Texture* source, int w, int h, Uint8 alpha);

    // Milliseconds a frame may spend making copies.
    static constexpr double kBuildMs = 2.0;

  private:
    struct Copy {
        int id = 0, w = 0, h = 0;
        Uint8 alpha = 255;
        SDL_Texture* texture = nullptr;
        unsigned long firstFrame = 0, lastFrame = 0;
    };
    SDL_Texture* make(SDL_Texture* source, int w, int h, Uint8 alpha);
    void dropAll();

    SDL_Renderer* renderer_ = nullptr;
    std::vector<Copy> copies_;
    unsigned long frame_ = 0;
    double builtMs_ = 0.0;  // spent making copies this frame
};

}  // namespace sdlbackend
