// The shared random sources: one 32-bit Mersenne twister seeded once per process, and a
// stand-in for the platform's arc4random(). seedRandom(N) seeds both from N so that a
// run can be replayed exactly; without it both are seeded from the system.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The process-wide Mersenne twister.
std::mt19937& sharedRandomEngine();
// A uniform integer in [lo, hi] drawn from the shared engine.
int randomInt(int lo, int hi);
// A uniform 32-bit number, like the platform's arc4random().
std::uint32_t arc4random();
// Seeds both sources from n.
void seedRandom(std::uint32_t n);

}  // namespace engine
