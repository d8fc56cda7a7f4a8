// The SDL backends' TextureDevice: every picture, text and solid the engine asks for gets
// an id and a source; the SDL_Texture behind it is made on the renderer the first time
// it is drawn. Loading a picture reads only its PNG header (for the size). The headless
// backend decodes when a screenshot draws the picture; the window decodes ahead: a
// screen's pictures and texts are made into textures in the spare time of the frames
// after it was built, a few milliseconds a frame (a fade shows the old screen for half a
// second first), a large picture decoded a slice at a time and a long text painted a line
// at a time over several frames, and anything drawn before its turn is made at once.
#pragma once

#include <SDL.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/sdl_png_stream.hpp"
#include "common/sdl_text.hpp"
#include "engine/platform.hpp"

namespace sdlbackend {

class SdlTextureTable : public engine::TextureDevice {
  public:
    enum class Decode { OnLoad, OnDraw, Ahead };
    // textScale: texts are drawn this many times their size, for sharpness when stretched.
    // Pictures and fonts are read through `assets`, which must outlive the table.
    SdlTextureTable(Decode decode, float textScale,
                    const engine::AssetReader& assets = files::plainFiles());
    ~SdlTextureTable() override;
    SdlTextureTable(const SdlTextureTable&) = delete;
    SdlTextureTable& operator=(const SdlTextureTable&) = delete;

    std::optional<engine::TextureInfo> loadPicture(const std::string& name) override;
    std::optional<engine::TextureInfo> makeText(const engine::TextStyle& style,
                                                const std::string& text) override;
    engine::TextureInfo makeSolid(int width, int height, engine::Color c) override;
    void release(int textureId) override;

    // Texts made from now on are drawn this many times their size (at least 1).
    void setTextScale(float textScale) { textScale_ = textScale < 1.0f ? 1.0f : textScale; }
    // The renderer textures are made on; changing it drops the textures made so far.
    void setRenderer(SDL_Renderer* renderer);
    // The texture for id, made on first use; null for unknown ids and pictures that
    // turn out not to decode.
    SDL_Texture* texture(int textureId);
    // The texture for id if it has been made already, else null (makes nothing).
    SDL_Texture* madeTexture(int textureId) const;
    // The one colour of a picture that has the same colour in every pixel (a dimmer), once
    // its texture is made; nullopt for any other picture, a text or a solid.
    std::optional<SDL_Color> flatColour(int textureId) const;
    // Decoding ahead: decodes and makes textures for pictures and texts not drawn yet, one
    // step at a time, while the steps fit in `budgetMs` (the first step always runs, a
    // picture's decoding for at least 2 ms; a text's steps are making its surface, each
    // line, and its texture); a picture's decoding or a text's painting goes on in the
    // next call where the budget ran out. No step is begun that is estimated to go past
    // `limitMs`, the first neither (where the frame would be late).
    void prepare(double budgetMs, double limitMs = std::numeric_limits<double>::infinity());
    // Pictures and texts still waiting to be made ahead.
    std::size_t pendingPictures() const { return pending_.size() - pendingHead_; }
    // Ids currently held.
    std::size_t size() const { return entries_.size(); }

  private:
    enum class Kind { Picture, Text, Solid };
    struct Entry {
        Kind kind = Kind::Solid;
        std::string name;                   // picture
        std::unique_ptr<PngStream> stream;  // picture being decoded
        bool opaque = false;                // picture without alpha: copied without blending
        engine::TextStyle style;
        TextLayout layout;                     // text
        std::unique_ptr<TextPainter> painter;  // text being painted
        double lineMs = -1.0;                  // how long its last line took (-1: none yet)
        engine::Color color;                   // solid
        SDL_Surface* surface = nullptr;        // decoded, waiting for a renderer
        int width = 0, height = 0;             // picture, or text as rendered
        SDL_Texture* texture = nullptr;
        std::optional<SDL_Color> flat;  // picture of one colour throughout
        bool failed = false;
    };
    SDL_Surface* makeSurface(Entry& e);
    bool decodeStep(Entry& e, double budgetMs);
    bool paintStep(Entry& e);
    void dropTextures();
    int add(Entry e);

    Decode decode_;
    float textScale_;
    const engine::AssetReader& assets_;
    SDL_Renderer* renderer_ = nullptr;
    FontCache fonts_;  // declared before entries_: their painters use its fonts
    std::unordered_map<int, Entry> entries_;
    int nextId_ = 1;
    std::vector<int> pending_;  // to make ahead, in the order they were loaded
    std::size_t pendingHead_ = 0;
};

}  // namespace sdlbackend
