// The quiz, played through the headless game: the repeat-free draws, the answers and their
// timing, the countdown, the 50-50 lifeline and its saved count, the failure card with its
// full-screen ad, home and replay, the back button and key, a run through the whole bank,
// and banks with missing questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/globals.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/plist.hpp"
#include "engine/random.hpp"
#include "files/file_assets.hpp"
#include "game_fixture.hpp"
#include "quiz/question_answer_view.hpp"
#include "quiz/question_bank.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Serves as both the length of a drawn order and the highest question number: the tests expect an
// order to hold each of 1 to kBank exactly once.
constexpr int kBank = QuestionBank::kQuestionCount;
// Heights of the answer rows, indexed by row number minus one: row 1 is 400 and row 4 is 185.
// Button positions are compared with these for exact equality.
constexpr float kRowY[] = {400.0f, 325.0f, 255.0f, 185.0f};

// Counts from 1, because questions, answers and rows are all numbered from 1: iota(4) is {1, 2, 3,
// 4}.
std::vector<int> iota(int n) {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 1);
    return v;
}

// Sorts a copy, so the caller's draw keeps its order. Comparing the result with iota(n) proves a
// permutation: a repeat, a gap or a number out of range makes the two differ.
template <class C>
std::vector<int> sorted(const C& c) {
    std::vector<int> v(c.begin(), c.end());
    std::sort(v.begin(), v.end());
    return v;
}

// One launch of the headless game on a data directory, with helpers for the quiz.
class Game : public fixture::Session {
  public:
    // Two launches given the same dataDir share their saved data, which is how a relaunch is
    // played. Tests that need an untouched count pass a fresh directory.
    explicit Game(const fs::path& dataDir, std::uint32_t seed = 1, std::string assetDir = {})
        : fixture::Session(fixture::Launch{
              .seed = seed, .dataDir = dataDir.string(), .assetDir = std::move(assetDir)}) {}

    // Runs frames until the newest scene is `name` and no fade runs (at most `seconds`).
    bool runUntilShown(const std::string& name, double seconds = 10.0) {
        // The limit is counted in frames at 60 a second, so the default allows 600 frames and a
        // screen that never comes gives false instead of a hang. The name alone is not enough, as
        // it can match while a fade is still running.
        for (int i = 0; i < seconds * 60 && (scene() != name || director().fade()); ++i) frame();
        return scene() == name && !director().fade();
    }
    // Builds a quiz in place of the running screen and waits until its gate opens.
    bool startQuiz() {
        // The frame lets the new scene take over before the wait starts. The 1.05 s are the quiz's
        // closed first second plus about three frames of slack.
        director().replaceScene(Question_Answer_View::createScene());
        frame();
        wait(1.05);
        return scene() == "Question_Answer_View" && gateOpen();
    }

    // The 1-based place in the drawn order, not the number of the question: at position 1 the quiz
    // asks questionOrder[0].
    int position() const { return state()["questionPosition"].get<int>(); }
    // The node with this member name; a missing one fails the test.
    engine::Node& at(const std::string& name) const {
        // Throwing ends the test body at the first missing node, and GoogleTest reports the
        // exception as a failure, so callers can use the reference without a check.
        engine::Node* n = node(name);
        if (!n) throw std::runtime_error("no node " + name);
        return *n;
    }
    // Here a missing node is an ordinary answer and not an error, which is what lets cardShown ask
    // for a button that exists only while the card is up.
    bool has(const std::string& name) const { return node(name) != nullptr; }
    // Meant for nodes that carry a text, since the result of text() is dereferenced without a
    // check.
    std::string text(const std::string& name) const { return *at(name).text(); }
    std::string texture(const std::string& name) const { return at(name).textureName(); }
    // The failure card is up.
    bool cardShown() const { return has("replayButton"); }

    // Answer i (1-based) shows the first answer of its question.
    void answer(int i) { tapNode("answerButton" + std::to_string(i)); }
    // Fails the run with a wrong answer and waits until the card's buttons listen.
    void failRun() {
        // Needs an open gate, or the tap is ignored and no card follows. Answer 1 is the right
        // one, so 3 fails the run; the first wait spans the second before the card, the next one
        // the card's own closed second.
        answer(3);
        wait(1.05);
        wait(1.05);
    }
};

// ---- The draws, without a screen ---------------------------------------------------------

TEST(QuizDraw, OrdersAndRowsArePermutationsForManySeeds) {
    std::set<std::vector<int>> orders;
    std::set<std::vector<int>> rowPatterns;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // Seeding inside the loop ties each draw to one seed, so the seed printed with a failure
        // is enough to repeat it.
        engine::seedRandom(seed);
        std::vector<int> order = QuestionBank::drawQuestionOrder(kBank);
        ASSERT_EQ(sorted(order), iota(kBank)) << "seed " << seed;
        orders.insert(order);
        // Ten draws for each of 300 seeds make 3000 draws for the 24 patterns (4 x 3 x 2 x 1),
        // about 125 apiece, so a pattern that never shows up points to the draw and not to chance.
        for (int q = 0; q < 10; ++q) {
            QuestionBank::AnswerRows rows = QuestionBank::drawAnswerRows();
            ASSERT_EQ(sorted(rows), iota(4)) << "seed " << seed;
            rowPatterns.insert({rows.begin(), rows.end()});
        }
    }
    // Random, not one fixed shuffle: every seed its own order, and all 24 row patterns.
    EXPECT_EQ(orders.size(), 300u);
    EXPECT_EQ(rowPatterns.size(), 24u);

    // The same seed replays the same order.
    engine::seedRandom(42);
    std::vector<int> first = QuestionBank::drawQuestionOrder(kBank);
    // Without this second seeding the next draw would carry on from where the generator stands
    // after the first one.
    engine::seedRandom(42);
    EXPECT_EQ(QuestionBank::drawQuestionOrder(kBank), first);
}

