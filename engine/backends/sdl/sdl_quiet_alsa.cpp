// ALSA's error handler replaced by one that says nothing (see the header).
#include "sdl/sdl_quiet_alsa.hpp"

#include <alsa/asoundlib.h>

namespace sdlbackend {

namespace {

void silent(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietAlsaErrors() {
    snd_lib_error_set_handler(&silent);
}

}  // namespace sdlbackend
