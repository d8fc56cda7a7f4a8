// Keyboard play in the window build under a real display (skipped where there is none):
// every experiment played to its closing card and a quiz answer by script key commands,
// with the window drawing every frame and the focus ring in it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/globals.hpp"
#include "keyboard_player.hpp"
#include "temp_dir.hpp"

namespace {

// A window launch that does not wait for real time between frames.
class WindowGame {
  public:
    WindowGame() : game_(options(dir_)) {
        resetGlobals();
        // Frames as fast as the window draws them, not at the display's refresh.
        ::setenv("SDL_RENDER_VSYNC", "0", 1);
    }
    host::GameSession& game() { return game_; }

  private:
    static host::SessionOptions options(const testing_support::TempDir& dir) {
        host::SessionOptions o;
        o.headless = false;
        o.realTime = false;
        o.seed = 1;
        o.dataDir = (dir.path() / "data").string();
        o.assetDir = QUAZZIMO_TEST_ASSET_DIR;
        o.ads = host::SimulatedAdNetwork::Mode::Off;
        return o;
    }
    testing_support::TempDir dir_;
    host::GameSession game_;
};

// A window draws every frame, so a playthrough takes 17 to 47 s where headless takes a
// moment (all seven add about 45 s to a `ctest -j4` run): every experiment plays by
// default; QUAZZIMO_WINDOW_PLAYTHROUGH=one plays only the one with the shortest run (the
// sanitizer build's run, where each is several times slower).
constexpr int kAlwaysPlayed = 5;

class WindowKeyboard : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (ctest runs under xvfb-run)";
        const char* which = std::getenv("QUAZZIMO_WINDOW_PLAYTHROUGH");
        if (GetParam() != kAlwaysPlayed && which && std::string(which) == "one")
            GTEST_SKIP() << "QUAZZIMO_WINDOW_PLAYTHROUGH=one plays only experiment "
                         << kAlwaysPlayed + 1 << " in the window";
    }
};

TEST_P(WindowKeyboard, TheExperimentPlaysToItsClosingCardByKeys) {
    WindowGame w;
    ASSERT_TRUE(w.game().start());
    keyboard_player::openExperiment(w.game(), GetParam());
    if (HasFatalFailure()) return;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_GT(keyboard_player::playToClosingCard(w.game(), 600.0), 0);
    std::printf("window playthrough of experiment %d: %.1f s\n", GetParam() + 1,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

INSTANTIATE_TEST_SUITE_P(Experiments, WindowKeyboard, ::testing::Range(0, 7));

TEST(WindowKeyboardQuiz, AQuestionIsAnsweredByKeys) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
    WindowGame w;
    ASSERT_TRUE(w.game().start());
    using keyboard_player::focusName;
    using keyboard_player::script;
    script(w.game(), "wait 9\nkey enter\nwait 1.5\nkey tab\nkey enter\nwait 6\n");
    ASSERT_EQ(keyboard_player::scene(w.game()), "Question_Answer_View");
    for (int i = 0; i < 5 && focusName(w.game()) != "answerButton1"; ++i)
        script(w.game(), "key tab\n");
    ASSERT_EQ(focusName(w.game()), "answerButton1");
    const int before = w.game().dump()["state"]["questionPosition"];
    script(w.game(), "key space\nwait 3\n");
    EXPECT_EQ(w.game().dump()["state"]["questionPosition"].get<int>(), before + 1);
}

}  // namespace
