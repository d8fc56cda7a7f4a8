// Texture ids, their sources, and SDL textures made on first draw.
#include "common/sdl_texture_table.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "common/sdl_pictures.hpp"

namespace sdlbackend {

SdlTextureTable::SdlTextureTable(Decode decode, float textScale, const engine::AssetReader& assets)
    : decode_(decode),
      textScale_(textScale < 1.0f ? 1.0f : textScale),
      assets_(assets),
      fonts_(assets) {
    if (TTF_Init() != 0) std::fprintf(stderr, "text: SDL_ttf: %s\n", TTF_GetError());
}

SdlTextureTable::~SdlTextureTable() {
    for (auto& [id, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.surface) SDL_FreeSurface(e.surface);
    }
    entries_.clear();
    fonts_.clear();
    TTF_Quit();
}

int SdlTextureTable::add(Entry e) {
    const int id = nextId_++;
    entries_.emplace(id, std::move(e));
    return id;
}

std::optional<engine::TextureInfo> SdlTextureTable::loadPicture(const std::string& name) {
    Entry e;
    e.kind = Kind::Picture;
    e.name = name;
    int w = 0, h = 0;
    if (decode_ == Decode::OnLoad) {
        decodeStep(e, std::numeric_limits<double>::infinity());
        if (!e.surface) return std::nullopt;
        w = e.surface->w;
        h = e.surface->h;
    } else {
        auto size = readPngSize(name, assets_);
        if (!size) return std::nullopt;
        w = size->width;
        h = size->height;
    }
    e.width = w;
    e.height = h;
    const int id = add(std::move(e));
    if (decode_ == Decode::Ahead) pending_.push_back(id);
    return engine::TextureInfo{id, w, h};
}

std::optional<engine::TextureInfo> SdlTextureTable::makeText(const engine::TextStyle& style,
                                                             const std::string& text) {
    Entry e;
    e.kind = Kind::Text;
    e.style = style;
    if (!layoutText(fonts_, style, text, e.layout)) return std::nullopt;
    const int w = e.layout.width, h = e.layout.height;
    // Texts are rendered at textScale times their size.
    e.width = static_cast<int>(static_cast<float>(w) * textScale_);
    e.height = static_cast<int>(static_cast<float>(h) * textScale_);
    const int id = add(std::move(e));
    if (decode_ == Decode::Ahead) pending_.push_back(id);
    return engine::TextureInfo{id, w, h};
}

engine::TextureInfo SdlTextureTable::makeSolid(int width, int height, engine::Color c) {
    Entry e;
    e.kind = Kind::Solid;
    e.color = c;
    e.layout.width = width;
    e.layout.height = height;
    return engine::TextureInfo{add(std::move(e)), width, height};
}

void SdlTextureTable::release(int textureId) {
    auto it = entries_.find(textureId);
    if (it == entries_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    if (it->second.surface) SDL_FreeSurface(it->second.surface);
    entries_.erase(it);
}

namespace {

// Rough costs on one core, per pixel: making a texture of a decoded picture or painted
// text (measured 2.7-3 ns: the 1400 x 1300 dimmer 5 ms, a background 2.3 ms), painting a
// text's first line (per pixel of the band of the surface it covers; its glyphs are often
// rendered for the first time). Later lines are expected to take as long as the one
// before. Decoding needs no estimate: it stops itself when the budget is used.
constexpr double kTextureMsPerPixel = 3.5e-6;
constexpr double kFirstLineMsPerPixel = 20e-6;
// The least decoding a frame does while pictures wait, even when its drawing left no time:
// a screen's pictures must get on during a fade over a heavy screen, or they are all
// decoded at once when first drawn.
constexpr double kLeastDecodeMs = 2.0;

// The colour of an ARGB8888 surface whose pixels are all the same, else nullopt (it stops at
// the first pixel that differs, so a picture costs little more than a row).
std::optional<SDL_Color> sameColourThroughout(const SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return {};
    const auto* firstRow = static_cast<const Uint32*>(s->pixels);
    const Uint32 first = firstRow[0];
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          std::size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] != first) return {};
    }
    return SDL_Color{static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8),
                     static_cast<Uint8>(first), static_cast<Uint8>(first >> 24)};
}

}  // namespace

