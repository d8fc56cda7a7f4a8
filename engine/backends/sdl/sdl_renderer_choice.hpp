// Opening the window with the renderer the --renderer choice asks for. "auto" asks the
// display's OpenGL what draws it (a hidden probe window): a software rasteriser means
// SDL's software renderer in a window shown without OpenGL (framebuffer acceleration off,
// so Mesa is never loaded for drawing); a GPU means the accelerated renderer.
#pragma once

#include <SDL.h>

#include <string>

#include "sdl/renderer_choice.hpp"

namespace sdlbackend {

// A window and its renderer, and what was chosen.
struct ChosenWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string name;        // "software", or the accelerated renderer's ("opengl", …)
    std::string glRenderer;  // what auto found OpenGL to be (GL_RENDERER), or ""
};

// The GL_RENDERER string of the display's OpenGL, or "" when there is none (asked once a
// process).
std::string probeGlRenderer();

// Opens a window (`flags` besides OpenGL) and its renderer; false with the reason in
// `why` when neither could be made.
bool openChosenWindow(RendererChoice choice, const std::string& title, int width, int height,
                      Uint32 flags, ChosenWindow& out, std::string& why);

}  // namespace sdlbackend
