// A damaged question bank under a child who answers well: fewer questions than the 68 the
// quiz counts on, questions missing an answer, the answers missing altogether. The quiz
// asks only whole questions, never repeats one within a round, never shows an empty
// question or answer, and when nothing can be asked it takes the child back to the mode
// choice instead of showing a broken screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/globals.hpp"
#include "child_run.hpp"
#include "engine/director.hpp"
#include "monkey.hpp"
#include "root/scene_factory.hpp"
#include "scene_walk.hpp"

namespace {

namespace fs = std::filesystem;

// A bank of `count` questions; every `holeEvery`-th one (0: none) lacks its third answer;
// without the "Answer" dictionary when `answers` is false.
std::string bank(int count, int holeEvery, bool answers = true) {
    std::string b = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Question</key><dict>";
    for (int n = 1; n <= count; ++n)
        b += "<key>Que_" + std::to_string(n) + "</key><string>Question " + std::to_string(n) +
             "?</string>";
    b += "</dict>";
    if (answers) {
        b += "<key>Answer</key><dict>";
        for (int n = 1; n <= count; ++n) {
            b += "<key>Ans_" + std::to_string(n) + "</key><dict>";
            for (int i = 1; i <= 4; ++i) {
                if (holeEvery > 0 && n % holeEvery == 0 && i == 3) continue;
                b += "<key>Ans_" + std::to_string(i) + "</key><string>answer " + std::to_string(i) +
                     "</string>";
            }
            b += "</dict>";
        }
        b += "</dict>";
    }
    return b + "</dict></plist>";
}

struct BankCase {
    const char* name;
    std::string text;
    bool askable;
};

class BankFaults : public ::testing::TestWithParam<int> {};

TEST_P(BankFaults, TheQuizAsksOnlyWholeQuestionsAndNeverShowsABrokenScreen) {
    const BankCase cases[] = {
        {"five questions", bank(5, 0), true},
        {"one short of the bank", bank(67, 0), true},
        {"every other question without its third answer", bank(68, 2), true},
        {"a single whole question", bank(1, 0), true},
        {"no answers at all", bank(68, 0, false), false},
    };
    const BankCase& c = cases[GetParam()];
    SCOPED_TRACE(c.name);
    faults::TempDir dir;
    const fs::path assets = dir.path() / "assets";
    fs::create_directory(assets);
    for (const auto& e : fs::directory_iterator(QUAZZIMO_TEST_ASSET_DIR))
        if (e.path().filename() != "QuestionAnswer.plist")
            fs::create_symlink(e.path(), assets / e.path().filename());
    faults::writeFile(assets / "QuestionAnswer.plist", c.text);

    const soak::Temperament scholar{
        .focus = 0.9, .back = 0.2, .rightAnswer = 0.97, .relaunch = 0.0};
    soak::Monkey child(300u + static_cast<std::uint32_t>(GetParam()), dir.path() / "data", scholar,
                       assets.string());
    ASSERT_TRUE(child.ok()) << child.failure();
    int quizSeconds = 0;
    for (double t = 1.0; t <= 900.0 && child.ok(); t += 1.0) {
        // Asked every time: the child may have relaunched the game.
        host::GameSession& game = child.game();
        const engine::Layer* layer = game.layer();
        const std::string scene = layer ? layer->className() : "";
        if (scene == "Question_Answer_View") {
            ++quizSeconds;
            const engine::Node* root = game.director().getRunningScene();
            for (const char* name : {"questionLabel", "answerLabel1", "answerLabel2",
                                     "answerLabel3", "answerLabel4"}) {
                const engine::Node* label = soak::findNode(root, name);
                ASSERT_NE(label, nullptr) << name;
                ASSERT_NE(label->text(), nullptr) << name;
                EXPECT_FALSE(label->text()->empty()) << name << " is empty at " << t << " s";
            }
        } else if (!game.director().fade() && scene != "LoadingScreen") {
            whichLevel = 7;
            game.director().replaceScene(createActivityScene(7));
        }
        child.run(t);
    }
    EXPECT_TRUE(child.ok()) << child.failure();
    if (c.askable)
        EXPECT_GT(quizSeconds, 100);
    else
        EXPECT_EQ(quizSeconds, 0) << "a quiz was shown with nothing to ask";
}

INSTANTIATE_TEST_SUITE_P(Banks, BankFaults, ::testing::Range(0, 5));

}  // namespace
