// The sound effects that several screens share: the button click and the sparkle.
// Both play with pitch 1.0, pan 0 and gain 1.0, not looped.
#pragma once

namespace Effects {

inline constexpr const char* kClick = "button_common.mp3";
inline constexpr const char* kSparkle = "particle_SFX.mp3";

// Plays the button click.
void click();
// Plays the sparkle's sound.
void sparkle();

}  // namespace Effects
