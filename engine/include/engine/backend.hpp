// What a host tells the backend it makes: where the assets and the settings are, and how
// the window starts. Every backend takes the same options and ignores what it has no use
// for.
#pragma once

#include <string>

#include "engine/app.hpp"

namespace engine {

struct BackendOptions {
    std::string assetDir;     // where the asset reader finds assets ("" reads names as paths)
    std::string dataDir;      // where the settings are kept ("": the platform's usual place)
    bool fullscreen = false;  // a window starts in full screen (desktop resolution)
    GLContextAttrs gl;        // buffer sizes a window requests before it exists
};

}  // namespace engine
