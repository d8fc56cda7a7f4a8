// Decoding PNGs a slice at a time: every asset, and small pictures of the other PNG colour
// types and interlacing written here, decode to the same pixels as SDL_image's decoding
// converted to ARGB8888, whole or one piece a step, with the right alpha flag; broken
// files fail without leaking; the window's texture table spreads a large picture over
// several frames and finishes it when it is drawn early.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/sdl_png_stream.hpp"
#include "common/sdl_texture_table.hpp"

namespace {

using sdlbackend::PngStream;
using State = PngStream::State;

std::string asset(const char* name) {
    return std::string(QUAZZIMO_TEST_ASSET_DIR) + "/" + name;
}

// A file of this test process in the temporary folder, removed at the end of the scope.
struct TempFile {
    std::string path;
    explicit TempFile(const std::string& name)
        : path((std::filesystem::temp_directory_path() /
                ("png_stream_" + std::to_string(::getpid()) + "_" + name))
                   .string()) {}
    ~TempFile() { std::filesystem::remove(path); }
    void write(const std::vector<unsigned char>& bytes) const {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
};

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What SDL_image makes of the file, in the format every texture is made in; hadAlpha: whether
// SDL_image's own surface had an alpha channel.
SDL_Surface* decodeWithSdlImage(const std::string& path, bool* hadAlpha = nullptr) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    if (hadAlpha) *hadAlpha = loaded->format->Amask != 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

// Whether two ARGB8888 surfaces hold the same pixels (padding at row ends aside).
::testing::AssertionResult samePixels(SDL_Surface* expected, SDL_Surface* actual) {
    if (!expected || !actual) return ::testing::AssertionFailure() << "no surface";
    if (actual->format->format != SDL_PIXELFORMAT_ARGB8888)
        return ::testing::AssertionFailure() << "not ARGB8888";
    if (expected->w != actual->w || expected->h != actual->h)
        return ::testing::AssertionFailure() << "size " << actual->w << "x" << actual->h;
    for (int y = 0; y < expected->h; ++y) {
        const auto* e = static_cast<const Uint32*>(expected->pixels) + y * expected->pitch / 4;
        const auto* a = static_cast<const Uint32*>(actual->pixels) + y * actual->pitch / 4;
        for (int x = 0; x < expected->w; ++x)
            if (e[x] != a[x])
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": "
                                                     << std::hex << a[x] << " instead of " << e[x];
    }
    return ::testing::AssertionSuccess();
}

struct Decoded {
    State state = State::Failed;
    bool hasAlpha = false;
    int steps = 0;
    SDL_Surface* surface = nullptr;
    ~Decoded() { SDL_FreeSurface(surface); }
};

// Decodes whole, or with a zero budget: one piece a step.
void decode(const std::string& path, bool sliced, Decoded& out) {
    PngStream stream(path);
    out.state = stream.state();
    while (out.state == State::Decoding) {
        out.state = sliced ? stream.step(0.0) : stream.finish();
        ++out.steps;
    }
    out.hasAlpha = stream.hasAlpha();
    out.surface = stream.takeSurface();
}

TEST(PngStream, EveryAssetDecodesLikeSdlImageWholeAndInSlices) {
    int checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(QUAZZIMO_TEST_ASSET_DIR)) {
        if (file.path().extension() != ".png") continue;
        const std::string path = file.path().string();
        SCOPED_TRACE(file.path().filename().string());
        bool hadAlpha = false;
        SDL_Surface* expected = decodeWithSdlImage(path, &hadAlpha);
        ASSERT_TRUE(expected);
        for (bool sliced : {false, true}) {
            Decoded d;
            decode(path, sliced, d);
            ASSERT_EQ(d.state, State::Done) << "sliced " << sliced;
            EXPECT_TRUE(samePixels(expected, d.surface)) << "sliced " << sliced;
            // The assets are RGB or RGBA: SDL_image keeps an alpha mask exactly for the latter.
            EXPECT_EQ(d.hasAlpha, hadAlpha);
        }
        SDL_FreeSurface(expected);
        ++checked;
    }
    EXPECT_GT(checked, 100);

