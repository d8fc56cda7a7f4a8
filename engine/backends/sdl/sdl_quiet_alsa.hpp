// Keeps the sound library's own error lines off standard error: on a machine without a
// sound card ALSA prints eight lines of its configuration errors before SDL reports the
// failure, which the game says in one line of its own.
#pragma once

namespace sdlbackend {

// Silences ALSA's error messages for the rest of the process (SDL loads the same library).
void quietAlsaErrors();

}  // namespace sdlbackend
