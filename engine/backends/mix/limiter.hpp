// The window's master output stage: a master gain, then a soft limiter that keeps every
// sample below full scale. The limiter's gain drops at once to what the loudest channel
// of a frame needs to stay under the threshold and recovers with a release time; what
// still overshoots (the first frame of a sudden peak) is bent by a soft knee that reaches
// the ceiling only at infinity, so no sample is ever clipped. Stereo channels share one
// gain, so the image does not move. No SDL: any backend's output can use it.
#pragma once

#include <cstdint>

namespace mix {

struct LimiterSettings {
    float masterGainDb = 0.0f;     // applied before limiting
    float thresholdDb = -3.0f;     // the limiter keeps the level at or below this
    float ceilingDb = -0.3f;       // no sample goes above this, whatever comes in
    float releaseSeconds = 0.12f;  // time constant of the gain's recovery
};

class SoftLimiter {
  public:
    // `rate` is sample frames a second; `channels` samples a frame.
    SoftLimiter(const LimiterSettings& settings, int rate, int channels);
    // Limits interleaved float samples in place (full scale 1.0).
    void process(float* samples, int frames);
    // Limits interleaved signed 16-bit samples in place.
    void process(std::int16_t* samples, int frames);
    // The limiter's gain after the last frame (1: not limiting).
    float gain() const { return gain_; }

  private:
    float limitFrame(float* frame);

    float master_, threshold_, ceiling_, knee_, release_;
    int channels_;
    float gain_ = 1.0f;
};

}  // namespace mix
