// The SDL backends below the engine: picture sizes from PNG headers, text layout with
// SDL_ttf, drawing affine quads (rotation with unequal X and Y scale) through the
// software renderer, and the window's translation of mouse, keys and window events
// into touches in design units (skipped without a display).
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "common/sdl_pictures.hpp"
#include "common/sdl_render_device.hpp"
#include "common/sdl_text.hpp"
#include "common/sdl_texture_table.hpp"
#include "engine/geometry.hpp"
#include "sdl/sdl_platform.hpp"
#include "sdl/sdl_renderer_choice.hpp"

// Leak checking in sanitizer builds: the system's D-Bus library, which SDL's video
// starts, keeps an allocation for the life of the process on purpose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using engine::InputEvent;

std::string asset(const char* name) {
    return std::string(QUAZZIMO_TEST_ASSET_DIR) + "/" + name;
}

TEST(Backend, PngHeaderSizesMatchTheDecodedPictures) {
    int checked = 0;
    for (const auto& e : std::filesystem::directory_iterator(QUAZZIMO_TEST_ASSET_DIR)) {
        if (e.path().extension() != ".png" || checked >= 40) continue;
        SCOPED_TRACE(e.path().filename().string());
        const auto size = sdlbackend::readPngSize(e.path().string());
        SDL_Surface* decoded = IMG_Load(e.path().c_str());
        ASSERT_TRUE(size && decoded);
        EXPECT_EQ(size->width, decoded->w);
        EXPECT_EQ(size->height, decoded->h);
        SDL_FreeSurface(decoded);
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_FALSE(sdlbackend::readPngSize(asset("no-such-picture.png")));
    EXPECT_FALSE(sdlbackend::readPngSize(asset("logo_bg_music.mp3")));
}

TEST(Backend, TextBreaksAtNewlinesAndWrapsInsideItsBox) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        sdlbackend::FontCache fonts;
        engine::TextStyle style;
        style.fontPath = asset("calibrib.ttf");
        style.size = 30;
        sdlbackend::TextLayout free, twoLines, boxed;
        ASSERT_TRUE(sdlbackend::layoutText(fonts, style, "Static electricity", free));
        EXPECT_EQ(free.lines.size(), 1u);
        ASSERT_TRUE(sdlbackend::layoutText(fonts, style, "Static\nelectricity", twoLines));
        EXPECT_EQ(twoLines.lines, (std::vector<std::string>{"Static", "electricity"}));
        EXPECT_LT(twoLines.width, free.width);
        EXPECT_GT(twoLines.height, free.height);

        style.box = {150, 200};
        const std::string text = "Rub the balloon on your hair and hold it near the paper";
        ASSERT_TRUE(sdlbackend::layoutText(fonts, style, text, boxed));
        EXPECT_EQ(boxed.width, 150);
        EXPECT_EQ(boxed.height, 200);
        EXPECT_GT(boxed.lines.size(), 2u);
        TTF_Font* font = fonts.get(style.fontPath, 30, false);
        std::string joined;
        for (const std::string& line : boxed.lines) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, line.c_str(), &w, &h);
            EXPECT_LE(w, 150) << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, text);
        // A word wider than the box is cut, never lost.
        const auto cut = sdlbackend::breakLines(font, "Supercalifragilistic", 60);
        EXPECT_GT(cut.size(), 1u);
        std::string whole;
        for (const std::string& piece : cut) whole += piece;
        EXPECT_EQ(whole, "Supercalifragilistic");

        engine::TextStyle missing = style;
        missing.fontPath = asset("no-such-font.ttf");
        EXPECT_FALSE(sdlbackend::layoutText(fonts, missing, "x", boxed));
    }
    TTF_Quit();
}

// Draws through the device on a software surface (1024 × 768, the design size, unless
// given another).
struct SoftwareCanvas {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    sdlbackend::SdlTextureTable textures{sdlbackend::SdlTextureTable::Decode::OnDraw, 1.0f};
    sdlbackend::SdlRenderDevice device{textures, {1024.0f, 768.0f}};

