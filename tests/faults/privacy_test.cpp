// Privacy for children: the saved settings are the user's alone (files 0600, directories
// 0700, whatever the umask, also when the directory has to be made again while the game
// runs); every ad request goes out child-directed with a G rating (the tags of each request
// as it was built: an untagged one would show); and nothing in the desktop build opens a
// network connection (the real program traced with strace: no socket but local ones).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "child_run.hpp"
#include "engine/ads.hpp"
#include "engine/store.hpp"
#include "files/settings_file.hpp"
#include "monkey.hpp"

namespace {

namespace fs = std::filesystem;

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
}

// Runs the body with the umask at 0, the worst case: nothing is masked away.
template <class F>
void withOpenUmask(F body) {
    const mode_t before = ::umask(0);
    body();
    ::umask(before);
}

TEST(Privacy, SavedSettingsAreReadableByTheUserOnly) {
    faults::TempDir dir;
    withOpenUmask([&] {
        // A first launch makes the directories and the file.
        const fs::path data = dir.path() / "home" / "share" / "quazzimo";
        faults::ChildOptions o;
        o.args = {"--headless", "--assets", QUAZZIMO_TEST_ASSET_DIR, "--data-dir", data.string(),
                  "--seconds",  "0.5"};
        ASSERT_EQ(faults::runGame(o).status, 0);
        for (const fs::path& d : {dir.path() / "home", dir.path() / "home" / "share", data})
            EXPECT_EQ(modeOf(d), 0700u) << d;
        EXPECT_EQ(modeOf(data / "settings.store"), 0600u);

        // An old file that others could read is replaced by a private one.
        faults::writeFile(data / "settings.store", "quazzimo-store 1\n");
        fs::permissions(data / "settings.store", fs::perms(0644));
        ASSERT_EQ(faults::runGame(o).status, 0);
        EXPECT_EQ(modeOf(data / "settings.store"), 0600u);

        // The directory removed under a running game is made again, privately.
        const fs::path gone = dir.path() / "gone" / "quazzimo";
        engine::Store store(std::make_unique<files::SettingsFile>(gone / "settings.store"));
        store.setInt("50-50Hint", 3);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(modeOf(dir.path() / "gone"), 0700u);
        EXPECT_EQ(modeOf(gone), 0700u);
        EXPECT_EQ(modeOf(gone / "settings.store"), 0600u);
    });
}

TEST(Privacy, EveryAdRequestIsChildDirectedWithAGRating) {
    faults::TempDir dir;
    // A child who goes through the loading screen and the quiz often: banner, full-screen
    // ads, their closing (never relaunched, so that one log holds it all).
    soak::Temperament t{.focus = 0.6, .back = 1.0, .rightAnswer = 0.3, .relaunch = 0.0};
    soak::Monkey child(42, dir.path() / "data", t);
    ASSERT_TRUE(child.run(1800.0)) << child.failure();
    const engine::AdPlugin* ads = child.game().director().ads();
    ASSERT_NE(ads, nullptr);
    int prepares = 0, shows = 0;
    for (const engine::AdPlugin::LogEntry& e : ads->log()) {
        SCOPED_TRACE(e.op + " " + e.placement);
        const bool isRequest = e.op == "prepare" || e.op == "show";
        // A request carries the tags it was built with; a call that is no request, none.
        ASSERT_EQ(e.tags.has_value(), isRequest);
        if (!isRequest) continue;
        EXPECT_TRUE(e.tags->childDirected);
        EXPECT_EQ(e.tags->maxContentRating, "G");
        prepares += e.op == "prepare";
        shows += e.op == "show";
    }
    EXPECT_GT(prepares, 0);
    EXPECT_GT(shows, 0);
}

TEST(Privacy, TheDesktopBuildOpensNoNetworkConnection) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed (scripts/setup.sh installs it)";
    faults::TempDir dir;
    // Through the menus to the loading screen (which asks for a full-screen ad) and back,
    // headless, and under a display with a window too when there is one.
    const std::string script = "wait 2.6\ntap 888 255\nwait 1.5\nkey back\nwait 3\nscreenshot " +
                               (dir / "s.png") + "\ndump\n";
    std::vector<std::vector<std::string>> runs = {{"--headless"}};
    if (std::getenv("DISPLAY")) runs.push_back({});
    for (const std::vector<std::string>& mode : runs) {
        SCOPED_TRACE(mode.empty() ? "window" : "headless");
        const std::string trace = dir / "trace.txt";
        faults::ChildOptions o;
        o.wrapper = {"strace", "-f", "-qq", "-e", "trace=network", "-o", trace};
        o.args = mode;
        for (const char* a :
             {"--assets", QUAZZIMO_TEST_ASSET_DIR, "--ads", "fill", "--script", "-"})
            o.args.push_back(a);
        o.args.push_back("--data-dir");
        o.args.push_back(dir / "data");
        o.input = script;
        // The leak checker of a sanitizer build cannot work under a tracer.
        o.env = {{"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
        const faults::ChildResult r = faults::runGame(o);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string calls = faults::slurp(trace);
        // Every socket is a local one (the X server, D-Bus); no other family, and no
        // connect or send to an address outside the machine.
        const std::regex socketCall(R"(socket\((AF_[A-Z0-9]+))");
        for (auto it = std::sregex_iterator(calls.begin(), calls.end(), socketCall);
             it != std::sregex_iterator(); ++it)
            EXPECT_EQ((*it)[1].str(), "AF_UNIX") << calls;
        EXPECT_EQ(calls.find("AF_INET"), std::string::npos) << calls;
        EXPECT_EQ(calls.find("AF_PACKET"), std::string::npos) << calls;
    }
}

}  // namespace
