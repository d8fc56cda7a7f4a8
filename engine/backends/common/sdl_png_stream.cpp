// PNG decoding a piece at a time with libpng's progressive reader.
#include "common/sdl_png_stream.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <limits>

namespace sdlbackend {

namespace {

// Bytes of the file handed to libpng at a time. libpng inflates a whole piece in one call,
// and the flat translucent dimmer expands some 700 times: one piece of it takes up to half
// a millisecond at this size, which is how far a step can run over its budget. Smaller
// pieces cost more calls (about 3% more time in all on a photograph at half this size).
constexpr std::size_t kPieceBytes = 256;
// The largest picture decoded, in pixels (8192 x 8192, 256 MB; the game's are at most
// 1400 x 1300): a small file that claims a huge size fails at once.
constexpr std::uint64_t kLargestPicturePixels = std::uint64_t{1} << 26;

// libpng's errors end in a longjmp back to feed(). Its warnings are dropped: they are about
// ancillary chunks it skips, or a broken compressed stream, which step() fails by the rows
// that never came.
[[noreturn]] void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

}  // namespace

PngStream::PngStream(const std::string& name, const engine::AssetReader& assets) {
    file_ = assets.open(name);
    png_ = file_ ? png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning)
                 : nullptr;
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
    if (!info_) {
        fail();
        return;
    }
    png_set_progressive_read_fn(png_, this, onInfo, onRow, onEnd);
}

PngStream::~PngStream() {
    close();
    if (surface_) SDL_FreeSurface(surface_);
}

void PngStream::close() {
    if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    png_ = nullptr;
    info_ = nullptr;
    file_.reset();
}

void PngStream::fail() {
    close();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    state_ = State::Failed;
}

SDL_Surface* PngStream::takeSurface() {
    if (state_ != State::Done) return nullptr;
    SDL_Surface* s = surface_;
    surface_ = nullptr;
    return s;
}

PngStream::State PngStream::finish() {
    return step(std::numeric_limits<double>::infinity());
}

PngStream::State PngStream::step(double budgetMs) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    unsigned char piece[kPieceBytes];
    while (state_ == State::Decoding) {
        const std::size_t got = file_->read(piece, sizeof piece);
        // The file ending before the last row and the end chunk is a broken picture.
        if (got == 0 || !feed(piece, got)) {
            fail();
            break;
        }
        if (ended_) {
            // The progressive reader lets a broken compressed stream pass with a warning and
            // rows missing; SDL_image fails such a picture, and so does this.
            if (!lastRow_) {
                fail();
                break;
            }
            close();
            state_ = State::Done;
            break;
        }
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs;
        if (spent >= budgetMs) break;
    }
    return state_;
}

// Hands one piece to libpng, which calls onInfo, onRow and onEnd as the data allow. Holds
// no C++ object with a destructor: libpng's errors longjmp back into this frame.
bool PngStream::feed(unsigned char* data, std::size_t size) {
    if (setjmp(png_jmpbuf(png_))) return false;
    png_process_data(png_, info_, data, size);
    return true;
}

void PngStream::onInfo(png_structp png, png_infop info) {
    auto* self = static_cast<PngStream*>(png_get_progressive_ptr(png));
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    self->hasAlpha_ =
        (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Every picture becomes four 8-bit channels: palettes, low-bit grey and tRNS expanded,
    // 16 bits cut to their high byte (as SDL_image does), grey copied to red, green and
    // blue, an opaque filler where there is no alpha; then the channels in the order
    // ARGB8888 keeps them in memory: B, G, R, A on little-endian machines, A, R, G, B on
    // big-endian ones.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        png_set_bgr(png);
        if (!self->hasAlpha_) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        if (!self->hasAlpha_) png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    self->lastPass_ = png_set_interlace_handling(png) - 1;
    png_read_update_info(png, info);
    if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
        png_get_rowbytes(png, info) != std::size_t(width) * 4)
        png_error(png, "unexpected row format");
    if (std::uint64_t(width) * height > kLargestPicturePixels) png_error(png, "picture too large");
    // The pixels are not cleared first (SDL clears a surface it makes, which for a large
    // picture took milliseconds in one step): every row is written as it comes.
    const std::size_t pitch = std::size_t(width) * 4;
    void* pixels = SDL_malloc(pitch * height);
    self->surface_ = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(
                                  pixels, static_cast<int>(width), static_cast<int>(height), 32,
                                  static_cast<int>(pitch), SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
    if (self->surface_)
        self->surface_->flags &= ~SDL_PREALLOC;  // SDL_FreeSurface frees the pixels
    else
        SDL_free(pixels);
    if (!self->surface_) png_error(png, "out of memory");
}

void PngStream::onRow(png_structp png, png_bytep row, png_uint_32 y, int pass) {
    auto* self = static_cast<PngStream*>(png_get_progressive_ptr(png));
    SDL_Surface* s = self->surface_;
    if (!s || y >= static_cast<png_uint_32>(s->h)) png_error(png, "row out of range");
    // Every row of every pass is reported, with a null row where a pass has nothing new.
    self->lastRow_ = pass == self->lastPass_ && y + 1 == static_cast<png_uint_32>(s->h);
    // For interlaced pictures this writes only the pixels of the current pass (a null row
    // carries nothing new); otherwise it copies the whole row.
    png_progressive_combine_row(png, static_cast<png_bytep>(s->pixels) + std::size_t(y) * s->pitch,
                                row);
}

void PngStream::onEnd(png_structp png, png_infop) {
    static_cast<PngStream*>(png_get_progressive_ptr(png))->ended_ = true;
}

}  // namespace sdlbackend