    explicit SoftwareCanvas(int w = 1024, int h = 768)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {
        device.setRenderer(renderer);
    }
    ~SoftwareCanvas() {
        device.setRenderer(nullptr);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // The colour at a design point (origin bottom left).
    Uint32 at(float x, float y) const {
        const int px = static_cast<int>(x), py = static_cast<int>(768.0f - y);
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + py * surface->pitch);
        return row[px] & 0x00FFFFFF;
    }
    // Every pixel of the surface, row by row from the top.
    std::vector<Uint32> frame() const {
        std::vector<Uint32> out;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) out.push_back(pixel(x, y));
        return out;
    }
    // The colour of a surface pixel (origin top left).
    Uint32 pixel(int px, int py) const {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + py * surface->pitch);
        return row[px] & 0x00FFFFFF;
    }
};

TEST(Backend, ASoftwareOutputTwiceTheDesignSizeShowsTheDesignFrameDoubled) {
    // The software renderer draws a larger output at the design resolution and scales it
    // in one copy: each design pixel becomes a 2 × 2 block, as sharp as the frame.
    SoftwareCanvas design, doubled(2048, 1536);
    for (SoftwareCanvas* canvas : {&design, &doubled}) {
        const auto nail = canvas->textures.loadPicture(asset("v4_iron_nail_with_string.png"));
        ASSERT_TRUE(nail);
        const engine::TextureInfo green = canvas->textures.makeSolid(200, 100, {0, 255, 0, 255});
        engine::Quad quads[2];
        const float w = 1.5f * static_cast<float>(nail->width),
                    h = 1.5f * static_cast<float>(nail->height);
        const engine::Vec2 upright[4] = {
            {300, 200}, {300 + w, 200}, {300 + w, 200 + h}, {300, 200 + h}};
        quads[0].textureId = nail->id;
        std::copy(std::begin(upright), std::end(upright), quads[0].corners);
        const engine::Affine turned{0.866f, -0.5f, 0.5f, 0.866f, 350, 250};
        const engine::Vec2 box[4] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
        quads[1].textureId = green.id;
        quads[1].tint = {255, 255, 255, 160};
        for (int i = 0; i < 4; ++i) quads[1].corners[i] = turned.apply(box[i]);
        // Three frames: the scaled copy of the picture is drawn from the second on.
        for (int frame = 0; frame < 3; ++frame) {
            canvas->device.beginFrame({20, 40, 60, 255});
            canvas->device.drawQuads(quads, 2);
            canvas->device.fillRect(engine::Rect{{700, 500}, {100, 50}}, {255, 0, 0, 128});
            canvas->device.endFrame();
        }
    }
    int differing = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            for (int d : {0, 1})
                differing += doubled.pixel(2 * x + d, 2 * y + d) != design.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(design.pixel(740, 240), design.pixel(10, 10));  // the red rectangle is there
}

TEST(Backend, QuadsFollowTheirAffineTransformIncludingSkew) {
    SoftwareCanvas canvas;
    const engine::TextureInfo red = canvas.textures.makeSolid(100, 20, {255, 0, 0, 255});
    // A 100 × 20 picture rotated 90° clockwise inside a parent squeezed to half its width:
    // rotation with unequal scale, the case a plain rotated rectangle cannot draw.
    const float s = std::sqrt(0.5f);
    engine::Affine child{s, -s, s, s, 0, 0};  // 45° clockwise
    engine::Affine parent{0.5f, 0, 0, 1.0f, 400, 300};
    const engine::Affine world = child.then(parent);
    engine::Quad q;
    q.textureId = red.id;
    q.corners[0] = world.apply({0, 0});
    q.corners[1] = world.apply({100, 0});
    q.corners[2] = world.apply({100, 20});
    q.corners[3] = world.apply({0, 20});
    canvas.device.beginFrame({0, 0, 0, 255});
    canvas.device.drawQuads(&q, 1);
    canvas.device.endFrame();
    // Along the picture's long side: half as far in x as in y, downwards to the right.
    for (float along : {10.0f, 50.0f, 90.0f}) {
        const engine::Vec2 p = world.apply({along, 10});
        EXPECT_EQ(canvas.at(p.x, p.y), 0xFF0000u) << along;
    }
    // Points a plain rotation would cover but the skewed picture does not.
    engine::Affine unsquashed = child.then(engine::Affine{1, 0, 0, 1, 400, 300});
    const engine::Vec2 beyond = unsquashed.apply({90, 10});
    EXPECT_EQ(canvas.at(beyond.x, beyond.y), 0u);
    EXPECT_EQ(canvas.device.lastFrameDrawCalls(), 1);
}

