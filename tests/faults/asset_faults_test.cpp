// Broken assets never crash the game: with the asset directory missing, or every picture,
// sound, font, particle file and the question bank truncated to half, emptied or replaced
// by garbage, a child plays through the screens (headless, with frames drawn through the
// software renderer, which decodes every picture) and the game stays whole: placeholders
// for pictures, silence for sounds, empty texts for fonts. The window build, which also
// decodes every sound, is run under a display the same way, and with no usable sound
// device at all it plays silently. Special files under the assets' names (FIFOs, links to
// an endless device) neither hang the game nor are read without bound.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>

#include "child_run.hpp"
#include "monkey.hpp"

namespace {

namespace fs = std::filesystem;

enum class Damage { MissingDirectory, Truncated, Emptied, Garbage };

struct DamageCase {
    Damage damage;
    const char* name;
};
const DamageCase kDamages[] = {{Damage::MissingDirectory, "MissingDirectory"},
                               {Damage::Truncated, "Truncated"},
                               {Damage::Emptied, "Emptied"},
                               {Damage::Garbage, "Garbage"}};

// A copy of the built assets with every file damaged the same way; the path of a
// directory that does not exist for MissingDirectory.
fs::path damagedAssets(const fs::path& dir, Damage damage) {
    const fs::path out = dir / "assets";
    if (damage == Damage::MissingDirectory) return out;
    fs::create_directory(out);
    std::mt19937 random(2024);
    for (const auto& e : fs::directory_iterator(QUAZZIMO_TEST_ASSET_DIR)) {
        if (!e.is_regular_file()) continue;
        std::string bytes = faults::slurp(e.path());
        switch (damage) {
            case Damage::Truncated:
                bytes.resize(bytes.size() / 2);
                break;
            case Damage::Emptied:
                bytes.clear();
                break;
            case Damage::Garbage:
                // The first bytes stay, so that the files still look like what they are named.
                for (std::size_t i = 16; i < bytes.size(); ++i)
                    bytes[i] = static_cast<char>(random());
                break;
            case Damage::MissingDirectory:
                break;
        }
        faults::writeFile(out / e.path().filename(), bytes);
    }
    return out;
}

// The number of distinct colours of a PNG, and whether the placeholder's magenta is among them.
int colours(const std::string& path, bool* magenta = nullptr) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 0;
    std::set<Uint32> seen;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) seen.insert(row[x] & 0x00FFFFFFu);
    }
    SDL_FreeSurface(s);
    if (magenta) *magenta = seen.count(0x00FF00FFu) > 0;
    return static_cast<int>(seen.size());
}

class AssetFaults : public ::testing::TestWithParam<DamageCase> {};

TEST_P(AssetFaults, AChildPlaysOnWithPlaceholdersAndSilence) {
    faults::TempDir dir;
    const fs::path assets = damagedAssets(dir.path(), GetParam().damage);
    soak::Temperament t{.focus = 0.5, .back = 1.0, .rightAnswer = 0.8};
    soak::Monkey child(7, dir.path() / "data", t, assets.string());
    ASSERT_TRUE(child.ok()) << child.failure();
    bool sawPlaceholder = false;
    for (int minute = 1; minute <= 15 && child.ok(); ++minute) {
        child.run(60.0 * minute);
        // Halfway through a fade the frame is black by design: look after it.
        for (int i = 0; i < 120 && child.game().director().fade(); ++i) child.game().runFrames(1);
        const std::string shot = dir / ("shot" + std::to_string(minute) + ".png");
        ASSERT_TRUE(child.game().screenshot(shot));
        // Not a blank frame: several colours, or a screen-filling placeholder.
        bool magenta = false;
        const int seen = colours(shot, &magenta);
        EXPECT_TRUE(seen >= 2 || magenta) << "a blank frame at minute " << minute;
        sawPlaceholder = sawPlaceholder || magenta;
    }
    EXPECT_TRUE(child.ok()) << child.failure();
    EXPECT_TRUE(sawPlaceholder) << "no placeholder was ever drawn";
    EXPECT_GE(child.coverage().screens.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Damages, AssetFaults, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// The window build through its menus to the experiment select and a loading screen, by
// taps at the places of the buttons; a screenshot at the end.
const std::string kWindowWalk =
    "wait 2.6\ntap 888 255\nwait 1.2\ntap 340 380\nwait 1\ntap 512 410\nwait 3\n"
    "key back\nwait 0.5\ndump\n";

faults::ChildResult runWindow(const fs::path& dir, const std::string& assets,
                              std::vector<std::pair<std::string, std::string>> env) {
    faults::ChildOptions o;
    o.args = {"--assets", assets, "--data-dir", (dir / "data").string(),
              "--ads",    "fill", "--script",   "-"};
    o.input = kWindowWalk + "screenshot " + (dir / "window.png").string() + "\n";
    o.env = std::move(env);
    return faults::runGame(o);
}

TEST(AssetFaults, TheWindowBuildDecodesDamagedFilesWithoutCrashing) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (the test script runs under xvfb-run)";
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        faults::TempDir dir;
        const fs::path assets = damagedAssets(dir.path(), c.damage);
        const faults::ChildResult r =
            runWindow(dir.path(), assets.string(), {{"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(faults::lastLine(r.out).empty());
        bool magenta = false;
        const int seen = colours(dir / "window.png", &magenta);
        EXPECT_TRUE(seen >= 2 || magenta) << seen;
    }
}

TEST(AssetFaults, WithoutASoundDeviceTheGameIsSilentAndGoesOn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (the test script runs under xvfb-run)";
    struct Driver {
        const char* name;
        bool opens;  // whether SDL opens it (the others have no device at all)
    };
    for (const Driver& d :
         {Driver{"dummy", true}, Driver{"disk", true}, Driver{"no-such-driver", false}}) {
        SCOPED_TRACE(d.name);
        faults::TempDir dir;
        const faults::ChildResult r = runWindow(dir.path(), QUAZZIMO_TEST_ASSET_DIR,
                                                {{"SDL_AUDIODRIVER", d.name},
                                                 {"SDL_DISKAUDIOFILE", dir / "audio.raw"},
                                                 {"SDL_DISKAUDIODELAY", "0"}});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.errLinesWith("no sound device"), d.opens ? 0 : 1) << r.err;
        const nlohmann::json last = nlohmann::json::parse(faults::lastLine(r.out));
        EXPECT_NE(last["scene"], nullptr);
        EXPECT_GE(colours(dir / "window.png"), 2);
    }
}

// Every asset replaced by a special file: the game must neither wait on a FIFO nor read
// an endless device; it plays its menus on placeholders and silence and exits.
TEST(AssetFaults, SpecialFilesAmongTheAssetsNeitherHangNorExhaustTheGame) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& at);
    };
    const Case cases[] = {
        {"FIFOs", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"links to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faults::TempDir dir;
        const fs::path assets = dir.path() / "assets";
        fs::create_directory(assets);
        for (const auto& e : fs::directory_iterator(QUAZZIMO_TEST_ASSET_DIR))
            if (e.is_regular_file()) c.make(assets / e.path().filename());
        faults::ChildOptions o;
        // A hang ends here as a failure, not as a test that never returns.
        o.wrapper = {"timeout", "120"};
        o.args = {"--headless", "--assets", assets.string(), "--data-dir", (dir / "data"),
                  "--ads",      "fill",     "--script",      "-"};
        o.input = kWindowWalk;
        const faults::ChildResult r = faults::runGame(o);
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json last = nlohmann::json::parse(faults::lastLine(r.out));
        EXPECT_NE(last["scene"], nullptr);
    }
}

}  // namespace
