// The music hook with its ducking, and the master limiter after the mix.
#include "sdl/sdl_mix_hooks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "sdl/sdl_mp3_stream.hpp"

namespace sdlbackend {

namespace {

// Asks the open mixer for its sample rate; the values set beforehand stay in place if the query
// fails. It is a function of its own so that the constructor can use the rate in its initialiser
// list.
int queriedRate() {
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    return rate;
}

int queriedChannels() {
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    return channels;
}

}  // namespace

// The order of the members in the class matters here: rate_ and channels_ are declared before
// duck_ and limiter_, so they are already set when those two are built from them.
SdlMixHooks::SdlMixHooks(const engine::AssetReader& assets)
    : assets_(assets),
      rate_(queriedRate()),
      channels_(queriedChannels()),
      duck_(kDuck, rate_),
      limiter_(kLimiter, rate_, channels_) {
    int rate = 0, channels = 0;
    Mix_QuerySpec(&rate, &format_, &channels);
    Mix_MasterVolume(kEffectsMasterVolume);
    // The hooks go in last, once format_ is known, because the audio thread may call them as soon
    // as they are set.
    Mix_HookMusic(&SdlMixHooks::mixMusic, this);
    Mix_SetPostMix(&SdlMixHooks::postMix, this);
}

// The hooks are taken out before the chunk is freed, so no callback can still be reading its PCM.
SdlMixHooks::~SdlMixHooks() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    std::lock_guard<std::mutex> hold(lock_);
    if (music_) Mix_FreeChunk(music_);
}

// Decoding runs without the lock, so the audio thread keeps playing the old music meanwhile. If it
// fails, the old music, its position and its loop flag stay as they were.
bool SdlMixHooks::playMusic(const std::string& path, bool loop) {
    Mix_Chunk* decoded = nullptr;
    // The file already loaded is not decoded again: decoded stays null and only the position and
    // the loop flag are set below.
    if (path != musicPath_ || !music_) {
        std::string why;
        if (SdlMp3Stream::handles(path)) {
            SdlMp3Stream stream(path, assets_);
            if (stream.finish()) decoded = stream.takeChunk();
            why = stream.error();
        } else if (const std::optional<std::string> bytes = assets_.read(path);
                   bytes && !bytes->empty()) {
            decoded = Mix_LoadWAV_RW(
                SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
            why = Mix_GetError();
        } else {
            why = "cannot read " + path;
        }
        if (!decoded) {
            std::fprintf(stderr, "audio: cannot play %s: %s\n", path.c_str(), why.c_str());
            return false;
        }
    }
    Mix_Chunk* old = nullptr;
    {
        // Chunk, path, position and loop flag change under one lock, so the callback cannot meet a
        // new chunk with an old position.
        std::lock_guard<std::mutex> hold(lock_);
        if (decoded) {
            old = music_;
            music_ = decoded;
            musicPath_ = path;
        }
        position_ = 0;
        loop_ = loop;
    }
    // The callback reads music_ only under the lock, so after the swap it can no longer reach the
    // old chunk, and freeing it here does not hold up the audio thread.
    if (old) Mix_FreeChunk(old);
    return true;
}

// volume_ is atomic, so this takes no lock; mixMusic reads it once per buffer.
void SdlMixHooks::setMusicVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
}

void SdlMixHooks::effectStarted(const std::string& path, int channel, const Mix_Chunk* chunk) {
    std::lock_guard<std::mutex> hold(lock_);
    // The channel now plays this effect, whatever it played before.
    std::erase_if(voices_, [&](const Voice& v) { return v.channel == channel; });
    if (mix::isVoicePrompt(path)) voices_.push_back({channel, chunk});
}

// Forgets the prompts that have ended and tells whether some are left. The caller must hold lock_,
// as mixMusic does. A channel that now holds another chunk counts as ended; the stored pointer is
// only compared, not followed.
bool SdlMixHooks::voicePlaying() {
    std::erase_if(voices_, [](const Voice& v) {
        return !Mix_Playing(v.channel) || Mix_GetChunk(v.channel) != v.chunk;
    });
    return !voices_.empty();
}

void SDLCALL SdlMixHooks::mixMusic(void* self, Uint8* stream, int len) {
    auto& h = *static_cast<SdlMixHooks*>(self);
    std::lock_guard<std::mutex> hold(h.lock_);
    const bool voice = h.voicePlaying();
    const bool s16 = h.format_ == AUDIO_S16SYS, f32 = h.format_ == AUDIO_F32SYS;
    const int sampleBytes = s16 ? 2 : 4;
    const int frameBytes = sampleBytes * h.channels_;
    // With 16-bit stereo a frame is 4 bytes, so a buffer of 4096 bytes holds 1024 frames.
    const int frames = len / frameBytes;
    const float volume = h.volume_.load() * kMusicMaster;
    for (int f = 0; f < frames; ++f) {
        // The envelope runs on through silence, so a voice over no music is no surprise.
        const float gain = h.duck_.next(voice) * volume;
        if (!h.music_ || (!s16 && !f32)) continue;
        // Only whole frames are played. At the end a looped track goes back to its start; one
        // played once stays at its end and adds nothing more.
        if (h.position_ + static_cast<std::size_t>(frameBytes) > h.music_->alen) {
            if (!h.loop_) continue;
            h.position_ = 0;
        }
        const Uint8* from = h.music_->abuf + h.position_;
        Uint8* to = stream + f * frameBytes;
        for (int c = 0; c < h.channels_; ++c) {
            if (s16) {
                Sint16 in, out;
                std::memcpy(&in, from + c * 2, 2);
                std::memcpy(&out, to + c * 2, 2);
                // The music is added to what the stream holds and kept within 16 bits: 30000 +
                // 20000 * 0.5 gives 40000, stored as 32767. The float branch does not clamp, so
                // peaks above 1.0 reach the limiter whole.
                const long sum = std::lround(out + in * gain);
                out = static_cast<Sint16>(std::clamp(sum, -32768L, 32767L));
                std::memcpy(to + c * 2, &out, 2);
            } else {
                float in, out;
                std::memcpy(&in, from + c * 4, 4);
                std::memcpy(&out, to + c * 4, 4);
                out += in * gain;
                std::memcpy(to + c * 4, &out, 4);
            }
        }
        h.position_ += static_cast<std::size_t>(frameBytes);
    }
}

// The length is turned from bytes into frames for the limiter. Other sample formats pass through
// unchanged. No lock is taken, as neither the music nor the voices are touched.
void SDLCALL SdlMixHooks::postMix(void* self, Uint8* stream, int len) {
    auto& h = *static_cast<SdlMixHooks*>(self);
    if (h.format_ == AUDIO_S16SYS) {
        h.limiter_.process(reinterpret_cast<std::int16_t*>(stream), len / (2 * h.channels_));
    } else if (h.format_ == AUDIO_F32SYS) {
        h.limiter_.process(reinterpret_cast<float*>(stream), len / (4 * h.channels_));
    }
}

}  // namespace sdlbackend
