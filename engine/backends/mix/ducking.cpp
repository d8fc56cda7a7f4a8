// The ducking envelope and which files are spoken prompts.
#include "mix/ducking.hpp"

#include <cmath>
#include <regex>

namespace mix {

namespace {

// The per-frame coefficient of a one-pole smoother with time constant `seconds`.
float coefficient(float seconds, int rate) {
    if (!(seconds > 0.0f) || rate <= 0) return 1.0f;
    return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(rate)));
}

}  // namespace

DuckEnvelope::DuckEnvelope(const DuckSettings& settings, int rate)
    : depth_(std::pow(10.0f, settings.depthDb / 20.0f)),
      attack_(coefficient(settings.attackSeconds, rate)),
      release_(coefficient(settings.releaseSeconds, rate)),
      holdFrames_(std::lround(settings.holdSeconds * static_cast<float>(rate))),
      sinceVoice_(holdFrames_ + 1) {}

float DuckEnvelope::next(bool voice) {
    sinceVoice_ = voice ? 0 : sinceVoice_ + (sinceVoice_ <= holdFrames_ ? 1 : 0);
    const bool down = sinceVoice_ <= holdFrames_;
    const float target = down ? depth_ : 1.0f;
    gain_ += (target - gain_) * (target < gain_ ? attack_ : release_);
    return gain_;
}

bool isVoicePrompt(const std::string& path) {
    static const std::regex prompt(R"((^|/)(start_\d+|voice_\d+_\d+|end_\d+)\.mp3$)");
    return std::regex_search(path, prompt);
}

}  // namespace mix