    // The dimmer: translucent, and decoded over many small steps.
    Decoded dimmer, background;
    decode(asset("popup_comman_black.png"), true, dimmer);
    decode(asset("main_bg.png"), true, background);
    EXPECT_TRUE(dimmer.hasAlpha);
    EXPECT_GT(dimmer.steps, 5);
    EXPECT_FALSE(background.hasAlpha);
}

// A small picture of any colour type written with libpng: channel values vary with x, y
// and channel, so that a pixel landing in the wrong place or channel shows.
struct Written {
    const char* name;
    int colorType;
    int depth;
    bool interlaced;
    int transparent;  // palette entries given a tRNS alpha (-1: a tRNS colour for RGB/grey)
    bool hasAlpha;
};

std::vector<unsigned char> writePng(const Written& w, int width, int height) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* bytes = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, w.depth, w.colorType,
                 w.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int entries = 1 << w.depth;
    std::vector<png_color> palette(entries);
    std::vector<png_byte> alphas(entries);
    for (int i = 0; i < entries; ++i) {
        // Distinct colours, so that SDL_image's colour key matches one entry only.
        palette[i] = {png_byte(i * 255 / (entries - 1)), png_byte(200 - i * 7), png_byte(i * 13)};
        alphas[i] = png_byte(w.transparent == 1 ? (i == 2 ? 0 : 255) : i * 255 / (entries - 1));
    }
    if (w.colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), entries);
        if (w.transparent > 0) png_set_tRNS(png, info, alphas.data(), entries, nullptr);
    } else if (w.transparent < 0) {
        png_color_16 key{};
        key.red = key.green = key.blue = key.gray = 5;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);

    const int channels = png_get_channels(png, info);
    const int bits = channels * w.depth;
    std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>((width * bits + 7) / 8));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const unsigned hash = (x * 37u + y * 91u + c * 53u) * 2654435761u;
                const unsigned value = (hash >> 8) % (1u << w.depth);
                // Some pixels of the tRNS colour key.
                const unsigned v = w.transparent < 0 && (x + y) % 5 == 0 ? 5 : value;
                const int bit = (x * channels + c) * w.depth;
                if (w.depth == 16) {
                    rows[y][bit / 8] = png_byte(v >> 8);
                    rows[y][bit / 8 + 1] = png_byte(v);
                } else {
                    rows[y][bit / 8] |= png_byte(v << (8 - w.depth - bit % 8));
                }
            }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngStream, ColourTypesAndInterlacingDecodeLikeSdlImage) {
    const Written cases[] = {
        {"rgba8_interlaced", PNG_COLOR_TYPE_RGBA, 8, true, 0, true},
        {"rgb8_interlaced", PNG_COLOR_TYPE_RGB, 8, true, 0, false},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, 0, false},
        {"rgb8_colour_key", PNG_COLOR_TYPE_RGB, 8, false, -1, true},
        {"rgba16_interlaced", PNG_COLOR_TYPE_RGBA, 16, true, 0, true},
        {"palette4", PNG_COLOR_TYPE_PALETTE, 4, false, 0, false},
        {"palette4_translucent_interlaced", PNG_COLOR_TYPE_PALETTE, 4, true, 16, true},
        {"palette8_one_transparent", PNG_COLOR_TYPE_PALETTE, 8, false, 1, true},
        {"grey2_interlaced", PNG_COLOR_TYPE_GRAY, 2, true, 0, false},
        {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, 0, false},
        {"grey_alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, 0, true},
    };
    for (const Written& w : cases) {
        SCOPED_TRACE(w.name);
        TempFile file(std::string(w.name) + ".png");
        // Odd sizes leave the last interlace blocks partly outside the picture.
        file.write(writePng(w, 37, 23));
        SDL_Surface* expected = decodeWithSdlImage(file.path);
        ASSERT_TRUE(expected);
        for (bool sliced : {false, true}) {
            Decoded d;
            decode(file.path, sliced, d);
            ASSERT_EQ(d.state, State::Done);
            EXPECT_TRUE(samePixels(expected, d.surface)) << "sliced " << sliced;
            EXPECT_EQ(d.hasAlpha, w.hasAlpha);
        }
        SDL_FreeSurface(expected);
    }
}

// The byte offset of the first IDAT chunk's data and its length.
std::pair<std::size_t, std::size_t> firstIdat(const std::vector<unsigned char>& png) {
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const std::size_t length = (std::size_t(png[at]) << 24) | (std::size_t(png[at + 1]) << 16) |
                                   (std::size_t(png[at + 2]) << 8) | png[at + 3];
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) return {at + 8, length};
        at += 12 + length;
    }
    return {0, 0};
}

