// PNG header reading and frame saving.
#include "common/sdl_pictures.hpp"

#include <SDL_image.h>

#include <array>
#include <cerrno>
#include <cstdio>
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

bool saveRendererFrame(SDL_Renderer* renderer, const std::string& path, std::string& why) {
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        why = "there is no frame to save";
        return false;
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!frame || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame->pixels,
                                       frame->pitch) != 0) {
        why = SDL_GetError();
        SDL_FreeSurface(frame);
        return false;
    }
    // Written through a stdio file of our own, so that a write that fails only when the
    // buffer is flushed (a full disk, /dev/full) is seen too, with the system's reason.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        why = std::strerror(errno);
        SDL_FreeSurface(frame);
        return false;
    }
    errno = 0;
    SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
    const bool encoded = out && IMG_SavePNG_RW(frame, out, 0) == 0;
    // errno is only the reason when something failed (a call that worked may leave one).
    int error = encoded ? 0 : errno;
    if (!encoded && error == 0) why = out ? IMG_GetError() : SDL_GetError();
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(frame);
    if (std::fflush(file) != 0 && error == 0) error = errno;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (encoded && error == 0) return true;
    if (error != 0) why = std::strerror(error);
    if (why.empty()) why = "the picture could not be written";
    return false;
}

}  // namespace sdlbackend
