// Scaled copies made by drawing the picture once into a target texture of the new size.
#include "common/sdl_scaled_copies.hpp"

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
}

void ScaledCopies::setRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    dropAll();
    renderer_ = renderer;
}

void ScaledCopies::nextFrame() {
    ++frame_;
    builtMs_ = 0.0;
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

SDL_Texture* ScaledCopies::find(int id, SDL_Texture* source, int w, int h, Uint8 alpha) {
    if (!renderer_ || w <= 0 || h <= 0) return nullptr;
    for (Copy& c : copies_) {
        if (c.id != id || c.w != w || c.h != h || c.alpha != alpha) continue;
        c.lastFrame = frame_;
        // The first copy of a frame is always made; more while they fit in the budget.
        const double estimate = static_cast<double>(w) * static_cast<double>(h) * kMsPerPixel;
        if (!c.texture && c.firstFrame < frame_ &&
            (builtMs_ == 0.0 || builtMs_ + estimate <= kBuildMs)) {
            const Uint64 start = SDL_GetPerformanceCounter();
            c.texture = make(source, w, h, alpha);
            builtMs_ += static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                        static_cast<double>(SDL_GetPerformanceFrequency());
        }
        return c.texture;
    }
    copies_.push_back({id, w, h, alpha, nullptr, frame_, frame_});
    return nullptr;
}

SDL_Texture* ScaledCopies::make(SDL_Texture* source, int w, int h, Uint8 alpha) {
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    // The picture's own pixels, alpha included and multiplied, scaled with its filtering.
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(source, alpha);
    SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, mode);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(copy, alpha < 255 ? SDL_BLENDMODE_BLEND : mode);
    return copy;
}

}  // namespace sdlbackend
