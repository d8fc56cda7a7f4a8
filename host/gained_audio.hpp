// The host's mixer gains between the game's sound and the device: a voice gain on the
// spoken prompts and a music gain on the background music, set in the parents' corner.
// The game's own volumes (what it logs and dumps) are untouched; the device gets them
// multiplied by the gains, and a gain change reaches the playing music at once without
// restarting it.
#pragma once

#include "engine/platform.hpp"

namespace host {

class GainedAudio : public engine::AudioDevice {
  public:
    explicit GainedAudio(engine::AudioDevice& device) : device_(device) {}

    // Gains 0–1.
    void setVoiceGain(float g);
    void setMusicGain(float g);
    float voiceGain() const { return voiceGain_; }
    float musicGain() const { return musicGain_; }
    // True for the spoken prompts' files (voice_<n>_<m>.mp3, end_<n>.mp3).
    static bool isVoice(const std::string& path);
    // The device the sound goes to.
    engine::AudioDevice& device() { return device_; }

    void playMusic(const std::string& path, bool loop) override;
    void setMusicVolume(float v) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void setEffectsVolume(float v) override { device_.setEffectsVolume(v); }
    void stopAllEffects() override { device_.stopAllEffects(); }
    bool preload(const std::string& path) override { return device_.preload(path); }

  private:
    engine::AudioDevice& device_;
    float voiceGain_ = 1.0f;
    float musicGain_ = 1.0f;
    float musicVolume_ = 1.0f;  // the game's own music volume
};

}  // namespace host
