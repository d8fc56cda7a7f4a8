// A PNG decoded a slice at a time: libpng's progressive reader is fed small pieces of the
// file until a time budget is used, and writes each row straight into an SDL surface of
// SDL_PIXELFORMAT_ARGB8888, so that a large picture can be spread over the spare time of
// several frames. Pixels match SDL_image's decoding converted to ARGB8888 (8-bit
// channels, no gamma correction), except for a tRNS colour key in grey or 16-bit pictures,
// which SDL_image gets wrong and libpng right. Only PNG files; anything else, a truncated
// file or a libpng error leaves the stream failed.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/assets.hpp"
#include "files/file_assets.hpp"

struct png_struct_def;
struct png_info_def;

namespace sdlbackend {

class PngStream {
  public:
    enum class State { Decoding, Done, Failed };
    // Opens the asset; nothing is decoded yet (failed at once if it cannot be opened).
    explicit PngStream(const std::string& name,
                       const engine::AssetReader& assets = files::plainFiles());
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    // Decodes pieces of the file until budgetMs has passed or the picture is done; at least
    // one piece per call.
    State step(double budgetMs);
    // Decodes the rest of the picture at once.
    State finish();
    State state() const { return state_; }
    // Whether the picture has an alpha channel (a colour type with alpha, or transparency
    // given by a tRNS chunk); known once the header has been read.
    bool hasAlpha() const { return hasAlpha_; }
    // The decoded picture once done, which the caller then owns (null otherwise, and on a
    // second call).
    SDL_Surface* takeSurface();

  private:
    // libpng's callbacks: the header (sets the transforms, makes the surface), one row, the end.
    static void onInfo(png_struct_def* png, png_info_def* info);
    static void onRow(png_struct_def* png, unsigned char* row, unsigned int y, int pass);
    static void onEnd(png_struct_def* png, png_info_def* info);
    bool feed(unsigned char* data, std::size_t size);
    void fail();
    void close();

    std::unique_ptr<engine::AssetStream> file_;
    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool hasAlpha_ = false;
    int lastPass_ = 0;      // of the interlacing, 0 without
    bool lastRow_ = false;  // the last row of the last pass has come
    bool ended_ = false;    // the end chunk has come
    State state_ = State::Decoding;
};

}  // namespace sdlbackend
