// The seeded soak: a child's random play through every screen of the real game, headless,
// for a bounded stretch of game time per seed (half an hour by default, so the
// eight seeds make four hours). QUAZZIMO_SOAK_HOURS sets the hours per seed for a longer
// run; the seeds are new every run (seeds.hpp), QUAZZIMO_SOAK_FIRST_SEED replays a run.
// Crashes, sanitizer reports and leaks show up as the test process failing; the
// invariants a player would feel are checked after every frame (invariants.hpp), and the
// child's taps probe that the screens answer. The same seed plays the same game whatever
// the heap looks like, so that a release build and a sanitizer build replay each other.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "monkey.hpp"
#include "screens/level_scene.hpp"
#include "seeds.hpp"

namespace {

constexpr double kDefaultHoursPerSeed = 0.5;
constexpr std::uint32_t kSeeds = 8;

double hoursPerSeed() {
    const char* text = std::getenv("QUAZZIMO_SOAK_HOURS");
    const double h = text ? std::atof(text) : kDefaultHoursPerSeed;
    return h > 0.0 ? h : kDefaultHoursPerSeed;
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
    const std::uint32_t seed = soak::firstSeed() + GetParam();
    const std::filesystem::path dir = freshDir();
    ASSERT_FALSE(dir.empty());
    {
        soak::Monkey child(seed, dir / "data");
        const bool ok = child.run(hoursPerSeed() * 3600.0);
        EXPECT_TRUE(ok) << child.failure() << soak::replayHint();

        const soak::Coverage& c = child.coverage();
        std::string steps;
        for (const auto& [level, step] : c.highestStep)
            steps += level + ":" + std::to_string(step) + " ";
        std::printf(
            "seed %u: %.2f h of game time, %d scene changes, %d relaunches, %d ads closed\n"
            "  screens: %s\n  highest steps: %s\n  completed: %s\n"
            "  longest quiz run %d questions, longest deaf stretch %.2f s\n"
            "  %d probe taps, %d ignored, longest unanswered %.2f s; %d unexplained pauses\n",
            seed, child.gameSeconds() / 3600.0, c.sceneChanges, child.relaunches(),
            child.adsClosed(), join(c.screens).c_str(), steps.c_str(),
            join(c.completedExperiments).c_str(), c.longestQuizRun, c.longestDeaf, c.probes,
            c.probesIgnored, c.longestUnanswered, c.unexplainedPauses);
        // The child got about: the menus, the select, the loading screen, an experiment;
        // and its taps probed the screens throughout.
        EXPECT_GE(c.screens.size(), 5u) << join(c.screens) << "; " << soak::replayHint();
        EXPECT_GT(c.probes, 100) << soak::replayHint();
        EXPECT_EQ(c.unexplainedPauses, 0) << soak::replayHint();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(0u, kSeeds));

// The monkey's choices depend on nothing but its seed: the same seed, played once as it
// is and once with the heap disturbed after every change of screen (the blocks a freed
// screen leaves taken, as another allocator or a sanitizer's quarantine would), makes the
// same moves at the same frames.
TEST(SoakReplay, TheSameSeedPlaysTheSameWhateverTheHeap) {
    const std::uint32_t seed = soak::firstSeed() + 1000u;
    std::uint64_t digests[2] = {};
    for (int pass = 0; pass < 2; ++pass) {
        const std::filesystem::path dir = freshDir();
        ASSERT_FALSE(dir.empty());
        std::vector<std::unique_ptr<char[]>> held;
        unsigned long scenes = 0;
        {
            soak::Monkey child(seed, dir / "data");
            if (pass == 1)
                child.setAfterFrame([&](host::GameSession& game) {
                    if (game.director().scenesEntered() == scenes) return;
                    scenes = game.director().scenesEntered();
                    for (int i = 0; i < 4; ++i)
                        held.push_back(std::make_unique<char[]>(sizeof(LevelScene)));
                });
            EXPECT_TRUE(child.run(1800.0)) << child.failure() << soak::replayHint();
            digests[pass] = child.digest();
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    EXPECT_EQ(digests[0], digests[1]) << "seed " << seed << "; " << soak::replayHint();
}

}  // namespace
