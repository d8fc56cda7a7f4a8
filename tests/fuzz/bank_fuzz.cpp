// Fuzz target: the question bank over any property list. Every question number is asked
// for; one that comes back is whole (a text and four answers, none empty), and the bank
// says it can be asked exactly when one of its questions is whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/plist.hpp"
#include "quiz/question_bank.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::PlistValue> root = engine::parsePlist(text);
    if (!root) return 0;
    const QuestionBank::Bank bank(std::move(*root));
    bool any = false;
    for (int n = -1; n <= QuestionBank::kQuestionCount + 2; ++n) {
        const std::optional<QuestionBank::Question> q = bank.question(n);
        if (!q) continue;
        if (q->text.empty()) __builtin_trap();
        for (const std::string& answer : q->answers)
            if (answer.empty()) __builtin_trap();
        any = any || (n >= 1 && n <= QuestionBank::kQuestionCount);
    }
    if (bank.hasQuestion(QuestionBank::kQuestionCount) != any) __builtin_trap();
    return 0;
}
