// The settings file survives the process being killed (SIGKILL) in the middle of a
// flush: afterwards it is always a whole store file, the old one or the new one. Both for
// a process that does nothing but flush, and for the game itself killed at random
// moments of a start-up that has to save both settings, and the moment its temporary
// file appears (some of those kills must land inside a flush: the temporary file is
// left behind, and the next launch copes with it).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "cli_support.hpp"
#include "engine/store.hpp"
#include "files/settings_file.hpp"

namespace {

// Writes generation after generation: every key gets the generation number, then a flush.
[[noreturn]] void flushForever(const std::string& file) {
    engine::Store store(std::make_unique<files::SettingsFile>(file));
    for (int generation = 1;; ++generation) {
        for (int k = 0; k < 50; ++k) store.setInt("key" + std::to_string(k), generation);
        store.setBool("FirstTimeLaunch", generation % 2 == 0);
        store.flush();
    }
}

TEST(StoreCrash, AKillDuringAFlushLeavesTheOldOrTheNewFileWhole) {
    cli::TempDir dir;
    const std::string file = dir / "settings.store";
    std::mt19937 random(12345);
    int sawFile = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) flushForever(file);
        std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 20000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::ifstream in(file);
        if (!in) continue;  // killed before the first flush finished
        ++sawFile;
        std::stringstream text;
        text << in.rdbuf();
        std::map<std::string, engine::Store::Value> values;
        ASSERT_TRUE(engine::Store::parse(text.str(), values)) << text.str().substr(0, 200);
        // One generation throughout: never a mix of two writes.
        ASSERT_EQ(values.size(), 51u);
        const int generation = std::get<int>(values["key0"]);
        for (int k = 0; k < 50; ++k)
            EXPECT_EQ(std::get<int>(values["key" + std::to_string(k)]), generation);
        EXPECT_FALSE(std::filesystem::exists(file + ".corrupt"));
    }
    EXPECT_GT(sawFile, 0);
}

// Waits (at most 10 s) until a file called `name` is created where `watch` looks.
void waitForCreation(int watch, const std::string& name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    alignas(inotify_event) char buffer[4096];
    while (std::chrono::steady_clock::now() < until) {
        pollfd fd{watch, POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0) continue;
        const ssize_t n = read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            if (e->len > 0 && name == e->name) return;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

TEST(StoreCrash, TheGameKilledAtAnyMomentOfItsStartUpLeavesAWholeFile) {
    const std::string old = "quazzimo-store 1\nFirstTimeLaunch\tbool\tfalse\n";
    std::mt19937 random(777);
    int sawNew = 0;
    int insideFlush = 0;  // kills that left a temporary file behind
    // The window of kill times follows the saves: it widens after a kill that came before
    // the first save and narrows after one that came after the last, whatever the speed of
    // the build (a sanitizer build starts several times slower).
    double windowMicros = 20000.0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        cli::TempDir dir;
        const std::string data = dir / "data";
        std::filesystem::create_directory(data);
        std::ofstream(data + "/settings.store") << old;
        // Every other round the kill follows the temporary file's creation at once.
        const bool onTemporary = round % 2 == 1;
        const int watch = onTemporary ? inotify_init1(IN_NONBLOCK | IN_CLOEXEC) : -1;
        if (onTemporary) {
            ASSERT_GE(watch, 0);
            ASSERT_GE(inotify_add_watch(watch, data.c_str(), IN_CREATE), 0);
        }
        {
            // Killed (by the Child going away) somewhere in the window, or at the first
            // temporary file.
            cli::Child game(cli::headless(data, {"--seconds", "30"}));
            if (onTemporary) {
                waitForCreation(watch, "settings.store.tmp");
                close(watch);
            } else {
                const auto delay =
                    static_cast<long>(random() % static_cast<unsigned>(windowMicros));
                std::this_thread::sleep_for(std::chrono::microseconds(delay));
            }
        }
        insideFlush += std::filesystem::exists(data + "/settings.store.tmp");
        std::ifstream in(data + "/settings.store");
        ASSERT_TRUE(in) << "the settings file went missing";
        std::stringstream text;
        text << in.rdbuf();
        std::map<std::string, engine::Store::Value> values;
        ASSERT_TRUE(engine::Store::parse(text.str(), values)) << text.str();
        // The old file, the first write (the lifelines) or the second (the launch marked
        // done); never a launch marked done without its lifelines.
        const bool done = std::get<bool>(values.at("FirstTimeLaunch"));
        if (!onTemporary && !values.count("50-50Hint")) windowMicros *= 1.5;
        if (!onTemporary && done) windowMicros = std::max(2000.0, windowMicros * 0.8);
        if (values.count("50-50Hint")) {
            EXPECT_EQ(std::get<int>(values.at("50-50Hint")), 4);
            sawNew += done;
        } else {
            EXPECT_FALSE(done) << "the launch was marked done but the lifelines were lost";
        }
        EXPECT_FALSE(std::filesystem::exists(data + "/settings.store.corrupt"));
        // The next launch finds its settings and finishes the job.
        const cli::Result again = cli::run(cli::headless(data, {"--script", "-"}), "dump\n");
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(cli::Json::parse(again.lines().back())["store"]["50-50Hint"], 4);
    }
    EXPECT_GT(sawNew, 0);
    EXPECT_GT(insideFlush, 0) << "no kill landed between a temporary file and its rename";
}

}  // namespace
