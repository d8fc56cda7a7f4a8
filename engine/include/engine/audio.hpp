// Audio as the game uses it: looping background music and one-shot effects, with the
// volumes that the sound switches set. Every play is also logged, the newest ones kept
// (for state dumps and tests); the sound itself goes to the backend's AudioDevice.
// Missing files are silent.
#pragma once

#include <string>

#include "engine/recent_log.hpp"

namespace engine {

class AudioDevice;

class Audio {
  public:
    // One logged play: kind "music" or "effect"; volume is the music or effects volume
    // at that moment.
    struct LogEntry {
        double t;
        const char* kind;
        std::string file;
        float volume;
    };

    explicit Audio(AudioDevice& device) : device_(&device) {}
    void setDevice(AudioDevice& device) { device_ = &device; }

    // Plays the music file (a name in the asset directory); never restarted by a volume change.
    void playBackgroundMusic(const std::string& file, bool loop);
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    const std::string& currentMusic() const { return music_; }

    // Plays an effect; returns its id (0 when silent).
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopAllEffects();
    // Applies to playing and later effects.
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return effectsVolume_; }
    void preloadEffect(const std::string& file);

    // The newest plays (and how many older ones were dropped).
    const RecentLog<LogEntry>& log() const { return log_; }
    // The clock the log is stamped with (the director's game time).
    void setClock(const double* t) { clock_ = t; }

  private:
    AudioDevice* device_;
    const double* clock_ = nullptr;
    std::string music_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    RecentLog<LogEntry> log_;
};

}  // namespace engine
