// The window's own stages of SDL_mixer's output: the music, played through a music hook
// (Mix_HookMusic) from its whole decoded PCM so that it can be ducked sample by sample
// while a voice prompt plays (mix::DuckEnvelope), and a post-mix stage (Mix_SetPostMix)
// that applies the master gain and the soft limiter (mix::SoftLimiter) to everything.
// Effects reach the mix at the master volume (Mix_MasterVolume), which leaves headroom for
// overlapping sounds; the limiter's make-up gain brings the level back. The music volume
// the game sets is applied as given: ducking is the mixer's own, never seen by the game.
// Needs the mixer open; the hooks are removed when this object goes.
#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "mix/ducking.hpp"
#include "mix/limiter.hpp"

namespace sdlbackend {

class SdlMixHooks {
  public:
    // Effects at -6 dB into the mix; the limiter's make-up of +4 dB leaves the whole 2 dB
    // below the old level, the room that the limiter's threshold needs.
    static constexpr int kEffectsMasterVolume = MIX_MAX_VOLUME / 2;
    static constexpr float kMusicMaster = 0.5f;
    static constexpr mix::LimiterSettings kLimiter{.masterGainDb = 4.0f};
    static constexpr mix::DuckSettings kDuck{};

    // Music files are read through `assets`, which must outlive the hooks.
    explicit SdlMixHooks(const engine::AssetReader& assets);
    ~SdlMixHooks();
    SdlMixHooks(const SdlMixHooks&) = delete;
    SdlMixHooks& operator=(const SdlMixHooks&) = delete;

    // Plays a music file from its start, looped or once (decoded whole, at once); false
    // with the reason on stderr when it does not decode. The same file again restarts it.
    bool playMusic(const std::string& path, bool loop);
    // The game's music volume, 0-1.
    void setMusicVolume(float v);
    // An effect started on a channel: a voice prompt ducks the music while it plays there.
    void effectStarted(const std::string& path, int channel, const Mix_Chunk* chunk);

  private:
    static void SDLCALL mixMusic(void* self, Uint8* stream, int len);
    static void SDLCALL postMix(void* self, Uint8* stream, int len);
    // True while any voice prompt is still playing (called on the audio thread).
    bool voicePlaying();

    struct Voice {
        int channel;
        const Mix_Chunk* chunk;
    };
    const engine::AssetReader& assets_;
    int rate_ = 44100;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 2;
    std::mutex lock_;  // the music and the voices, between the game and the audio thread
    Mix_Chunk* music_ = nullptr;
    std::string musicPath_;
    std::size_t position_ = 0;  // bytes of the music played
    bool loop_ = false;
    std::atomic<float> volume_{1.0f};
    std::vector<Voice> voices_;
    mix::DuckEnvelope duck_;
    mix::SoftLimiter limiter_;
};

}  // namespace sdlbackend
