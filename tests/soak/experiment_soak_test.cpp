// Each experiment played from its materials card by a careful child: first its registered
// playthrough through the playthrough driver, up to the closing card's buttons, then free
// play (mostly doing what the pointing hand shows, sometimes anything else, brought back
// whenever it leaves) for up to half an hour of game time, all under the same per-frame
// invariants as the soak: every experiment is soaked through its steps and after its
// closing card, whatever the free play reaches, and must reach its closing card. The
// seeds are new every run (seeds.hpp).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "app/globals.hpp"
#include "experiments/registry.hpp"
#include "monkey.hpp"
#include "playthrough/driver.hpp"
#include "root/scene_factory.hpp"
#include "seeds.hpp"

namespace {

constexpr double kSeconds = 1800.0;
// How often the child is brought back to the experiment if it has left it.
constexpr double kRevisit = 10.0;

const soak::Temperament kCareful{
    .focus = 0.8, .back = 0.0, .rightAnswer = 1.0, .background = 0.3, .relaunch = 0.0};

class ExperimentSoak : public ::testing::TestWithParam<int> {};

TEST_P(ExperimentSoak, ACarefulChildPlaysItThroughWithoutBreakingAnything) {
    const int level = GetParam();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quazzimo-soak-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    {
        const std::uint32_t seed = soak::firstSeed() + 100u + static_cast<std::uint32_t>(level);
        soak::Monkey child(seed, dir / "data", kCareful);
        ASSERT_TRUE(child.ok()) << child.failure();
        const std::string name = Experiments::at(level).shell.className;
        // The playthrough first, every frame under the invariants (the banner as it comes).
        playthrough::Driver driver(child.game(), child.clock());
        ASSERT_TRUE(driver.enter(level, false));
        std::string why;
        EXPECT_TRUE(driver.play(level, why)) << why;
        ASSERT_TRUE(child.ok()) << child.failure();
        // Then free play; the child stays with this experiment: whatever leaves it brings it
        // back.
        bool ok = true;
        for (double t = child.gameSeconds(); ok && t < kSeconds; t += kRevisit) {
            const engine::Layer* layer = child.game().layer();
            if ((!layer || layer->className() != name) && !child.game().director().fade()) {
                whichLevel = level;
                child.game().director().replaceScene(createActivityScene(level));
            }
            ok = child.run(t + kRevisit);
        }
        EXPECT_TRUE(ok) << child.failure() << soak::replayHint();
        const soak::Coverage& c = child.coverage();
        const auto highest = c.highestStep.find(name);
        const bool completed = c.completedExperiments.count(name) > 0;
        std::printf("%s (seed %u): highest step %d, %s, longest deaf stretch %.2f s\n",
                    name.c_str(), seed, highest == c.highestStep.end() ? -1 : highest->second,
                    completed ? "completed" : "not completed", c.longestDeaf);
        EXPECT_TRUE(completed) << name << " never reached its closing card (seed " << seed << "); "
                               << soak::replayHint();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

INSTANTIATE_TEST_SUITE_P(Levels, ExperimentSoak, ::testing::Range(0, Experiments::count()));

}  // namespace
