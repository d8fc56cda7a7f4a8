// The window build's sound device on SDL's dummy driver: MP3s decoded in pieces by
// SdlMp3Stream the same as Mix_LoadWAV decodes them whole, damaged files failing; a
// preload only queues the file, prepare() decodes the queue in order within its budget, a
// long sound over several calls, an effect played before its turn or part-decoded is
// finished at once, files that cannot be read or do not decode, the decoded-sound cache
// keeping an experiment's voices, and silence without a device.
#include "sdl/sdl_audio.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "sdl/sdl_mp3_stream.hpp"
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

// Far less than any effect's decoding: only the first step of a call runs.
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

using sdlbackend::SdlMp3Stream;

// The stream's chunk, decoded in steps of `budgetMs`; the steps taken in `steps`.
Mix_Chunk* streamed(const std::string& path, double budgetMs, int* steps = nullptr) {
    SdlMp3Stream stream(path);
    int n = 1;
    while (!stream.step(budgetMs)) ++n;
    if (steps) *steps = n;
    return stream.takeChunk();
}

// Every MP3 comes out as Mix_LoadWAV makes it: the same length (libmpg123 decodes both,
// with the same gapless trimming, so one MPEG frame's worth of slack is ample) and the same
// samples, to within rounding.
TEST_F(SdlAudio, StreamDecodesEveryMp3AsMixLoadWavDoes) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    const long long frameSlack = 1152LL * channels * 2;
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(QUAZZIMO_TEST_ASSET_DIR)) {
        if (e.path().extension() != ".mp3") continue;
        const std::string path = e.path().string();
        SCOPED_TRACE(path);
        ++files;
        Mix_Chunk* whole = Mix_LoadWAV(path.c_str());
        Mix_Chunk* pieces = streamed(path, 4.0);
        ASSERT_TRUE(whole);
        ASSERT_TRUE(pieces);
        EXPECT_LE(std::llabs(static_cast<long long>(whole->alen) - pieces->alen), frameSlack);
        const std::size_t n = std::min(whole->alen, pieces->alen) / 2;
        const auto* a = reinterpret_cast<const Sint16*>(whole->abuf);
        const auto* b = reinterpret_cast<const Sint16*>(pieces->abuf);
        double squares = 0;
        for (std::size_t i = 0; i < n; ++i) squares += std::pow(double(a[i]) - b[i], 2.0);
        EXPECT_LT(std::sqrt(squares / std::max<std::size_t>(n, 1)), 8.0);  // of 32768
        Mix_FreeChunk(whole);
        Mix_FreeChunk(pieces);
    }
    EXPECT_GT(files, 50);
}

TEST_F(SdlAudio, StreamStepsWithoutBudgetGiveTheSameBytesAsDecodingWhole) {
    const std::string path = asset("end_1.mp3");
    int steps = 0;
    Mix_Chunk* whole = streamed(path, 1e9);
    Mix_Chunk* pieces = streamed(path, 0.0, &steps);
    ASSERT_TRUE(whole);
    ASSERT_TRUE(pieces);
    EXPECT_GT(steps, 100);
    ASSERT_EQ(whole->alen, pieces->alen);
    EXPECT_EQ(std::memcmp(whole->abuf, pieces->abuf, whole->alen), 0);
    Mix_FreeChunk(whole);
    Mix_FreeChunk(pieces);
}

TEST_F(SdlAudio, StreamFailsOnFilesThatAreNoWholeMp3) {
    testing_support::TempDir dir;
    const std::string mp3 = testing_support::TempDir::read(asset("end_1.mp3"));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string(4096, 'x') + "not a sound at all"},
        {"empty", ""},
        {"truncated to half", mp3.substr(0, mp3.size() / 2)},
        {"truncated to its first bytes", mp3.substr(0, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SdlMp3Stream stream(dir.write("broken.mp3", c.bytes).string());
        EXPECT_FALSE(stream.finish());
        EXPECT_TRUE(stream.failed());
        EXPECT_FALSE(stream.error().empty());
        EXPECT_EQ(stream.takeChunk(), nullptr);
    }
    SdlMp3Stream missing(asset("no-such-sound.mp3"));
    EXPECT_TRUE(missing.step(1e9));
    EXPECT_TRUE(missing.failed());
}

// A long sound spreads over several prepare() calls; played while part-decoded, it is
// finished at once, and stopping the effects keeps the queue.
TEST_F(SdlAudio, ALongSoundIsDecodedOverSeveralCallsOrFinishedWhenPlayed) {
    const std::vector<std::string> files{asset("end_1.mp3"), asset("voice_1_1.mp3")};
    preloadAll(files);
    audio.prepare(kTinyBudgetMs);
    EXPECT_TRUE(audio.isPartDecoded());
    EXPECT_EQ(audio.queued(), 2u);
    EXPECT_FALSE(audio.isDecoded(files[0]));
    audio.stopAllEffects();
    EXPECT_TRUE(audio.isPartDecoded());

    EXPECT_NE(audio.playEffect(files[0], false, 1.0f, 0.0f, 1.0f), 0);
    EXPECT_TRUE(audio.isDecoded(files[0]));
    EXPECT_EQ(audio.queued(), 1u);
    int calls = 0;
    while (audio.queued() > 0 && calls < 10000) {
        audio.prepare(kTinyBudgetMs);
        ++calls;
    }
    EXPECT_TRUE(audio.isDecoded(files[1]));
    EXPECT_GT(calls, 1);
}

TEST_F(SdlAudio, PreloadQueuesAndPrepareDecodesInOrder) {
    const std::vector<std::string> files = experimentSounds(5, 3);
    preloadAll(files);
    EXPECT_TRUE(audio.preload(files[1]));  // already queued: not twice
    audio.stopAllEffects();                // leaves the queue alone
    EXPECT_EQ(audio.queued(), files.size());
    for (const std::string& f : files) EXPECT_FALSE(audio.isDecoded(f)) << f;

    for (std::size_t i = 0; i < files.size(); ++i) {
        for (int calls = 0; audio.queued() > files.size() - i - 1 && calls < 10000; ++calls)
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
