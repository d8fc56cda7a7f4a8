// The captions of the spoken prompts: the build's captions.tsv, one row a prompt (file,
// seconds spoken, text), made from the same table as the voice so the two never disagree.
// A long text is cut into pieces that fit the caption band (its sentences, a sentence that
// is still too long at the comma or space nearest its middle), each shown for its share of
// the spoken time, by length.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace host {

// One piece of a caption and when it shows, in seconds from the prompt's start.
struct CaptionPiece {
    std::string text;
    double from = 0;
    double until = 0;
};

// A prompt's caption: its spoken length and its pieces, in order.
struct PromptCaption {
    double seconds = 0;
    std::vector<CaptionPiece> pieces;
};

class CaptionTable {
  public:
    // The longest piece, in characters, that the caption band shows on two lines.
    static constexpr std::size_t kPieceChars = 96;

    // Reads the table; a missing or unreadable file gives an empty table (no captions).
    static CaptionTable load(const std::string& path);
    // Reads rows "file<TAB>seconds<TAB>text" after a header line; malformed rows are skipped.
    static CaptionTable parse(std::istream& in);

    // The caption of a played file ("voice_1_2.mp3"), or null when it is not a prompt.
    const PromptCaption* find(const std::string& file) const;
    bool empty() const { return rows_.empty(); }

  private:
    std::map<std::string, PromptCaption> rows_;
};

// Cuts a text into pieces of at most `maxChars` where it can: at sentence ends first, then
// a sentence at the comma nearest its middle, else at the space nearest its middle.
std::vector<std::string> splitCaption(const std::string& text, std::size_t maxChars);

}  // namespace host