TEST(QuizDraw, RepairsKeepDistinctEntriesAndFixRepeats) {
    engine::seedRandom(3);
    // A reversed list has no repeats but is not sorted either, so a repair that sorted or redrew a
    // valid order would be noticed.
    std::vector<int> permutation = iota(kBank);
    std::reverse(permutation.begin(), permutation.end());
    std::vector<int> kept = permutation;
    QuestionBank::Check_Arry_DUP2(kept);
    EXPECT_EQ(kept, permutation);

    // The worst input: with every entry 7, all places but the first need a new number, and the
    // result must still use each of 1 to kBank once.
    std::vector<int> allSame(kBank, 7);
    QuestionBank::Check_Arry_DUP2(allSame);
    EXPECT_EQ(sorted(allSame), iota(kBank));
    // The first entry of a repeated pair is never the one redrawn.
    EXPECT_EQ(allSame[0], 7);

    // The same worst case for the four rows: the first 2 stays and the other three places must
    // become 1, 3 and 4 in some order.
    QuestionBank::AnswerRows rows{2, 2, 2, 2};
    QuestionBank::Check_Arry_DUP(rows);
    EXPECT_EQ(sorted(rows), iota(4));
    EXPECT_EQ(rows[0], 2);
}

TEST(QuizBank, QuestionsWithAMissingKeyCannotBeAsked) {
    // Text that does not parse becomes an empty PlistValue, so a bad body yields a bank without
    // questions and the checks below can treat both alike.
    auto bank = [](const char* body) {
        std::string xml = std::string("<plist version=\"1.0\"><dict>") + body + "</dict></plist>";
        return QuestionBank::Bank(engine::parsePlist(xml).value_or(engine::PlistValue()));
    };
    const char* answers =
        "<key>Ans_1</key><string>right</string><key>Ans_2</key><string>b</string>"
        "<key>Ans_3</key><string>c</string><key>Ans_4</key><string>d</string>";
    // The key Ans_1 occurs on two levels: the outer one names the question the answers belong to,
    // the inner Ans_1 to Ans_4 are its four answers.
    QuestionBank::Bank whole =
        bank((std::string("<key>Question</key><dict><key>Que_1</key><string>Q?</string></dict>"
                          "<key>Answer</key><dict><key>Ans_1</key><dict>") +
              answers + "</dict></dict>")
                 .c_str());
    std::optional<QuestionBank::Question> q = whole.question(1);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->text, "Q?");
    EXPECT_EQ(q->answers[0], "right");
    EXPECT_EQ(q->answers[3], "d");
    EXPECT_FALSE(whole.question(2));
    // True although this bank holds nothing but question 1, so the argument is not the number of a
    // question to look up, unlike that of question().
    EXPECT_TRUE(whole.hasQuestion(kBank));

    struct Case {
        const char* what;
        std::string body;
    };
    // Each body spoils question 1 in a different way. An answer that is present but empty counts
    // as missing, just like an absent key.
    const Case broken[] = {
        {"no answers", "<key>Question</key><dict><key>Que_1</key><string>Q?</string></dict>"},
        {"no question text",
         std::string("<key>Answer</key><dict><key>Ans_1</key><dict>") + answers + "</dict></dict>"},
        {"an empty answer",
         "<key>Question</key><dict><key>Que_1</key><string>Q?</string></dict><key>Answer</key>"
         "<dict><key>Ans_1</key><dict><key>Ans_1</key><string>a</string><key>Ans_2</key>"
         "<string></string><key>Ans_3</key><string>c</string><key>Ans_4</key><string>d</string>"
         "</dict></dict>"},
        {"nothing", ""},
    };
    for (const Case& c : broken) {
        QuestionBank::Bank b = bank(c.body.c_str());
        EXPECT_FALSE(b.question(1)) << c.what;
        EXPECT_FALSE(b.hasQuestion(kBank)) << c.what;
    }
    EXPECT_FALSE(QuestionBank::Bank(engine::PlistValue()).hasQuestion(kBank));
}

