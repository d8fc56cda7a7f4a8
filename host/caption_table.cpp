// The caption table: reading captions.tsv, cutting long texts into pieces and timing them.
#include "host/caption_table.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// Strips spaces only; tabs and other white space stay.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    // Empty or all-space text stops here, since substr from npos would throw.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The sentences of a text, each with its closing mark.
std::vector<std::string> sentences(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A mark ends a sentence only before a space or at the end of the text, so "1.5" stays
        // whole and "Well..." is cut after its last dot.
        const bool ends =
            (c == '.' || c == '!' || c == '?') && (i + 1 == text.size() || text[i + 1] == ' ');
        if (!ends) continue;
        if (std::string s = trimmed(text.substr(start, i + 1 - start)); !s.empty())
            out.push_back(std::move(s));
        start = i + 1;
    }
    // Text after the last closing mark is kept as a piece of its own.
    if (std::string rest = trimmed(text.substr(start)); !rest.empty()) out.push_back(rest);
    return out;
}

// Where to cut a too long sentence: after the comma nearest its middle, else at the space
// nearest it; npos when there is neither.
std::size_t cutPoint(const std::string& s) {
    const double middle = static_cast<double>(s.size()) / 2.0;
    auto nearest = [&](char mark) {
        std::size_t best = std::string::npos;
        for (std::size_t i = s.find(mark); i != std::string::npos; i = s.find(mark, i + 1)) {
            // A comma stays with the left part; a space is cut before and trimmed away later.
            const std::size_t at = mark == ',' ? i + 1 : i;
            // Both parts must be non-empty, or splitSentence would call itself for ever on the
            // same text.
            if (at == 0 || at >= s.size()) continue;
            // The strict comparison keeps the earlier mark when two are equally near.
            if (best == std::string::npos || std::abs(static_cast<double>(at) - middle) <
                                                 std::abs(static_cast<double>(best) - middle))
                best = at;
        }
        return best;
    };
    const std::size_t comma = nearest(',');
    return comma != std::string::npos ? comma : nearest(' ');
}

// Each part is cut again while it is too long. With maxChars 96, a 200-character sentence whose
// only comma is its 110th character gives 110 and 90; the 110 part now ends in its comma, so it is
// cut at the space nearest 55. A long text with no usable comma or space is kept whole, over the
// limit.
void splitSentence(const std::string& s, std::size_t maxChars, std::vector<std::string>& out) {
    const std::size_t cut = s.size() > maxChars ? cutPoint(s) : std::string::npos;
    if (cut == std::string::npos) {
        out.push_back(s);
        return;
    }
    splitSentence(trimmed(s.substr(0, cut)), maxChars, out);
    splitSentence(trimmed(s.substr(cut)), maxChars, out);
}

}  // namespace

std::vector<std::string> splitCaption(const std::string& text, std::size_t maxChars) {
    std::vector<std::string> pieces;
    for (const std::string& s : sentences(text)) splitSentence(s, maxChars, pieces);
    return pieces;
}

CaptionTable CaptionTable::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    return parse(in);
}

CaptionTable CaptionTable::parse(std::istream& in) {
    CaptionTable table;
    std::string line;
    // Dropped whatever it holds, so a first row without a header above it would be lost.
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        const auto tab1 = line.find('\t');
        const auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        // A row needs two tabs and a file name; further tabs stay in the text.
        if (tab2 == std::string::npos || tab1 == 0) continue;
        const std::string file = line.substr(0, tab1);
        const std::string number = line.substr(tab1 + 1, tab2 - tab1 - 1);
        char* end = nullptr;
        const double seconds = std::strtod(number.c_str(), &end);
        // Rejects a field with no leading number, zero, negatives and, through the negated test,
        // NaN. Text after the number is ignored.
        if (end == number.c_str() || !(seconds > 0.0)) continue;
        const std::vector<std::string> texts = splitCaption(line.substr(tab2 + 1), kPieceChars);
        // From here there is at least one non-empty piece, so total cannot be zero in the division
        // below.
        if (texts.empty()) continue;

        // Each piece's share of the spoken time is its share of the characters.
        std::size_t total = 0;
        for (const std::string& t : texts) total += t.size();
        PromptCaption caption{seconds, {}};
        double from = 0.0;
        std::size_t counted = 0;
        for (const std::string& t : texts) {
            counted += t.size();
            // Taken from the running count, so rounding does not build up from piece to piece.
            // Pieces of 30 and 60 characters over 6 s show from 0 to 2 and from 2 to 6.
            const double until =
                seconds * static_cast<double>(counted) / static_cast<double>(total);
            caption.pieces.push_back({t, from, until});
            from = until;
        }
        // A later row for the same file replaces the earlier one.
        table.rows_[file] = std::move(caption);
    }
    return table;
}

// The name must match the table's exactly. The pointer leads into rows_, so it must not outlive
// the row.
const PromptCaption* CaptionTable::find(const std::string& file) const {
    const auto it = rows_.find(file);
    return it == rows_.end() ? nullptr : &it->second;
}

}  // namespace host
