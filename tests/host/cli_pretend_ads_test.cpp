// The look of the desktop's pretend ads in headless screenshots: the full-screen ad is a
// picture, its close button is drawn exactly where and when a tap closes the ad (the
// top-right 80 x 80 corner, from 2 s on), and the banner is a picture in the bottom 95 units.
#include <gtest/gtest.h>

#include <string>

#include "cli_support.hpp"

namespace {

// The colour of one pixel of a PNG, x from the left and y from the top; 0 when unreadable.
Uint32 pixelAt(const std::string& path, int x, int y) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 0;
    Uint32 c = 0;
    if (x >= 0 && y >= 0 && x < s->w && y < s->h)
        c = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                            y * s->pitch)[x] &
            0x00FFFFFF;
    SDL_FreeSurface(s);
    return c;
}

int red(Uint32 c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
int green(Uint32 c) {
    return static_cast<int>((c >> 8) & 0xFF);
}

TEST(PretendAds, TheCloseButtonShowsWhereAndWhenATapClosesTheAd) {
    cli::TempDir dir;
    const std::string early = dir / "early.png", late = dir / "late.png";
    cli::Driver game(cli::headless(dir / "data", {"--script", "-", "--ads", "fill"}));
    // Main menu, mode choice, quiz: the loading screen asks for the full-screen ad. The banner
    // arrives on the main menu, so the later screens are shifted up (y' = 0.88 y + 95).
    ASSERT_TRUE(game.waitForScene("MainScreen"));
    game.send("wait 1.0\ntap 888.5 319.4\n");
    ASSERT_TRUE(game.waitForScene("Main_LevelScreen"));
    game.send("wait 1.1\ntap 510 350.2\n");
    bool showing = false;
    for (int i = 0; i < 100 && !showing; ++i) {
        showing = game.dump()["ads"]["showing"] == "gameover";
        if (!showing) game.send("frames 2\n");
    }
    ASSERT_TRUE(showing);
    game.send("screenshot " + early + "\nwait 2.05\nscreenshot " + late + "\n");
    // A tap in the corner now closes the ad.
    game.send("tap 984 728\nframes 1\n");
    EXPECT_TRUE(game.dump()["ads"]["showing"].is_null());
    EXPECT_EQ(game.finish(), 0);

    // The ad is a picture, not a couple of plain rectangles.
    EXPECT_GT(cli::distinctColours(early), 200);
    // The close button's berry body, right of its centre (window (1004, 730)): not there
    // before 2 s, there after.
    const Uint32 before = pixelAt(early, 1004, 38), after = pixelAt(late, 1004, 38);
    EXPECT_FALSE(red(before) > 180 && green(before) < 140) << std::hex << before;
    EXPECT_GT(red(after), 180) << std::hex << after;
    EXPECT_LT(green(after), 140) << std::hex << after;
}

TEST(PretendAds, TheBannerIsAPictureInTheBottom95Units) {
    cli::TempDir dir;
    const std::string shot = dir / "banner.png";
    const cli::Result r = cli::run(cli::headless(dir / "data", {"--script", "-", "--ads", "fill"}),
                                   "wait 4\nscreenshot " + shot + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The berry "PRETEND AD" tag at the banner's left, below its letters (window (60, 27)),
    // and the game's own picture just above the banner.
    const Uint32 tag = pixelAt(shot, 60, 768 - 27);
    EXPECT_GT(red(tag), 180) << std::hex << tag;
    EXPECT_LT(green(tag), 140) << std::hex << tag;
    EXPECT_NE(pixelAt(shot, 60, 768 - 100), tag);
}

}  // namespace
