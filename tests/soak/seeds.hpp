// The soaks' seeds: new ones every run (drawn from the system's random device), so that
// runs over time play ever more games; QUAZZIMO_SOAK_FIRST_SEED pins them to replay a run
// that failed. The first seed is printed whenever a soak fails.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace soak {

// The first seed of this run: QUAZZIMO_SOAK_FIRST_SEED, or one drawn once per process.
inline std::uint32_t firstSeed() {
    static const std::uint32_t seed = [] {
        if (const char* text = std::getenv("QUAZZIMO_SOAK_FIRST_SEED"))
            return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
        // Kept well below the top so that first seed + offset never wraps.
        return std::random_device{}() % 1000000000u;
    }();
    return seed;
}

// How to play this run again, for a failure message.
inline std::string replayHint() {
    return "replay with QUAZZIMO_SOAK_FIRST_SEED=" + std::to_string(firstSeed());
}

}  // namespace soak
