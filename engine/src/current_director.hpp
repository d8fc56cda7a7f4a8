// The director of the process as a nullable pointer, for engine code that must also work
// before a director exists or after it is gone (nodes made in tests, destructors).
#pragma once

namespace engine {

class Director;

// The director set by setDirector (or the first one constructed), or null.
Director* currentDirector();

}  // namespace engine
