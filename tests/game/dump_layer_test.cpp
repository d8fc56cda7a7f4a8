// The dump's "layer": the running screen's main layer without its children, whose
// transform carries the splash's squeeze, the banner shift and the experiments' wide
// layout, so that a tool driving the game can map design points onto the window.
#include <gtest/gtest.h>

#include "experiments/level1.hpp"
#include "game_fixture.hpp"

namespace {

using Json = nlohmann::json;

// The layer entry with this position and scale (the rest as every screen's layer has it:
// never sized, so it scales about its origin whatever its anchor).
Json layerAt(float x, float y, float sx, float sy) {
    return Json{{"name", nullptr}, {"type", "Layer"},      {"pos", {x, y}}, {"scale", {sx, sy}},
                {"rot", 0},        {"anchor", {0.5, 0.5}}, {"size", {0, 0}}};
}

// Compares numbers as floats, so that 0.76 matches the float the game set.
void expectLayer(const Json& got, const Json& want) {
    ASSERT_TRUE(got.is_object()) << got;
    EXPECT_EQ(got["name"], want["name"]);
    EXPECT_EQ(got["type"], want["type"]);
    for (const char* key : {"pos", "scale", "anchor", "size"})
        for (int i = 0; i < 2; ++i)
            EXPECT_FLOAT_EQ(got[key][i].get<float>(), want[key][i].get<float>()) << key << i;
    EXPECT_FLOAT_EQ(got["rot"].get<float>(), want["rot"].get<float>());
    EXPECT_EQ(got.size(), 7u) << got;
}

TEST(DumpLayer, TheSplashIsSqueezedAndMovedRight) {
    fixture::Session s;
    s.wait(0.5);
    const Json d = s.game().dump();
    EXPECT_EQ(d["scene"], "SplaceScreen");
    expectLayer(d["layer"], layerAt(113, 0, 0.78f, 1));
}

TEST(DumpLayer, TheMenuRisesAboveTheBannerOnceItLoads) {
    fixture::Session s(fixture::Mode::Fill, 1.0);
    ASSERT_TRUE(s.runUntilScene("MainScreen"));
    s.runUntilSettled();
    expectLayer(s.game().dump()["layer"], layerAt(0, 0, 1, 1));
    s.wait(1.5);  // the banner loads after its second and shows
    ASSERT_TRUE(s.game().dump()["ads"]["banner"].get<bool>());
    expectLayer(s.game().dump()["layer"], layerAt(0, 95, 1, 0.88f));
}

TEST(DumpLayer, AnExperimentHasTheWideLayoutAndTheBannerShiftOnTopOfIt) {
    const struct {
        bool banner;
        Json layer;
    } cases[] = {
        {false, layerAt(113, 0, 0.76f, 1)},
        {true, layerAt(113, 95, 0.76f, 0.88f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banner ? "with the banner" : "without the banner");
        fixture::ExperimentRun run([] { return Level1::createScene(); }, 0, "Level1", c.banner);
        const Json d = run.s.game().dump();
        expectLayer(d["layer"], c.layer);
        // The nodes are still the layer's children, in their own space.
        ASSERT_FALSE(d["nodes"].empty());
    }
}

}  // namespace
