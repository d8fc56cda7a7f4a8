// The mixing maths on synthetic signals: the music's ducking envelope under a voice (depth,
// speed, hold over short gaps, no step big enough to click) and the master soft limiter
// (quiet signals untouched, loud ones held under the threshold, nothing ever at full scale,
// stereo channels sharing one gain), and which files count as voice prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "mix/ducking.hpp"
#include "mix/limiter.hpp"

namespace {

constexpr int kRate = 44100;

double toDb(double gain) {
    return 20.0 * std::log10(std::max(gain, 1e-9));
}

// ---- Ducking -----------------------------------------------------------------------------

// A voice pattern: whether a voice plays at time t.
using Pattern = std::function<bool(double)>;

struct DuckCase {
    const char* name;
    Pattern voice;
    double seconds;
    // Checks at given times: the gain in dB must lie in [lowDb, highDb].
    struct Check {
        double t, lowDb, highDb;
    };
    std::vector<Check> checks;
};

TEST(Ducking, TheMusicGoesDownUnderAVoiceAndComesBackSmoothly) {
    const mix::DuckSettings s;
    const double depth = s.depthDb;
    const DuckCase cases[] = {
        {"no voice: the music stays at full level",
         [](double) { return false; },
         2.0,
         {{0.5, -0.01, 0.0}, {1.9, -0.01, 0.0}}},
        {"a 2 s voice: down by 10-12 dB within a quarter second, back after it",
         [](double t) { return t >= 0.5 && t < 2.5; },
         4.5,
         {{0.49, -0.01, 0.0},
          {0.75, depth - 0.5, depth + 1.0},
          {2.4, depth - 0.5, depth + 0.5},
          // held over the hold time, then back up within about a second
          {2.5 + s.holdSeconds - 0.01, depth - 0.5, depth + 0.5},
          {2.5 + s.holdSeconds + 1.0, -0.5, 0.0}}},
        {"two prompts with a short gap: the music stays down between them",
         [](double t) { return (t >= 0.2 && t < 1.5) || (t >= 1.8 && t < 3.0); },
         3.5,
         {{1.7, depth - 0.5, depth + 0.5}, {2.9, depth - 0.5, depth + 0.5}}},
        {"a very short voice still ducks, and comes back",
         [](double t) { return t >= 1.0 && t < 1.05; },
         3.5,
         {{1.05, depth - 0.5, -3.0}, {3.4, -0.5, 0.0}}},
    };
    for (const DuckCase& c : cases) {
        SCOPED_TRACE(c.name);
        mix::DuckEnvelope duck(s, kRate);
        const long frames = std::lround(c.seconds * kRate);
        std::vector<float> gains(static_cast<std::size_t>(frames));
        float biggestStep = 0.0f, last = 1.0f;
        for (long f = 0; f < frames; ++f) {
            const float g = duck.next(c.voice(static_cast<double>(f) / kRate));
            gains[static_cast<std::size_t>(f)] = g;
            biggestStep = std::max(biggestStep, std::fabs(g - last));
            last = g;
            ASSERT_LE(g, 1.0f);
            ASSERT_GE(toDb(g), depth - 0.01);
        }
        // A full-scale signal's level moves by less than 0.1 % of full scale a sample:
        // far below a click.
        EXPECT_LT(biggestStep, 1e-3f);
        for (const auto& check : c.checks) {
            SCOPED_TRACE(check.t);
            const double db = toDb(gains[static_cast<std::size_t>(std::lround(check.t * kRate))]);
            EXPECT_GE(db, check.lowDb);
            EXPECT_LE(db, check.highDb);
        }
    }
}

TEST(Ducking, OnlyThePromptsOfTheExperimentsCountAsVoices) {
    const struct {
        const char* path;
        bool voice;
    } cases[] = {
        {"voice_1_2.mp3", true},      {"/assets/voice_7_8.mp3", true}, {"start_3.mp3", true},
        {"assets/end_6.mp3", true},   {"button_common.mp3", false},    {"particle_SFX.mp3", false},
        {"logo_bg_music.mp3", false}, {"drill in bottle.mp3", false},  {"voice_1.mp3", false},
        {"my_start_1.mp3", false},    {"/x/voice_1_2.mp3.bak", false},
    };
    for (const auto& c : cases) EXPECT_EQ(mix::isVoicePrompt(c.path), c.voice) << c.path;
}

// ---- The limiter ---------------------------------------------------------------------------

// A mono or stereo test signal, `seconds` long.
using Signal = std::function<void(double t, float* frame)>;

float sine(double t, double hz, double amplitude) {
    return static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * t));
}

