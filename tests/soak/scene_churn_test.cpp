// Memory across a thousand changes of scene: every screen of the game is built, shown for
// a moment (long enough to start its timers, actions and sounds) and replaced, round after
// round. At the same moment of every round the engine must hold the same: nodes in the
// scene, live timers, live actions, loaded pictures; and the process's resident memory
// must not creep (checked without sanitizers, whose quarantine keeps freed memory).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "action_manager.hpp"
#include "app/globals.hpp"
#include "engine/director.hpp"
#include "experiments/registry.hpp"
#include "monkey.hpp"
#include "root/scene_factory.hpp"
#include "scene_walk.hpp"
#include "screens/level_scene.hpp"
#include "screens/loading_screen.hpp"
#include "screens/main_level_screen.hpp"
#include "screens/main_screen.hpp"
#include "screens/splace_screen.hpp"
#include "texture_cache.hpp"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int kChanges = 1000;
// Frames each screen is shown before the next replaces it.
constexpr int kFramesShown = 45;
// Resident memory a thousand changes may add: the audio and ad logs run from launch by
// design (a few dozen bytes a sound), nothing else should grow.
constexpr long kMostGrowthBytes = 3L << 20;

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

struct Snapshot {
    std::size_t nodes, timers, actions, pictures;
    bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << s.nodes << " nodes, " << s.timers << " timers, " << s.actions << " actions, "
               << s.pictures << " pictures";
}

TEST(SceneChurn, AThousandChangesOfSceneLeaveNothingBehind) {
    ::resetGlobals();
    host::SessionOptions o;
    o.headless = true;
    o.seed = 5;
    o.ads = host::SimulatedAdNetwork::Mode::Fill;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quazzimo-churn-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    o.dataDir = pattern;
    host::GameSession game(o);
    ASSERT_TRUE(game.start());
    engine::Director& d = game.director();

    // Every screen, in the order of one round; the activities by whichLevel.
    std::vector<std::function<std::unique_ptr<engine::Scene>()>> screens = {
        &SplaceScreen::createScene, &MainScreen::createScene, &Main_LevelScreen::createScene,
        &LevelScene::createScene, &LoadingScreen::createScene};
    for (int level = 0; level <= Experiments::quizLevel(); ++level) {
        screens.push_back([level] {
            whichLevel = level;
            return createActivityScene(level);
        });
    }

    auto snapshot = [&] {
        return Snapshot{soak::countNodes(d.getRunningScene()), d.scheduler().size(),
                        d.actionManager().size(), d.textures().loadedCount()};
    };
    std::vector<Snapshot> rounds;
    long residentAfterWarmUp = 0;
    for (int change = 0; change < kChanges; ++change) {
        const std::size_t i = static_cast<std::size_t>(change) % screens.size();
        // Half the changes fade, as most of the game's do.
        if (change % 2 == 0)
            d.replaceScene(screens[i]());
        else
            d.replaceSceneWithFade(0.3, screens[i]());
        game.runFrames(kFramesShown);
        // A full-screen ad that came up is closed, so that the round goes on.
        if (!d.ads()->showing().empty()) {
            game.runFrames(130);
            game.tap(1000.0f, 740.0f);
        }
        if (i + 1 == screens.size()) {
            rounds.push_back(snapshot());
            if (rounds.size() == 3) residentAfterWarmUp = residentBytes();
        }
    }
    ASSERT_GE(rounds.size(), 10u);
    // From the third round on (pictures and fonts are warm) every round ends alike.
    for (std::size_t r = 3; r < rounds.size(); ++r)
        EXPECT_EQ(rounds[r], rounds[2]) << "round " << r;
    const long growth = residentBytes() - residentAfterWarmUp;
    std::printf(
        "%zu rounds; at the end of each: %zu nodes, %zu timers, %zu actions, %zu "
        "pictures; resident memory grew %ld KiB after warming up\n",
        rounds.size(), rounds.back().nodes, rounds.back().timers, rounds.back().actions,
        rounds.back().pictures, growth / 1024);
    if (!kSanitized) {
        EXPECT_LT(growth, kMostGrowthBytes);
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}

}  // namespace
