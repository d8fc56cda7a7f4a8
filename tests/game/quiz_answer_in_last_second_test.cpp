// A wrong answer tapped while the countdown still runs, in its last second or earlier: the
// failure card follows exactly one second after the tap, the countdown stands still while
// it waits, and no touch gets through from the tap until the card's own first second is over.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "game_fixture.hpp"
#include "quiz/question_answer_view.hpp"

namespace {

// One launch of the headless game on a data directory of its own, with the quiz's helpers.
class QuizLaunch : public fixture::Session {
  public:
    explicit QuizLaunch(std::uint32_t seed) : fixture::Session(fixture::Launch{.seed = seed}) {}

    // Builds a quiz in place of the running screen and waits until it listens.
    bool startQuiz() {
        director().replaceScene(Question_Answer_View::createScene());
        frame();
        wait(1.05);
        return scene() == "Question_Answer_View" && gateOpen();
    }
    // A number of the quiz's described state, or -1.
    int stateValue(const char* key) const { return state().value(key, -1); }
    std::string countdown() const { return *at("countdownLabel").text(); }
    bool cardShown() const { return node("replayButton") != nullptr; }
    int cards() const { return AdsCNT; }

    // Taps the middle of answer button i (1-based).
    void answer(int i) { tapNode("answerButton" + std::to_string(i)); }

  private:
    engine::Node& at(const std::string& name) const {
        engine::Node* n = node(name);
        if (!n) throw std::runtime_error("no node " + name);
        return *n;
    }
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
        while (g.stateValue("secondsLeft") > c.secondsLeft && g.director().time() < 70.0) g.frame();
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
        EXPECT_EQ(g.stateValue("questionPosition"), 1);
        EXPECT_TRUE(g.gateOpen());
    }
}

}  // namespace
