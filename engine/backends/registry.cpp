// The backend registry: every backend in this build, by name. A backend adds its line here
// (its header and factory, behind the QUAZZIMO_BACKEND_<NAME> that CMake defines when it
// builds it).
#include "engine/backend.hpp"

#ifdef QUAZZIMO_BACKEND_NULL
#include "null/null_platform.hpp"
#endif
#ifdef QUAZZIMO_BACKEND_HEADLESS
#include "headless/headless_platform.hpp"
#endif
#ifdef QUAZZIMO_BACKEND_SDL
#include "sdl/sdl_platform.hpp"
#endif
#ifdef QUAZZIMO_BACKEND_WEB
#include "web/web_platform.hpp"
#endif

namespace engine {

namespace {

using Factory = std::unique_ptr<Backend> (*)(const BackendOptions&, std::string&);

struct Registered {
    const char* name;
    Factory make;
};

constexpr Registered kBackends[] = {
#ifdef QUAZZIMO_BACKEND_NULL
    {"null", nullbackend::make},
#endif
#ifdef QUAZZIMO_BACKEND_HEADLESS
    {"headless", headless::make},
#endif
#ifdef QUAZZIMO_BACKEND_SDL
    {"sdl", sdlbackend::make},
#endif
#ifdef QUAZZIMO_BACKEND_WEB
    {"web", webbackend::make},
#endif
};

}  // namespace

std::unique_ptr<Backend> makeBackend(const std::string& name, const BackendOptions& options,
                                     std::string& why) {
    for (const Registered& r : kBackends)
        if (name == r.name) return r.make(options, why);
    why = "no backend named " + name + " in this build";
    return nullptr;
}

std::vector<std::string> backendNames() {
    std::vector<std::string> names;
    for (const Registered& r : kBackends) names.emplace_back(r.name);
    return names;
}

}  // namespace engine
