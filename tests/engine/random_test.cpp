// The shared random sources: seeding replays both, different seeds differ.
#include "engine/random.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Random, SeedingReplaysBothSources) {
    seedRandom(42);
    const int a = randomInt(1, 100);
    const std::uint32_t b = engine::arc4random();
    const std::uint32_t c = sharedRandomEngine()();
    seedRandom(42);
    EXPECT_EQ(randomInt(1, 100), a);
    EXPECT_EQ(engine::arc4random(), b);
    EXPECT_EQ(sharedRandomEngine()(), c);
    seedRandom(43);
    EXPECT_NE(engine::arc4random(), b);
}

}  // namespace
