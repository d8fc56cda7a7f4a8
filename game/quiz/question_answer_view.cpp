// The quiz screen: its nodes, the countdown, the lifeline and its popup, and the answers.
//
// Two things go beyond the plain run: ispopupOpen is cleared whenever a quiz is built (a
// run that timed out with the popup open would otherwise leave the next quiz deaf), and
// once every position of the order has been asked the run goes on with a newly drawn
// order (the question just answered moved to its end), so no position past the bank is
// ever read. Questions whose text or answers are missing are skipped.
#include "quiz/question_answer_view.hpp"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/design_space.hpp"
#include "app/globals.hpp"
#include "engine/action.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "quiz/que_ans_level_fail.hpp"
#include "screens/main_level_screen.hpp"
#include "screens/screen_building.hpp"
#include "screens/shell_actions.hpp"

namespace {

constexpr const char* kFont = "ARLRDBD.TTF";
constexpr const char* kBlue = "Que_Blue_Button.png";
constexpr const char* kGreen = "Que_Green_Button.png";
constexpr const char* kRed = "Que_Red_Button.png";
constexpr const char* kWrongSound = "wrong_item1.mp3";
constexpr const char* kPersistedLifelines = "50-50Hint";

constexpr int kSeconds = 60;
constexpr int kPopupZ = 10;
constexpr int kFailCardZ = 100;
constexpr int kOpaque = 255;
constexpr int kDimmed = 180;
// The 50-50 button's tag: the lifeline may be offered for this question / it was.
constexpr int kLifelineOffered = 1;
constexpr int kLifelineTaken = 2;

constexpr float kAnswerX = 510.0f;
// Design y of rows 1 … 4 (row 1 at the top).
constexpr float kRowY[QuestionBank::kAnswerCount] = {400.0f, 325.0f, 255.0f, 185.0f};
constexpr const char* kBadgeFiles[QuestionBank::kAnswerCount] = {"Que_Btn_A.png", "Que_Btn_B.png",
                                                                 "Que_Btn_C.png", "Que_Btn_D.png"};
constexpr float kBadgeX = 220.0f;
// Where the answer buttons stand before the first question moves them to their rows.
constexpr engine::Vec2 kAnswerStart{52.0f, 717.0f};
// The answer label's place in its button's own coordinates.
constexpr engine::Vec2 kAnswerLabelAt{392.0f, 31.0f};

// The answers the 50-50 lifeline removes (0-based: Ans_2 and Ans_4).
constexpr int kRemovedByLifeline[] = {1, 3};

// The button press: 0.1 s to 0.9, 0.1 s back (narrowed).
constexpr float kPressTo = 0.9f;
constexpr float kPressDown = 0.1f;
constexpr float kPressUp = 0.1f;

constexpr float kPopupGuard = 1.0f;
constexpr float kNextQuestion = 1.0f;
constexpr float kGateAfterRight = 1.2f;
constexpr float kGateAfterWrong = 1.0f;
constexpr float kFailCard = 1.0f;
constexpr float kTick = 1.0f;

constexpr engine::Color kYellow{255, 255, 0, 255};

std::string format(const char* pattern, int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

// A label placed and scaled through the layout rule.
struct Text {
    std::string name;
    std::string text;
    float size;
    engine::Vec2 at;
    bool narrowed = true;
    engine::Size box{};
    engine::HAlign hAlign = engine::HAlign::Center;
    engine::VAlign vAlign = engine::VAlign::Center;
};

engine::Label* addText(engine::Node& parent, const Text& t) {
    auto label = engine::Label::create(t.text, kFont, t.size, t.box, t.hAlign, t.vAlign);
    label->setName(t.name);
    DesignSpace::place(*label, t.at.x, t.at.y);
    if (t.narrowed) {
        DesignSpace::scaleNarrowed(*label, 1.0f);
    } else {
        DesignSpace::scale(*label, 1.0f);
    }
    return parent.addChild(std::move(label));
}

// The answer's press, without an action of its own.
engine::ActionPtr press() {
    return engine::actions::sequence(ShellActions::scaleTo(kPressDown, kPressTo, true),
                                     ShellActions::scaleTo(kPressUp, 1.0f, true));
}

bool contains(const engine::Node* node, engine::Vec2 p) {
    return node->getBoundingBox().containsPoint(p);
}

}  // namespace

std::unique_ptr<engine::Scene> Question_Answer_View::createScene() {
    auto layer = std::make_unique<Question_Answer_View>();
    // A bank with nothing to ask cannot start a run: the player is taken back to the
    // mode choice rather than shown an empty quiz.
    if (!layer->init()) return Main_LevelScreen::createScene();
    return ScreenBuilding::screenScene(std::move(layer), true);
}

bool Question_Answer_View::init() {
    ispopupOpen = false;

    // 1. The bank size and the clock.
    questionCount = QuestionBank::kQuestionCount;
    secondsLeft = kSeconds;

    // 2. The nodes down to the row badges.
    using ScreenBuilding::addPicture;
    background = addPicture(*this, {.name = "background", .file = "Qus_BG.png", .at = {512, 384}});
    questionPanel =
        addPicture(*this, {.name = "questionPanel", .file = "Qus_BackPart.png", .at = {514, 567}});
    backButton = addPicture(
        *this, {.name = "backButton", .file = "back.png", .at = {52, 717}, .narrowed = true});
    fiftyFiftyButton = addPicture(*this, {.name = "fiftyFiftyButton",
                                          .file = "Que_50_50_Btn.png",
                                          .at = {975, 717},
                                          .narrowed = true});
    fiftyFiftyButton->setTag(kLifelineOffered);
    counterPlate = addPicture(*this, {.name = "counterPlate",
                                      .file = "BlankPart_Button.png",
                                      .at = {977, 683},
                                      .narrowed = true});
    engine::Size plate = counterPlate->getContentSize();
    counterLabel = addText(*counterPlate, {.name = "counterLabel",
                                           .text = format("%d", Cnt5050),
                                           .size = 15,
                                           .at = {plate.width / 2, plate.height / 2},
                                           .narrowed = false});
    timeCaption =
        addText(*this, {.name = "timeCaption", .text = "TIME", .size = 30, .at = {450, 740}});
    countdownLabel = addText(*this, {.name = "countdownLabel",
                                     .text = format("00:%d", kSeconds),
                                     .size = 30,
                                     .at = {545, 740}});
    countdownLabel->setTextColor(kYellow);
    countdownLabel->setBold(true);
    questionLabel = addText(*this, {.name = "questionLabel",
                                    .text = "ABC",
                                    .size = 30,
                                    .at = {516, 500},
                                    .box = {700, 250},
                                    .vAlign = engine::VAlign::Top});
    for (int i = 0; i < QuestionBank::kAnswerCount; ++i) {
        std::string n = std::to_string(i + 1);
        answerButtons[i] = addPicture(
            *this,
            {.name = "answerButton" + n, .file = kBlue, .at = kAnswerStart, .narrowed = true});
        answerLabels[i] = addText(*answerButtons[i], {.name = "answerLabel" + n,
                                                      .text = "ABC",
                                                      .size = 22,
                                                      .at = kAnswerLabelAt,
                                                      .narrowed = false,
                                                      .box = {650, 53}});
    }
    for (int row = 0; row < QuestionBank::kAnswerCount; ++row) {
        badges[row] = addPicture(*this, {.name = std::string("badge") + char('A' + row),
                                         .file = kBadgeFiles[row],
                                         .at = {kBadgeX, kRowY[row]},
                                         .narrowed = true});
    }

    // 3. The question order.
    makeQuestionOrder(0);

    // 4. The popup, hidden.
    auto popupPart = [this](const char* name, const char* file, engine::Vec2 at, bool narrowed) {
        engine::Sprite* part = ScreenBuilding::addPicture(
            *this, {.name = name, .file = file, .at = at, .narrowed = narrowed, .z = kPopupZ});
        part->setVisible(false);
        return part;
    };
    popupDimmer = popupPart("popupDimmer", "popup_comman_black.png", {512, 384}, false);
    lifelinePopup = popupPart("hintPopup", "Hint_Popup.png", {506, 515}, true);
    continueButton = popupPart("continueButton", "Hint_CONTINUE.png", {400, 310}, true);
    cancelButton = popupPart("cancelButton", "Hint_CANCEL.png", {640, 310}, true);

    // 5. The first question.
    GenerateNumber();
    if (!GetQuestionData()) return false;

    // 6. The clock, the lifeline counter and the banner shift.
    schedule([this] { TimerMethod(); }, kTick, "TimerMethod");
    scheduleEveryFrame([this] { update5050(); }, "update5050");
    followBanner();

    // 7. Touches, the back key and the gate.
    setTouchListener({.began = [this](const engine::Touch& t) { return onTouchBegan(t); },
                      .moved = [this](const engine::Touch& t) { onTouchMoved(t); },
                      .ended = [this](const engine::Touch& t) { onTouchEnded(t); }});
    guardOpening();
    return true;
}

void Question_Answer_View::describeState(nlohmann::json& state) const {
    state["secondsLeft"] = secondsLeft;
    state["questionPosition"] = questionPosition;
    state["questionOrder"] = questionOrder;
    state["answerRows"] = answerRows;
    state["fiftyFiftyTag"] = fiftyFiftyButton ? fiftyFiftyButton->getTag() : 0;
}

void Question_Answer_View::makeQuestionOrder(int lastAsked) {
    questionOrder = QuestionBank::drawQuestionOrder(questionCount);
    questionPosition = 0;
    // The question just answered goes to the end of the new round, so that the run never
    // asks the same question twice in a row (also when questions around it are skipped).
    auto it = std::find(questionOrder.begin(), questionOrder.end(), lastAsked);
    if (it != questionOrder.end()) std::iter_swap(it, questionOrder.end() - 1);
}

void Question_Answer_View::GenerateNumber() {
    answerRows = QuestionBank::drawAnswerRows();
    for (int i = 0; i < QuestionBank::kAnswerCount; ++i) {
        answerButtons[i]->setTexture(kBlue);
        DesignSpace::place(*answerButtons[i], kAnswerX, kRowY[answerRows[i] - 1]);
    }
}

bool Question_Answer_View::GetQuestionData() {
    fiftyFiftyButton->setTag(kLifelineOffered);
    // Read again for every question.
    QuestionBank::Bank bank = QuestionBank::Bank::load();
    if (!bank.hasQuestion(questionCount)) return false;
    // The position always rests on a question that was shown.
    int lastAsked = questionPosition > 0 ? questionOrder[questionPosition - 1] : 0;
    // Skips the positions whose question cannot be asked; a used-up order is drawn anew,
    // and any new order holds an askable question, so this ends.
    for (;;) {
        if (questionPosition >= questionCount) makeQuestionOrder(lastAsked);
        ++questionPosition;
        std::optional<QuestionBank::Question> q =
            bank.question(questionOrder[questionPosition - 1]);
        if (!q) continue;
        questionLabel->setString(q->text);
        for (int i = 0; i < QuestionBank::kAnswerCount; ++i) {
            answerButtons[i]->setOpacity(kOpaque);
            answerLabels[i]->setVisible(true);
            answerLabels[i]->setString(q->answers[i]);
        }
        return true;
    }
}

void Question_Answer_View::ChangeQuestions() {
    secondsLeft = kSeconds;
    GenerateNumber();
    if (!GetQuestionData()) engine::director().replaceScene(Main_LevelScreen::createScene());
}

void Question_Answer_View::TimerMethod() {
    // An answer waiting for what it leads to holds the clock. Without this, a right answer
    // in the last second would end the run as a time-out; and a wrong one would have its
    // failure card put off by the time-out's own second, with the gate reopened meanwhile.
    if (isScheduled("ChangeQuestions") || isScheduled("LevelFail")) return;
    --secondsLeft;
    countdownLabel->setString(format("00:%d", secondsLeft));
    if (secondsLeft < 10) countdownLabel->setString(format("00:0%d", secondsLeft));
    if (secondsLeft <= 0) {
        unschedule("TimerMethod");
        answerButtons[0]->setTexture(kGreen);
        Touch_Disable();
        scheduleOnce([this] { LevelFail(); }, kFailCard, "LevelFail");
    }
}

void Question_Answer_View::update5050() {
    counterLabel->setString(format(Cnt5050 <= 9 ? "0%d" : "%d", Cnt5050));
    engine::Store& store = engine::director().store();
    store.setInt(kPersistedLifelines, Cnt5050);
    // Writes to disk only when the count has changed since the last flush.
    store.flush();
    fiftyFiftyButton->setOpacity(Cnt5050 < 1 ? kDimmed : kOpaque);
}

void Question_Answer_View::hintPopup() {
    setPopupVisible(true);
}

void Question_Answer_View::setPopupVisible(bool on) {
    for (engine::Sprite* part : {popupDimmer, lifelinePopup, continueButton, cancelButton}) {
        part->setVisible(on);
    }
}

void Question_Answer_View::LevelFail() {
    unschedule("TimerMethod");
    auto card = std::make_unique<Que_Ans_levelFail>();
    card->init();
    addChild(std::move(card), kFailCardZ);
}

std::vector<engine::TouchTarget> Question_Answer_View::touchTargets() const {
    std::vector<engine::TouchTarget> out;
    for (const engine::Node* child : getChildren())
        if (dynamic_cast<const Que_Ans_levelFail*>(child)) return Layer::touchTargets();
    if (continueButton->isVisible()) {
        return {engine::targetOver(*continueButton), engine::targetOver(*cancelButton)};
    }
    for (int row = 1; row <= QuestionBank::kAnswerCount; ++row) {
        for (int i = 0; i < QuestionBank::kAnswerCount; ++i)
            if (answerRows[i] == row && answerButtons[i]->getOpacity() == kOpaque)
                out.push_back(engine::targetOver(*answerButtons[i]));
    }
    if (fiftyFiftyButton->getOpacity() == kOpaque && fiftyFiftyButton->getTag() == kLifelineOffered)
        out.push_back(engine::targetOver(*fiftyFiftyButton));
    out.push_back(engine::targetOver(*backButton));
    return out;
}

bool Question_Answer_View::onTouchBegan(const engine::Touch& touch) {
    touchLocation = convertToNodeSpace(touch.location);
    if (contains(continueButton, touchLocation) && continueButton->isVisible()) {
        closePopup(*continueButton);
        --Cnt5050;
        for (int i : kRemovedByLifeline) {
            answerButtons[i]->setOpacity(kDimmed);
            answerLabels[i]->setVisible(false);
        }
    } else if (contains(cancelButton, touchLocation) && cancelButton->isVisible()) {
        // No lifeline is used, but the tag stays "taken" for the rest of this question.
        closePopup(*cancelButton);
    }
    return true;
}

void Question_Answer_View::closePopup(engine::Node& tapped) {
    using namespace engine::actions;
    // ispopupOpen stays true for one more second, so that the touch-ended of this very tap
    // and the taps right after it are ignored.
    tapped.runAction(sequence(delay(kPopupGuard), callFunc([] { ispopupOpen = false; })));
    setPopupVisible(false);
}

void Question_Answer_View::onTouchMoved(const engine::Touch& touch) {
    touchLocation = convertToNodeSpace(touch.location);
}

void Question_Answer_View::onTouchEnded(const engine::Touch& touch) {
    touchLocation = convertToNodeSpace(touch.location);
    if (ispopupOpen) return;

    if (contains(fiftyFiftyButton, touchLocation) && fiftyFiftyButton->getOpacity() == kOpaque &&
        fiftyFiftyButton->getTag() == kLifelineOffered) {
        fiftyFiftyButton->setTag(kLifelineTaken);
        ispopupOpen = true;
        Tap_Sound();
        fiftyFiftyButton->runAction(
            ShellActions::press(kPressTo, kPressDown, kPressUp, [this] { hintPopup(); }));
    } else if (contains(backButton, touchLocation)) {
        backButton->runAction(ShellActions::press(kPressTo, kPressDown, kPressUp, [] {
            engine::director().replaceScene(Main_LevelScreen::createScene());
        }));
    }

    for (int i = 0; i < QuestionBank::kAnswerCount; ++i) {
        if (contains(answerButtons[i], touchLocation) &&
            answerButtons[i]->getOpacity() == kOpaque) {
            answerChosen(i);
            return;
        }
    }
}

void Question_Answer_View::answerChosen(int i) {
    Touch_Disable();
    answerButtons[i]->runAction(press());
    if (i == 0) {
        Tap_Sound();
        scheduleOnce([this] { Touch_Enable(); }, kGateAfterRight, "Touch_Enable");
        answerButtons[0]->setTexture(kGreen);
        scheduleOnce([this] { ChangeQuestions(); }, kNextQuestion, "ChangeQuestions");
    } else {
        scheduleOnce([this] { Touch_Enable(); }, kGateAfterWrong, "Touch_Enable");
        engine::director().audio().playEffect(kWrongSound, false, 1.0f, 0.0f, 1.0f);
        answerButtons[0]->setTexture(kGreen);
        answerButtons[i]->setTexture(kRed);
        Touch_Disable();
        scheduleOnce([this] { LevelFail(); }, kFailCard, "LevelFail");
    }
}