struct LimiterCase {
    const char* name;
    mix::LimiterSettings settings;
    int channels;
    Signal signal;
    double seconds;
    double steadyFrom;    // the steady part starts here
    double outPeakLowDb;  // the steady part's peak lies in [low, high] dBFS
    double outPeakHighDb;
};

TEST(Limiter, HoldsLoudSignalsUnderTheThresholdAndNeverReachesFullScale) {
    const mix::LimiterSettings plain{};
    const mix::LimiterSettings boosted{.masterGainDb = 4.0f};
    const double lim = plain.thresholdDb;
    const LimiterCase cases[] = {
        {"a quiet sine passes untouched", plain, 1,
         [](double t, float* f) { f[0] = sine(t, 440, 0.25); }, 1.0, 0.1, -12.1, -11.9},
        {"the master gain lifts a quiet sine", boosted, 1,
         [](double t, float* f) { f[0] = sine(t, 440, 0.25); }, 1.0, 0.1, -8.1, -7.9},
        {"a sine at twice full scale is held near the threshold", plain, 1,
         [](double t, float* f) { f[0] = sine(t, 220, 2.0); }, 1.0, 0.2, lim - 1.0, lim + 0.1},
        {"silence then a sudden +12 dB burst: no overshoot to full scale", plain, 1,
         [](double t, float* f) { f[0] = t < 0.5 ? 0.0f : sine(t, 1000, 4.0); }, 1.0, 0.6,
         lim - 1.0, lim + 0.1},
        {"clicks on a loud bed (impulses of 3x full scale)", boosted, 1,
         [](double t, float* f) {
             const long n = std::lround(t * kRate);
             f[0] = sine(t, 100, 0.7) + (n % 4410 == 0 ? 3.0f : 0.0f);
         },
         1.0, 0.0, -12.0, -0.3},
        {"a loud left channel lowers the right one with it", plain, 2,
         [](double t, float* f) {
             f[0] = sine(t, 300, 2.0);
             f[1] = sine(t, 500, 0.2);
         },
         1.0, 0.3, lim - 1.0, lim + 0.1},
    };
    const float ceiling = std::pow(10.0f, plain.ceilingDb / 20.0f);
    for (const LimiterCase& c : cases) {
        SCOPED_TRACE(c.name);
        mix::SoftLimiter limiter(c.settings, kRate, c.channels);
        const long frames = std::lround(c.seconds * kRate);
        std::vector<float> in(static_cast<std::size_t>(frames * c.channels));
        for (long f = 0; f < frames; ++f)
            c.signal(double(f) / kRate, &in[std::size_t(f * c.channels)]);
        std::vector<float> out = in;
        // In blocks of an audio callback's size, as a backend calls it.
        for (long f = 0; f < frames; f += 1024)
            limiter.process(&out[std::size_t(f * c.channels)], int(std::min(1024L, frames - f)));
        float peak = 0.0f, steadyPeak = 0.0f;
        for (long f = 0; f < frames; ++f) {
            for (int ch = 0; ch < c.channels; ++ch) {
                const float y = std::fabs(out[std::size_t(f * c.channels + ch)]);
                peak = std::max(peak, y);
                if (f >= std::lround(c.steadyFrom * kRate) && ch == 0)
                    steadyPeak = std::max(steadyPeak, y);
            }
        }
        EXPECT_LT(peak, ceiling);
        EXPECT_GE(toDb(steadyPeak), c.outPeakLowDb);
        EXPECT_LE(toDb(steadyPeak), c.outPeakHighDb);
        if (c.channels == 2) {
            // One gain for both: the right channel is lowered as much as the left.
            const float rightIn = 0.2f, rightOut = [&] {
                float p = 0.0f;
                for (long f = std::lround(0.3 * kRate); f < frames; ++f)
                    p = std::max(p, std::fabs(out[std::size_t(f * 2 + 1)]));
                return p;
            }();
            EXPECT_NEAR(toDb(rightOut) - toDb(rightIn), toDb(steadyPeak) - toDb(2.0), 1.0);
        }
    }
}

TEST(Limiter, SixteenBitOutputHasNoClippedSampleEvenWithMakeUpGain) {
    // A full-scale square wave (the worst a 16-bit mix can hold) lifted by 4 dB.
    mix::SoftLimiter limiter({.masterGainDb = 4.0f}, kRate, 2);
    std::vector<std::int16_t> samples(2 * kRate);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 200) % 2 ? std::int16_t{32767} : std::int16_t{-32768};
    limiter.process(samples.data(), kRate);
    const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_GT(*lo, -32767);
    EXPECT_LT(*hi, 32767);
    // Still loud: the limiter holds it near its threshold, it does not mute it.
    EXPECT_GT(*hi, 20000);
}

}  // namespace