// A bank that is missing, not a property list, empty of whole questions or short of some
// says so once on stderr, however often it is read (the quiz reads it for every question);
// a whole bank says nothing.
TEST(QuizBank, AMissingOrBrokenBankSaysWhatIsWrongOnce) {
    // A bank with question 1 complete and nothing else, so 68 - 1 = 67 questions are reported
    // missing.
    const std::string one =
        "<plist version=\"1.0\"><dict><key>Question</key><dict><key>Que_1</key><string>Q?"
        "</string></dict><key>Answer</key><dict><key>Ans_1</key><dict><key>Ans_1</key><string>a"
        "</string><key>Ans_2</key><string>b</string><key>Ans_3</key><string>c</string><key>"
        "Ans_4</key><string>d</string></dict></dict></dict></plist>";
    struct Case {
        const char* what;
        // Empty in two cases, "missing" and "the real bank"; the loop tells them apart by the
        // case's name and picks the asset directory from it.
        std::optional<std::string> file;
        const char* said;  // empty: nothing
    };
    // The garbage starts with a raw escape byte and runs on for 300 more characters. The expected
    // message holds that byte spelled out as the four characters \x1b, which the doubled backslash
    // stands for.
    const Case cases[] = {
        {"missing", std::nullopt, "quiz: the question bank QuestionAnswer.plist is missing"},
        {"not a property list", "\x1b[2Jgarbage" + std::string(300, 'g'),
         "is not a property list (it begins \"\\x1b[2Jgarbage"},
        {"no whole question", "<plist version=\"1.0\"><dict/></plist>", "holds no whole question"},
        {"one question of 68", one, "67 of the 68 questions of QuestionAnswer.plist are missing"},
        {"the real bank", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.file) dir.write(QuestionBank::kFile, *c.file);
        const bool real = std::string(c.what) == "the real bank";
        const files::FileAssetReader reader(real ? QUAZZIMO_TEST_ASSET_DIR : dir.path().string());
        // The assets are handed over by address, so the reader has to stay alive until
        // useAssets(nullptr) below, before the end of this pass destroys it.
        engine::useAssets(&reader);
        testing::internal::CaptureStderr();
        // Three loads, as the quiz reads the bank repeatedly. A message printed at each load would
        // give three lines, and the count of line breaks below would catch it.
        for (int i = 0; i < 3; ++i) QuestionBank::Bank::load();
        const std::string said = testing::internal::GetCapturedStderr();
        engine::useAssets(nullptr);
        // An empty expectation has to be handled apart: searching for an empty string succeeds in
        // any text and would let unwanted output pass.
        if (*c.said == '\0') {
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.find('\x1b'), std::string::npos) << "raw bytes in: " << said;
    }
}

// ---- The quiz screen ------------------------------------------------------------------

TEST(Quiz, BuildsADrawnOrderAndPlacesEachAnswerOnItsRow) {
    TempDir data;
    std::vector<int> firstOrders;
    // The three launches share one data directory, so the orders differ by seed alone.
    for (std::uint32_t seed : {1u, 7u, 9001u}) {
        SCOPED_TRACE(seed);
        Game g(data.path(), seed);
        ASSERT_TRUE(g.started());
        g.director().replaceScene(Question_Answer_View::createScene());
        g.frame();
        ASSERT_EQ(g.scene(), "Question_Answer_View");
        EXPECT_EQ(g.text("countdownLabel"), "00:60");
        g.frame();
        EXPECT_EQ(g.text("counterLabel"), "04");
        // Touches stay off for the first second, while the clock already runs.
        EXPECT_FALSE(g.gateOpen());
        // With the two frames above this is about 0.98 s after the build, just before the gate
        // opens and the clock first ticks; the further 0.1 s leads to about 1.08 s, just after
        // both.
        g.wait(0.95);
        EXPECT_FALSE(g.gateOpen());
        EXPECT_EQ(g.text("countdownLabel"), "00:60");
        g.wait(0.1);
        EXPECT_TRUE(g.gateOpen());
        EXPECT_EQ(g.text("countdownLabel"), "00:59");

        nlohmann::json s = g.state();
        std::vector<int> order = s["questionOrder"];
        std::vector<int> rows = s["answerRows"];
        EXPECT_EQ(sorted(order), iota(kBank));
        EXPECT_EQ(sorted(rows), iota(4));
        EXPECT_EQ(s["questionPosition"], 1);
        EXPECT_EQ(s["fiftyFiftyTag"], 1);
        firstOrders.push_back(order[0]);

        // Loaded apart from the screen, so the labels are compared with the bank itself and not
        // with the quiz's own copy of the question.
        QuestionBank::Bank bank = QuestionBank::Bank::load();
        std::optional<QuestionBank::Question> q = bank.question(order[0]);
        ASSERT_TRUE(q);
        EXPECT_EQ(g.text("questionLabel"), q->text);
        for (int i = 1; i <= 4; ++i) {
            std::string n = std::to_string(i);
            engine::Node& button = g.at("answerButton" + n);
            // rows[i - 1] is the row of answer i. With rows {3, 1, 4, 2}, answer 1 stands on row 3
            // at 255 and answer 2 on row 1 at 400.
            EXPECT_EQ(button.getPosition(), (engine::Vec2{510.0f, kRowY[rows[i - 1] - 1]}));
            EXPECT_EQ(g.text("answerLabel" + n), q->answers[i - 1]);
            EXPECT_EQ(button.textureName(), "Que_Blue_Button.png");
        }
        // The badges name the rows, whichever answers stand on them.
        EXPECT_EQ(g.at("badgeA").getPositionY(), 400.0f);
        EXPECT_EQ(g.at("badgeD").getPositionY(), 185.0f);
    }
    // Asks for at least two different first questions among the three seeds, since two seeds may
    // well start with the same question by chance.
    EXPECT_GT(std::set<int>(firstOrders.begin(), firstOrders.end()).size(), 1u);
}

