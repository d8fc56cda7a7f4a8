// The desktop window as a parent first meets it: the first window is the largest 4:3
// whose frame fits the display's usable area (what task bars and panels leave), centred
// there; and on a machine without a sound card the game says so in its one line, with
// none of the sound library's own error lines before it. The test command also runs
// these under a 1366 × 768 display of their own (host.cmake).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli_support.hpp"
#include "sdl/sdl_platform.hpp"

namespace {

TEST(FirstWindow, IsTheLargestFourToThreeWhoseFrameFitsTheUsableArea) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    // Video stays started, as in the other window tests (the GL driver stays loaded).
    static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    ASSERT_TRUE(kept) << SDL_GetError();
    sdlbackend::SdlPlatform platform(sdlbackend::SdlPlatformOptions{});
    ASSERT_TRUE(platform.openWindow("Quazzimo", 1024, 768));
    SDL_Window* window = platform.window();
    SDL_PumpEvents();

    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &usable),
              0)
        << SDL_GetError();
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    SCOPED_TRACE("usable " + std::to_string(usable.w) + "x" + std::to_string(usable.h) +
                 ", window " + std::to_string(w) + "x" + std::to_string(h));

    // The design's shape, to a pixel.
    EXPECT_LE(std::abs(w * 3 - h * 4), 4);
    // Frame and all inside the usable area...
    EXPECT_GE(x - left, usable.x);
    EXPECT_GE(y - top, usable.y);
    EXPECT_LE(x + w + right, usable.x + usable.w);
    EXPECT_LE(y + h + bottom, usable.y + usable.h);
    // ...and as large as that allows: one side meets the area's edges.
    const int roomW = usable.w - left - right, roomH = usable.h - top - bottom;
    EXPECT_TRUE(roomW - w <= 1 || roomH - h <= 1);
}

TEST(FirstWindow, WithoutASoundCardOnlyTheGamesOwnLineIsPrinted) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    cli::TempDir dir;
    // The tests' usual dummy sound driver is left out: SDL tries the real ones.
    const cli::Result r = cli::run(
        {"--assets", QUAZZIMO_TEST_ASSET_DIR, "--data-dir", dir / "data", "--seconds", "0.5"}, {},
        {"SDL_AUDIODRIVER"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream err(r.err);
    int audioLines = 0;
    for (std::string line; std::getline(err, line);) {
        // The game's own line may quote SDL's reason (which names ALSA); no other may.
        if (line.rfind("audio:", 0) == 0)
            ++audioLines;
        else
            EXPECT_EQ(line.find("ALSA"), std::string::npos) << line;
    }
    EXPECT_LE(audioLines, 1) << r.err;
}

}  // namespace
