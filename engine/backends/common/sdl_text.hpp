// Text for the SDL backends: a cache of SDL_ttf fonts and the layout of a label's text
// into lines ("\n" breaks a line; with a box, words wrap at its width and the lines are
// aligned inside it). Layout is done at the label's own size, so that the window and the
// headless backend give labels the same content size; drawing may be sharper (scaled).
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform.hpp"

namespace sdlbackend {

// Opened fonts by file, point size and boldness. Needs SDL_ttf to be initialised.
class FontCache {
  public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();
    // The font, opened on first use; null when the file cannot be opened.
    TTF_Font* get(const std::string& path, int pointSize, bool bold);
    void clear();

  private:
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
// Draws a laid-out text into a new ARGB surface `scale` times the layout's size, in the
// style's colour and alignment; null when the font cannot be opened.
SDL_Surface* renderText(FontCache& fonts, const engine::TextStyle& style, const TextLayout& layout,
                        float scale);

}  // namespace sdlbackend
