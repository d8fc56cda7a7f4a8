// A wrong answer tapped while the countdown still runs, in its last second or earlier: the
// failure card follows exactly one second after the tap, the countdown stands still while
// it waits, and no touch gets through from the tap until the card's own first second is over.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/node.hpp"
#include "host/session.hpp"
#include "quiz/question_answer_view.hpp"

namespace {

namespace fs = std::filesystem;

// One launch of the headless game on a data directory of its own, removed afterwards.
class QuizLaunch {
  public:
    explicit QuizLaunch(std::uint32_t seed) : session_(launchOptions(seed)) {
        resetGlobals();
        started_ = session_.start();
    }
    ~QuizLaunch() {
        std::error_code ignored;
        fs::remove_all(dataDir_, ignored);
    }

    bool started() const { return started_; }
    engine::Director& director() { return session_.director(); }
    void frame() { session_.runFrames(1); }
    void wait(double seconds) { session_.wait(seconds); }
    bool gateOpen() { return director().eventDispatcher().isEnabled(); }

    // Builds a quiz in place of the running screen and waits until it listens.
    bool startQuiz() {
        director().replaceScene(Question_Answer_View::createScene());
        frame();
        wait(1.05);
        engine::Layer* l = session_.layer();
        return l && std::string(l->className()) == "Question_Answer_View" && gateOpen();
    }
    int state(const char* key) const {
        nlohmann::json s = nlohmann::json::object();
        if (engine::Layer* l = session_.layer()) l->describeState(s);
        return s.value(key, -1);
    }
    std::string countdown() const { return *at("countdownLabel").text(); }
    bool cardShown() const { return session_.node("replayButton") != nullptr; }
    int cards() const { return AdsCNT; }

    // Taps the middle of answer button i (1-based).
    void answer(int i) {
        engine::Node& n = at("answerButton" + std::to_string(i));
        engine::Rect box = n.getBoundingBox();
        engine::Vec2 p = n.getParent()->convertToWorldSpace({box.midX(), box.midY()});
        session_.tap(p.x, p.y);
    }

  private:
    static void resetGlobals() {
        whichLevel = 0;
        isIphone = false;
        Scale_XY = 1.0f;
        MUSIC = true;
        SFX = true;
        Cnt5050 = 0;
        BannerAdsLoad = false;
        AdsCNT = 0;
        location = {0.0f, 0.0f};
        ispopupOpen = false;
    }
    host::SessionOptions launchOptions(std::uint32_t seed) {
        std::string pattern = (fs::temp_directory_path() / "quazzimo-lastsecond-XXXXXX").string();
        if (mkdtemp(pattern.data())) dataDir_ = pattern;
        host::SessionOptions o;
        o.headless = true;
        o.seed = seed;
        o.dataDir = dataDir_;
        o.ads = engine::SimulatedAdNetwork::Mode::Off;
        return o;
    }
    engine::Node& at(const std::string& name) const {
        engine::Node* n = session_.node(name);
        if (!n) throw std::runtime_error("no node " + name);
        return *n;
    }

    std::string dataDir_;
    host::GameSession session_;
    bool started_ = false;
};

TEST(QuizWrongAnswerWhileTheClockRuns, TheCardFollowsASecondLaterAndNothingGetsThroughMeanwhile) {
    struct Case {
        int secondsLeft;  // on the countdown when the wrong answer is tapped
        const char* shown;
    };
    // With one second left the clock's next tick falls inside the second before the card.
    for (Case c : {Case{1, "00:01"}, Case{2, "00:02"}, Case{30, "00:30"}}) {
        SCOPED_TRACE(c.secondsLeft);
        QuizLaunch g(17);
        ASSERT_TRUE(g.started());
        ASSERT_TRUE(g.startQuiz());
        while (g.state("secondsLeft") > c.secondsLeft && g.director().time() < 70.0) g.frame();
        ASSERT_EQ(g.countdown(), c.shown);

        g.answer(3);
        const double tapped = g.director().time();
        // From the tap to the card, and through the card's first second: the gate stays
        // closed, the countdown stands, and a tap on the right answer counts for nothing.
        double cardAt = -1.0;
        while (g.director().time() < tapped + 2.5) {
            if (cardAt < 0.0 && g.cardShown()) cardAt = g.director().time();
            if (cardAt < 0.0 || g.director().time() < cardAt + 0.95) {
                ASSERT_FALSE(g.gateOpen()) << "at " << g.director().time() - tapped << " s";
            }
            if (cardAt < 0.0) {
                EXPECT_EQ(g.countdown(), c.shown);
            }
            g.answer(1);
        }
        ASSERT_GT(cardAt, 0.0);
        EXPECT_NEAR(cardAt - tapped, 1.0, 0.05);
        EXPECT_EQ(g.cards(), 1);
        EXPECT_EQ(g.state("questionPosition"), 1);
        EXPECT_TRUE(g.gateOpen());
    }
}

}  // namespace