TEST(Backend, QuadsTurnedAQuarterDrawLikeTheirNeighbours) {
    // SDL's software renderer reads two triangles that form an upright rectangle as a plain
    // copy, which loses a quarter turn: a picture turned exactly 90° must cover the same
    // pixels as the same picture turned a hair less.
    SoftwareCanvas canvas;
    const auto nail = canvas.textures.loadPicture(asset("v4_iron_nail_with_string.png"));
    ASSERT_TRUE(nail);
    struct Coverage {
        int lit = 0, minX = 1024, maxX = 0, minY = 768, maxY = 0;
    };
    const auto draw = [&](float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const engine::Affine world{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 500, 400};
        const float w = static_cast<float>(nail->width), h = static_cast<float>(nail->height);
        engine::Quad q;
        q.textureId = nail->id;
        const engine::Vec2 corners[4] = {
            {-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        for (int i = 0; i < 4; ++i) q.corners[i] = world.apply(corners[i]);
        canvas.device.beginFrame({0, 0, 0, 255});
        canvas.device.drawQuads(&q, 1);
        canvas.device.endFrame();
        Coverage c;
        for (int y = 150; y < 650; ++y)
            for (int x = 300; x < 700; ++x)
                if (canvas.at(x, y) != 0) {
                    ++c.lit;
                    c.minX = std::min(c.minX, x), c.maxX = std::max(c.maxX, x);
                    c.minY = std::min(c.minY, y), c.maxY = std::max(c.maxY, y);
                }
        return c;
    };
    for (float turn : {90.0f, 270.0f}) {
        SCOPED_TRACE(turn);
        const Coverage exact = draw(turn), near = draw(turn - 0.05f);
        ASSERT_GT(near.lit, 1000);
        EXPECT_NEAR(exact.lit, near.lit, near.lit / 10);
        EXPECT_NEAR(exact.minX, near.minX, 2);
        EXPECT_NEAR(exact.maxX, near.maxX, 2);
        EXPECT_NEAR(exact.minY, near.minY, 2);
        EXPECT_NEAR(exact.maxY, near.maxY, 2);
    }
}

TEST(Backend, OpacityModulatesAndLargeQuadsDrawWhole) {
    SoftwareCanvas canvas;
    const engine::TextureInfo white = canvas.textures.makeSolid(1024, 768, {255, 255, 255, 255});
    engine::Quad full;
    full.textureId = white.id;
    // Larger than the screen on both sides (the case SDL's triangle filler needs cut up).
    const engine::Vec2 corners[4] = {{-10, -10}, {1030, -10}, {1030, 780}, {-10, 780}};
    std::copy(std::begin(corners), std::end(corners), full.corners);
    full.tint = {255, 255, 255, 128};
    canvas.device.beginFrame({0, 0, 0, 255});
    canvas.device.drawQuads(&full, 1);
    canvas.device.endFrame();
    for (engine::Vec2 p : {engine::Vec2{1, 1}, engine::Vec2{512, 384}, engine::Vec2{1022, 766}}) {
        const Uint32 c = canvas.at(p.x, p.y);
        EXPECT_NEAR(static_cast<int>(c & 0xFF), 128, 2) << p.x << "," << p.y;
    }
}

TEST(Backend, AdditiveQuadsAddTheirLightToWhatIsBehind) {
    // Over a dark red ground, a green picture at half opacity: covering leaves half the red,
    // adding keeps it all. Upright quads are copied, turned ones filled as triangles.
    struct Case {
        const char* name;
        bool additive;
        float turn;  // degrees
        Uint32 expected;
    };
    const Case cases[] = {
        {"covering, upright", false, 0.0f, 0x408000u},
        {"adding, upright", true, 0.0f, 0x808000u},
        {"covering, turned", false, 30.0f, 0x408000u},
        {"adding, turned", true, 30.0f, 0x808000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareCanvas canvas;
        const engine::TextureInfo green = canvas.textures.makeSolid(200, 200, {0, 255, 0, 255});
        const float r = c.turn * 3.14159265358979f / 180.0f;
        const engine::Affine world{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 512, 384};
        engine::Quad q;
        q.textureId = green.id;
        q.tint = {255, 255, 255, 128};
        q.additive = c.additive;
        const engine::Vec2 corners[4] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
        for (int i = 0; i < 4; ++i) q.corners[i] = world.apply(corners[i]);
        canvas.device.beginFrame({128, 0, 0, 255});
        canvas.device.drawQuads(&q, 1);
        canvas.device.endFrame();
        const Uint32 got = canvas.at(512, 384);
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                        static_cast<int>((c.expected >> shift) & 0xFF), 2)
                << std::hex << got;
    }
}

// A snapshot drawn later gives the pixels the quads gave directly, also when a picture's
// scaled copy is made (on another target) while the snapshot is drawn; it is not drawn
// once the output's size changed.
TEST(Backend, ASnapshotShowsWhatWasDrawnIntoItWhileTheOutputSizeHolds) {
    SoftwareCanvas canvas;
    sdlbackend::SdlRenderDevice& device = canvas.device;
    const auto nail = canvas.textures.loadPicture(asset("v4_iron_nail_with_string.png"));
    ASSERT_TRUE(nail);
    const engine::TextureInfo green = canvas.textures.makeSolid(200, 100, {0, 255, 0, 255});
    // The picture upright at one and a half times its size (drawn from a scaled copy from
    // its second frame on), then a translucent solid turned over it.
    engine::Quad quads[2];
    const float w = 1.5f * static_cast<float>(nail->width),
                h = 1.5f * static_cast<float>(nail->height);
    const engine::Vec2 upright[4] = {
        {300, 200}, {300 + w, 200}, {300 + w, 200 + h}, {300, 200 + h}};
    quads[0].textureId = nail->id;
    std::copy(std::begin(upright), std::end(upright), quads[0].corners);
    const engine::Affine turned{0.866f, -0.5f, 0.5f, 0.866f, 350, 250};
    const engine::Vec2 box[4] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    quads[1].textureId = green.id;
    quads[1].tint = {255, 255, 255, 160};
    for (int i = 0; i < 4; ++i) quads[1].corners[i] = turned.apply(box[i]);
    const engine::Color clear{20, 40, 60, 255};
    const auto pixels = [&] {
        std::vector<Uint32> out;
        // Design y 1 … 768 are the surface's rows 767 … 0.
        for (int y = 1; y <= 768; y += 2)
            for (int x = 0; x < 1024; x += 2) out.push_back(canvas.at(x, y));
        return out;
    };
    enum class Way { Direct, IntoSnapshot, FromSnapshot };
    const auto frame = [&](Way way) {
        device.beginFrame(clear);
        if (way == Way::FromSnapshot) {
            EXPECT_TRUE(device.drawSnapshot());
        } else {
            const bool snapshot = way == Way::IntoSnapshot;
            if (snapshot) {
                EXPECT_TRUE(device.beginSnapshot());
            }
            device.drawQuads(quads, 1);
            device.drawQuads(quads + 1, 1);
            if (snapshot) device.endSnapshot();
        }
        device.endFrame();
        return pixels();
    };
    frame(Way::Direct);  // the scaled copy is made the next frame it is drawn
    const std::vector<Uint32> drawnInto = frame(Way::IntoSnapshot);
    const std::vector<Uint32> shown = frame(Way::FromSnapshot);
    EXPECT_EQ(device.lastFrameDrawCalls(), 1);
    const std::vector<Uint32> direct = frame(Way::Direct);
    EXPECT_NE(std::count(direct.begin(), direct.end(), 0x14283Cu), 0);
    EXPECT_TRUE(drawnInto == direct);
    EXPECT_TRUE(shown == direct);

    // A smaller output (here a target texture): the snapshot no longer fits.
    SDL_Texture* smaller = SDL_CreateTexture(canvas.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, 512, 384);
    ASSERT_NE(smaller, nullptr);
    SDL_SetRenderTarget(canvas.renderer, smaller);
    device.beginFrame(clear);
    EXPECT_FALSE(device.drawSnapshot());
    // One made at that size draws the next frame, and drawing goes back to that output.
    ASSERT_TRUE(device.beginSnapshot());
    device.endSnapshot();
    EXPECT_EQ(SDL_GetRenderTarget(canvas.renderer), smaller);
    device.endFrame();
    device.beginFrame(clear);
    EXPECT_TRUE(device.drawSnapshot());
    device.dropSnapshot();
    EXPECT_FALSE(device.drawSnapshot());
    device.endFrame();
    SDL_SetRenderTarget(canvas.renderer, nullptr);
    SDL_DestroyTexture(smaller);
}

// Upright pictures scaled, mirrored, partly beyond the edge, of no area or parked far away
// come out as SDL's own copy of the same whole-pixel rectangle gives them, in the first
// frames (drawn scaled through the scratch texture, or mirrored by SDL) and once their
// copies are made.
TEST(Backend, UprightPicturesDrawAsSdlCopiesThemScaledOrMirrored) {
    struct Case {
        const char* name;
        float left, bottom, width, height;  // design units; negative: mirrored on that axis
        SDL_RendererFlip flip;              // what SDL is asked for the same rectangle
        bool drawn;
    };
    const Case cases[] = {
        {"scaled", 300, 200, 150, 100, SDL_FLIP_NONE, true},
        {"mirrored left to right", 300, 200, -150, 100, SDL_FLIP_HORIZONTAL, true},
        {"mirrored top to bottom", 300, 200, 150, -100, SDL_FLIP_VERTICAL, true},
        {"half turned", 300, 200, -150, -100,
         static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL), true},
        {"scaled over the edge", -40, 700, 150, 100, SDL_FLIP_NONE, true},
        {"no width", 300, 200, 0, 100, SDL_FLIP_NONE, false},
        {"parked far away", 1e8f, 1e8f, 150, 100, SDL_FLIP_NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareCanvas canvas;
        const auto nail = canvas.textures.loadPicture(asset("v4_iron_nail_with_string.png"));
        ASSERT_TRUE(nail);
        SDL_Texture* texture = canvas.textures.texture(nail->id);
        ASSERT_NE(texture, nullptr);
        const engine::Color clear{20, 40, 60, 255};
        // SDL's copy of the same rectangle, flipped as asked (y down on the surface).
        const float l = c.left, b = c.bottom, r = c.left + c.width, t = c.bottom + c.height;
        SDL_SetRenderDrawColor(canvas.renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(canvas.renderer);
        const float x0 = std::round(std::min(l, r)), x1 = std::round(std::max(l, r));
        const float y0 = std::round(768.0f - std::max(b, t)),
                    y1 = std::round(768.0f - std::min(b, t));
        const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
        if (c.drawn)
            SDL_RenderCopyExF(canvas.renderer, texture, nullptr, &rect, 0.0, nullptr, c.flip);
        SDL_RenderFlush(canvas.renderer);
        const std::vector<Uint32> expected = canvas.frame();

        engine::Quad q;
        q.textureId = nail->id;
        const engine::Vec2 corners[4] = {{l, b}, {r, b}, {r, t}, {l, t}};
        std::copy(std::begin(corners), std::end(corners), q.corners);
        for (int frame = 0; frame < 10; ++frame) {
            canvas.device.beginFrame(clear);
            canvas.device.drawQuads(&q, 1);
            canvas.device.endFrame();
            const std::vector<Uint32> got = canvas.frame();
            long differing = 0;
            for (std::size_t i = 0; i < got.size(); ++i) differing += got[i] != expected[i];
            EXPECT_EQ(differing, 0) << "frame " << frame;
        }
    }
}

// A picture of one colour throughout (the dimmer) is filled, not copied: it comes out as
// SDL's blended copy of it does, within rounding, scaled, faded, tinted or added.
TEST(Backend, APictureOfOneColourDrawsAsItsCopyWould) {
    struct Case {
        const char* name;
        float left, bottom, width, height;
        engine::Color tint;
        bool additive;
    };
    const Case cases[] = {
        {"scaled past the edges", -200, -100, 1400, 1000, {255, 255, 255, 255}, false},
        {"faded", 100, 100, 500, 300, {255, 255, 255, 90}, false},
        {"tinted", 100, 100, 500, 300, {200, 120, 60, 255}, false},
        {"added", 100, 100, 500, 300, {255, 255, 255, 200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftwareCanvas canvas;
        const auto dimmer = canvas.textures.loadPicture(asset("popup_comman_black.png"));
        ASSERT_TRUE(dimmer);
        SDL_Texture* texture = canvas.textures.texture(dimmer->id);
        ASSERT_NE(texture, nullptr);
        ASSERT_TRUE(canvas.textures.flatColour(dimmer->id));
        const engine::Color clear{200, 180, 90, 255};
        // SDL's own copy of the same whole-pixel rectangle.
        SDL_SetRenderDrawColor(canvas.renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(canvas.renderer);
        const SDL_FRect rect{std::round(c.left), std::round(768.0f - c.bottom - c.height),
                             std::round(c.width), std::round(c.height)};
        SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
        SDL_RenderCopyF(canvas.renderer, texture, nullptr, &rect);
        SDL_RenderFlush(canvas.renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const std::vector<Uint32> expected = canvas.frame();

        engine::Quad q;
        q.textureId = dimmer->id;
        q.tint = c.tint;
        q.additive = c.additive;
        const float l = c.left, b = c.bottom, r = c.left + c.width, t = c.bottom + c.height;
        const engine::Vec2 corners[4] = {{l, b}, {r, b}, {r, t}, {l, t}};
        std::copy(std::begin(corners), std::end(corners), q.corners);
        canvas.device.beginFrame(clear);
        canvas.device.drawQuads(&q, 1);
        canvas.device.endFrame();
        const std::vector<Uint32> got = canvas.frame();
        int worst = 0;
        long changed = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            changed += (got[i] & 0xFFFFFF) != (Uint32{clear.r} << 16 | clear.g << 8 | clear.b);
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((got[i] >> shift) & 0xFF) -
                                                 static_cast<int>((expected[i] >> shift) & 0xFF)));
        }
        EXPECT_LE(worst, 2);
        EXPECT_GT(changed, 0);
    }
}

// A picture whose copy is the scratch texture it was drawn through, which a larger picture
// had grown (the copy's pixels are then its top left corner), comes out as SDL's own copy
// of the same rectangle in every frame.
TEST(Backend, APictureCopiedFromALargerScratchDrawsAsSdlCopiesIt) {
    SoftwareCanvas canvas;
    const auto nail = canvas.textures.loadPicture(asset("v4_iron_nail_with_string.png"));
    ASSERT_TRUE(nail);
    SDL_Texture* texture = canvas.textures.texture(nail->id);
    ASSERT_NE(texture, nullptr);
    // Pixels, y down: the smaller first, so that from the second frame on it is drawn from
    // the scratch the larger one grew.
    const SDL_FRect rects[] = {{100, 100, 150, 100}, {500, 300, 160, 110}};
    const engine::Color clear{20, 40, 60, 255};
    SDL_SetRenderDrawColor(canvas.renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(canvas.renderer);
    for (const SDL_FRect& r : rects) SDL_RenderCopyF(canvas.renderer, texture, nullptr, &r);
    SDL_RenderFlush(canvas.renderer);
    const std::vector<Uint32> expected = canvas.frame();

    std::vector<engine::Quad> quads;
    for (const SDL_FRect& r : rects) {
        engine::Quad q;
        q.textureId = nail->id;
        const float l = r.x, right = r.x + r.w, b = 768.0f - (r.y + r.h), t = 768.0f - r.y;
        const engine::Vec2 corners[4] = {{l, b}, {right, b}, {right, t}, {l, t}};
        std::copy(std::begin(corners), std::end(corners), q.corners);
        quads.push_back(q);
    }
    for (int frame = 0; frame < 10; ++frame) {
        canvas.device.beginFrame(clear);
        canvas.device.drawQuads(quads.data(), static_cast<int>(quads.size()));
        canvas.device.endFrame();
        const std::vector<Uint32> got = canvas.frame();
        long differing = 0;
        for (std::size_t i = 0; i < got.size(); ++i) differing += got[i] != expected[i];
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
}

// ---- The window ------------------------------------------------------------------------

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        // Video stays started for the whole test program, so that the GL driver SDL loads
        // is not unloaded between tests (leak checkers cannot name an unloaded library).
        static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        ASSERT_TRUE(kept) << SDL_GetError();
        platform = std::make_unique<sdlbackend::SdlPlatform>(sdlbackend::SdlPlatformOptions{});
        ASSERT_TRUE(platform->openWindow("Quazzimo", 1024, 768));
    }
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    std::vector<InputEvent> poll() {
        std::vector<InputEvent> out;
        platform->pollInput(out);
        return out;
    }
    // What the pushed events made. Other tests' windows share the display, and one taking
    // the focus makes a cancel of every touch here (after the pushed events, which are
    // queued first): tests of other input leave those cancels out.
    std::vector<InputEvent> pushedInput() {
        std::vector<InputEvent> out = poll();
        std::erase_if(out, [](const InputEvent& e) {
            return e.type == InputEvent::Type::TouchCancel && e.touchId == engine::kEveryTouch;
        });
        return out;
    }
    // Drains what the window system sent on its own (exposure, focus).
    void settle() {
        for (int i = 0; i < 5; ++i) {
            poll();
            SDL_Delay(10);
        }
    }
    SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    std::unique_ptr<sdlbackend::SdlPlatform> platform;
};

TEST_F(Window, OpensTitledAndMapsTheMouseToDesignUnitsWhenStretched) {
    EXPECT_STREQ(SDL_GetWindowTitle(platform->window()), "Quazzimo");
    EXPECT_TRUE(SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_RESIZABLE);
    // Stretched to twice the width: x halves, y flips (origin bottom left).
    SDL_SetWindowSize(platform->window(), 2048, 768);
    settle();
    int w = 0, h = 0;
    SDL_GetWindowSize(platform->window(), &w, &h);
    ASSERT_EQ(w, 2048);
    push(mouse(SDL_MOUSEMOTION, 100, 100));  // no button held: not a touch
    push(mouse(SDL_MOUSEBUTTONDOWN, 1024, 0));
    push(mouse(SDL_MOUSEMOTION, 512, 384));
    push(mouse(SDL_MOUSEBUTTONUP, 2048, 768));
    const auto events = pushedInput();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::TouchDown);
    EXPECT_EQ(events[0].point, (engine::Vec2{512, 768}));
    EXPECT_EQ(events[1].type, InputEvent::Type::TouchMove);
    EXPECT_EQ(events[1].point, (engine::Vec2{256, 384}));
    EXPECT_EQ(events[2].type, InputEvent::Type::TouchUp);
    EXPECT_EQ(events[2].point, (engine::Vec2{1024, 0}));
}

TEST_F(Window, AutoDrawsInSoftwareWhereOpenGLRunsOnTheCpu) {
    // The probe asks the display's OpenGL (Xvfb's is Mesa's llvmpipe): the window's
    // renderer follows what it found, and asking again gives the same answer.
    const std::string gl = sdlbackend::probeGlRenderer();
    const bool cpu = gl.empty() || sdlbackend::isSoftwareRasteriser(gl);
    EXPECT_EQ(platform->rendererName() == "software", cpu) << gl;
    EXPECT_EQ(sdlbackend::probeGlRenderer(), gl);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(platform->window()), &info), 0);
    EXPECT_EQ(std::string(info.name), platform->rendererName());
    EXPECT_EQ((SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_OPENGL) != 0, !cpu);
}

// Each frame is repeated into the window whole the first time, then only where it changed:
// the window's surface always holds the whole design frame, every pixel repeated.
TEST_F(Window, ATwiceAsLargeWindowShowsTheDesignFrameWithEveryPixelRepeated) {
    if (platform->rendererName() != "software") GTEST_SKIP() << "drawn at full size";
    SDL_SetWindowSize(platform->window(), 2048, 1536);
    settle();
    SDL_Renderer* renderer = SDL_GetRenderer(platform->window());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    ASSERT_EQ(w, 2048);
    ASSERT_EQ(h, 1536);
    const engine::Color clear{20, 40, 60, 255};
    const char* picture = "v4_iron_nail_with_string.png";
    SoftwareCanvas design;
    const int designId = design.textures.loadPicture(asset(picture))->id;
    const int windowId = platform->textures().loadPicture(asset(picture))->id;
    // A turned, faded picture over a clear colour, then moved a little, then gone.
    for (const float shift : {0.0f, 7.0f, 7.0f, 1e6f}) {
        SCOPED_TRACE(shift);
        engine::Quad q;
        q.tint = {255, 255, 255, 200};
        const engine::Vec2 corners[4] = {
            {300 + shift, 150}, {700 + shift, 250}, {620 + shift, 570}, {220 + shift, 470}};
        std::copy(std::begin(corners), std::end(corners), q.corners);
        q.textureId = designId;
        design.device.beginFrame(clear);
        design.device.drawQuads(&q, 1);
        design.device.endFrame();
        q.textureId = windowId;
        platform->render().beginFrame(clear);
        platform->render().drawQuads(&q, 1);
        platform->render().endFrame();

        std::vector<Uint32> shown(std::size_t(w) * h);
        ASSERT_EQ(
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), w * 4),
            0);
        long differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differing += (shown[std::size_t(y) * w + x] & 0xFFFFFF) !=
                             (design.pixel(x / 2, y / 2) & 0xFFFFFF);
        EXPECT_EQ(differing, 0);
        platform->present();
    }
}