TEST(Quiz, AnswerOneIsRightOnEveryRowAndTheNextQuestionFollowsASecondLater) {
    TempDir data;
    Game g(data.path(), 5);
    ASSERT_TRUE(g.startQuiz());
    std::set<int> rowsSeen;
    for (int question = 1; question <= 12; ++question) {
        SCOPED_TRACE(question);
        // Entry 0 is the row of answer 1, the right one. The twelve questions must have put it on
        // all four rows, which rules out a button that is right by its place.
        rowsSeen.insert(g.state()["answerRows"][0].get<int>());
        g.answer(1);
        EXPECT_EQ(g.texture("answerButton1"), "Que_Green_Button.png");
        EXPECT_FALSE(g.gateOpen());
        // A second tap while the gate is closed counts for nothing.
        g.answer(1);
        // Timed from the second tap: at 0.9 s the old question still stands, at 1.0 s the next is
        // up, at 1.15 s the gate is still closed and at 1.25 s it is open.
        g.wait(0.9);
        EXPECT_EQ(g.position(), question);
        g.wait(0.1);
        EXPECT_EQ(g.position(), question + 1);
        // Back to 60 (a tick of the clock's own rhythm may already have followed).
        EXPECT_GE(g.state()["secondsLeft"].get<int>(), 59);
        EXPECT_EQ(g.texture("answerButton1"), "Que_Blue_Button.png");
        g.wait(0.15);
        EXPECT_FALSE(g.gateOpen());
        g.wait(0.1);
        EXPECT_TRUE(g.gateOpen());
    }
    EXPECT_FALSE(g.cardShown());
    EXPECT_EQ(rowsSeen.size(), 4u);
    // One sound for each of the twelve questions although each was tapped twice, so the tap on the
    // closed gate made no sound either.
    EXPECT_EQ(g.effects("button_common.mp3"), 12);
}

TEST(Quiz, AWrongAnswerOrATimeOutShowsTheFailureCardASecondLater) {
    struct Case {
        const char* what;
        int wrong;  // the answer tapped, or 0 to let the clock run out
    };
    for (Case c :
         {Case{"answer 2", 2}, Case{"answer 3", 3}, Case{"answer 4", 4}, Case{"time-out", 0}}) {
        SCOPED_TRACE(c.what);
        TempDir data;
        Game g(data.path(), 11);
        ASSERT_TRUE(g.startQuiz());
        if (c.wrong) {
            g.answer(c.wrong);
            EXPECT_EQ(g.texture("answerButton" + std::to_string(c.wrong)), "Que_Red_Button.png");
            EXPECT_EQ(g.effects("wrong_item1.mp3"), 1);
        } else {
            // Keyed by the seconds left, so single labels can be checked after the run. It covers
            // the padding: 59 shows as 00:59 and 9 as 00:09.
            std::map<int, std::string> shown;
            // The 70 s limit lies beyond the 60 s countdown and ends the loop if the clock stands
            // still.
            while (g.state()["secondsLeft"].get<int>() > 0 && g.time() < 70.0) {
                g.frame();
                shown[g.state()["secondsLeft"].get<int>()] = g.text("countdownLabel");
            }
            EXPECT_EQ(shown[59], "00:59");
            EXPECT_EQ(shown[10], "00:10");
            EXPECT_EQ(shown[9], "00:09");
            EXPECT_EQ(g.text("countdownLabel"), "00:00");
            EXPECT_EQ(g.effects("wrong_item1.mp3"), 0);
        }
        // The right answer is revealed in all four cases, also when nothing was tapped.
        EXPECT_EQ(g.texture("answerButton1"), "Que_Green_Button.png");
        EXPECT_FALSE(g.gateOpen());
        g.wait(0.95);
        EXPECT_FALSE(g.cardShown());
        g.wait(0.1);
        ASSERT_TRUE(g.cardShown());
        // Three parents up from the button is the card's own layer. A change in how the card nests
        // its nodes breaks this climb, here and in the tests below that repeat it.
        EXPECT_EQ(g.at("replayButton").getParent()->getParent()->getParent()->getLocalZOrder(),
                  100);
        // The countdown stopped, and the card keeps touches off for its first second.
        int seconds = g.state()["secondsLeft"];
        EXPECT_FALSE(g.gateOpen());
        g.wait(1.0);
        EXPECT_TRUE(g.gateOpen());
        g.wait(2.0);
        EXPECT_EQ(g.state()["secondsLeft"], seconds);
        // The panel has slid down to its place.
        EXPECT_EQ(g.at("panelContainer").getPosition(), (engine::Vec2{0.0f, 0.0f}));
    }
}

