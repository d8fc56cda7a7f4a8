// Pictures for the SDL backends: a PNG's size read from its header (no decoding) and
// saving a renderer's frame as a PNG (decoding is in sdl_png_stream).
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/assets.hpp"
#include "files/file_assets.hpp"

namespace sdlbackend {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The width and height of the PNG asset, from its signature and IHDR chunk; nullopt when
// it is missing or is not a PNG.
std::optional<PixelSize> readPngSize(const std::string& name,
                                     const engine::AssetReader& assets = files::plainFiles());
// Reads the renderer's current frame and writes it to path as an RGB PNG; false, with the
// reason in `why`, when it cannot (a write error seen when the file is flushed counts).
bool saveRendererFrame(SDL_Renderer* renderer, const std::string& path, std::string& why);

}  // namespace sdlbackend
