// Font cache, line breaking, and drawing a laid-out text with SDL_ttf.
#include "common/sdl_text.hpp"

#include <algorithm>
#include <cmath>

namespace sdlbackend {

namespace {

int textWidth(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
}

// Length in bytes of the UTF-8 sequence that starts with byte c (1 for stray bytes).
std::size_t utf8Length(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Appends a word wider than a line, cut into pieces that fit.
void breakLongWord(TTF_Font* font, const std::string& word, int wrapWidth,
                   std::vector<std::string>& lines, std::string& current) {
    std::size_t i = 0;
    while (i < word.size()) {
        const std::size_t n =
            std::min(utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string candidate = current + word.substr(i, n);
        if (!current.empty() && textWidth(font, candidate) > wrapWidth) {
            lines.push_back(current);
            current.clear();
            continue;
        }
        current = std::move(candidate);
        i += n;
    }
}

void wrapParagraph(TTF_Font* font, const std::string& paragraph, int wrapWidth,
                   std::vector<std::string>& lines) {
    std::string current;
    std::size_t pos = 0;
    bool any = false;
    while (pos <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', pos);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(pos, end - pos);
        pos = end + 1;
        if (word.empty()) continue;
        any = true;
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (textWidth(font, candidate) <= wrapWidth) {
            current = candidate;
        } else if (!current.empty() && textWidth(font, word) <= wrapWidth) {
            lines.push_back(current);
            current = word;
        } else {
            if (!current.empty()) current += " ";
            breakLongWord(font, word, wrapWidth, lines, current);
        }
    }
    if (!current.empty() || !any) lines.push_back(current);
}

}  // namespace

FontCache::~FontCache() {
    clear();
}

TTF_Font* FontCache::get(const std::string& path, int pointSize, bool bold) {
    const auto key = std::make_tuple(path, pointSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // A font that does not open is remembered too, so it is not tried every time.
    fonts_.emplace(key, font);
    return font;
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

int pointSize(const engine::TextStyle& style, float scale) {
    return std::max(1, static_cast<int>(std::lround(style.size * scale)));
}

std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find('\n', pos);
        std::string paragraph = text.substr(pos, end == std::string::npos ? end : end - pos);
        paragraph.erase(std::remove(paragraph.begin(), paragraph.end(), '\r'), paragraph.end());
        if (wrapWidth > 0) {
            wrapParagraph(font, paragraph, wrapWidth, lines);
        } else {
            lines.push_back(paragraph);
        }
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return lines;
}

bool layoutText(FontCache& fonts, const engine::TextStyle& style, const std::string& text,
                TextLayout& out) {
    TTF_Font* font = fonts.get(style.fontPath, pointSize(style, 1.0f), style.bold);
    if (!font) return false;
    const bool boxed = style.box.width > 0.0f && style.box.height > 0.0f;
    const int boxWidth = static_cast<int>(std::lround(style.box.width));
    out.lines = breakLines(font, text, boxed ? boxWidth : 0);
    if (boxed) {
        out.width = boxWidth;
        out.height = static_cast<int>(std::lround(style.box.height));
        return true;
    }
    int widest = 0;
    for (const std::string& line : out.lines) widest = std::max(widest, textWidth(font, line));
    const int count = static_cast<int>(out.lines.size());
    out.width = std::max(1, widest);
    out.height = std::max(1, TTF_FontLineSkip(font) * (count - 1) + TTF_FontHeight(font));
    return true;
}

SDL_Surface* renderText(FontCache& fonts, const engine::TextStyle& style, const TextLayout& layout,
                        float scale) {
    TTF_Font* font = fonts.get(style.fontPath, pointSize(style, scale), style.bold);
    if (!font) return nullptr;
    const int w = std::max(1, static_cast<int>(std::lround(layout.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(layout.height * scale)));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 0, 0, 0, 0));

    const int skip = TTF_FontLineSkip(font);
    const int count = static_cast<int>(layout.lines.size());
    const int block = skip * (count - 1) + TTF_FontHeight(font);
    int y = 0;
    switch (style.vAlign) {
        case engine::VAlign::Top:
            y = 0;
            break;
        case engine::VAlign::Center:
            y = (h - block) / 2;
            break;
        case engine::VAlign::Bottom:
            y = h - block;
            break;
    }
    const SDL_Color colour{style.color.r, style.color.g, style.color.b, style.color.a};
    for (const std::string& line : layout.lines) {
        if (!line.empty()) {
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), colour)) {
                int x = 0;
                if (style.hAlign == engine::HAlign::Center) x = (w - glyphs->w) / 2;
                if (style.hAlign == engine::HAlign::Right) x = w - glyphs->w;
                // Lines do not overlap, so the glyphs are copied with their alpha as is.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                SDL_Rect to{x, y, glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, target, &to);
                SDL_FreeSurface(glyphs);
            }
        }
        y += skip;
    }
    return target;
}

}  // namespace sdlbackend
