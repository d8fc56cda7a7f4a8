// Quads and rectangles onto an SDL_Renderer, in design units stretched to the output.
#include "common/sdl_render_device.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "common/sdl_pictures.hpp"

namespace sdlbackend {

namespace {

// SDL 2.26's software triangle filler overflows (and crashes) on triangles that are
// both large on screen and sample a large texture; the software renderer therefore gets
// quads cut into pieces at most this many pixels and texels along each side.
constexpr float kLargestPiece = 256.0f;
constexpr int kMostPieces = 64;
// Milliseconds of update, drawing, showing and decoding ahead a window frame aims to stay
// within (a 60 Hz frame has 16.7; the rest is the margin for a busy machine).
constexpr double kDrawAndPrepareMs = 12.0;
// A frame that has taken longer than this before its work ahead does none: the least step
// the texture table takes (2 ms of decoding, or one texture) would carry it over 16.7 ms.
constexpr double kNoWorkAheadAfterMs = 13.0;
// The frame target and the snapshot have no alpha: SDL's software renderer blends into
// such a target (as into a window's surface) about a sixth faster than into ARGB8888.
constexpr Uint32 kOpaqueTargetFormat = SDL_PIXELFORMAT_RGB888;
// Rows of the frame target read back at a time to be repeated into the window.
constexpr int kRowsReadAtOnce = 32;
// No step of the work ahead is begun that is estimated to end later than this in the
// frame (16.7 ms, less a margin for the estimate).
constexpr double kLatestWorkAheadMs = 15.0;
// A picture whose texture cannot be made shows in the placeholder's colour.
constexpr SDL_Color kPlaceholder{255, 0, 255, 255};

}  // namespace

SdlRenderDevice::SdlRenderDevice(SdlTextureTable& textures, engine::Size design)
    : textures_(textures), design_(design) {}

SdlRenderDevice::~SdlRenderDevice() {
    dropSnapshot();
    dropFrameTarget();
}

void SdlRenderDevice::setRenderer(SDL_Renderer* renderer) {
    // The snapshot and the frame target belong to the renderer they were made on.
    if (renderer != renderer_) {
        dropSnapshot();
        dropFrameTarget();
    }
    renderer_ = renderer;
    textures_.setRenderer(renderer);
    SDL_RendererInfo info{};
    splitLarge_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                  (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    scaled_.setRenderer(splitLarge_ ? renderer : nullptr);
}

SDL_FPoint SdlRenderDevice::toPixels(engine::Vec2 p) const {
    return SDL_FPoint{p.x * outW_ / design_.width, (design_.height - p.y) * outH_ / design_.height};
}

void SdlRenderDevice::startFrameClock() {
    frameStart_ = SDL_GetPerformanceCounter();
    clockStarted_ = true;
}

void SdlRenderDevice::beginFrame(engine::Color clear) {
    if (!clockStarted_) frameStart_ = SDL_GetPerformanceCounter();
    clockStarted_ = false;
    drawCalls_ = 0;
    clear_ = clear;
    scaled_.nextFrame();
    if (!renderer_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The software renderer draws a window larger than the design frame at (at most) the
    // design resolution, into the frame target, and scales that to the window in one copy
    // at the end: a 2048 × 1536 window then costs about what 1024 × 768 does.
    const int designW = static_cast<int>(std::lround(design_.width));
    const int designH = static_cast<int>(std::lround(design_.height));
    if (splitLarge_ && (w > designW || h > designH) &&
        beginFrameTarget(std::min(w, designW), std::min(h, designH))) {
        w = frameW_;
        h = frameH_;
    }
    outW_ = static_cast<float>(w);
    outH_ = static_cast<float>(h);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

bool SdlRenderDevice::beginFrameTarget(int w, int h) {
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    if (frameTarget_ && (frameW_ != w || frameH_ != h)) dropFrameTarget();
    if (!frameTarget_) {
        frameTarget_ =
            SDL_CreateTexture(renderer_, kOpaqueTargetFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!frameTarget_) return false;
        SDL_SetTextureBlendMode(frameTarget_, SDL_BLENDMODE_NONE);
        frameW_ = w;
        frameH_ = h;
    }
    if (SDL_SetRenderTarget(renderer_, frameTarget_) != 0) {
        dropFrameTarget();
        return false;
    }
    inFrameTarget_ = true;
    return true;
}

void SdlRenderDevice::endFrameTarget() {
    if (!inFrameTarget_) return;
    inFrameTarget_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Whole multiples are repeated pixels (sharp); other sizes are filtered.
    const bool whole = w % frameW_ == 0 && h % frameH_ == 0;
    if (whole && w / frameW_ == h / frameH_ && repeatIntoWindow(w / frameW_)) return;
    showWholeNext();
    SDL_SetTextureScaleMode(frameTarget_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
}

bool SdlRenderDevice::repeatIntoWindow(int times) {
    // SDL's software renderer draws a window into the window's own surface, and shows it
    // with SDL_UpdateWindowSurface; SDL's nearest stretch of the frame into it takes about
    // 3 ms at 2048 × 1536, repeating each pixel here about a third of that. Only what
    // differs from the frame repeated before is repeated, and only that is shown.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* out = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!out || out->w != frameW_ * times || out->h != frameH_ * times ||
        SDL_BYTESPERPIXEL(out->format->format) != 4 ||
        (out->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         out->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
    auto* base = static_cast<Uint8*>(out->pixels);
    const auto windowRow = [&](int y) {
        return reinterpret_cast<Uint32*>(base + std::size_t(y) * out->pitch);
    };
    changedRects_.clear();
    // Runs of changed rows, each with the columns that changed in any of them.
    int runTop = -1, runLeft = frameW_, runRight = -1;
    const auto endRun = [&](int bottom) {
        if (runTop < 0) return;
        changedRects_.push_back(SDL_Rect{runLeft * times, runTop * times,
                                         (runRight - runLeft + 1) * times,
                                         (bottom - runTop) * times});
        runTop = -1;
        runLeft = frameW_;
        runRight = -1;
    };
    // The surface holds the frame repeated last (kept in shownFrame_), unless it is new or
    // something else drew into it.
    const std::size_t pixels = std::size_t(frameW_) * frameH_;
    const bool known = !showWhole_ && shownSurface_ == out && shownFrame_.size() == pixels;
    shownFrame_.resize(pixels);
    shownSurface_ = out;
    SDL_SetRenderTarget(renderer_, frameTarget_);
    rowsRead_.resize(std::size_t(frameW_) * kRowsReadAtOnce);
    bool read = true;
    for (int top = 0; top < frameH_ && read; top += kRowsReadAtOnce) {
        const int rows = std::min(kRowsReadAtOnce, frameH_ - top);
        const SDL_Rect band{0, top, frameW_, rows};
        read = SDL_RenderReadPixels(renderer_, &band, out->format->format, rowsRead_.data(),
                                    frameW_ * 4) == 0;
        for (int r = 0; r < rows && read; ++r) {
            const int y = top + r;
            const Uint32* from = rowsRead_.data() + std::size_t(r) * frameW_;
            Uint32* before = shownFrame_.data() + std::size_t(y) * frameW_;
            Uint32* first = windowRow(y * times);
            int left = 0, right = frameW_ - 1;
            if (known) {
                if (std::memcmp(from, before, std::size_t(frameW_) * 4) == 0) {
                    endRun(y);
                    continue;
                }
                while (from[left] == before[left]) ++left;
                while (from[right] == before[right]) --right;
            }
            std::memcpy(before + left, from + left, std::size_t(right - left + 1) * 4);
            if (runTop < 0) runTop = y;
            runLeft = std::min(runLeft, left);
            runRight = std::max(runRight, right);
            for (int x = left; x <= right; ++x)
                for (int k = 0; k < times; ++k) first[x * times + k] = from[x];
            for (int k = 1; k < times; ++k)
                std::memcpy(windowRow(y * times + k) + left * times, first + left * times,
                            std::size_t(right - left + 1) * times * 4);
        }
    }
    endRun(frameH_);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    if (!read) {
        shownSurface_ = nullptr;
        return false;
    }
    SDL_RenderFlush(renderer_);
    // The window system lost what the window showed: all of it is shown again.
    if (showWhole_) changedRects_.assign(1, SDL_Rect{0, 0, out->w, out->h});
    showWhole_ = false;
    showChanged_ = true;
    return true;
}

void SdlRenderDevice::present() {
    if (!renderer_) return;
    // Only the rectangles that changed go to the window system, when the frame was repeated
    // into the window here (the rest of the window shows what it showed).
    SDL_Window* window = showChanged_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    showChanged_ = false;
    if (!window) {
        SDL_RenderPresent(renderer_);
    } else if (!changedRects_.empty()) {
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window, changedRects_.data(),
                                     static_cast<int>(changedRects_.size()));
    }
    unpresented_ = false;
}

void SdlRenderDevice::showWholeNext() {
    showWhole_ = true;
}

void SdlRenderDevice::dropFrameTarget() {
    if (inFrameTarget_) SDL_SetRenderTarget(renderer_, nullptr);
    inFrameTarget_ = false;
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    frameTarget_ = nullptr;
    frameW_ = frameH_ = 0;
}

int SdlRenderDevice::piecesAlong(float pixels, int texels) const {
    if (!splitLarge_) return 1;
    const float longest = std::max(std::fabs(pixels), static_cast<float>(texels));
    return std::clamp(static_cast<int>(std::ceil(longest / kLargestPiece)), 1, kMostPieces);
}

void SdlRenderDevice::addQuad(const engine::Quad& q, SDL_Color colour, int texW, int texH) {
    SDL_FPoint p[4];
    for (int c = 0; c < 4; ++c) p[c] = toPixels(q.corners[c]);
    const int nu = piecesAlong(std::hypot(p[1].x - p[0].x, p[1].y - p[0].y), texW);
    const int nv = piecesAlong(std::hypot(p[3].x - p[0].x, p[3].y - p[0].y), texH);
    // SDL's software renderer draws two triangles that form an upright rectangle as a plain
    // copy, which loses a quarter turn of the picture; a hair's breadth off the grid keeps
    // such quads on the triangle path.
    const bool quarterTurned =
        splitLarge_ && std::fabs(p[1].x - p[0].x) < 0.5f && std::fabs(p[3].y - p[0].y) < 0.5f;
    const int base = static_cast<int>(vertices_.size());
    // A grid of (nu + 1) × (nv + 1) points, bilinear between the corners (exact for the
    // parallelograms that affine transforms make); u runs corner 0 → 1, v corner 0 → 3.
    for (int j = 0; j <= nv; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(nv);
        for (int i = 0; i <= nu; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(nu);
            const float w0 = (1 - u) * (1 - v), w1 = u * (1 - v), w2 = u * v, w3 = (1 - u) * v;
            SDL_FPoint at{w0 * p[0].x + w1 * p[1].x + w2 * p[2].x + w3 * p[3].x,
                          w0 * p[0].y + w1 * p[1].y + w2 * p[2].y + w3 * p[3].y};
            if (quarterTurned && ((i + j) & 1)) at.x += 0.01f;
            vertices_.push_back({at, colour, SDL_FPoint{u, 1.0f - v}});
        }
    }
    const int row = nu + 1;
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            const int a = base + j * row + i, b = a + 1, c = a + row + 1, d = a + row;
            for (int k : {a, b, c, a, c, d}) indices_.push_back(k);
        }
    }
}

bool SdlRenderDevice::drawsNothing(const engine::Quad& q) const {
    SDL_FPoint p[4];
    float left = outW_, right = 0.0f, top = outH_, bottom = 0.0f;
    for (int c = 0; c < 4; ++c) {
        p[c] = toPixels(q.corners[c]);
        left = std::min(left, p[c].x);
        right = std::max(right, p[c].x);
        top = std::min(top, p[c].y);
        bottom = std::max(bottom, p[c].y);
    }
    if (right <= 0.0f || bottom <= 0.0f || left >= outW_ || top >= outH_) return true;
    // The parallelogram's area in square pixels (a picture scaled to nothing on one axis,
    // as a flip animation passes its middle).
    constexpr float kNoArea = 1e-3f;
    const float area =
        (p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x);
    return std::fabs(area) < kNoArea;
}

bool SdlRenderDevice::uprightRect(const engine::Quad& q, SDL_FRect& out,
                                  SDL_RendererFlip& flip) const {
    const SDL_FPoint p0 = toPixels(q.corners[0]), p1 = toPixels(q.corners[1]),
                     p3 = toPixels(q.corners[3]);
    constexpr float kOffGrid = 0.01f;
    if (std::fabs(p1.y - p0.y) > kOffGrid || std::fabs(p3.x - p0.x) > kOffGrid) return false;
    if (p1.x == p0.x || p3.y == p0.y) return false;  // no area
    // Corner 0 is the picture's bottom left: to the right of corner 1 it is mirrored left to
    // right, below corner 3 (on screen, y down) top to bottom.
    int mirrored = SDL_FLIP_NONE;
    if (p1.x < p0.x) mirrored |= SDL_FLIP_HORIZONTAL;
    if (p3.y > p0.y) mirrored |= SDL_FLIP_VERTICAL;
    flip = static_cast<SDL_RendererFlip>(mirrored);
    // Whole pixels, edges rounded, so that pictures that meet leave no gap.
    const float left = std::round(std::min(p0.x, p1.x)), right = std::round(std::max(p0.x, p1.x));
    const float top = std::round(std::min(p0.y, p3.y)), bottom = std::round(std::max(p0.y, p3.y));
    out = SDL_FRect{left, top, right - left, bottom - top};
    return true;
}

void SdlRenderDevice::flushTriangles(SDL_Texture* texture, SDL_BlendMode own, SDL_BlendMode mode) {
    if (!indices_.empty()) {
        // Triangles never copy: their edges and their opacity need blending.
        if (texture && own != mode) SDL_SetTextureBlendMode(texture, mode);
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        if (texture && own != mode) SDL_SetTextureBlendMode(texture, own);
    }
    vertices_.clear();
    indices_.clear();
}

void SdlRenderDevice::drawRun(int textureId, SDL_Texture* texture, const engine::Quad* quads,
                              int count, bool placeholder) {
    vertices_.clear();
    indices_.clear();
    int texW = 1, texH = 1;
    SDL_BlendMode own = SDL_BLENDMODE_BLEND;  // an opaque picture's is NONE
    if (texture) {
        SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
        SDL_GetTextureBlendMode(texture, &own);
    }
    // A picture of one colour (a dimmer) is filled where it is upright: several times faster
    // than a blended copy, at any size.
    const std::optional<SDL_Color> flat =
        texture && !placeholder ? textures_.flatColour(textureId) : std::nullopt;
    // A run shares its blending (the engine splits runs where it changes).
    const SDL_BlendMode mode =
        count > 0 && quads[0].additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    for (int i = 0; i < count; ++i) {
        const engine::Quad& q = quads[i];
        if (drawsNothing(q)) continue;
        SDL_Color colour{q.tint.r, q.tint.g, q.tint.b, q.tint.a};
        if (placeholder) colour = {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, q.tint.a};
        // The software renderer fills triangles pixel by pixel, about ten times slower than
        // it copies: an upright picture is copied (in the run's order) instead.
        SDL_FRect rect;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        if (splitLarge_ && texture && !placeholder && uprightRect(q, rect, flip)) {
            flushTriangles(texture, own, mode);
            const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
            if (w <= 0 || h <= 0) continue;
            if (flat) {
                fillFlat(rect, *flat, colour, mode);
                continue;
            }
            // A picture drawn at another size or opacity, or mirrored, is drawn from its
            // copy at that size with that opacity in its pixels, mirrored, once the copy
            // exists.
            SDL_Texture* drawn = texture;
            const bool scaled = w != texW || h != texH;
            // Drawn scaled and whole, it takes the scratch it is drawn through as its copy.
            const bool throughScratch = scaled && colour.a == 255 && flip == SDL_FLIP_NONE;
            if (scaled || colour.a < 255 || flip != SDL_FLIP_NONE)
                if (SDL_Texture* copy =
                        scaled_.find(textureId, texture, w, h, colour.a, flip, throughScratch))
                    drawn = copy;
            const bool copied = drawn != texture;
            // A copy keeps the mode of its picture; an opaque picture drawn faded blends.
            SDL_BlendMode drawnOwn = own;
            if (copied) SDL_GetTextureBlendMode(drawn, &drawnOwn);
            const bool faded = !copied && colour.a < 255;
            const SDL_BlendMode copyMode = mode == SDL_BLENDMODE_ADD ? mode
                                           : faded                   ? SDL_BLENDMODE_BLEND
                                                                     : drawnOwn;
            // A picture drawn scaled without its copy (its size animates, or the copy is
            // not made yet) is scaled through the scratch texture.
            if (!copied && flip == SDL_FLIP_NONE && scaled) {
                const bool drawnScaled = scaled_.drawScaled(texture, w, h, rect, copyMode, colour);
                if (throughScratch) scaled_.keepScratchAsCopy(textureId, texture, w, h);
                if (drawnScaled) continue;
            }
            if (copyMode != drawnOwn) SDL_SetTextureBlendMode(drawn, copyMode);
            SDL_SetTextureColorMod(drawn, colour.r, colour.g, colour.b);
            SDL_SetTextureAlphaMod(drawn, copied ? 255 : colour.a);
            // Until its mirrored copy exists, a mirrored picture is copied mirrored. A copy's
            // pixels are its top left w × h.
            const SDL_Rect corner{0, 0, w, h};
            if (copied)
                SDL_RenderCopyF(renderer_, drawn, &corner, &rect);
            else if (flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer_, drawn, nullptr, &rect);
            else
                SDL_RenderCopyExF(renderer_, drawn, nullptr, &rect, 0.0, nullptr, flip);
            SDL_SetTextureColorMod(drawn, 255, 255, 255);
            SDL_SetTextureAlphaMod(drawn, 255);
            if (copyMode != drawnOwn) SDL_SetTextureBlendMode(drawn, drawnOwn);
            continue;
        }
        addQuad(q, colour, texW, texH);
    }
    flushTriangles(texture, own, mode);
    ++drawCalls_;
}

void SdlRenderDevice::fillFlat(const SDL_FRect& rect, SDL_Color picture, SDL_Color tint,
                               SDL_BlendMode mode) {
    const auto times = [](Uint8 a, Uint8 b) {
        return static_cast<Uint8>((static_cast<int>(a) * b + 127) / 255);
    };
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_SetRenderDrawColor(renderer_, times(picture.r, tint.r), times(picture.g, tint.g),
                           times(picture.b, tint.b), times(picture.a, tint.a));
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderDevice::drawQuads(const engine::Quad* quads, int count) {
    if (!renderer_ || count <= 0) return;
    // The engine batches by texture and blending already; runs are split again here in case
    // it did not.
    int start = 0;
    for (int i = 1; i <= count; ++i) {
        if (i < count && quads[i].textureId == quads[start].textureId &&
            quads[i].additive == quads[start].additive)
            continue;
        SDL_Texture* texture = textures_.texture(quads[start].textureId);
        drawRun(quads[start].textureId, texture, quads + start, i - start, texture == nullptr);
        start = i;
    }
}

void SdlRenderDevice::prepareQuads(const engine::Quad* quads, int count) {
    if (!renderer_ || !splitLarge_) return;
    for (int i = 0; i < count; ++i) {
        // Only pictures already made (making them is the texture table's budgeted work).
        SDL_Texture* texture = textures_.madeTexture(quads[i].textureId);
        SDL_FRect rect;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        if (!texture || textures_.flatColour(quads[i].textureId) ||
            !uprightRect(quads[i], rect, flip))
            continue;
        int texW = 0, texH = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
        const int w = static_cast<int>(rect.w), h = static_cast<int>(rect.h);
        const Uint8 alpha = quads[i].tint.a;
        if (w != texW || h != texH || alpha < 255 || flip != SDL_FLIP_NONE)
            scaled_.find(quads[i].textureId, texture, w, h, alpha, flip);
    }
}

void SdlRenderDevice::fillRect(const engine::Rect& r, engine::Color c) {
    if (!renderer_) return;
    const SDL_FPoint topLeft = toPixels({r.minX(), r.maxY()});
    const SDL_FPoint bottomRight = toPixels({r.maxX(), r.minY()});
    const SDL_FRect rect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                         bottomRight.y - topLeft.y};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &rect);
    ++drawCalls_;
}

bool SdlRenderDevice::beginSnapshot() {
    if (!renderer_ || snapshotting_ || !SDL_RenderTargetSupported(renderer_)) return false;
    const int w = static_cast<int>(outW_), h = static_cast<int>(outH_);
    if (w <= 0 || h <= 0) return false;
    if (snapshot_ && (snapshotW_ != w || snapshotH_ != h)) dropSnapshot();
    if (!snapshot_) {
        snapshot_ =
            SDL_CreateTexture(renderer_, kOpaqueTargetFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!snapshot_) return false;
        SDL_SetTextureBlendMode(snapshot_, SDL_BLENDMODE_NONE);
        snapshotW_ = w;
        snapshotH_ = h;
    }
    outputTarget_ = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, snapshot_) != 0) {
        dropSnapshot();
        return false;
    }
    snapshotting_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlRenderDevice::endSnapshot() {
    if (!snapshotting_) return;
    snapshotting_ = false;
    SDL_SetRenderTarget(renderer_, outputTarget_);
    drawSnapshot();
}

bool SdlRenderDevice::drawSnapshot() {
    if (!renderer_ || !snapshot_ || snapshotting_ || snapshotW_ != static_cast<int>(outW_) ||
        snapshotH_ != static_cast<int>(outH_))
        return false;
    SDL_RenderCopy(renderer_, snapshot_, nullptr, nullptr);
    ++drawCalls_;
    return true;
}

void SdlRenderDevice::dropSnapshot() {
    if (snapshotting_) {
        SDL_SetRenderTarget(renderer_, outputTarget_);
        snapshotting_ = false;
    }
    if (snapshot_) SDL_DestroyTexture(snapshot_);
    snapshot_ = nullptr;
    snapshotW_ = snapshotH_ = 0;
}

void SdlRenderDevice::endFrame() {
    lastDrawCalls_ = drawCalls_;
    if (!renderer_) return;
    endFrameTarget();
    unpresented_ = true;
    drawnOnce_ = true;
    aheadDue_ = wants_;
}

void SdlRenderDevice::workAhead() {
    if (!aheadDue_ || !renderer_) return;
    aheadDue_ = false;
    // The frame is on screen: what its budget leaves decodes the pictures of a screen just
    // built, then goes to the spare-time work (a screen must look right before its sounds
    // are needed).
    const Uint64 aheadStart = SDL_GetPerformanceCounter();
    const auto sinceStart = [this] {
        return static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };
    if (sinceStart() < kNoWorkAheadAfterMs)
        textures_.prepare(std::max(0.0, kDrawAndPrepareMs - sinceStart()),
                          kLatestWorkAheadMs - sinceStart());
    const double left = kDrawAndPrepareMs - sinceStart();
    if (spareWork_ && left > 0.0 && textures_.pendingPictures() == 0) spareWork_(left);
    aheadMs_ += static_cast<double>(SDL_GetPerformanceCounter() - aheadStart) * 1000.0 /
                static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlRenderDevice::saveScreenshot(const std::string& path) {
    saveError_.clear();
    if (!drawnOnce_) {
        saveError_ = "no frame has been drawn yet";
        return false;
    }
    return saveRendererFrame(renderer_, path, saveError_);
}

}  // namespace sdlbackend
