// The question bank file and the quiz's two repeat-free draws.
#include "quiz/question_bank.hpp"

#include <cstdio>
#include <random>
#include <set>

#include "engine/excerpt.hpp"
#include "engine/files.hpp"
#include "engine/random.hpp"

namespace QuestionBank {

namespace {

std::string key(const char* pattern, int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

// The first pair (a, b), a < b, with equal entries, as the index b; or nothing.
template <class Entries>
std::optional<std::size_t> firstRepeat(const Entries& entries) {
    for (std::size_t a = 0; a < entries.size(); ++a) {
        for (std::size_t b = a + 1; b < entries.size(); ++b) {
            if (entries[a] == entries[b]) return b;
        }
    }
    return std::nullopt;
}

// Says a problem of the bank on stderr, once a run (the bank is read for every question).
void sayOnce(const std::string& message) {
    static std::set<std::string> said;
    if (said.insert(message).second) std::fprintf(stderr, "quiz: %s\n", message.c_str());
}

}  // namespace

Bank Bank::load() {
    const std::string file = kFile;
    const std::optional<std::string> text = engine::readAsset(kFile);
    if (!text) {
        sayOnce("the question bank " + file +
                " is missing or cannot be read; the quiz cannot be played");
        return Bank(engine::PlistValue());
    }
    std::optional<engine::PlistValue> root = engine::parsePlist(*text);
    if (!root) {
        sayOnce("the question bank " + file + " is not a property list (it begins \"" +
                engine::excerpt(*text) + "\"); the quiz cannot be played");
        return Bank(engine::PlistValue());
    }
    Bank bank(std::move(*root));
    int whole = 0;
    for (int n = 1; n <= kQuestionCount; ++n) whole += bank.question(n) ? 1 : 0;
    if (whole == 0)
        sayOnce("the question bank " + file +
                " holds no whole question (a text and four answers); the quiz cannot be played");
    else if (whole < kQuestionCount)
        sayOnce(std::to_string(kQuestionCount - whole) + " of the " +
                std::to_string(kQuestionCount) + " questions of " + file +
                " are missing or incomplete; the quiz skips them");
    return bank;
}

std::optional<Question> Bank::question(int n) const {
    Question q;
    q.text = root_["Question"][key("Que_%d", n)].asString();
    if (q.text.empty()) return std::nullopt;
    const engine::PlistValue& answers = root_["Answer"][key("Ans_%d", n)];
    for (int i = 0; i < kAnswerCount; ++i) {
        q.answers[i] = answers[key("Ans_%d", i + 1)].asString();
        if (q.answers[i].empty()) return std::nullopt;
    }
    return q;
}

bool Bank::hasQuestion(int count) const {
    for (int n = 1; n <= count; ++n) {
        if (question(n)) return true;
    }
    return false;
}

std::vector<int> drawQuestionOrder(int count) {
    if (count < 1) return {};
    std::vector<int> order(static_cast<std::size_t>(count));
    std::uniform_int_distribution<int> draw(1, count);
    for (int& entry : order) entry = draw(engine::sharedRandomEngine());
    Check_Arry_DUP2(order);
    return order;
}

void Check_Arry_DUP2(std::vector<int>& order) {
    // The restart after each redraw is what the recursive form does: the redraw scans
    // again from the start, and the interrupted scan then finds nothing more.
    while (std::optional<std::size_t> b = firstRepeat(order)) Change_DUP_Val2(order, *b);
}

void Change_DUP_Val2(std::vector<int>& order, std::size_t index) {
    auto count = static_cast<std::uint32_t>(order.size());
    order[index] = static_cast<int>(engine::arc4random() % count) + 1;
}

AnswerRows drawAnswerRows() {
    AnswerRows rows{};
    for (int& row : rows) row = static_cast<int>(engine::arc4random() & 3u) + 1;
    Check_Arry_DUP(rows);
    return rows;
}

void Check_Arry_DUP(AnswerRows& rows) {
    while (std::optional<std::size_t> later = firstRepeat(rows)) Change_DUP_Val(rows, *later);
}

void Change_DUP_Val(AnswerRows& rows, std::size_t index) {
    rows[index] = static_cast<int>(engine::arc4random() & 3u) + 1;
}

}  // namespace QuestionBank
