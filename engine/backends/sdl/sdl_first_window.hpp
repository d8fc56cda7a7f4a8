// The size and place of the first window: the largest of the design's shape (4:3) whose
// frame fits the usable area of the display (what the task bar and panels leave), centred
// in it. Nothing of it is remembered between runs.
#pragma once

#include <SDL.h>

namespace sdlbackend {

// The window's client size before it exists: the largest of designW : designH within the
// usable area of the first display (the design size itself when that is unknown).
SDL_Point firstWindowSize(int designW, int designH);

// Once the window exists and its frame is known: shrinks it, if need be, so that the client
// area and the frame together fit the usable area of its display, and centres it there.
void fitFirstWindow(SDL_Window* window, int designW, int designH);

}  // namespace sdlbackend
