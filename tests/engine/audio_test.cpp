// Audio: every play logged with game time and volume, forwarded with the asset's name;
// missing files are silent and reported once; a volume change never restarts music.
#include <gtest/gtest.h>

#include "engine/files.hpp"
#include "engine_harness.hpp"
#include "files/file_assets.hpp"
#include "temp_dir.hpp"

using namespace engine;

namespace {

// Plays sounds through the director's audio and checks both its log and the calls that reach the
// fake device. The fixture writes two small files into a temporary folder and installs a reader
// for it before each test builds its harness. The folder is declared before the reader, which is
// constructed from its path.
struct AudioTest : ::testing::Test {
    testing_support::TempDir assets;
    files::FileAssetReader reader{assets.path().string()};
    void SetUp() override {
        useAssets(&reader);
        assets.write("music.mp3", "x");
        assets.write("click.mp3", "x");
    }
    // The reader is a member and dies with the fixture, so it is withdrawn first.
    void TearDown() override { useAssets(nullptr); }
};

TEST_F(AudioTest, PlaysAreLoggedWithTimeAndVolumeAndForwarded) {
    testing_support::EngineHarness h;
    Audio& audio = h.director.audio();
    audio.playBackgroundMusic("music.mp3", true);
    h.frames(30);
    audio.setEffectsVolume(0.8f);
    EXPECT_NE(audio.playEffect("click.mp3"), 0);
    audio.setBackgroundMusicVolume(0.0f);
    const auto& log = audio.log();
    // Only plays are logged; the volume changes are not. Each entry keeps the volume of its
    // moment, so the music stays at 1 although it is muted later.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_STREQ(log[0].kind, "music");
    EXPECT_EQ(log[0].file, "music.mp3");
    EXPECT_DOUBLE_EQ(log[0].t, 0.0);
    EXPECT_FLOAT_EQ(log[0].volume, 1.0f);
    EXPECT_STREQ(log[1].kind, "effect");
    EXPECT_NEAR(log[1].t, 0.5, 1e-9);
    EXPECT_FLOAT_EQ(log[1].volume, 0.8f);
    EXPECT_EQ(audio.currentMusic(), "music.mp3");
    int musicPlays = 0;
    for (const auto& c : h.platform.audioDevice.calls) {
        if (c.what == "music") {
            ++musicPlays;
            EXPECT_EQ(c.path, "music.mp3");
        }
    }
    EXPECT_EQ(musicPlays, 1);
    EXPECT_EQ(h.platform.audioDevice.calls.back().what, "musicVolume");
    EXPECT_FLOAT_EQ(h.platform.audioDevice.calls.back().value, 0.0f);
}

TEST_F(AudioTest, TheLogKeepsTheNewestPlaysAndCountsTheDropped) {
    testing_support::EngineHarness h;
    Audio& audio = h.director.audio();
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < kRecentLogEntries + extra; ++i) {
        // The volume marks each play: 0 for even i, 1 for odd. Plays 0 to 4 are dropped, leaving i
        // = 5 at the front.
        audio.setEffectsVolume(static_cast<float>(i % 2));
        audio.playEffect("click.mp3");
    }
    const auto& log = audio.log();
    EXPECT_EQ(log.size(), kRecentLogEntries);
    EXPECT_EQ(log.dropped(), extra);
    // The oldest kept play is the sixth one (volume 1), the newest the last (volume 0).
    EXPECT_FLOAT_EQ(log.front().volume, 1.0f);
    // The last i is kRecentLogEntries + 4, so this expectation holds only while that constant is
    // even.
    EXPECT_FLOAT_EQ(log.back().volume, 0.0f);
}

TEST_F(AudioTest, MissingSoundIsSilentAndReportedOnce) {
    testing_support::EngineHarness h;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(h.director.audio().playEffect("voice_9_9.mp3"), 0);
    EXPECT_EQ(h.director.audio().playEffect("voice_9_9.mp3"), 0);
    h.director.audio().preloadEffect("voice_9_9.mp3");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "missing asset: voice_9_9.mp3\n");
    EXPECT_TRUE(h.platform.audioDevice.calls.empty());
    // Both failed plays are logged although the device heard nothing; the preload adds no entry.
    EXPECT_EQ(h.director.audio().log().size(), 2u);
}

}  // namespace