TEST(Quiz, ARightAnswerInTheLastSecondIsNotATimeOut) {
    TempDir data;
    Game g(data.path(), 13);
    ASSERT_TRUE(g.startQuiz());
    while (g.state()["secondsLeft"].get<int>() > 1 && g.time() < 70.0) g.frame();
    ASSERT_EQ(g.text("countdownLabel"), "00:01");
    // The clock's next tick would fall inside the second before the next question. Taken as a
    // time-out, it would bring the card in place of question 2.
    g.answer(1);
    g.wait(1.1);
    EXPECT_EQ(g.position(), 2);
    EXPECT_EQ(g.state()["secondsLeft"].get<int>(), 60);
    // Long enough for a late card to show itself, as a time-out's card comes a second after zero,
    // and for the new countdown to tick once from 60 to 59.
    g.wait(1.5);
    EXPECT_FALSE(g.cardShown());
    EXPECT_EQ(g.text("countdownLabel"), "00:59");
}

TEST(Quiz, FiftyFiftyPopupContinueRemovesTwoAnswersAndCancelCostsNothing) {
    for (bool useIt : {true, false}) {
        SCOPED_TRACE(useIt ? "continue" : "cancel");
        TempDir data;
        Game g(data.path(), 21);
        ASSERT_TRUE(g.startQuiz());
        // A fresh data directory starts with four lifelines; the checks below on 3 and 4 build on
        // it.
        EXPECT_EQ(Cnt5050, 4);
        g.tapNode("fiftyFiftyButton");
        EXPECT_TRUE(ispopupOpen);
        EXPECT_EQ(g.state()["fiftyFiftyTag"], 2);
        g.wait(0.25);
        for (const char* part : {"popupDimmer", "hintPopup", "continueButton", "cancelButton"})
            EXPECT_TRUE(g.at(part).isVisible()) << part;
        // Answers do not react while the popup is open.
        g.answer(1);
        EXPECT_EQ(g.texture("answerButton1"), "Que_Blue_Button.png");

        // Taken with the popup already open, so the difference counted below belongs to the choice
        // alone.
        int writes = g.director().store().writeCount();
        g.tapNode(useIt ? "continueButton" : "cancelButton");
        g.frame();
        for (const char* part : {"popupDimmer", "hintPopup", "continueButton", "cancelButton"})
            EXPECT_FALSE(g.at(part).isVisible()) << part;
        EXPECT_EQ(Cnt5050, useIt ? 3 : 4);
        // The default of -1 would give away a key that was never stored. After a cancel the 4 is
        // there without a new write, so it was saved before the choice.
        EXPECT_EQ(g.director().store().getInt("50-50Hint", -1), useIt ? 3 : 4);
        EXPECT_EQ(g.text("counterLabel"), useIt ? "03" : "04");
        // One disk write for the change, none for the frames that repeat the same value.
        g.wait(1.0);
        EXPECT_EQ(g.director().store().writeCount(), writes + (useIt ? 1 : 0));
        for (int i = 1; i <= 4; ++i) {
            // The lifeline goes by answer number and not by row: 2 and 4 go, while the right
            // answer 1 and the wrong answer 3 stay, wherever they stand.
            bool removed = useIt && (i == 2 || i == 4);
            std::string n = std::to_string(i);
            EXPECT_EQ(g.at("answerButton" + n).getOpacity(), removed ? 180 : 255) << i;
            EXPECT_EQ(g.at("answerLabel" + n).isVisible(), !removed) << i;
        }
        EXPECT_FALSE(ispopupOpen);

        // The lifeline is not offered again for this question, and a removed answer is dead.
        g.tapNode("fiftyFiftyButton");
        // Longer than the 0.25 s after which the popup was seen open above, so one that opened by
        // mistake would show. The 1.0 s waited earlier rules out the pause after closing as the
        // reason for the dead tap.
        g.wait(0.3);
        EXPECT_FALSE(ispopupOpen);
        EXPECT_FALSE(g.at("hintPopup").isVisible());
        if (useIt) {
            g.answer(2);
            // An accepted answer closes the gate, so an open gate shows that the tap on the
            // removed answer was not taken as a wrong one.
            EXPECT_TRUE(g.gateOpen());
            EXPECT_EQ(g.texture("answerButton2"), "Que_Blue_Button.png");
        }

        // The next question restores all four answers and the lifeline.
        g.answer(1);
        // Covers the second until the next question and the quarter second until the gate opens
        // again, so the lifeline tap below is heard.
        g.wait(1.3);
        EXPECT_EQ(g.position(), 2);
        EXPECT_EQ(g.state()["fiftyFiftyTag"], 1);
        for (int i = 1; i <= 4; ++i) {
            std::string n = std::to_string(i);
            EXPECT_EQ(g.at("answerButton" + n).getOpacity(), 255) << i;
            EXPECT_TRUE(g.at("answerLabel" + n).isVisible()) << i;
            EXPECT_FALSE(g.text("answerLabel" + n).empty()) << i;
        }
        g.tapNode("fiftyFiftyButton");
        EXPECT_TRUE(ispopupOpen);
    }
}

