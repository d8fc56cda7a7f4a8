// The parents' corner's settings file survives the process being killed (SIGKILL) in the
// middle of its writes: afterwards it always reads back as one whole set of settings, the
// old one or the new one, never a mix and never a file kept aside as corrupt.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "cli_support.hpp"
#include "files/settings_file.hpp"
#include "host/parents_settings.hpp"

namespace {

// The settings of generation g: every value follows g's count c, so a mix of two writes
// shows (c is read back from the pace).
host::ParentSettings generation(int g) {
    const int c = g % (host::kScanTenthsMax - host::kScanTenthsMin + 1);
    host::ParentSettings s;
    s.scanTenths = host::kScanTenthsMin + c;
    s.voiceVolume = 2 * c;
    s.musicVolume = 100 - 2 * c;
    s.captions = c % 2 == 0;
    s.switchScan = c % 2 == 1;
    s.pretendAdsOff = c % 3 == 0;
    return s;
}

[[noreturn]] void saveForever(const std::string& file) {
    engine::Store store(std::make_unique<files::SettingsFile>(file));
    for (int g = 1;; ++g) {
        generation(g).save(store);
        store.flush();
    }
}

TEST(ParentsStoreCrash, AKillDuringAWriteLeavesOneWholeSetOfSettings) {
    cli::TempDir dir;
    const std::string file = dir / host::kParentSettings;
    std::mt19937 random(2468);
    int sawFile = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) saveForever(file);
        std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 20000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (!std::filesystem::exists(file)) continue;  // killed before the first write
        ++sawFile;
        const engine::Store store(std::make_unique<files::SettingsFile>(file));
        ASSERT_EQ(store.values().size(), 6u);
        const host::ParentSettings read = host::ParentSettings::load(store);
        EXPECT_EQ(read, generation(read.scanTenths - host::kScanTenthsMin))
            << "voice " << read.voiceVolume << ", music " << read.musicVolume;
        EXPECT_FALSE(std::filesystem::exists(file + ".corrupt"));
    }
    EXPECT_GT(sawFile, 0);
}

}  // namespace
