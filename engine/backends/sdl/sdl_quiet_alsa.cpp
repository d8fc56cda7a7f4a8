// ALSA's error handler replaced by one that says nothing (see the header).
#include "sdl/sdl_quiet_alsa.hpp"

#ifdef __EMSCRIPTEN__

// A browser has no ALSA: there is nothing to quiet.
void sdlbackend::quietAlsaErrors() {}

#else

#include <alsa/asoundlib.h>

namespace sdlbackend {

namespace {

void silent(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAlsaErrors() {
    snd_lib_error_set_handler(&silent);
}

}  // namespace sdlbackend

#endif
