// The mixer gains: voices told apart by file name, music volume re-sent on a change.
#include "host/gained_audio.hpp"

#include <algorithm>
#include <string_view>

namespace host {

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the name.
bool GainedAudio::isVoice(const std::string& path) {
    const std::string_view name = std::string_view(path).substr(path.find_last_of('/') + 1);
    return name.starts_with("voice_") || name.starts_with("end_");
}

void GainedAudio::setVoiceGain(float g) {
    voiceGain_ = std::clamp(g, 0.0f, 1.0f);
}

// A game volume of 0.8 with gain 0.5 sends 0.4.
void GainedAudio::setMusicGain(float g) {
    musicGain_ = std::clamp(g, 0.0f, 1.0f);
    device_.setMusicVolume(musicVolume_ * musicGain_);
}

void GainedAudio::playMusic(const std::string& path, bool loop) {
    device_.playMusic(path, loop);
}

void GainedAudio::setMusicVolume(float v) {
    // Kept without the gain, so later gain changes never compound.
    musicVolume_ = v;
    device_.setMusicVolume(v * musicGain_);
}

int GainedAudio::playEffect(const std::string& path, bool loop, float pitch, float pan,
                            float gain) {
    // The voice gain is applied at the start; an effect already playing keeps its level.
    return device_.playEffect(path, loop, pitch, pan, isVoice(path) ? gain * voiceGain_ : gain);
}

}  // namespace host
