// Painting a text a line at a time: the painter gives the same pixels as drawing every line
// at once into a cleared surface, for each alignment in a box; the window's texture table
// spreads a long text over several frames, one line a frame, and finishes it when drawn.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "common/sdl_text.hpp"
#include "common/sdl_texture_table.hpp"

namespace {

using engine::HAlign;
using engine::VAlign;

// The nine line breaks make ten lines, and the texture table test counts its frames from that
// number, so adding or removing a break changes the counts expected there.
const char* const kClosingText =
    "Rubbing cloth on plastic makes \nthe sheet negatively charged. \nThe styrofoam balls "
    "are neutral charge. \nWhen your hand touches the plastic, \nit removes the negative "
    "charge on the \nsurface. With the charge gone, \nthere is nothing attracting the \nballs "
    "to that spot anymore, \nso the balls will move \nhere and there.";

// The colour is opaque and none of its channels is zero, so a painted glyph pixel differs from the
// cleared value 0 that samePixels takes as unpainted.
engine::TextStyle style(float size, engine::Size box, HAlign h, VAlign v) {
    engine::TextStyle s;
    s.fontPath = std::string(QUAZZIMO_TEST_ASSET_DIR) + "/calibrib.ttf";
    s.size = size;
    s.box = box;
    s.hAlign = h;
    s.vAlign = v;
    s.color = {250, 200, 40, 255};
    return s;
}

// Every line drawn into a surface cleared first, placed as the layout aligns it.
SDL_Surface* drawnAtOnce(TTF_Font* font, const engine::TextStyle& s,
                         const sdlbackend::TextLayout& layout, int w, int h) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(target, nullptr, 0);
    const int skip = TTF_FontLineSkip(font);
    // The last line counts with its full height instead of the skip: three lines with a skip of 24
    // and a height of 25 make 2 * 24 + 25 = 73.
    const int block = skip * (static_cast<int>(layout.lines.size()) - 1) + TTF_FontHeight(font);
    // A block taller than the surface starts above it: with h = 60 and a block of 73, y is -6 for
    // Center and -13 for Bottom, and the blit clips what falls outside.
    int y = s.vAlign == VAlign::Top ? 0 : s.vAlign == VAlign::Center ? (h - block) / 2 : h - block;
    for (const std::string& line : layout.lines) {
        // SDL_ttf gives no surface for an empty string, so a blank line is not rendered; it still
        // moves y on below.
        if (!line.empty()) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(
                font, line.c_str(), {s.color.r, s.color.g, s.color.b, s.color.a});
            const int free = w - glyphs->w;
            const int x = s.hAlign == HAlign::Left     ? 0
                          : s.hAlign == HAlign::Center ? free / 2
                                                       : free;
            // Without blending, the glyphs' colour and alpha are copied as they are. Blending onto
            // the transparent target would darken the soft edges, and the comparison is exact.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect to{x, y, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, target, &to);
            SDL_FreeSurface(glyphs);
        }
        y += skip;
    }
    // The caller owns the surface and frees it.
    return target;
}

// Whether two ARGB8888 surfaces hold the same pixels, and some of them are painted.
::testing::AssertionResult samePixels(SDL_Surface* expected, SDL_Surface* actual) {
    if (!expected || !actual) return ::testing::AssertionFailure() << "no surface";
    // The sizes must agree before the walk below, which uses the expected width and height to
    // index both surfaces.
    if (expected->w != actual->w || expected->h != actual->h)
        return ::testing::AssertionFailure() << "size " << actual->w << "x" << actual->h;
    int painted = 0;
    for (int y = 0; y < expected->h; ++y) {
        // The pitch is in bytes and may include padding, so each row starts at y * pitch / 4 in
        // 32-bit pixels, worked out separately for each surface.
        const auto* e = static_cast<const Uint32*>(expected->pixels) + y * expected->pitch / 4;
        const auto* a = static_cast<const Uint32*>(actual->pixels) + y * actual->pitch / 4;
        for (int x = 0; x < expected->w; ++x) {
            if (e[x] != a[x])
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": "
                                                     << std::hex << a[x] << " instead of " << e[x];
            painted += e[x] != 0;
        }
    }
    // Two blank surfaces are equal too; without this check a painter that draws nothing would
    // pass.
    if (painted == 0) return ::testing::AssertionFailure() << "nothing painted";
    return ::testing::AssertionSuccess();
}

