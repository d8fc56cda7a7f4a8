// The host's own settings, which the game never sees: what the host draws above the game.
// The command line sets them at start; a host's settings screen may change them while the
// game runs (they are read every frame).
#pragma once

namespace host {

struct HostSettings {
    // Captions of every spoken prompt, also while the sound is on (--captions). While the
    // sound switch is off they show whatever this says.
    bool captionsAlwaysOn = false;
};

}  // namespace host