TEST_F(Window, FingersEscapeAndMinimiseBecomeTouchesBackAndBackground) {
    settle();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    push(finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);  // pressing does nothing; the back key acts when released
    key.type = SDL_KEYUP;
    push(key);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(window);
    push(window);  // a second minimise is not a second background
    window.window.event = SDL_WINDOWEVENT_RESTORED;
    push(window);
    const auto events = pushedInput();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEvent::Type::TouchDown);
    EXPECT_EQ(events[0].touchId, 4);
    EXPECT_EQ(events[0].point, (engine::Vec2{256, 192}));
    EXPECT_EQ(events[1].type, InputEvent::Type::KeyReleased);
    EXPECT_EQ(events[1].key, engine::Key::Back);
    EXPECT_EQ(events[2].type, InputEvent::Type::Background);
    EXPECT_EQ(events[3].type, InputEvent::Type::Foreground);
}

// Focus lost with the mouse held, or the system taking the app away: every touch in
// progress is cancelled, and the mouse's later motion and release are no touch.
TEST_F(Window, FocusLossAndLeavingTheAppCancelEveryTouch) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event leaving{};
    leaving.type = SDL_APP_WILLENTERBACKGROUND;
    for (const SDL_Event& loss : {focus, leaving}) {
        settle();
        push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
        push(loss);
        push(mouse(SDL_MOUSEMOTION, 20, 20));
        push(mouse(SDL_MOUSEBUTTONUP, 20, 20));
        const auto events = poll();
        // Another test's window taking the focus adds a cancel (see pushedInput), never a
        // touch.
        ASSERT_GE(events.size(), 2u) << loss.type;
        EXPECT_EQ(events[0].type, InputEvent::Type::TouchDown);
        for (std::size_t i = 1; i < events.size(); ++i) {
            EXPECT_EQ(events[i].type, InputEvent::Type::TouchCancel) << loss.type << " #" << i;
            EXPECT_EQ(events[i].touchId, engine::kEveryTouch);
        }
    }
}

