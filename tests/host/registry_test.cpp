// The backend registry: the backends of this build by name, the reason when one is not
// there, and a whole session run by the null backend's own loop (no files, no SDL).
#include <gtest/gtest.h>

#include "engine/backend.hpp"
#include "host/session.hpp"
#include "temp_dir.hpp"

namespace {

TEST(Registry, MakesEachBackendOfTheBuildByNameAndSaysWhyNotOtherwise) {
    EXPECT_EQ(engine::backendNames(), (std::vector<std::string>{"null", "headless", "sdl"}));
    for (const char* name : {"null", "headless"}) {
        SCOPED_TRACE(name);
        std::string why;
        const std::unique_ptr<engine::Backend> b = engine::makeBackend(name, {}, why);
        ASSERT_NE(b, nullptr) << why;
        EXPECT_TRUE(b->virtualClock());
        EXPECT_EQ(b->rendererName(), name);
    }
    std::string why;
    EXPECT_EQ(engine::makeBackend("vulkan", {}, why), nullptr);
    EXPECT_NE(why.find("vulkan"), std::string::npos) << why;
}

TEST(Registry, TheNullBackendsLoopRunsASessionForItsTimeLimit) {
    testing_support::TempDir data;
    host::SessionOptions o;
    o.backend = "null";
    o.dataDir = data.path().string();
    o.ads = host::SimulatedAdNetwork::Mode::Off;
    host::GameSession session(o);
    ::testing::internal::CaptureStderr();  // every asset is missing: nothing is in memory
    EXPECT_EQ(session.run(1.5), 0);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(session.director().frameCount(), 90u);
    EXPECT_EQ(session.dump()["host"]["renderer"], "null");
    EXPECT_EQ(session.dump()["scene"], "SplaceScreen");
}

}  // namespace
