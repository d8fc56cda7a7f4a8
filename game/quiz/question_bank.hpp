// The quiz's question bank and its random draws, with no nodes so that they can be tested
// without a screen: the file "QuestionAnswer.plist" read as questions with four answers
// (Ans_1 always the correct one), the question order of a run (drawn with the shared
// Mersenne twister and repaired into a permutation by Check_Arry_DUP2) and the answer
// rows of a question (drawn with arc4random() and repaired by Check_Arry_DUP).
// Arrays here are 0-based: entry k of the order is the question asked at position k + 1.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/plist.hpp"

namespace QuestionBank {

// Questions in the bank; entries of the file beyond this are never asked.
inline constexpr int kQuestionCount = 68;
// Answers per question, and answer rows on the screen.
inline constexpr int kAnswerCount = 4;
// The bank's file name in the asset directory.
inline constexpr const char* kFile = "QuestionAnswer.plist";

// One question as shown: its text and its four answers, answers[0] the correct one.
struct Question {
    std::string text;
    std::array<std::string, kAnswerCount> answers;
};

// The bank as read from the file: "Question" → Que_n → text, "Answer" → Ans_n → Ans_i.
class Bank {
  public:
    // Reads the bank from the asset directory; a missing or unreadable file is an empty bank.
    // What is wrong with it (missing, not a property list, questions missing) is said once
    // on stderr.
    static Bank load();
    // A bank over an already parsed property list.
    explicit Bank(engine::PlistValue root) : root_(std::move(root)) {}

    // Question n (1-based); nothing when its text or any of its answers is missing or empty.
    std::optional<Question> question(int n) const;
    // True when at least one of the questions 1 … count can be asked.
    bool hasQuestion(int count) const;

  private:
    engine::PlistValue root_;
};

// For answer i (0-based), the row it is shown in: 1 = top … 4 = bottom.
using AnswerRows = std::array<int, kAnswerCount>;

// The question order of a run: count entries, each drawn uniformly from 1 … count with the
// shared Mersenne twister, then repaired by Check_Arry_DUP2 into a permutation of 1 … count.
std::vector<int> drawQuestionOrder(int count);
// Scans the pairs (a, b), a < b, a outer and b inner; at the first equal pair redraws entry
// b and scans again from the start; returns when a full scan finds no equal pair.
void Check_Arry_DUP2(std::vector<int>& order);
// Redraws entry index as arc4random() % (number of entries) + 1.
void Change_DUP_Val2(std::vector<int>& order, std::size_t index);

// The rows of a question's four answers: each (arc4random() & 3) + 1, then repaired by
// Check_Arry_DUP into a permutation of 1 … 4.
AnswerRows drawAnswerRows();
// Checks the pairs (1,2) (1,3) (1,4) (2,3) (2,4) (3,4); at the first equal pair redraws the
// later entry and checks again from the first pair; returns when all four differ.
void Check_Arry_DUP(AnswerRows& rows);
// Redraws entry index as (arc4random() & 3) + 1.
void Change_DUP_Val(AnswerRows& rows, std::size_t index);

}  // namespace QuestionBank
