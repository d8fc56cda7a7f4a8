// PNG header reading and frame saving.
#include "common/sdl_pictures.hpp"

#include <SDL_image.h>

#include <array>
#include <cstring>

namespace sdlbackend {

namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

}  // namespace

std::optional<PixelSize> readPngSize(const std::string& name, const engine::AssetReader& assets) {
    // Signature (8 bytes), then the IHDR chunk: length (4), type (4), width (4), height (4).
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<unsigned char, 24> head{};
    const std::unique_ptr<engine::AssetStream> in = assets.open(name);
    if (!in || !engine::readExactly(*in, head.data(), head.size())) return std::nullopt;
    if (std::memcmp(head.data(), kSignature, sizeof kSignature) != 0) return std::nullopt;
    if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = bigEndian32(head.data() + 16);
    const std::uint32_t h = bigEndian32(head.data() + 20);
    // PNG allows up to 2^31 - 1; anything beyond what a texture could be is broken.
    constexpr std::uint32_t kLargest = 1u << 15;
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return std::nullopt;
    return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

bool saveRendererFrame(SDL_Renderer* renderer, const std::string& path) {
    if (!renderer) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!frame) return false;
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame->pixels,
                                   frame->pitch) == 0 &&
              IMG_SavePNG(frame, path.c_str()) == 0;
    SDL_FreeSurface(frame);
    return ok;
}

}  // namespace sdlbackend
