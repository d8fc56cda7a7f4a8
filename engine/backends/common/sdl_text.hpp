// Text for the SDL backends: a cache of SDL_ttf fonts and the layout of a label's text
// into lines ("\n" breaks a line; with a box, words wrap at its width and the lines are
// aligned inside it). Layout is done at the label's own size, so that the window and the
// headless backend give labels the same content size; drawing may be sharper (scaled).
// Drawing is a stepper (one line a step), so that the window can spread a long text over
// the spare time of several frames.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform.hpp"
#include "files/file_assets.hpp"

namespace sdlbackend {

// Opened fonts by file, point size and boldness. Needs SDL_ttf to be initialised.
class FontCache {
  public:
    // Fonts are read through `assets`, which must outlive the cache.
    explicit FontCache(const engine::AssetReader& assets = files::plainFiles()) : assets_(assets) {}
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();
    // The font asset at a size, opened on first use; null when it cannot be opened.
    TTF_Font* get(const std::string& name, int pointSize, bool bold);
    void clear();

  private:
    const engine::AssetReader& assets_;
    // Each font file's bytes, read once: SDL_ttf reads from them while the fonts are open.
    std::map<std::string, std::optional<std::string>> files_;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
};

// A laid-out text: its lines and the size of the texture that shows it.
struct TextLayout {
    std::vector<std::string> lines;
    int width = 0;   // the box width, or the widest line
    int height = 0;  // the box height, or the lines' height
};

// The point size a style asks for, scaled (at least 1).
int pointSize(const engine::TextStyle& style, float scale);
// Splits text into lines: "\n" always breaks; a positive wrapWidth wraps words (and
// breaks a word that is wider than a whole line).
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int wrapWidth);
// Lays the text out at the style's size; false when the font cannot be opened.
bool layoutText(FontCache& fonts, const engine::TextStyle& style, const std::string& text,
                TextLayout& out);
// Draws a laid-out text into an ARGB surface `scale` times the layout's size, in the
// style's colour and alignment, one line a step. It copies what it needs of the style and
// layout; the font it keeps belongs to the cache, which must outlive the painter.
class TextPainter {
  public:
    // Opens the scaled font and makes the cleared surface (failed() when either fails).
    TextPainter(FontCache& fonts, const engine::TextStyle& style, const TextLayout& layout,
                float scale);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    // Paints the next line into the surface (nothing once done).
    void paintLine();
    // Every line has been painted, or there is no surface to paint on.
    bool done() const { return !target_ || next_ == lines_.size(); }
    // Pixels of the band of the surface a line covers (its width by the line skip).
    double lineArea() const { return target_ ? double(target_->w) * skip_ : 0.0; }
    // The font or the surface could not be made.
    bool failed() const { return failed_; }
    // The surface, handed over to the caller (null when failed or taken already); rows
    // no line has reached are cleared first.
    SDL_Surface* takeSurface();

  private:
    // Clears the rows from the last cleared one down to bottom (transparent black).
    void clearTo(int bottom);

    TTF_Font* font_ = nullptr;
    std::vector<std::string> lines_;
    engine::HAlign hAlign_ = engine::HAlign::Center;
    SDL_Color colour_{};
    bool failed_ = true;
    SDL_Surface* target_ = nullptr;
    std::size_t next_ = 0;
    int y_ = 0;        // top of the next line
    int cleared_ = 0;  // rows above this one are cleared
    int skip_ = 0;     // line to line distance
};

// Draws a laid-out text whole (a TextPainter run to the end); null when the font cannot
// be opened.
SDL_Surface* renderText(FontCache& fonts, const engine::TextStyle& style, const TextLayout& layout,
                        float scale);

}  // namespace sdlbackend
