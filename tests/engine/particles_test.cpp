// Particle systems: reading the file, emitting for the file's duration, particles dying
// after their lifespan, restart and stop, and leaving the game's random sequence alone.
#include "engine/particles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/files.hpp"
#include "engine/random.hpp"
#include "engine/sprite.hpp"
#include "engine_harness.hpp"
#include "files/file_assets.hpp"
#include "temp_dir.hpp"

using namespace engine;

namespace {

// Writes small particle files into a temporary directory, plays them in a harness scene and checks
// how many particles live, die and get drawn. The text builder takes the duration, rate, cap and
// lifespan from the test and fixes the rest, with no variance in the lifespan so that the counts
// can be worked out. The fixture makes the directory the source of assets, so a test writes its
// file before it creates the system that reads it.
std::string plist(double duration, double rate, int maxParticles, double life) {
    auto real = [](const char* k, double v) {
        return std::string("<key>") + k + "</key><real>" + std::to_string(v) + "</real>";
    };
    return "<plist version=\"1.0\"><dict><key>textureFileName</key><string>star.png</string>"
           "<key>maxParticles</key><integer>" +
           std::to_string(maxParticles) + "</integer>" + real("duration", duration) +
           real("emissionRate", rate) + real("particleLifespan", life) +
           real("particleLifespanVariance", 0) + real("angle", 90) + real("angleVariance", 180) +
           real("speed", 100) + real("gravityy", -50) + real("startParticleSize", 10) +
           real("finishParticleSize", 2) + "<key>blendAdditive</key><true/></dict></plist>";
}

struct Particles : ::testing::Test {
    testing_support::TempDir assets;
    // Declared after the directory because it is built from its path. useAssets is given its
    // address, so TearDown clears that before the reader goes away.
    files::FileAssetReader reader{assets.path().string()};
    void SetUp() override { useAssets(&reader); }
    void TearDown() override { useAssets(nullptr); }
};

TEST_F(Particles, EmitsForItsDurationAndParticlesDieAfterTheirLifespan) {
    testing_support::EngineHarness h;
    h.platform.textureDevice.addPicture("star.png", 16, 16);
    assets.write("burst.plist", plist(0.1, 300, 32, 0.5));
    auto* ps = h.scene->addChild(ParticleSystem::create("burst.plist"));
    EXPECT_EQ(ps->textureName(), "burst.plist");
    // Seven frames are about 0.117 s, just past the end of emission. 0.1 × 300 gives 30 particles,
    // under the cap of 32, and none is old enough to die.
    h.frames(7);  // 0.1 s of emission at 300 a second
    EXPECT_EQ(ps->liveParticles(), 30);
    EXPECT_FALSE(ps->isActive());
    h.frames(1);
    EXPECT_EQ(h.platform.renderDevice.quads.size(), 30u);
    // The lifespan of 0.5 s is 30 frames. Emission was over by frame 7, so by frame 38 the last
    // particle is gone.
    h.frames(30);
    EXPECT_EQ(ps->liveParticles(), 0);

    ps->resetSystem();
    // Three frames are 0.05 s, half of the duration, so the restarted system must still be
    // emitting.
    h.frames(3);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->liveParticles(), 0);
    ps->stopSystem();
    // Checked before the next frame: stopping removes the live particles at once, and the frames
    // after it show that no new ones come.
    EXPECT_EQ(ps->liveParticles(), 0);
    h.frames(3);
    EXPECT_EQ(ps->liveParticles(), 0);
}

TEST_F(Particles, NeverMoreThanMaxParticles) {
    testing_support::EngineHarness h;
    // A duration of -1 does not run out. At 1000 a second some 17 particles are wanted each frame,
    // so the cap of 20 is soon reached, and with 10 s to live none dies within the 2 s run.
    assets.write("rain.plist", plist(-1, 1000, 20, 10));
    auto* ps = h.scene->addChild(ParticleSystem::create("rain.plist"));
    h.frames(120);
    EXPECT_EQ(ps->liveParticles(), 20);
    EXPECT_TRUE(ps->isActive());
}

TEST_F(Particles, DoNotDrawFromTheGamesRandomSequence) {
    testing_support::EngineHarness h;
    assets.write("burst.plist", plist(0.5, 300, 200, 1));
    seedRandom(7);
    const int first = randomInt(0, 1000000);
    // Seeds again so that the next draw should equal first. A draw made by the particles in
    // between would move the sequence on.
    seedRandom(7);
    h.scene->addChild(ParticleSystem::create("burst.plist"));
    h.frames(30);
    EXPECT_EQ(randomInt(0, 1000000), first);
}

TEST_F(Particles, AdditiveParticlesAreABatchOfTheirOwn) {
    // A glowing burst and a plain sprite of the same picture drawn right after it: the
    // glow must not spread to the sprite, nor the sprite's covering to the glow.
    testing_support::EngineHarness h;
    h.platform.textureDevice.addPicture("star.png", 16, 16);
    assets.write("burst.plist", plist(0.1, 300, 32, 0.5));
    h.scene->addChild(ParticleSystem::create("burst.plist"), 0);
    h.scene->addChild(Sprite::create("star.png"), 1);
    h.frames(4);
    const auto& quads = h.platform.renderDevice.quads;
    ASSERT_GE(quads.size(), 2u);
    // Both use one texture, so only the blending can be what splits them into two batches.
    EXPECT_EQ(quads.front().textureId, quads.back().textureId);
    EXPECT_TRUE(
        std::all_of(quads.begin(), quads.end() - 1, [](const Quad& q) { return q.additive; }));
    EXPECT_FALSE(quads.back().additive);
    // Four frames at 300 a second make about 20 particles, hence batches of 20 and 1. The first
    // size is taken from the quads, so the exact count does not matter.
    EXPECT_EQ(h.platform.renderDevice.batchSizes,
              (std::vector<int>{static_cast<int>(quads.size()) - 1, 1}));
}

TEST_F(Particles, MissingFileMakesAnEmptySystem) {
    testing_support::EngineHarness h;
    ::testing::internal::CaptureStderr();
    auto* ps = h.scene->addChild(ParticleSystem::create("nothing_particles_test.plist"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "missing asset: nothing_particles_test.plist\n");
    h.frames(10);
    // The system made without its file can still be added and stepped; it just emits nothing.
    EXPECT_EQ(ps->liveParticles(), 0);
}

}  // namespace
