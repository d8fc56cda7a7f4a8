// Font cache, line breaking, and drawing a laid-out text with SDL_ttf.
#include "common/sdl_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sdlbackend {

namespace {

// Turns a string into lines at the style's own size, then paints those lines into an ARGB surface
// at a chosen scale. Both halves get their fonts from the cache: layoutText measures with the
// unscaled font, while TextPainter opens the scaled one and reuses the stored line breaks instead
// of wrapping again. The painter steps down the surface, clearing rows just ahead of each line,
// and takeSurface clears what is left and gives the surface away. A text that SDL_ttf cannot
// measure counts as 0 wide.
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
        // A piece is accepted on an empty line even when it is too wide by itself; otherwise the
        // loop would never advance. After a push, i is unchanged, so the same character is tried
        // again on the new line. With characters 10 wide and a wrapWidth of 25, "abcde" gives "ab"
        // and "cd", and leaves "e" in current for the words that follow.
        if (!current.empty() && textWidth(font, candidate) > wrapWidth) {
            lines.push_back(current);
            current.clear();
            continue;
        }
        current = std::move(candidate);
        i += n;
    }
}

// Fills lines greedily: each word joins the current line if the measured whole still fits,
// otherwise it starts a new one. Runs of spaces collapse to one, because the empty words between
// them are skipped.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int wrapWidth,
                   std::vector<std::string>& lines) {
    std::string current;
    std::size_t pos = 0;
    bool any = false;
    // The last word sets pos to size + 1, which ends the loop; an empty paragraph still gets one
    // pass.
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
            // A word too wide for any line starts in the room left on the current one rather than
            // on a fresh line.
            if (!current.empty()) current += " ";
            breakLongWord(font, word, wrapWidth, lines, current);
        }
    }
    // A paragraph without words still yields one empty line, so blank lines keep their height.
    if (!current.empty() || !any) lines.push_back(current);
}

}  // namespace

FontCache::~FontCache() {
    clear();
}

TTF_Font* FontCache::get(const std::string& name, int pointSize, bool bold) {
    const auto key = std::make_tuple(name, pointSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    auto file = files_.find(name);
    // A failed read is stored as well. Map nodes do not move, so the bytes stay at the address the
    // open fonts read from when other files are added.
    if (file == files_.end()) file = files_.emplace(name, assets_.read(name)).first;
    const std::optional<std::string>& bytes = file->second;
    TTF_Font* font = nullptr;
    if (bytes && !bytes->empty())
        font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                              pointSize);
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // A font that does not open is remembered too, so it is not tried every time.
    fonts_.emplace(key, font);
    return font;
}

void FontCache::clear() {
    // Fonts are closed before files_ is emptied, since they read from its bytes. Pointers handed
    // out by get are dangling afterwards.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    files_.clear();
}

int pointSize(const engine::TextStyle& style, float scale) {
    // Size 18 at scale 1.5 gives 27; a result of 0 or less becomes 1.
    return std::max(1, static_cast<int>(std::lround(style.size * scale)));
}

std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (true) {
        std::size_t end = text.find('\n', pos);
        // Empty text gives one empty line, and "a\n" gives "a" and an empty line, so the result is
        // never empty.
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
    // The last line counts with its full height, not the skip: three lines with skip 20 and height
    // 24 take 20 * 2 + 24 = 64.
    out.height = std::max(1, TTF_FontLineSkip(font) * (count - 1) + TTF_FontHeight(font));
    return true;
}

TextPainter::TextPainter(FontCache& fonts, const engine::TextStyle& style, const TextLayout& layout,
                         float scale)
    : font_(fonts.get(style.fontPath, pointSize(style, scale), style.bold)),
      lines_(layout.lines),
      hAlign_(style.hAlign),
      colour_{style.color.r, style.color.g, style.color.b, style.color.a} {
    // failed_ starts out true, so each early return here leaves the painter failed and already
    // done.
    if (!font_) return;
    const int w = std::max(1, static_cast<int>(std::lround(layout.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(layout.height * scale)));
    // SDL would clear a new surface whole at once, which for a large text costs milliseconds
    // (mostly the first touch of fresh memory); instead its rows are cleared as the lines
    // reach them. The pixels are SDL_malloc'ed and handed to the surface to free.
    void* pixels = SDL_malloc(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (!pixels) return;
    target_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!target_) {
        SDL_free(pixels);
        return;
    }
    // SDL_FreeSurface leaves preallocated pixels alone; without the flag it frees them along with
    // the surface.
    target_->flags &= ~SDL_PREALLOC;
    failed_ = false;

    skip_ = TTF_FontLineSkip(font_);
    const int count = static_cast<int>(lines_.size());
    const int block = skip_ * (count - 1) + TTF_FontHeight(font_);
    // For h = 100 and a block of 64, y_ starts at 0, 18 or 36. A block taller than the surface
    // starts above it when centred or at the bottom, and the blit clips the overhang.
    switch (style.vAlign) {
        case engine::VAlign::Top:
            y_ = 0;
            break;
        case engine::VAlign::Center:
            y_ = (h - block) / 2;
            break;
        case engine::VAlign::Bottom:
            y_ = h - block;
            break;
    }
}

TextPainter::~TextPainter() {
    if (target_) SDL_FreeSurface(target_);
}

void TextPainter::paintLine() {
    if (done()) return;
    // next_ advances before rendering, so a line that fails to render is skipped and the loop
    // still ends.
    const std::string& line = lines_[next_++];
    if (!line.empty()) {
        if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font_, line.c_str(), colour_)) {
            const int w = target_->w;
            int x = 0;
            if (hAlign_ == engine::HAlign::Center) x = (w - glyphs->w) / 2;
            if (hAlign_ == engine::HAlign::Right) x = w - glyphs->w;
            // Lines do not overlap, so the glyphs are copied with their alpha as is.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            // Clearing has to come before the blit, or it would wipe the new glyphs.
            clearTo(y_ + glyphs->h);
            SDL_Rect to{x, y_, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, target_, &to);
            SDL_FreeSurface(glyphs);
        }
    }
    // Empty lines move down too.
    y_ += skip_;
}

void TextPainter::clearTo(int bottom) {
    // Rows below cleared_ have not been painted yet: a line only ever paints above bottom.
    bottom = std::clamp(bottom, 0, target_->h);
    if (bottom <= cleared_) return;
    auto* rows = static_cast<Uint8*>(target_->pixels);
    std::memset(rows + static_cast<std::size_t>(cleared_) * target_->pitch, 0,
                static_cast<std::size_t>(bottom - cleared_) * target_->pitch);
    cleared_ = bottom;
}

SDL_Surface* TextPainter::takeSurface() {
    if (target_) clearTo(target_->h);
    SDL_Surface* s = target_;
    // Ownership passes to the caller: the destructor no longer frees the surface, and done() is
    // true from here on.
    target_ = nullptr;
    return s;
}

SDL_Surface* renderText(FontCache& fonts, const engine::TextStyle& style, const TextLayout& layout,
                        float scale) {
    TextPainter painter(fonts, style, layout, scale);
    while (!painter.done()) painter.paintLine();
    return painter.takeSurface();
}

}  // namespace sdlbackend