TEST(Quiz, TapsInTheSecondAfterThePopupClosesAreIgnored) {
    TempDir data;
    Game g(data.path(), 22);
    ASSERT_TRUE(g.startQuiz());
    g.tapNode("fiftyFiftyButton");
    g.wait(0.25);
    g.tapNode("continueButton");
    g.wait(0.5);
    g.answer(1);
    EXPECT_EQ(g.texture("answerButton1"), "Que_Blue_Button.png");
    // The gate is open all the while, so the pause after the popup closes is kept apart from it,
    // and waiting for the gate is not enough before a tap.
    EXPECT_TRUE(g.gateOpen());
    g.wait(0.5);
    g.answer(1);
    EXPECT_EQ(g.texture("answerButton1"), "Que_Green_Button.png");
}

TEST(Quiz, WithNoLifelineLeftTheButtonIsDimmedAndDead) {
    TempDir data;
    Game g(data.path(), 23);
    // Has to stand between the launch and the quiz: a launch brings back the saved count and would
    // overwrite it, and the quiz dims its button by the count.
    Cnt5050 = 0;
    ASSERT_TRUE(g.startQuiz());
    EXPECT_EQ(g.at("fiftyFiftyButton").getOpacity(), 180);
    EXPECT_EQ(g.text("counterLabel"), "00");
    g.tapNode("fiftyFiftyButton");
    g.wait(0.3);
    EXPECT_FALSE(ispopupOpen);
    EXPECT_FALSE(g.at("hintPopup").isVisible());
    EXPECT_EQ(g.state()["fiftyFiftyTag"], 1);
    // A stored 0 differs from the default of -1, so an exhausted lifeline is saved and not
    // mistaken for a count that was never set.
    EXPECT_EQ(g.director().store().getInt("50-50Hint", -1), 0);
}

TEST(Quiz, TheLifelineCountSurvivesARelaunch) {
    TempDir data;
    {
        // The inner block ends this launch before the next one opens the same directory; the
        // directory itself outlives both.
        Game first(data.path(), 31);
        ASSERT_TRUE(first.startQuiz());
        first.tapNode("fiftyFiftyButton");
        first.wait(0.25);
        first.tapNode("continueButton");
        first.frame();
        EXPECT_EQ(Cnt5050, 3);
    }
    Game second(data.path(), 32);
    ASSERT_TRUE(second.started());
    // Checked before a quiz is built, so the count must come back with the launch itself.
    EXPECT_EQ(Cnt5050, 3);
    ASSERT_TRUE(second.startQuiz());
    EXPECT_EQ(second.text("counterLabel"), "03");
}

TEST(Quiz, EverySecondCardAsksForTheFullScreenAdAndReplayDrawsANewOrder) {
    TempDir data;
    Game g(data.path(), 41);
    ASSERT_TRUE(g.startQuiz());
    std::vector<int> firstOrder = g.state()["questionOrder"];
    std::vector<std::vector<int>> orders{firstOrder};
    for (int card = 1; card <= 4; ++card) {
        SCOPED_TRACE(card);
        g.answer(2);
        while (!g.cardShown() && g.time() < 600.0) g.frame();
        // The loop above moves one frame at a time, so this is the card's first moment to within a
        // frame, which the timing of the ad below relies on.
        double built = g.time();
        EXPECT_EQ(AdsCNT, card);
        // Counted afresh for each card: cards 1 and 3 must leave the number as it is, cards 2 and
        // 4 raise it by one.
        int before = g.adCalls("show", "gameover");
        g.wait(0.45);
        EXPECT_EQ(g.adCalls("show", "gameover"), before);
        g.wait(0.1);
        EXPECT_EQ(g.adCalls("show", "gameover"), before + (card % 2 == 0 ? 1 : 0));
        if (card % 2 == 0) {
            const auto& log = g.director().ads()->log();
            // Searched from the end, since the log also holds the shows of earlier cards.
            auto last = std::find_if(log.rbegin(), log.rend(),
                                     [](const auto& e) { return e.op == "show"; });
            // The ad is due half a second after the card, give or take one and a half frames,
            // which is 0.025 s.
            EXPECT_NEAR(last->t - built, 0.5, 1.5 / 60.0);
        }

        g.wait(0.5);
        g.tapNode("replayButton");
        // Gives the fade time to start. Before that the scene already bears the awaited name and
        // no fade runs, so runUntilShown would return at once with the old quiz still up.
        g.wait(0.25);
        ASSERT_TRUE(g.runUntilShown("Question_Answer_View"));
        EXPECT_FALSE(g.cardShown());
        nlohmann::json s = g.state();
        EXPECT_EQ(s["questionPosition"], 1);
        EXPECT_EQ(s["secondsLeft"], 60);
        orders.push_back(s["questionOrder"].get<std::vector<int>>());
        // Compares with the order of the run just before, the last but one entry now that the new
        // one has been added.
        EXPECT_NE(orders.back(), orders[orders.size() - 2]);
        g.wait(1.05);
    }
}

TEST(Quiz, HomeFadesToTheModeChoice) {
    TempDir data;
    Game g(data.path(), 42);
    ASSERT_TRUE(g.startQuiz());
    g.failRun();
    g.tapNode("homeButton");
    g.wait(0.25);
    ASSERT_NE(g.director().fade(), nullptr);
    EXPECT_EQ(g.director().fade()->to, "Main_LevelScreen");
    EXPECT_TRUE(g.runUntilShown("Main_LevelScreen"));
}

