// Music and effects: every play is logged with the game time and its volume, then goes to
// the backend's AudioDevice; a missing file is silent and reported once.
#include "engine/audio.hpp"

#include <algorithm>

#include "engine/files.hpp"
#include "engine/platform.hpp"

namespace engine {

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    log_.push_back(LogEntry{clock_ ? *clock_ : 0.0, "music", file, musicVolume_});
    if (!assetExists(file)) {
        reportMissingAsset(file);
        return;
    }
    device_->playMusic(file, loop);
    device_->setMusicVolume(musicVolume_);
}

void Audio::setBackgroundMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    device_->setMusicVolume(musicVolume_);
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    log_.push_back(LogEntry{clock_ ? *clock_ : 0.0, "effect", file, effectsVolume_});
    if (!assetExists(file)) {
        reportMissingAsset(file);
        return 0;
    }
    const int id = device_->playEffect(file, loop, pitch, pan, gain);
    if (id == 0) reportMissingAsset(file, "unplayable");
    return id;
}

void Audio::stopAllEffects() {
    device_->stopAllEffects();
}

void Audio::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    device_->setEffectsVolume(effectsVolume_);
}

void Audio::preloadEffect(const std::string& file) {
    if (!assetExists(file)) {
        reportMissingAsset(file);
        return;
    }
    if (!device_->preload(file)) reportMissingAsset(file, "unplayable");
}

}  // namespace engine
