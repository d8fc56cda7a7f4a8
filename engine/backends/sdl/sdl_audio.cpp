// SDL_mixer music and effects, silent when there is no sound device; preloaded effects are
// decoded later, a few a frame or a long MP3 over several frames.
#include "sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "sdl/sdl_mix_hooks.hpp"
#include "sdl/sdl_quiet_alsa.hpp"

namespace sdlbackend {

namespace {

constexpr int kFirstChannels = 32;
// Decoding time of a sound file other than an MP3 by its size, from what this game's MP3s
// took through Mix_LoadWAV: 73–78 ns a byte (the slowest 110 ns) on one core.
constexpr double kDecodeMsPerByte = 0.08e-3;

int mixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(const engine::AssetReader& assets) : assets_(assets) {
    // Without a sound card ALSA would print its own errors before the one line below.
    quietAlsaErrors();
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
    hooks_ = std::make_unique<SdlMixHooks>(assets_);
    Mix_AllocateChannels(kFirstChannels);
    channelGain_.assign(kFirstChannels, 1.0f);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    hooks_.reset();
    queue_.clear();
    for (auto& [path, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::playMusic(const std::string& path, bool loop) {
    if (open_) hooks_->playMusic(path, loop);
}

void SdlAudioDevice::setMusicVolume(float v) {
    if (open_) hooks_->setMusicVolume(v);
}

SdlAudioDevice::Cached& SdlAudioDevice::decode(const std::string& path,
                                               std::unique_ptr<SdlMp3Stream> stream,
                                               std::string* why) {
    Mix_Chunk* decoded = nullptr;
    if (SdlMp3Stream::handles(path)) {
        if (!stream) stream = std::make_unique<SdlMp3Stream>(path, assets_);
        if (stream->finish()) decoded = stream->takeChunk();
        if (!decoded && why) *why = stream->failed() ? stream->error() : Mix_GetError();
    } else {
        const std::optional<std::string> bytes = assets_.read(path);
        if (bytes && !bytes->empty())
            decoded = Mix_LoadWAV_RW(
                SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        else
            Mix_SetError("cannot read %s", path.c_str());
        if (!decoded && why) *why = Mix_GetError();
    }
    Cached& c = chunks_.emplace(path, Cached{decoded, 0}).first->second;
    c.lastUse = ++uses_;
    if (c.chunk) decodedBytes_ += c.chunk->alen;
    trimCache(c.chunk);
    return c;
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.chunk;
    }
    // Played before its turn in the queue, or while part-decoded: finished now, and no
    // more later.
    std::unique_ptr<SdlMp3Stream> begun;
    const auto queued =
        std::find_if(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.path == path; });
    if (queued != queue_.end()) {
        begun = std::move(queued->stream);
        queue_.erase(queued);
    }
    return decode(path, std::move(begun)).chunk;
}

bool SdlAudioDevice::isDecoded(const std::string& path) const {
    const auto it = chunks_.find(path);
    return it != chunks_.end() && it->second.chunk;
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
    hooks_->effectStarted(path, channel, c);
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
    if (!open_) return true;
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        // Already decoded: it counts as just used, so that its queue-mates do not free it.
        it->second.lastUse = ++uses_;
        return it->second.chunk != nullptr;
    }
    for (const Queued& q : queue_)
        if (q.path == path) return true;
    // Opening the asset and asking its size is all that is done now.
    const std::unique_ptr<engine::AssetStream> file = assets_.open(path);
    if (!file) return false;
    const std::size_t bytes = file->size();
    if (bytes == 0) return false;
    queue_.push_back(Queued{path, static_cast<double>(bytes), nullptr});
    return true;
}

void SdlAudioDevice::prepare(double budgetMs) {
    if (!open_ || queue_.empty()) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    bool stepped = false;
    while (!queue_.empty()) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs;
        Queued& front = queue_.front();
        const bool pieces = SdlMp3Stream::handles(front.path);
        if (stepped &&
            (pieces ? spent >= budgetMs : spent + front.bytes * kDecodeMsPerByte > budgetMs))
            break;
        stepped = true;
        if (pieces) {
            if (!front.stream) front.stream = std::make_unique<SdlMp3Stream>(front.path, assets_);
            // Not finished: the budget is spent, and the next call carries on.
            if (!front.stream->step(budgetMs - spent)) break;
        }
        Queued done = std::move(front);
        queue_.pop_front();
        // Remembered as not decoding (a null chunk), so it is reported only this once.
        std::string why;
        if (!decode(done.path, std::move(done.stream), &why).chunk)
            std::fprintf(stderr, "audio: cannot decode %s: %s\n", done.path.c_str(), why.c_str());
    }
}

}  // namespace sdlbackend
