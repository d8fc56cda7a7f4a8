// The host's mixer gains: the spoken prompts get the voice gain, other effects not; the
// music gets the music gain over the game's own volume, at once and without a restart.
#include "host/gained_audio.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Device : engine::AudioDevice {
    std::vector<std::string> started;
    float musicVolume = -1.0f;
    float lastGain = -1.0f;
    void playMusic(const std::string& path, bool) override { started.push_back(path); }
    void setMusicVolume(float v) override { musicVolume = v; }
    int playEffect(const std::string&, bool, float, float, float gain) override {
        lastGain = gain;
        return 1;
    }
    void setEffectsVolume(float) override {}
    void stopAllEffects() override {}
    bool preload(const std::string&) override { return true; }
};

TEST(GainedAudio, VoicesGetTheVoiceGainAndOtherEffectsTheirOwn) {
    Device device;
    host::GainedAudio mixer(device);
    mixer.setVoiceGain(0.5f);
    const std::pair<const char*, float> cases[] = {
        {"voice_3_2.mp3", 0.4f}, {"/assets/voice_1_10.mp3", 0.4f},
        {"end_7.mp3", 0.4f},     {"click.mp3", 0.8f},
        {"move_in.mp3", 0.8f},   {"sparkle_voice.mp3", 0.8f},
    };
    for (const auto& [file, gain] : cases) {
        SCOPED_TRACE(file);
        mixer.playEffect(file, false, 1.0f, 0.0f, 0.8f);
        EXPECT_FLOAT_EQ(device.lastGain, gain);
    }
}

TEST(GainedAudio, TheMusicGainActsAtOnceWithoutARestart) {
    Device device;
    host::GainedAudio mixer(device);
    mixer.playMusic("logo_bg_music.mp3", true);
    mixer.setMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(device.musicVolume, 1.0f);
    mixer.setMusicGain(0.3f);
    EXPECT_FLOAT_EQ(device.musicVolume, 0.3f);
    // The game's switch turns its own volume off and on again; the gain stays.
    mixer.setMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(device.musicVolume, 0.0f);
    mixer.setMusicVolume(1.0f);
    EXPECT_FLOAT_EQ(device.musicVolume, 0.3f);
    mixer.setMusicGain(2.0f);  // kept within 0–1
    EXPECT_FLOAT_EQ(device.musicVolume, 1.0f);
    EXPECT_EQ(device.started.size(), 1u);
}

}  // namespace