TEST(PngStream, BrokenFilesFailLikeSdlImageWithoutLeaking) {
    const std::vector<unsigned char> good = readFile(asset("main_bg.png"));
    // Plain names, not a structured binding: the lambda below captures them (clang 14
    // cannot capture bindings).
    const auto first = firstIdat(good);
    const auto idat = first.first;
    const auto idatLength = first.second;
    ASSERT_GT(idatLength, 64u);
    auto garbled = [&](bool fixChecksum) {
        std::vector<unsigned char> bytes = good;
        std::memset(&bytes[idat + idatLength / 2], 0xFF, 32);
        if (fixChecksum) {
            const uLong crc = crc32(0, &bytes[idat - 4], static_cast<uInt>(idatLength + 4));
            for (int i = 0; i < 4; ++i) bytes[idat + idatLength + i] = Uint8(crc >> (24 - 8 * i));
        }
        return bytes;
    };
    const std::vector<unsigned char> text = {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G', '\n'};
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;  // none: the file is missing
    } cases[] = {
        {"missing", {}},
        {"not_a_png", text},
        {"truncated_halfway", {good.begin(), good.begin() + good.size() / 2}},
        {"idat_bad_checksum", garbled(false)},
        {"idat_garbled", garbled(true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFile file(std::string(c.name) + ".png");
        if (!c.bytes.empty()) file.write(c.bytes);
        EXPECT_EQ(IMG_Load(file.path.c_str()), nullptr);
        for (bool sliced : {false, true}) {
            Decoded d;
            decode(file.path, sliced, d);
            EXPECT_EQ(d.state, State::Failed);
            EXPECT_EQ(d.surface, nullptr);
        }
    }
}

// A texture table that decodes ahead, making its textures on a small software canvas.
struct AheadTable {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
    sdlbackend::SdlTextureTable table{sdlbackend::SdlTextureTable::Decode::Ahead, 1.0f};
    AheadTable() { table.setRenderer(renderer); }
    ~AheadTable() {
        table.setRenderer(nullptr);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(canvas);
    }
};

TEST(SdlTextureTable, DecodingAheadSpreadsALargePictureOverFramesAndFinishesItWhenDrawn) {
    AheadTable ahead;
    ASSERT_TRUE(ahead.renderer);
    sdlbackend::SdlTextureTable& table = ahead.table;
    const auto dimmer = table.loadPicture(asset("popup_comman_black.png"));
    const auto background = table.loadPicture(asset("SpaceScreenLandscape.png"));
    ASSERT_TRUE(dimmer && background);
    // With no time to spare, a frame decodes a short slice of the dimmer only.
    table.prepare(0.0);
    EXPECT_EQ(table.madeTexture(dimmer->id), nullptr);
    EXPECT_EQ(table.pendingPictures(), 2u);
    // Drawn before its decoding is done: finished at once.
    SDL_Texture* drawn = table.texture(dimmer->id);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(dimmer->width, 1400);
    EXPECT_EQ(dimmer->height, 1300);
    // One colour throughout: its texture is one pixel of it.
    ASSERT_TRUE(table.flatColour(dimmer->id));
    int w = 0, h = 0;
    SDL_QueryTexture(drawn, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(table.flatColour(dimmer->id)->a, 158);
    int frames = 0;
    while (table.pendingPictures() > 0 && frames < 1000) {
        table.prepare(0.0);
        ++frames;
    }
    EXPECT_GT(frames, 1);
    ASSERT_NE(table.madeTexture(background->id), nullptr);
    // Translucent pictures blend, opaque ones are copied.
    SDL_BlendMode dimmerBlend{}, backgroundBlend{};
    SDL_GetTextureBlendMode(drawn, &dimmerBlend);
    SDL_GetTextureBlendMode(table.madeTexture(background->id), &backgroundBlend);
    EXPECT_EQ(dimmerBlend, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(backgroundBlend, SDL_BLENDMODE_NONE);
}

TEST(SdlTextureTable, NoStepOfTheWorkAheadIsBegunThatWouldEndPastTheFramesLimit) {
    AheadTable ahead;
    ASSERT_TRUE(ahead.renderer);
    sdlbackend::SdlTextureTable& table = ahead.table;
    // The dimmer's texture (1400 x 1300 pixels) is estimated at several milliseconds.
    const auto dimmer = table.loadPicture(asset("popup_comman_black.png"));
    ASSERT_TRUE(dimmer);
    for (int frame = 0; frame < 1000 && table.pendingPictures() > 0; ++frame)
        table.prepare(0.0, 3.0);
    EXPECT_EQ(table.madeTexture(dimmer->id), nullptr);
    EXPECT_EQ(table.pendingPictures(), 1u);
    // Without a limit the first step always runs.
    table.prepare(0.0);
    EXPECT_NE(table.madeTexture(dimmer->id), nullptr);
    EXPECT_EQ(table.pendingPictures(), 0u);
}

}  // namespace
