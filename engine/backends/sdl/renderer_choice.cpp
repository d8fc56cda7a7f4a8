// The renderer's names and the table of OpenGL renderer strings that mean a software
// rasteriser.
#include "sdl/renderer_choice.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace sdlbackend {

namespace {

// Parts of GL_RENDERER strings of rasterisers that draw on the CPU (matched ignoring case).
constexpr std::array<std::string_view, 8> kSoftwareRasterisers = {
    "llvmpipe",    "softpipe",
    "swrast",      "swiftshader",
    "lavapipe",    "software rasterizer",
    "gdi generic", "microsoft basic render",
};

}  // namespace

std::optional<RendererChoice> rendererChoiceNamed(const std::string& name) {
    if (name == "auto") return RendererChoice::Auto;
    if (name == "software") return RendererChoice::Software;
    if (name == "opengl") return RendererChoice::OpenGL;
    return std::nullopt;
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(
        kSoftwareRasterisers.begin(), kSoftwareRasterisers.end(),
        [&](std::string_view part) { return lower.find(part) != std::string::npos; });
}

}  // namespace sdlbackend
