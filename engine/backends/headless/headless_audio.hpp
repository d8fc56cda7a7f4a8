// The headless AudioDevice: no sound device. It records what was asked of it (preloads by
// file name only, which keeps a long run's record small) and checks that a sound file
// looks playable (a known audio header), so that a broken file is still reported once,
// as it would be by the window build.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform.hpp"
#include "files/file_assets.hpp"

namespace headless {

// True when the asset starts like MP3 (ID3 tag or an MPEG frame), WAV, Ogg or FLAC.
bool looksLikeSound(const std::string& name,
                    const engine::AssetReader& assets = files::plainFiles());

class RecordingAudioDevice : public engine::AudioDevice {
  public:
    // Sounds are checked through `assets`, which must outlive the device.
    explicit RecordingAudioDevice(const engine::AssetReader& assets = files::plainFiles())
        : assets_(assets) {}
    void playMusic(const std::string& path, bool loop) override;
    void setMusicVolume(float v) override { musicVolume_ = v; }
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void setEffectsVolume(float v) override { effectsVolume_ = v; }
    void stopAllEffects() override { ++stops_; }
    bool preload(const std::string& path) override;

    const std::string& music() const { return music_; }
    bool musicLoops() const { return musicLoops_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    int effectsPlayed() const { return effects_; }
    int stops() const { return stops_; }
    // The file names (without their folder) asked to be preloaded, in order.
    const std::vector<std::string>& preloaded() const { return preloaded_; }

  private:
    bool playable(const std::string& path);

    const engine::AssetReader& assets_;
    std::unordered_map<std::string, bool> checked_;
    std::vector<std::string> preloaded_;
    std::string music_;
    bool musicLoops_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    int effects_ = 0;
    int stops_ = 0;
    int nextId_ = 1;
};

}  // namespace headless