TEST_F(Window, KeyboardPlayKeysGoDownAndUpAndOtherKeysStayQuiet) {
    settle();
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        engine::Key key;
    };
    const Case cases[] = {
        {SDLK_TAB, KMOD_NONE, engine::Key::Tab},
        {SDLK_TAB, KMOD_LSHIFT, engine::Key::BackTab},
        {SDLK_RETURN, KMOD_NONE, engine::Key::Enter},
        {SDLK_KP_ENTER, KMOD_NONE, engine::Key::Enter},
        {SDLK_SPACE, KMOD_NONE, engine::Key::Space},
        {SDLK_LEFT, KMOD_NONE, engine::Key::Left},
        {SDLK_RIGHT, KMOD_NONE, engine::Key::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        SDL_Event key{};
        key.key.keysym.sym = c.sym;
        key.key.keysym.mod = c.mod;
        key.type = SDL_KEYDOWN;
        push(key);
        key.key.repeat = 1;  // held: Tab repeats, the others go down once
        push(key);
        key.type = SDL_KEYUP;
        key.key.repeat = 0;
        push(key);
        const auto events = pushedInput();
        const bool tab = c.key == engine::Key::Tab || c.key == engine::Key::BackTab;
        ASSERT_EQ(events.size(), tab ? 3u : 2u);
        EXPECT_EQ(events.front().type, InputEvent::Type::KeyPressed);
        EXPECT_EQ(events.back().type, InputEvent::Type::KeyReleased);
        for (const InputEvent& e : events) EXPECT_EQ(e.key, c.key);
    }
    SDL_Event other{};
    other.key.keysym.sym = SDLK_a;
    other.type = SDL_KEYDOWN;
    push(other);
    other.type = SDL_KEYUP;
    push(other);
    EXPECT_TRUE(pushedInput().empty());
}

TEST_F(Window, F11TogglesFullScreen) {
    settle();
    EXPECT_FALSE(platform->isFullscreen());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    push(key);
    EXPECT_TRUE(pushedInput().empty());
    EXPECT_TRUE(platform->isFullscreen());
    push(key);
    poll();
    EXPECT_FALSE(platform->isFullscreen());
}

}  // namespace
