// The material tray is empty until it slides in: at the materials card and until the
// slide-in starts, the window shows not a pixel of any tray icon (the tray shift leaves
// some of them inside the window, behind the tray's closed left end). Compared as the
// frame saved with the icons drawn and with them hidden (pixels that differ only by a
// blend's rounding do not count).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/node.hpp"
#include "experiments/registry.hpp"
#include "game_fixture.hpp"
#include "temp_dir.hpp"

namespace {

// How many pixels of two saved frames differ clearly (by more than a blend's rounding),
// the window's first column left out.
int clearlyDifferent(const std::filesystem::path& a, const std::filesystem::path& b) {
    SDL_Surface* raw[2] = {IMG_Load(a.string().c_str()), IMG_Load(b.string().c_str())};
    SDL_Surface* rgb[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        if (raw[i]) rgb[i] = SDL_ConvertSurfaceFormat(raw[i], SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw[i]);
    }
    int count = -1;
    if (rgb[0] && rgb[1] && rgb[0]->w == rgb[1]->w && rgb[0]->h == rgb[1]->h) {
        count = 0;
        for (int y = 0; y < rgb[0]->h; ++y) {
            const auto* p = static_cast<const unsigned char*>(rgb[0]->pixels) + y * rgb[0]->pitch;
            const auto* q = static_cast<const unsigned char*>(rgb[1]->pixels) + y * rgb[1]->pitch;
            // Column 0 lies outside the tray: its pictures begin at window x 0.52.
            for (int x = 3; x < rgb[0]->w * 3; x += 3) {
                bool differs = false;
                for (int c = 0; c < 3; ++c) differs = differs || std::abs(p[x + c] - q[x + c]) > 8;
                count += differs ? 1 : 0;
            }
        }
    }
    SDL_FreeSurface(rgb[0]);
    SDL_FreeSurface(rgb[1]);
    return count;
}

// How many pixels of the frame change when the tray icons are hidden.
int iconPixels(fixture::ExperimentRun& run, int icons, const std::filesystem::path& dir) {
    const auto with = dir / "with.png", without = dir / "without.png";
    EXPECT_TRUE(run.s.game().screenshot(with.string()));
    for (int i = 0; i < icons; ++i)
        run.node("trayIcons[" + std::to_string(i) + "]")->setVisible(false);
    EXPECT_TRUE(run.s.game().screenshot(without.string()));
    for (int i = 0; i < icons; ++i)
        run.node("trayIcons[" + std::to_string(i) + "]")->setVisible(true);
    return clearlyDifferent(with, without);
}

TEST(Tray, ShowsNoIconUntilItSlidesIn) {
    testing_support::TempDir dir;
    for (int level = 0; level < Experiments::count(); ++level) {
        const Experiments::Experiment& e = Experiments::at(level);
        SCOPED_TRACE(e.shell.className);
        fixture::ExperimentRun run(e.createScene, level, e.shell.className);
        EXPECT_EQ(iconPixels(run, e.shell.icons, dir.path()), 0) << "at the materials card";
        run.closeMaterials(0.0);
        run.wait(e.shell.d - 0.1);
        EXPECT_EQ(iconPixels(run, e.shell.icons, dir.path()), 0) << "at the title card";
        // Once in, they show.
        run.wait(1.3);
        EXPECT_GT(iconPixels(run, e.shell.icons, dir.path()), 1000) << "after the slide-in";
    }
}

}  // namespace
