// The window build's AudioDevice on SDL_mixer: looping music (Mix_PlayMusic, volume),
// effects from a cache of decoded chunks on mixer channels, each at gain × effects
// volume and panned with Mix_SetPanning (pitch is not supported and ignored). Without a
// sound device it says so once and stays silent; the game goes on.
#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform.hpp"

namespace sdlbackend {

class SdlAudioDevice : public engine::AudioDevice {
  public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void setMusicVolume(float v) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void setEffectsVolume(float v) override;
    void stopAllEffects() override;
    bool preload(const std::string& path) override;

    // False when no sound device could be opened (everything is then silent).
    bool hasDevice() const { return open_; }

  private:
    Mix_Chunk* chunk(const std::string& path);
    int freeChannel();
    void applyVolume(int channel);

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    float effectsVolume_ = 1.0f;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: does not decode
    std::vector<float> channelGain_;                      // gain of the effect on each channel
    int nextId_ = 1;
};

}  // namespace sdlbackend
