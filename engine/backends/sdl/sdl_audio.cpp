// SDL_mixer music and effects, silent when there is no sound device.
#include "sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sdlbackend {

namespace {

constexpr int kFirstChannels = 32;

int mixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no sound device (%s); playing silently\n", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: no sound device (%s); playing silently\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kFirstChannels);
    channelGain_.assign(kFirstChannels, 1.0f);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    if (path != musicPath_ || !music_) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(path.c_str());
        musicPath_ = path;
        if (!music_) {
            std::fprintf(stderr, "audio: cannot play %s: %s\n", path.c_str(), Mix_GetError());
            return;
        }
    }
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioDevice::setMusicVolume(float v) {
    if (open_) Mix_VolumeMusic(mixerVolume(v));
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        Cached c{Mix_LoadWAV(path.c_str()), 0};
        if (c.chunk) decodedBytes_ += c.chunk->alen;
        it = chunks_.emplace(path, c).first;
        trimCache(c.chunk);
    }
    it->second.lastUse = ++uses_;
    return it->second.chunk;
}

bool SdlAudioDevice::isPlaying(const Mix_Chunk* c) const {
    const int count = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < count; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return true;
    return false;
}

void SdlAudioDevice::trimCache(const Mix_Chunk* keep) {
    while (decodedBytes_ > kDecodedBudget) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            const Mix_Chunk* c = it->second.chunk;
            if (!c || c == keep || isPlaying(c)) continue;
            if (oldest == chunks_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == chunks_.end()) return;
        decodedBytes_ -= oldest->second.chunk->alen;
        Mix_FreeChunk(oldest->second.chunk);
        chunks_.erase(oldest);
    }
}

int SdlAudioDevice::freeChannel() {
    const int count = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < count; ++ch)
        if (!Mix_Playing(ch)) return ch;
    // Every channel is busy: open twice as many.
    Mix_AllocateChannels(count * 2);
    channelGain_.resize(static_cast<std::size_t>(count * 2), 1.0f);
    return count;
}

void SdlAudioDevice::applyVolume(int channel) {
    Mix_Volume(channel,
               mixerVolume(channelGain_[static_cast<std::size_t>(channel)] * effectsVolume_));
}

int SdlAudioDevice::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    if (!open_) return nextId_++;
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // Volume and panning are set on a free channel before the sound starts on it, so
    // that no sample is heard at the wrong level. Only this thread starts channels.
    const int channel = freeChannel();
    if (static_cast<std::size_t>(channel) >= channelGain_.size())
        channelGain_.resize(static_cast<std::size_t>(channel) + 1, 1.0f);
    channelGain_[static_cast<std::size_t>(channel)] = std::max(0.0f, gain);
    applyVolume(channel);
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * (p > 0.0f ? 1.0f - p : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (p < 0.0f ? 1.0f + p : 1.0f)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) return 0;
    return nextId_++;
}

void SdlAudioDevice::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (!open_) return;
    for (int ch = 0; ch < static_cast<int>(channelGain_.size()); ++ch) applyVolume(ch);
}

void SdlAudioDevice::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

bool SdlAudioDevice::preload(const std::string& path) {
    return !open_ || chunk(path) != nullptr;
}

}  // namespace sdlbackend
