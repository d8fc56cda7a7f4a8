// The window build's AudioDevice on SDL_mixer: looping music (SdlMixHooks: ducked under
// voice prompts, everything through a master limiter),
// effects from a cache of decoded chunks on mixer channels, each at gain × effects
// volume and panned with Mix_SetPanning (pitch is not supported and ignored). Without a
// sound device it says so once and stays silent; the game goes on. A preloaded effect is
// only queued; prepare() decodes the queue in the window's spare frame time, an MP3 a few
// MPEG frames at a time (SdlMp3Stream) so that a long one spreads over several frames, and
// an effect played before its turn, or part-decoded, is finished at once. Decoded sound is large (a
// second is 176 kB), so the cache keeps at most kDecodedBudget bytes: past it, the effects used
// least recently (and not playing) are freed, which are those of the screens left behind; one
// experiment's voices fit with room to spare, so they never free each other.
#pragma once

#include <SDL_mixer.h>

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform.hpp"
#include "files/file_assets.hpp"
#include "sdl/sdl_mp3_stream.hpp"

namespace sdlbackend {

class SdlMixHooks;

class SdlAudioDevice : public engine::AudioDevice {
  public:
    // Sounds are read through `assets`, which must outlive the device.
    explicit SdlAudioDevice(const engine::AssetReader& assets = files::plainFiles());
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void setMusicVolume(float v) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void setEffectsVolume(float v) override;
    void stopAllEffects() override;
    // Queues the file for prepare(); false when it cannot be read or is known not to decode.
    bool preload(const std::string& path) override;
    // Decodes queued effects, in the order preloaded, within `budgetMs`: an MP3 in pieces,
    // carried on in the next call, another kind whole when it fits (the first step always
    // runs); one that does not decode is reported on stderr once.
    void prepare(double budgetMs);

    // False when no sound device could be opened (everything is then silent).
    bool hasDevice() const { return open_; }
    // Effects preloaded and not decoded yet (the one part-decoded among them).
    std::size_t queued() const { return queue_.size(); }
    // Whether the effect is decoded and kept in the cache.
    bool isDecoded(const std::string& path) const;
    // Whether the front of the queue is an MP3 decoded in part.
    bool isPartDecoded() const { return !queue_.empty() && queue_.front().stream; }

    // The most decoded sound the cache keeps, in bytes.
    static constexpr std::size_t kDecodedBudget = 20u << 20;

  private:
    struct Cached {
        Mix_Chunk* chunk = nullptr;  // null: does not decode
        unsigned long lastUse = 0;
    };
    struct Queued {
        std::string path;
        double bytes;  // the file's size, from which its decoding time is guessed
        std::unique_ptr<SdlMp3Stream> stream;  // an MP3 whose decoding has begun
    };
    Mix_Chunk* chunk(const std::string& path);
    // Decodes the file, or the rest of its stream, into the cache (a null chunk, and why
    // in `why`, when it does not decode).
    Cached& decode(const std::string& path, std::unique_ptr<SdlMp3Stream> stream,
                   std::string* why = nullptr);
    // Frees the least recently used chunks, not `keep` nor any playing, down to the budget.
    void trimCache(const Mix_Chunk* keep);
    bool isPlaying(const Mix_Chunk* c) const;
    int freeChannel();
    void applyVolume(int channel);

    const engine::AssetReader& assets_;
    bool open_ = false;
    std::unique_ptr<SdlMixHooks> hooks_;  // the music, its ducking and the limiter
    float effectsVolume_ = 1.0f;
    std::unordered_map<std::string, Cached> chunks_;
    std::deque<Queued> queue_;  // preloaded, not decoded yet
    std::size_t decodedBytes_ = 0;
    unsigned long uses_ = 0;
    std::vector<float> channelGain_;  // gain of the effect on each channel
    int nextId_ = 1;
};

}  // namespace sdlbackend