TEST(TextPainter, LineByLineGivesTheSamePixelsAsDrawingAtOnceForEveryAlignment) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        const struct {
            const char* name;
            const char* text;
            engine::Size box;
            HAlign h;
            VAlign v;
        } cases[] = {
            {"left_top", kClosingText, {330, 260}, HAlign::Left, VAlign::Top},
            {"centre_centre", kClosingText, {330, 260}, HAlign::Center, VAlign::Center},
            {"right_bottom", kClosingText, {330, 260}, HAlign::Right, VAlign::Bottom},
            // Blank lines, and a box too short for the lines: they are cut at both ends.
            {"blank_lines", "one\n\ntwo\n\n", {120, 60}, HAlign::Left, VAlign::Bottom},
            {"overflowing", kClosingText, {330, 60}, HAlign::Center, VAlign::Center},
            {"unboxed", "Static\nelectricity", {0, 0}, HAlign::Right, VAlign::Top},
        };
        // The expected surface below is sized with a literal 2, which has to change together with
        // this scale.
        const float scale = 2.0f;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            sdlbackend::FontCache fonts;
            const engine::TextStyle s = style(20.0f, c.box, c.h, c.v);
            sdlbackend::TextLayout layout;
            ASSERT_TRUE(sdlbackend::layoutText(fonts, s, c.text, layout));
            TTF_Font* font = fonts.get(s.fontPath, sdlbackend::pointSize(s, scale), s.bold);
            SDL_Surface* expected =
                drawnAtOnce(font, s, layout, layout.width * 2, layout.height * 2);

            sdlbackend::TextPainter painter(fonts, s, layout, scale);
            ASSERT_FALSE(painter.failed());
            std::size_t steps = 0;
            // One step for each line of the layout is expected, blank ones included.
            while (!painter.done()) {
                painter.paintLine();
                ++steps;
            }
            EXPECT_EQ(steps, layout.lines.size());
            SDL_Surface* stepped = painter.takeSurface();
            SDL_Surface* whole = sdlbackend::renderText(fonts, s, layout, scale);
            // Both results are held against the test's own drawing, not against each other, so a
            // mistake common to the two would still show.
            EXPECT_TRUE(samePixels(expected, stepped));
            EXPECT_TRUE(samePixels(expected, whole));
            SDL_FreeSurface(expected);
            SDL_FreeSurface(stepped);
            SDL_FreeSurface(whole);
        }
        sdlbackend::FontCache fonts;
        engine::TextStyle missing = style(20.0f, {}, HAlign::Left, VAlign::Top);
        missing.fontPath += ".missing";
        // The layout is written by hand, so only the painter has to deal with the missing font. A
        // failed painter must also report itself done, or a loop like the one above would never
        // end.
        sdlbackend::TextPainter painter(fonts, missing, {{"x"}, 10, 10}, 1.0f);
        EXPECT_TRUE(painter.failed());
        EXPECT_TRUE(painter.done());
        EXPECT_EQ(painter.takeSurface(), nullptr);
    }
    // The inner block has ended, so the font caches and painters are gone before the library shuts
    // down.
    TTF_Quit();
}

TEST(SdlTextureTable, ALongTextIsPaintedALineAFrameAndFinishedWhenDrawn) {
    const engine::TextStyle closing = style(40.0f, {}, HAlign::Center, VAlign::Center);
    // Expected pixels, drawn whole.
    sdlbackend::TextLayout layout;
    SDL_Surface* expected = nullptr;
    ASSERT_EQ(TTF_Init(), 0);
    {
        sdlbackend::FontCache fonts;
        ASSERT_TRUE(sdlbackend::layoutText(fonts, closing, kClosingText, layout));
        expected = sdlbackend::renderText(fonts, closing, layout, 2.0f);
    }
    // The table below runs after this, so it cannot lean on the initialisation made here. The
    // expected surface holds its own pixels and stays valid.
    TTF_Quit();
    ASSERT_TRUE(expected);
    ASSERT_EQ(layout.lines.size(), 10u);

    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, expected->w, expected->h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into the canvas, so its pixels can be compared without
    // reading them back.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_TRUE(renderer);
    // What a texture shows, copied 1:1 onto the canvas without blending.
    auto shown = [&](SDL_Texture* texture) {
        // Each copy covers the whole canvas and replaces colour and alpha, so nothing from an
        // earlier check remains.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        return samePixels(expected, canvas);
    };
    {
        sdlbackend::SdlTextureTable table(sdlbackend::SdlTextureTable::Decode::Ahead, 2.0f);
        table.setRenderer(renderer);
        // Three equal texts give three separate pictures, taken up in the order they were made.
        const auto early = table.makeText(closing, kClosingText);
        const auto late = table.makeText(closing, kClosingText);
        const auto dropped = table.makeText(closing, kClosingText);
        ASSERT_TRUE(early && late && dropped);
        // With no time to spare, a frame makes the surface, then paints one line.
        for (int frame = 0; frame < 4; ++frame) table.prepare(0.0);
        // Four frames cover the surface and three of the ten lines, so there is no texture yet.
        // madeTexture only reports this, whereas texture finishes the work.
        EXPECT_EQ(table.madeTexture(early->id), nullptr);
        // Drawn before it is painted: finished at once.
        SDL_Texture* drawn = table.texture(early->id);
        ASSERT_NE(drawn, nullptr);
        EXPECT_TRUE(shown(drawn));
        // The next text: its surface, ten lines and its texture, a step a frame.
        int frames = 0;
        // The limit of 100 turns a table that never finishes into a failed count instead of a
        // hang.
        while (!table.madeTexture(late->id) && frames < 100) {
            table.prepare(0.0);
            ++frames;
        }
        // 1 + 10 + 1 = 12, which also shows that finishing the first text did no work for this
        // one.
        EXPECT_EQ(frames, 12);
        ASSERT_NE(table.madeTexture(late->id), nullptr);
        EXPECT_TRUE(shown(table.madeTexture(late->id)));
        // Released while it is being painted.
        table.prepare(0.0);
        // The second step paints the first line, so the release comes with nine lines still to do.
        table.prepare(0.0);
        table.release(dropped->id);
        table.prepare(0.0);
        // The other two are finished, so a count above zero would mean the released text is still
        // queued.
        EXPECT_EQ(table.pendingPictures(), 0u);
    }
    // The table went with its block while the renderer was still alive, and the canvas must
    // outlast the renderer that draws into it.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(canvas);
    SDL_FreeSurface(expected);
}

}  // namespace
