// The first window's size and place from the display's usable bounds (see the header).
#include "sdl/sdl_first_window.hpp"

#include <algorithm>

namespace sdlbackend {

namespace {

// The largest designW : designH size within room (at least 1 × 1).
SDL_Point largestWithin(int roomW, int roomH, int designW, int designH) {
    if (designW <= 0 || designH <= 0) return {std::max(roomW, 1), std::max(roomH, 1)};
    int w = roomW, h = static_cast<int>(static_cast<long long>(roomW) * designH / designW);
    if (h > roomH) {
        h = roomH;
        w = static_cast<int>(static_cast<long long>(roomH) * designW / designH);
    }
    return {std::max(w, 1), std::max(h, 1)};
}

}  // namespace

SDL_Point firstWindowSize(int designW, int designH) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {designW, designH};
    return largestWithin(usable.w, usable.h, designW, designH);
}

void fitFirstWindow(SDL_Window* window, int designW, int designH) {
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    // The frame the window manager draws (title bar, edges); none known reads as none.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    const int roomW = usable.w - left - right, roomH = usable.h - top - bottom;
    const SDL_Point size = largestWithin(roomW, roomH, designW, designH);
    SDL_SetWindowSize(window, size.x, size.y);
    SDL_SetWindowPosition(window, usable.x + left + (roomW - size.x) / 2,
                          usable.y + top + (roomH - size.y) / 2);
}

}  // namespace sdlbackend