void SdlTextureTable::prepare(double budgetMs, double limitMs) {
    if (!renderer_) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    bool stepped = false;
    while (pendingHead_ < pending_.size()) {
        const int id = pending_[pendingHead_];
        auto it = entries_.find(id);
        if (it == entries_.end() || it->second.texture || it->second.failed) {
            ++pendingHead_;
            continue;
        }
        Entry& e = it->second;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs;
        if (e.kind == Kind::Picture && !e.surface) {
            // A slice of the decoding in what is left; the rest waits for the next frame.
            if (stepped && spent >= budgetMs) break;
            const double slice =
                std::min(stepped ? budgetMs - spent : std::max(budgetMs - spent, kLeastDecodeMs),
                         limitMs - spent);
            if (slice <= 0.0) break;
            stepped = true;
            if (!decodeStep(e, slice)) break;
            if (e.failed) ++pendingHead_;
            continue;
        }
        const double pixels = static_cast<double>(e.width) * static_cast<double>(e.height);
        if (e.kind == Kind::Text && !e.surface) {
            // Making the painter and its surface (cheap: rows are cleared with the lines),
            // or painting one line; then the texture below.
            double cost = 0.0;
            if (e.painter)
                cost = e.lineMs >= 0.0 ? e.lineMs : e.painter->lineArea() * kFirstLineMsPerPixel;
            if ((stepped && spent + cost > budgetMs) || spent + cost > limitMs) break;
            stepped = true;
            const bool painting = e.painter != nullptr;
            if (paintStep(e)) {
                if (e.failed) ++pendingHead_;
            } else if (painting) {
                e.lineMs =
                    static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs - spent;
            }
            continue;
        }
        const double cost = pixels * kTextureMsPerPixel;
        if ((stepped && spent + cost > budgetMs) || spent + cost > limitMs) break;
        stepped = true;
        texture(id);
        ++pendingHead_;
    }
    if (pendingHead_ == pending_.size()) {
        pending_.clear();
        pendingHead_ = 0;
    }
}

// Steps a picture's decoding, started on first use; true once it has ended, with the
// picture (and whether it is opaque) or the failure in the entry.
bool SdlTextureTable::decodeStep(Entry& e, double budgetMs) {
    if (!e.stream) e.stream = std::make_unique<PngStream>(e.name, assets_);
    if (e.stream->step(budgetMs) == PngStream::State::Decoding) return false;
    e.surface = e.stream->takeSurface();
    e.opaque = !e.stream->hasAlpha();
    e.failed = !e.surface;
    e.stream.reset();
    return true;
}

// Makes a text's painter (and its surface) on first use, else paints a line; true once
// the text is painted, with the surface or the failure in the entry.
bool SdlTextureTable::paintStep(Entry& e) {
    if (!e.painter) {
        e.painter = std::make_unique<TextPainter>(fonts_, e.style, e.layout, textScale_);
    } else {
        e.painter->paintLine();
    }
    if (!e.painter->done()) return false;
    e.surface = e.painter->takeSurface();
    e.failed = !e.surface;
    e.painter.reset();
    return true;
}

void SdlTextureTable::setRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    dropTextures();
    renderer_ = renderer;
}

void SdlTextureTable::dropTextures() {
    for (auto& [id, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
}

SDL_Surface* SdlTextureTable::makeSurface(Entry& e) {
    switch (e.kind) {
        case Kind::Picture:
            decodeStep(e, std::numeric_limits<double>::infinity());
            return e.surface;
        case Kind::Text:
            while (!paintStep(e)) {
            }
            return e.surface;
        case Kind::Solid: {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
                0, e.layout.width > 0 ? e.layout.width : 1,
                e.layout.height > 0 ? e.layout.height : 1, 32, SDL_PIXELFORMAT_ARGB8888);
            if (s)
                SDL_FillRect(s, nullptr,
                             SDL_MapRGBA(s->format, e.color.r, e.color.g, e.color.b, e.color.a));
            return s;
        }
    }
    return nullptr;
}

SDL_Texture* SdlTextureTable::madeTexture(int textureId) const {
    auto it = entries_.find(textureId);
    return it == entries_.end() ? nullptr : it->second.texture;
}

std::optional<SDL_Color> SdlTextureTable::flatColour(int textureId) const {
    auto it = entries_.find(textureId);
    return it == entries_.end() || !it->second.texture ? std::nullopt : it->second.flat;
}

SDL_Texture* SdlTextureTable::texture(int textureId) {
    auto it = entries_.find(textureId);
    if (it == entries_.end() || !renderer_) return nullptr;
    Entry& e = it->second;
    if (e.texture || e.failed) return e.texture;
    SDL_Surface* surface = e.surface ? e.surface : makeSurface(e);
    e.surface = nullptr;
    // One pixel format for every texture, the one the software renderer draws fastest (an
    // opaque RGB picture takes ten times as long, and a scaled RGBA one is converted on
    // every draw); other renderers take it as it is. Pictures are decoded in it already.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surface);
            surface = argb;
        }
    }
    if (surface && e.kind == Kind::Picture) {
        // A picture of one colour is that colour anywhere it is sampled: one pixel of it
        // draws the same (the dimmer's 1400 × 1300 took up to 9 ms to make a texture of).
        e.flat = sameColourThroughout(surface);
        if (e.flat) {
            if (SDL_Surface* pixel =
                    SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)) {
                *static_cast<Uint32*>(pixel->pixels) = *static_cast<Uint32*>(surface->pixels);
                SDL_FreeSurface(surface);
                surface = pixel;
            }
        }
    }
    if (surface) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (!e.texture) {
        e.failed = true;
        return nullptr;
    }
    // A picture without an alpha channel is copied without blending where it is drawn
    // whole (the device blends it when it is faded or drawn as triangles).
    SDL_SetTextureBlendMode(e.texture, e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e.texture;
}

}  // namespace sdlbackend
