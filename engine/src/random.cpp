// The shared Mersenne twister and the arc4random() stand-in, seeded together.
#include "engine/random.hpp"

namespace engine {

namespace {
std::mt19937& arc4Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
}  // namespace

std::mt19937& sharedRandomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

int randomInt(int lo, int hi) {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(sharedRandomEngine());
}

std::uint32_t arc4random() {
    return static_cast<std::uint32_t>(arc4Engine()());
}

void seedRandom(std::uint32_t n) {
    sharedRandomEngine().seed(n);
    // The same N, mixed differently, so that the two sources do not repeat each other.
    std::seed_seq seq{n, 0x61726334u};
    arc4Engine().seed(seq);
}

}  // namespace engine