TEST(Quiz, TheQuizAndItsCardEachMakeRoomForTheBannerOnce) {
    TempDir data;
    Game g(data.path(), 43);
    // Set after the launch and before the quiz is built, so that the quiz finds the banner already
    // loaded.
    BannerAdsLoad = true;
    ASSERT_TRUE(g.startQuiz());
    engine::Layer* quiz = g.layer();
    g.failRun();
    engine::Node* card = g.at("replayButton").getParent()->getParent()->getParent();
    g.wait(0.5);
    for (engine::Node* layer : {static_cast<engine::Node*>(quiz), card}) {
        // Shrinking twice would give 0.88 x 0.88 = 0.7744, so this value shows that the step ran
        // once. The job that does it must be gone from the schedule too, or it could run again.
        EXPECT_FLOAT_EQ(layer->getScaleY(), 0.88f);
        EXPECT_FLOAT_EQ(layer->getPositionY(), 95.0f);
        EXPECT_FLOAT_EQ(layer->getScaleX(), 1.0f);
        EXPECT_FALSE(layer->isScheduled("LoadBannerAds"));
    }
}

TEST(Quiz, TheBackButtonLeavesWithoutAFadeAndTheBackKeyDoesNothing) {
    TempDir data;
    Game g(data.path(), 51);
    ASSERT_TRUE(g.startQuiz());
    engine::Layer* quiz = g.layer();
    // Before KeyBackOn (2.0 s after the build) the key is not even heard.
    g.wait(0.4);
    // About 1.5 s after the build, before the 2.0 s mark; the further 0.6 s leads to about 2.1 s,
    // just past it.
    g.keyBack();
    g.frame();
    EXPECT_FALSE(quiz->isKeypadEnabled());
    g.wait(0.6);
    EXPECT_TRUE(quiz->isKeypadEnabled());
    // After it, the key only switches the quiz's own back-key handling off.
    g.keyBack();
    g.frame();
    EXPECT_FALSE(quiz->isKeypadEnabled());
    g.wait(1.0);
    EXPECT_EQ(g.scene(), "Question_Answer_View");
    EXPECT_EQ(g.director().fade(), nullptr);

    // On the card too.
    g.failRun();
    g.wait(1.1);
    g.keyBack();
    g.frame();
    EXPECT_FALSE(g.at("replayButton").getParent()->getParent()->getParent()->isKeypadEnabled());
    g.wait(0.5);
    EXPECT_TRUE(g.cardShown());
    EXPECT_EQ(g.director().fade(), nullptr);

    // The card covers the old quiz by now, so the back button is tried on a new one.
    g.director().replaceScene(Question_Answer_View::createScene());
    g.wait(1.1);
    g.tapNode("backButton");
    while (g.scene() == "Question_Answer_View" && g.time() < 100.0) {
        // Looked at in every frame, as a short fade could otherwise start and end unseen before
        // the mode choice appears.
        EXPECT_EQ(g.director().fade(), nullptr);
        g.frame();
    }
    EXPECT_EQ(g.scene(), "Main_LevelScreen");
    EXPECT_EQ(g.director().fade(), nullptr);
}

TEST(Quiz, ATimeOutWithThePopupOpenDoesNotLeaveTheNextQuizDeaf) {
    TempDir data;
    Game g(data.path(), 61);
    ASSERT_TRUE(g.startQuiz());
    g.tapNode("fiftyFiftyButton");
    while (!g.cardShown() && g.time() < 100.0) g.frame();
    ASSERT_TRUE(g.cardShown());
    EXPECT_TRUE(ispopupOpen);
    g.wait(1.05);
    g.tapNode("replayButton");
    g.wait(0.25);
    ASSERT_TRUE(g.runUntilShown("Question_Answer_View"));
    // The flag is global and was still set when the card came up. Building a quiz has to clear it,
    // because answers do not react while it is set.
    EXPECT_FALSE(ispopupOpen);
    g.wait(1.05);
    g.answer(1);
    EXPECT_EQ(g.texture("answerButton1"), "Que_Green_Button.png");
    g.wait(1.05);
    EXPECT_EQ(g.position(), 2);
}

TEST(Quiz, AfterTheWholeBankTheRunGoesOnWithANewOrder) {
    TempDir data;
    Game g(data.path(), 71);
    ASSERT_TRUE(g.startQuiz());
    std::vector<int> order = g.state()["questionOrder"];
    std::set<std::string> asked;
    std::string last;
    for (int question = 1; question <= kBank; ++question) {
        ASSERT_EQ(g.position(), question);
        last = g.text("questionLabel");
        // Collects the texts and not the numbers, so the final count of kBank also needs every
        // question in the bank to have a text of its own.
        asked.insert(last);
        g.answer(1);
        g.wait(1.25);
    }
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(kBank));
    nlohmann::json s = g.state();
    std::vector<int> next = s["questionOrder"];
    EXPECT_EQ(s["questionPosition"], 1);
    EXPECT_EQ(sorted(next), iota(kBank));
    EXPECT_NE(next, order);
    // Without this rule the last question of one order could open the next, and the player would
    // get it twice in a row. Two orders being different does not rule that out.
    EXPECT_NE(next[0], order[kBank - 1]);
    EXPECT_EQ(g.text("questionLabel"), QuestionBank::Bank::load().question(next[0])->text);
    EXPECT_NE(g.text("questionLabel"), last);
    EXPECT_FALSE(g.cardShown());
    EXPECT_EQ(s["secondsLeft"], 60);
}

