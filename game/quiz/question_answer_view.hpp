// The timed quiz: one question at a time with four answers on the rows A–D, a 60-second
// countdown, green for the right answer and the next question a second later, red and
// green for a wrong one (or green alone on a time-out) and the failure card a second
// later, and the 50-50 lifeline with its confirmation popup. The question bank and the
// random draws live in question_bank; the failure card in que_ans_level_fail.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/input.hpp"
#include "engine/node.hpp"
#include "quiz/question_bank.hpp"
#include "screens/shell_screen.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class Question_Answer_View : public ShellScreen {
  public:
    // A scene holding a new quiz run; the mode choice instead when the bank has no question.
    static std::unique_ptr<engine::Scene> createScene();
    const char* className() const override { return "Question_Answer_View"; }
    // The popup's two buttons while it shows; else the answers top to bottom (never in
    // the order that tells the right one), the 50-50 button and back; the failure card's
    // buttons once it is up.
    std::vector<engine::TouchTarget> touchTargets() const override;
    // secondsLeft, questionPosition, questionOrder, answerRows and fiftyFiftyTag.
    void describeState(nlohmann::json& state) const override;

    // Builds every node, draws the order, loads the first question and starts the clock;
    // false when the bank has no question that can be asked.
    bool init();

  private:
    // Draws a new question order (at the build, and again once the bank is used up) and
    // moves lastAsked, the question just answered (0: none), to its end.
    void makeQuestionOrder(int lastAsked);
    // Draws the answer rows and moves the four answer buttons, blue again, to their rows.
    void GenerateNumber();
    // Moves to the next position of the order and shows its question; false when the bank
    // has no question that can be asked.
    bool GetQuestionData();
    // The next question: 60 seconds again, new rows, the next question.
    void ChangeQuestions();
    // The countdown, every second, held while an answer waits for its next question or its
    // failure card; a time-out shows the right answer and the failure card.
    void TimerMethod();
    // The lifeline counter, its saved value and the 50-50 button's dimming, every frame.
    void update5050();
    // Shows the popup: the dimmer, the popup, continue and cancel.
    void hintPopup();
    void setPopupVisible(bool on);
    // Stops the countdown and lays the failure card over the quiz.
    void LevelFail();

    // The popup's continue and cancel; always claims the touch.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    // The 50-50 button, the back button and the answers.
    void onTouchEnded(const engine::Touch& touch);
    // Answer i (0-based) was tapped: i = 0 is the right one.
    void answerChosen(int i);
    // Both popup buttons close the popup and keep touches away for one more second.
    void closePopup(engine::Node& tapped);

    // The bank size, the order of the run and the current 1-based position in it (0 before
    // the first question), and the rows of the current question's answers.
    int questionCount = 0;
    std::vector<int> questionOrder;
    int questionPosition = 0;
    QuestionBank::AnswerRows answerRows{};
    int secondsLeft = 0;
    // The touch point in this layer's space.
    engine::Vec2 touchLocation;

    engine::Sprite* background = nullptr;
    engine::Sprite* questionPanel = nullptr;
    engine::Sprite* backButton = nullptr;
    // Its tag: 1 while the lifeline may be offered for this question, 2 once it was.
    engine::Sprite* fiftyFiftyButton = nullptr;
    engine::Sprite* counterPlate = nullptr;
    engine::Label* counterLabel = nullptr;
    engine::Label* timeCaption = nullptr;
    engine::Label* countdownLabel = nullptr;
    engine::Label* questionLabel = nullptr;
    // Answer i under key Ans_(i+1); answer 0 is always the right one.
    std::array<engine::Sprite*, QuestionBank::kAnswerCount> answerButtons{};
    std::array<engine::Label*, QuestionBank::kAnswerCount> answerLabels{};
    // Fixed per row: the badge names the row, not the answer.
    std::array<engine::Sprite*, QuestionBank::kAnswerCount> badges{};
    engine::Sprite* popupDimmer = nullptr;
    // Shown in dumps as "hintPopup" (the member that shows it has that name).
    engine::Sprite* lifelinePopup = nullptr;
    engine::Sprite* continueButton = nullptr;
    engine::Sprite* cancelButton = nullptr;
};
