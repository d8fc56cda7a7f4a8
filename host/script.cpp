// The script line parser: words split on blanks, numbers read without locale, every
// value checked for range, and a message naming what was wrong.
#include "host/script.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/excerpt.hpp"

namespace host {

namespace {

// Turns one script line into a ScriptParse, keeping no state between lines. parseScriptLine cuts
// the comment, splits the rest into words and picks a branch by the first one. The branch checks
// the word count and reads the arguments into the command, or returns a message through fail.
// Carriage returns count as blanks, so lines from a CRLF file parse the same.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into s, so its characters must outlive the returned vector.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        std::size_t j = i;
        while (j < s.size() && !isBlank(s[j])) ++j;
        // Trailing blanks leave i and j both at the end; without this test they would add an empty
        // word.
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars accepts no leading plus, so it is dropped first. The whole word must be consumed
// ("12px" fails), and isfinite turns away "inf" and "nan", which from_chars does read.
bool readNumber(std::string_view w, double& out) {
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    const char* end = w.data() + w.size();
    auto [ptr, ec] = std::from_chars(w.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Whole decimal numbers only: "1.5" and "1e3" stop before the end and fail, as does a value too
// large for a long.
bool readCount(std::string_view w, long& out) {
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    const char* end = w.data() + w.size();
    auto [ptr, ec] = std::from_chars(w.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Coordinates beyond this are surely a mistake (the window is 1024 × 768).
constexpr double kMaxCoordinate = 1.0e6;

bool readCoordinate(std::string_view w, float& out) {
    double d = 0.0;
    // The range is checked while the value is still a double; out keeps its old value on failure.
    if (!readNumber(w, d) || std::fabs(d) > kMaxCoordinate) return false;
    out = static_cast<float>(d);
    return true;
}

// The keys a script may press ("key back" is the back key of the game).
struct KeyName {
    std::string_view name;
    engine::Key key;
};
constexpr KeyName kKeys[] = {
    {"back", engine::Key::Back},         {"tab", engine::Key::Tab},
    {"shift-tab", engine::Key::BackTab}, {"enter", engine::Key::Enter},
    {"space", engine::Key::Space},       {"left", engine::Key::Left},
    {"right", engine::Key::Right},
};

ScriptParse fail(std::string message) {
    ScriptParse r;
    r.error = std::move(message);
    return r;
}

// Shared by down, move, up and tap. w must hold at least the command word, which begins the error
// messages.
ScriptParse point(ScriptCommand::Op op, const std::vector<std::string_view>& w) {
    const std::string name(w[0]);
    if (w.size() != 3) return fail(name + " needs X and Y");
    ScriptParse r;
    r.command.op = op;
    if (!readCoordinate(w[1], r.command.x1) || !readCoordinate(w[2], r.command.y1))
        return fail(name + ": X and Y must be numbers");
    return r;
}

}  // namespace

ScriptParse parseScriptLine(std::string_view text) {
    // The cut comes before any splitting, so it applies to file names too: "screenshot a#1.png"
    // yields the path "a".
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos)
        text = text.substr(0, hash);
    const std::vector<std::string_view> w = words(text);
    ScriptParse r;
    // The op is still None here, and the runner skips such lines.
    if (w.empty()) return r;
    using Op = ScriptCommand::Op;
    const std::string_view name = w[0];
    ScriptCommand& c = r.command;

    if (name == "wait") {
        if (w.size() != 2) return fail("wait needs one number of seconds");
        // readNumber has already refused NaN, so these comparisons cover every value left.
        if (!readNumber(w[1], c.seconds) || c.seconds < 0.0 || c.seconds > kMaxWaitSeconds)
            return fail("wait: seconds must be a number from 0 to 86400");
        c.op = Op::Wait;
    } else if (name == "frames") {
        if (w.size() != 2) return fail("frames needs one whole number");
        // The runner narrows the count to int, so the cap must stay within int's range. It equals
        // the longest wait at 60 frames a second: 86400 × 60 = 5184000.
        if (!readCount(w[1], c.frames) || c.frames < 0 || c.frames > kMaxFrames)
            return fail("frames: the count must be a whole number from 0 to 5184000");
        c.op = Op::Frames;
    } else if (name == "down") {
        return point(Op::Down, w);
    } else if (name == "move") {
        return point(Op::Move, w);
    } else if (name == "up") {
        return point(Op::Up, w);
    } else if (name == "tap") {
        return point(Op::Tap, w);
    } else if (name == "drag") {
        if (w.size() != 5 && w.size() != 6) return fail("drag needs X1 Y1 X2 Y2 and optionally N");
        if (!readCoordinate(w[1], c.x1) || !readCoordinate(w[2], c.y1) ||
            !readCoordinate(w[3], c.x2) || !readCoordinate(w[4], c.y2))
            return fail("drag: coordinates must be numbers");
        // Set first, then overwritten when a sixth word is given.
        c.frames = kDefaultDragSteps;
        if (w.size() == 6 &&
            (!readCount(w[5], c.frames) || c.frames < 1 || c.frames > kMaxDragSteps))
            return fail("drag: N must be a whole number from 1 to 100000");
        c.op = Op::Drag;
    } else if (name == "key") {
        const KeyName* k = nullptr;
        // The word count is tested inside the loop, so a missing or extra argument leaves k null
        // and gets the same message as an unknown key.
        for (const KeyName& n : kKeys)
            if (w.size() == 2 && w[1] == n.name) k = &n;
        if (!k) return fail("key: the keys are back, tab, shift-tab, enter, space, left, right");
        // Back has its own op because the session's keyBack sends only a release and runs no
        // frames, while key sends press and release and then runs frames.
        c.op = k->key == engine::Key::Back ? Op::KeyBack : Op::Key;
        c.key = k->key;
    } else if (name == "background" || name == "foreground" || name == "dump") {
        if (w.size() != 1) return fail(std::string(name) + " takes no arguments");
        c.op = name == "dump" ? Op::Dump : (name == "background" ? Op::Background : Op::Foreground);
    } else if (name == "screenshot") {
        // The rest of the line is the file name (it may contain blanks).
        const std::string_view rest = trimmed(trimmed(text).substr(name.size()));
        // The inner trim put the command word at offset 0, so skipping its length left just the
        // argument.
        if (rest.empty()) return fail("screenshot needs a file name");
        c.op = Op::Screenshot;
        // rest is a view into the caller's text, so the command takes its own copy.
        c.path = std::string(rest);
    } else {
        return fail("unknown command \"" + engine::excerpt(name) + "\"");
    }
    return r;
}

}  // namespace host
