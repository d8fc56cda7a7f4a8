// The window build's sound device on SDL's dummy driver: a preload only queues the file,
// prepare() decodes the queue one effect at a time within its budget, an effect played
// before its turn is decoded at once, files that cannot be read or do not decode, the
// decoded-sound cache keeping an experiment's voices, and silence without a device.
#include "sdl/sdl_audio.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace {

using sdlbackend::SdlAudioDevice;

std::string asset(const std::string& name) {
    return std::string(QUAZZIMO_TEST_ASSET_DIR) + "/" + name;
}

// An experiment's start, prompts and end, as its build preloads them.
std::vector<std::string> experimentSounds(int n, int prompts) {
    const std::string level = std::to_string(n);
    std::vector<std::string> files{asset("start_" + level + ".mp3")};
    for (int m = 1; m <= prompts; ++m)
        files.push_back(asset("voice_" + level + "_" + std::to_string(m) + ".mp3"));
    files.push_back(asset("end_" + level + ".mp3"));
    return files;
}

// Far less than any effect's decoding: only the first of a call runs.
constexpr double kTinyBudgetMs = 0.001;
constexpr double kAllTheTimeMs = 1e9;

struct SdlAudio : ::testing::Test {
    void SetUp() override {
        if (!audio.hasDevice()) GTEST_SKIP() << "no sound device (SDL_AUDIODRIVER=dummy)";
    }
    void preloadAll(const std::vector<std::string>& files) {
        for (const std::string& f : files) EXPECT_TRUE(audio.preload(f)) << f;
    }
    SdlAudioDevice audio;
};

TEST_F(SdlAudio, PreloadQueuesAndPrepareDecodesOneAtATimeInOrder) {
    const std::vector<std::string> files = experimentSounds(5, 3);
    preloadAll(files);
    EXPECT_TRUE(audio.preload(files[1]));  // already queued: not twice
    audio.stopAllEffects();                // leaves the queue alone
    EXPECT_EQ(audio.queued(), files.size());
    for (const std::string& f : files) EXPECT_FALSE(audio.isDecoded(f)) << f;

    for (std::size_t i = 0; i < files.size(); ++i) {
        audio.prepare(kTinyBudgetMs);
        EXPECT_EQ(audio.queued(), files.size() - i - 1);
        EXPECT_TRUE(audio.isDecoded(files[i])) << files[i];
        if (i + 1 < files.size()) {
            EXPECT_FALSE(audio.isDecoded(files[i + 1])) << files[i + 1];
        }
    }
    // Decoded already: a preload queues nothing.
    EXPECT_TRUE(audio.preload(files[0]));
    EXPECT_EQ(audio.queued(), 0u);
}

TEST_F(SdlAudio, AnEffectPlayedBeforeItsTurnIsDecodedAtOnce) {
    const std::vector<std::string> files = experimentSounds(6, 2);
    preloadAll(files);
    EXPECT_NE(audio.playEffect(files[2], false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_TRUE(audio.isDecoded(files[2]));
    EXPECT_EQ(audio.queued(), files.size() - 1);
    audio.prepare(kAllTheTimeMs);
    EXPECT_EQ(audio.queued(), 0u);
    for (const std::string& f : files) EXPECT_TRUE(audio.isDecoded(f)) << f;
}

TEST_F(SdlAudio, UnreadableFilesAreRefusedAndAnUndecodableOneIsReportedOnce) {
    testing_support::TempDir dir;
    EXPECT_FALSE(audio.preload(asset("no-such-sound.mp3")));
    EXPECT_FALSE(audio.preload(dir.write("empty.mp3", "").string()));
    EXPECT_EQ(audio.queued(), 0u);

    // Readable, so queued; it only fails when it is decoded.
    const std::string garbage =
        dir.write("garbage.mp3", std::string(4096, 'x') + "not a sound at all").string();
    EXPECT_TRUE(audio.preload(garbage));
    EXPECT_EQ(audio.queued(), 1u);
    ::testing::internal::CaptureStderr();
    audio.prepare(kAllTheTimeMs);
    EXPECT_EQ(audio.queued(), 0u);
    EXPECT_EQ(audio.playEffect(garbage, false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_FALSE(audio.preload(garbage));
    audio.prepare(kAllTheTimeMs);
    EXPECT_EQ(audio.playEffect(garbage, false, 1.0f, 0.0f, 1.0f), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("garbage.mp3"), std::string::npos) << err;
    EXPECT_EQ(audio.queued(), 0u);
}

// One experiment's sounds never free each other, even those decoded before and left over
// from an earlier visit, once the cache is full of another experiment's.
TEST_F(SdlAudio, AnExperimentsSoundsDoNotFreeOneAnother) {
    const std::vector<std::string> level1 = experimentSounds(1, 18);
    preloadAll(level1);
    audio.prepare(kAllTheTimeMs);
    preloadAll(experimentSounds(2, 12));
    audio.prepare(kAllTheTimeMs);
    const auto freed = static_cast<std::size_t>(std::count_if(
        level1.begin(), level1.end(), [&](const std::string& f) { return !audio.isDecoded(f); }));
    ASSERT_GT(freed, 0u) << "the cache never filled";
    ASSERT_LT(freed, level1.size()) << "none left over";

    preloadAll(level1);
    EXPECT_EQ(audio.queued(), freed);
    audio.prepare(kAllTheTimeMs);
    for (const std::string& f : level1) EXPECT_TRUE(audio.isDecoded(f)) << f;
}

TEST(SdlAudioWithoutDevice, StaysSilentAndQueuesNothing) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string before = driver ? driver : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    {
        SdlAudioDevice audio;
        EXPECT_FALSE(audio.hasDevice());
        const std::string voice = asset("voice_1_1.mp3");
        EXPECT_TRUE(audio.preload(voice));
        EXPECT_TRUE(audio.preload(asset("no-such-sound.mp3")));
        EXPECT_EQ(audio.queued(), 0u);
        audio.prepare(kAllTheTimeMs);
        EXPECT_NE(audio.playEffect(voice, false, 1.0f, 0.0f, 1.0f), 0);
        EXPECT_FALSE(audio.isDecoded(voice));
    }
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no sound device"), std::string::npos);
    if (driver)
        ::setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
