// Scaled copies made by drawing the picture once into a target texture of the new size.
#include "common/sdl_scaled_copies.hpp"

#include <algorithm>

namespace sdlbackend {

namespace {
// What making a copy costs on one core, per pixel of the copy (a scaled, filtered draw).
constexpr double kMsPerPixel = 4e-6;
}  // namespace

ScaledCopies::~ScaledCopies() {
    dropAll();
}

void ScaledCopies::dropAll() {
    for (Copy& c : copies_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    copies_.clear();
    dropScratch();
}

void ScaledCopies::dropScratch() {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    scratchW_ = scratchH_ = 0;
    scratchHolds_ = nullptr;
}

void ScaledCopies::setRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    dropAll();
    renderer_ = renderer;
}

void ScaledCopies::nextFrame() {
    ++frame_;
    builtMs_ = 0.0;
    scratchKept_ = false;
    if (scratch_ && scratchUsed_ + kScratchKeptFrames < frame_) dropScratch();
    for (std::size_t i = 0; i < copies_.size();) {
        if (copies_[i].lastFrame + 2 >= frame_) {
            ++i;
            continue;
        }
        if (copies_[i].texture) SDL_DestroyTexture(copies_[i].texture);
        copies_[i] = copies_.back();
        copies_.pop_back();
    }
}

SDL_Texture* ScaledCopies::find(int id, SDL_Texture* source, int w, int h, Uint8 alpha,
                                SDL_RendererFlip flip, bool throughScratch) {
    if (!renderer_ || w <= 0 || h <= 0) return nullptr;
    bool alone = true;  // no other size, opacity or mirroring of the picture is listed
    for (Copy& c : copies_) {
        if (c.id == id) alone = false;
        if (c.id != id || c.w != w || c.h != h || c.alpha != alpha || c.flip != flip) continue;
        c.lastFrame = frame_;
        // A picture drawn through the scratch gets its copy there (keepScratchAsCopy).
        if (!throughScratch) makeIfDue(c, source);
        return c.texture;
    }
    copies_.push_back({id, w, h, alpha, flip, nullptr, frame_, frame_, alone});
    return nullptr;
}

void ScaledCopies::makeIfDue(Copy& c, SDL_Texture* source) {
    // The first copy of a frame is always made; more while they fit in the budget.
    const double estimate = static_cast<double>(c.w) * static_cast<double>(c.h) * kMsPerPixel;
    if (c.texture || c.firstFrame + kSteadyFrames > frame_ ||
        (builtMs_ > 0.0 && builtMs_ + estimate > kBuildMs))
        return;
    const Uint64 start = SDL_GetPerformanceCounter();
    c.texture = make(source, c.w, c.h, c.alpha, c.flip);
    builtMs_ += static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                static_cast<double>(SDL_GetPerformanceFrequency());
}

void ScaledCopies::keepScratchAsCopy(int id, SDL_Texture* source, int w, int h) {
    for (Copy& c : copies_) {
        if (c.id != id || c.w != w || c.h != h || c.alpha != 255 || c.flip != SDL_FLIP_NONE ||
            c.texture)
            continue;
        // The scratch holds the picture's own pixels scaled, as such a copy has them; one
        // more than twice the picture's size would hold memory for nothing, and a frame hands
        // it over once (the next picture drawn scaled makes a new one).
        const bool usable = scratch_ && !scratchKept_ && scratchHolds_ == source && holdsW_ == w &&
                            holdsH_ == h && static_cast<long>(scratchW_) * scratchH_ <= 2L * w * h;
        if (!usable || c.firstFrame + (c.cameAlone ? 1 : kSteadyFrames) > frame_) {
            makeIfDue(c, source);
            return;
        }
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(source, &mode);
        SDL_SetTextureBlendMode(scratch_, mode);
        c.texture = scratch_;
        scratch_ = nullptr;
        scratchW_ = scratchH_ = 0;
        scratchHolds_ = nullptr;
        scratchKept_ = true;
        return;
    }
}

SDL_Texture* ScaledCopies::make(SDL_Texture* source, int w, int h, Uint8 alpha,
                                SDL_RendererFlip flip) {
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    // The picture's own pixels, alpha included and multiplied, scaled with its filtering
    // (then mirrored).
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(source, alpha);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    else
        SDL_RenderCopyEx(renderer_, source, nullptr, nullptr, 0.0, nullptr, flip);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, mode);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(copy, alpha < 255 ? SDL_BLENDMODE_BLEND : mode);
    return copy;
}

}  // namespace sdlbackend

namespace sdlbackend {

bool ScaledCopies::drawScaled(SDL_Texture* source, int w, int h, const SDL_FRect& rect,
                              SDL_BlendMode mode, SDL_Color colour) {
    if (!renderer_ || w <= 0 || h <= 0 || static_cast<long>(w) * h > kLargestScratch) return false;
    if (w > scratchW_ || h > scratchH_) {
        // Grown to hold both sizes, within the limit (else just this one).
        int newW = std::max(w, scratchW_), newH = std::max(h, scratchH_);
        if (static_cast<long>(newW) * newH > kLargestScratch) newW = w, newH = h;
        dropScratch();
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     newW, newH);
        if (!scratch_) return false;
        scratchW_ = newW;
        scratchH_ = newH;
    }
    scratchUsed_ = frame_;
    // The picture's own pixels scaled into the scratch's corner (SDL's own stretch, no
    // blending or modulation: its fast path, which allocates nothing) ...
    SDL_BlendMode own = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &own);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, scratch_);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    const SDL_Rect corner{0, 0, w, h};
    SDL_RenderCopy(renderer_, source, nullptr, &corner);
    scratchHolds_ = source;
    holdsW_ = w;
    holdsH_ = h;
    SDL_SetTextureBlendMode(source, own);
    SDL_SetRenderTarget(renderer_, target);
    // ... then drawn from there pixel for pixel, blended and modulated as asked.
    SDL_SetTextureBlendMode(scratch_, mode);
    SDL_SetTextureColorMod(scratch_, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(scratch_, colour.a);
    SDL_RenderCopyF(renderer_, scratch_, &corner, &rect);
    SDL_SetTextureColorMod(scratch_, 255, 255, 255);
    SDL_SetTextureAlphaMod(scratch_, 255);
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
    return true;
}

}  // namespace sdlbackend
