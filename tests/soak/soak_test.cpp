// The seeded soak: a child's random play through every screen of the real game, headless,
// for a bounded stretch of game time per seed (half an hour by default, so the
// eight seeds make four hours). QUAZZIMO_SOAK_HOURS sets the hours per seed for a longer
// run, QUAZZIMO_SOAK_FIRST_SEED moves the seeds to new ones. Crashes, sanitizer reports
// and leaks show up as the test process failing; the invariants a player would feel are
// checked after every frame (invariants.hpp).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "monkey.hpp"

namespace {

constexpr double kDefaultHoursPerSeed = 0.5;
constexpr std::uint32_t kSeeds = 8;

double hoursPerSeed() {
    const char* text = std::getenv("QUAZZIMO_SOAK_HOURS");
    const double h = text ? std::atof(text) : kDefaultHoursPerSeed;
    return h > 0.0 ? h : kDefaultHoursPerSeed;
}

std::uint32_t firstSeed() {
    const char* text = std::getenv("QUAZZIMO_SOAK_FIRST_SEED");
    return text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 1u;
}

std::filesystem::path freshDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quazzimo-soak-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

std::string join(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

class Soak : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(Soak, AChildsRandomPlayBreaksNothingAPlayerWouldFeel) {
    const std::uint32_t seed = firstSeed() + GetParam();
    const std::filesystem::path dir = freshDir();
    ASSERT_FALSE(dir.empty());
    {
        soak::Monkey child(seed, dir / "data");
        const bool ok = child.run(hoursPerSeed() * 3600.0);
        EXPECT_TRUE(ok) << child.failure();

        const soak::Coverage& c = child.coverage();
        std::string steps;
        for (const auto& [level, step] : c.highestStep)
            steps += level + ":" + std::to_string(step) + " ";
        std::printf(
            "seed %u: %.2f h of game time, %d scene changes, %d relaunches, %d ads closed\n"
            "  screens: %s\n  highest steps: %s\n  completed: %s\n"
            "  longest quiz run %d questions, longest deaf stretch %.2f s\n",
            seed, child.gameSeconds() / 3600.0, c.sceneChanges, child.relaunches(),
            child.adsClosed(), join(c.screens).c_str(), steps.c_str(),
            join(c.completedExperiments).c_str(), c.longestQuizRun, c.longestDeaf);
        // The child got about: the menus, the select, the loading screen, an experiment.
        EXPECT_GE(c.screens.size(), 5u) << join(c.screens);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(0u, kSeeds));

}  // namespace
