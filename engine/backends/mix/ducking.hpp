// Ducking: the music's gain while a voice prompt plays, as a phone lowers its music under
// speech. The gain follows a target (1, or the duck depth while a voice plays and for a
// short hold after it) through a one-pole smoother, one step a sample frame, so it is
// continuous (no click) and takes a few tens of milliseconds down and about half a second
// back up. No SDL: every backend that mixes its own music can use it.
#pragma once

#include <string>

namespace mix {

struct DuckSettings {
    float depthDb = -12.0f;        // the music's level under a voice
    float attackSeconds = 0.04f;   // time constant going down
    float releaseSeconds = 0.15f;  // time constant coming back
    float holdSeconds = 0.4f;      // stays down this long after a voice, over short gaps
};

class DuckEnvelope {
  public:
    // `rate` is sample frames a second.
    DuckEnvelope(const DuckSettings& settings, int rate);
    // The music's gain for the next sample frame, `voice` telling whether a voice plays.
    float next(bool voice);
    // The gain of the last frame.
    float gain() const { return gain_; }

  private:
    float depth_;
    float attack_, release_;
    long holdFrames_;
    long sinceVoice_;
    float gain_ = 1.0f;
};

// Whether a sound file is a spoken prompt ("start_N", "voice_N_M", "end_N" .mp3, in any
// folder), the sounds the music ducks under.
bool isVoicePrompt(const std::string& path);

}  // namespace mix
