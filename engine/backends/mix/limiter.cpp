// The master gain and soft limiter.
#include "mix/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace mix {

namespace {

// Amplitude decibels, hence the 20: 0 dB gives 1.0 and -6 dB about 0.501.
float fromDb(float db) {
    return std::pow(10.0f, db / 20.0f);
}

constexpr int kMaxChannels = 8;

}  // namespace

// The knee sits at 0.9 of the lower of threshold and ceiling, so it is always below the ceiling
// and limitFrame never divides by a zero room. The release is a per-frame fraction: 0.12 s at
// 48000 Hz gives 1 - exp(-1/5760), about 0.00017.
SoftLimiter::SoftLimiter(const LimiterSettings& settings, int rate, int channels)
    : master_(fromDb(settings.masterGainDb)),
      threshold_(fromDb(settings.thresholdDb)),
      ceiling_(fromDb(settings.ceilingDb)),
      knee_(std::min(threshold_, ceiling_) * 0.9f),
      release_(1.0f - std::exp(-1.0f / (std::max(settings.releaseSeconds, 1e-4f) *
                                        static_cast<float>(std::max(rate, 1))))),
      channels_(std::clamp(channels, 1, kMaxChannels)) {}

// Returns the peak after the master gain but before limiting. Frames must arrive in playing order,
// because gain_ carries over from one to the next.
float SoftLimiter::limitFrame(float* frame) {
    float peak = 0.0f;
    for (int c = 0; c < channels_; ++c) {
        frame[c] *= master_;
        peak = std::max(peak, std::fabs(frame[c]));
    }
    // The whole frame's peak is needed before any channel is scaled. A peak of 1.0 against a
    // threshold of 0.708 wants a gain of 0.708; silence wants 1.
    const float wanted = peak > threshold_ ? threshold_ / peak : 1.0f;
    gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
    for (int c = 0; c < channels_; ++c) {
        const float x = frame[c] * gain_;
        const float a = std::fabs(x);
        frame[c] = x;
        if (a <= knee_) continue;
        // Above the knee, tanh bends what is left towards the ceiling.
        const float room = ceiling_ - knee_;
        frame[c] = std::copysign(knee_ + room * std::tanh((a - knee_) / room), x);
    }
    return peak;
}

void SoftLimiter::process(float* samples, int frames) {
    for (int f = 0; f < frames; ++f) limitFrame(samples + f * channels_);
}

void SoftLimiter::process(std::int16_t* samples, int frames) {
    // The constructor clamps channels_ to kMaxChannels, so a frame always fits here.
    float frame[kMaxChannels];
    for (int f = 0; f < frames; ++f) {
        std::int16_t* s = samples + f * channels_;
        for (int c = 0; c < channels_; ++c) frame[c] = static_cast<float>(s[c]) / 32768.0f;
        limitFrame(frame);
        for (int c = 0; c < channels_; ++c)
            s[c] = static_cast<std::int16_t>(std::lround(frame[c] * 32768.0f));
    }
}

}  // namespace mix
