// The automation script's line format: one command a line, "#" starts a comment,
// coordinates in design units of the 1024 × 768 window (origin bottom left).
//   wait S | frames N | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 [N]
//   key back|tab|shift-tab|enter|space|left|right | background | foreground | dump
//   screenshot FILE.png
// Parsing is a pure function of the text, so it can be fuzzed and tested alone.
#pragma once

#include <string>
#include <string_view>

#include "engine/input.hpp"

namespace host {

struct ScriptCommand {
    enum class Op {
        None,  // a blank or comment-only line
        Wait,
        Frames,
        Down,
        Move,
        Up,
        Tap,
        Drag,
        KeyBack,
        Key,  // a key of keyboard play (tab, shift-tab, enter, space, left, right)
        Background,
        Foreground,
        Dump,
        Screenshot,
    };
    Op op = Op::None;
    double seconds = 0.0;                              // wait
    long frames = 0;                                   // frames; drag's number of moves
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;  // touch point (x1, y1); drag's end (x2, y2)
    std::string path;                                  // screenshot
    engine::Key key = engine::Key::Back;               // key
};

// The longest wait (one day of game time) and the most frames or drag steps a line may ask for.
inline constexpr double kMaxWaitSeconds = 86400.0;
inline constexpr long kMaxFrames = 5184000;
inline constexpr long kMaxDragSteps = 100000;
// Drag's number of moves when the line gives none.
inline constexpr long kDefaultDragSteps = 10;

struct ScriptParse {
    ScriptCommand command;
    std::string error;  // empty when the line is good
    bool ok() const { return error.empty(); }
};

// Parses one line (without its newline).
ScriptParse parseScriptLine(std::string_view text);

}  // namespace host