// A copy of the built asset directory (by links) with its own question bank; no file when
// `bank` is empty.
fs::path assetsWithBank(const fs::path& dir, const std::string& bank) {
    for (const auto& entry : fs::directory_iterator(QUAZZIMO_TEST_ASSET_DIR)) {
        // The real bank must not be linked: the stream below would follow the link and overwrite
        // the shared asset file. Leaving it out also gives the case without a bank.
        if (entry.path().filename() != QuestionBank::kFile)
            fs::create_symlink(entry.path(), dir / entry.path().filename());
    }
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before a game reads it.
    if (!bank.empty()) std::ofstream(dir / QuestionBank::kFile) << bank;
    return dir;
}

TEST(Quiz, ABankWithMissingQuestionsAsksOnlyWholeOnes) {
    // Question 2 lacks an answer and 4 … 68 are missing: only 1 and 3 can be asked.
    std::string bank =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Question</key><dict>"
        "<key>Que_1</key><string>One?</string><key>Que_2</key><string>Two?</string>"
        "<key>Que_3</key><string>Three?</string></dict><key>Answer</key><dict>";
    for (int n = 1; n <= 3; ++n) {
        bank += "<key>Ans_" + std::to_string(n) + "</key><dict>";
        for (int i = 1; i <= 4; ++i) {
            // Leaves question 2 with its text and three answers, so it exists in the bank but is
            // not whole. The texts name their place: a34 is answer 4 of question 3.
            if (n == 2 && i == 3) continue;
            bank += "<key>Ans_" + std::to_string(i) + "</key><string>a" + std::to_string(n) +
                    std::to_string(i) + "</string>";
        }
        bank += "</dict>";
    }
    bank += "</dict></dict></plist>";
    TempDir data, assets;
    Game g(data.path(), 81, assetsWithBank(assets.path(), bank).string());
    ASSERT_TRUE(g.startQuiz());
    std::string previous;
    for (int question = 0; question < 6; ++question) {
        std::string shown = g.text("questionLabel");
        EXPECT_TRUE(shown == "One?" || shown == "Three?") << shown;
        // With two questions to ask, this means they strictly alternate, also where one drawn
        // order ends and the next begins. The first pass compares with an empty string and passes.
        EXPECT_NE(shown, previous);
        std::string n = shown == "One?" ? "1" : "3";
        EXPECT_EQ(g.text("answerLabel1"), "a" + n + "1");
        EXPECT_EQ(g.text("answerLabel4"), "a" + n + "4");
        int position = g.position();
        // Checks the range and not a step of one, since the quiz passes over the places of missing
        // questions.
        EXPECT_GE(position, 1);
        EXPECT_LE(position, kBank);
        previous = shown;
        g.answer(1);
        g.wait(1.25);
    }
    EXPECT_FALSE(g.cardShown());
}

TEST(Quiz, ABankWithNothingToAskLeadsBackToTheModeChoice) {
    // The empty string makes assetsWithBank write no file at all; the other two are a property
    // list without questions and a text that is no property list.
    for (const char* bank : {"", "<plist version=\"1.0\"><dict></dict></plist>", "not a plist"}) {
        SCOPED_TRACE(bank);
        TempDir data, assets;
        Game g(data.path(), 91, assetsWithBank(assets.path(), bank).string());
        ASSERT_TRUE(g.started());
        // The scene is built but never handed to the director, so this shows that createScene
        // itself picks the mode choice, with no quiz screen in between.
        std::unique_ptr<engine::Scene> scene = Question_Answer_View::createScene();
        ASSERT_NE(scene->mainLayer(), nullptr);
        EXPECT_STREQ(scene->mainLayer()->className(), "Main_LevelScreen");
    }
}

TEST(Quiz, IsReachedFromTheModeChoiceThroughTheLoadingScreen) {
    TempDir data;
    Game g(data.path(), 101);
    ASSERT_TRUE(g.runUntilShown("MainScreen"));
    g.wait(0.5);
    g.tapNode("playButton");
    ASSERT_TRUE(g.runUntilShown("Main_LevelScreen"));
    // The new screen gets a little over a second before the tap, as the quiz itself does.
    g.wait(1.1);
    g.tapNode("quizButton");
    ASSERT_TRUE(g.runUntilShown("LoadingScreen"));
    // Read while the loading screen is up, so the tap on the quiz button must have set it by then.
    EXPECT_EQ(whichLevel, 7);
    ASSERT_TRUE(g.runUntilShown("Question_Answer_View"));
    g.wait(1.05);
    EXPECT_EQ(g.position(), 1);
    g.answer(1);
    EXPECT_EQ(g.texture("answerButton1"), "Que_Green_Button.png");
}

}  // namespace
