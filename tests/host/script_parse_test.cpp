// The script line parser on its own: every command with its values, comments and
// blanks, and the lines it must refuse.
#include <gtest/gtest.h>

#include <utility>

#include "host/script.hpp"
#include "message_checks.hpp"

namespace {

using host::parseScriptLine;
using Op = host::ScriptCommand::Op;

// One accepted line and the whole command expected from it. The rows fill the fields by position,
// so a tap carries two zeros (seconds, frames) before its coordinates. Fields left out keep their
// zero or empty defaults and are still compared, which also catches a parser that sets a value the
// command does not use.
struct Good {
    const char* line;
    Op op;
    double seconds = 0;
    long frames = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const char* path = "";
};

TEST(ScriptParse, ReadsEveryCommand) {
    // A drag without a fifth number expects 10 frames, and "drag 1 2 3 4 25" expects 25. A
    // screenshot's path is the rest of the line with its outer blanks trimmed and its inner ones
    // kept, hence "my shots/a b.png".
    const Good cases[] = {
        {"", Op::None},
        {"   \t ", Op::None},
        {"# only a comment", Op::None},
        {"wait 1.5", Op::Wait, 1.5},
        {"  wait   0   # nothing", Op::Wait, 0},
        {"wait 2e1", Op::Wait, 20},
        {"frames 12", Op::Frames, 0, 12},
        {"frames +3", Op::Frames, 0, 3},
        {"down 10 20", Op::Down, 0, 0, 10, 20},
        {"move -5.5 768", Op::Move, 0, 0, -5.5f, 768},
        {"up 0 0\r", Op::Up},
        {"tap 888.5 255", Op::Tap, 0, 0, 888.5f, 255},
        {"drag 1 2 3 4", Op::Drag, 0, 10, 1, 2, 3, 4},
        {"drag 1 2 3 4 25", Op::Drag, 0, 25, 1, 2, 3, 4},
        {"key back", Op::KeyBack},
        {"background", Op::Background},
        {"foreground", Op::Foreground},
        {"dump", Op::Dump},
        {"dump # see the state", Op::Dump},
        {"screenshot out.png", Op::Screenshot, 0, 0, 0, 0, 0, 0, "out.png"},
        {"screenshot  my shots/a b.png  ", Op::Screenshot, 0, 0, 0, 0, 0, 0, "my shots/a b.png"},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.line);
        const host::ScriptParse p = parseScriptLine(c.line);
        // Stops the test at the first refused line, since the fields below mean nothing without a
        // parsed command.
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.command.op, c.op);
        EXPECT_DOUBLE_EQ(p.command.seconds, c.seconds);
        EXPECT_EQ(p.command.frames, c.frames);
        EXPECT_FLOAT_EQ(p.command.x1, c.x1);
        EXPECT_FLOAT_EQ(p.command.y1, c.y1);
        EXPECT_FLOAT_EQ(p.command.x2, c.x2);
        EXPECT_FLOAT_EQ(p.command.y2, c.y2);
        EXPECT_EQ(p.command.path, c.path);
    }
}

TEST(ScriptParse, ReadsEveryKeyOfKeyboardPlay) {
    // These keys share Op::Key and differ only in the key value, while "key back" has an operation
    // of its own, Op::KeyBack.
    const std::pair<const char*, engine::Key> cases[] = {
        {"key tab", engine::Key::Tab},     {"key shift-tab", engine::Key::BackTab},
        {"key enter", engine::Key::Enter}, {"key  space # the switch", engine::Key::Space},
        {"key left", engine::Key::Left},   {"key right", engine::Key::Right},
    };
    for (const auto& [line, key] : cases) {
        SCOPED_TRACE(line);
        const host::ScriptParse p = parseScriptLine(line);
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(p.command.op, Op::Key);
        EXPECT_EQ(p.command.key, key);
    }
}

TEST(ScriptParse, RefusesBadLines) {
    // Several rows sit just beside an accepted form: a drag over 0 frames, a capitalised "Tab",
    // "shift tab" without its hyphen. "tap 1 #2" fails because the comment takes the second
    // coordinate away, and "tap 1e400 2" because the number is too large for a double.
    const char* bad[] = {
        "jump",
        "WAIT 1",
        "wait",
        "wait 1 2",
        "wait -1",
        "wait 1s",
        "wait inf",
        "wait nan",
        "wait 100000",
        "frames",
        "frames 1.5",
        "frames -2",
        "frames 99999999999999999999",
        "tap",
        "tap 1",
        "tap 1 2 3",
        "tap x 2",
        "tap 1e400 2",
        "down 1",
        "move 1 2 3",
        "up ,",
        "drag 1 2 3",
        "drag 1 2 3 4 0",
        "drag 1 2 3 4 5 6",
        "drag 1 2 3 4 1.5",
        "key",
        "key back now",
        "key escape",
        "key Tab",
        "key shift tab",
        "key enter enter",
        "dump 1",
        "background now",
        "foreground 2",
        "screenshot",
        "screenshot   # no name",
        "tap 1 #2",
        "\x01\x02",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        const host::ScriptParse p = parseScriptLine(line);
        EXPECT_FALSE(p.ok());
    }
}

using testing_support::expectAShortPrintableMessage;

TEST(ScriptParse, MessagesQuoteTheLineShortAndEscaped) {
    // Both lines hold terminal control sequences (clear the screen, set the title), which must not
    // reach the message raw. The first is also 5004 characters long, so quoting it whole would not
    // be short.
    const std::string lines[] = {
        "\x1b[2J" + std::string(5000, 'x'),
        "jump\x1b]0;title\x07 3 4",
    };
    for (const std::string& line : lines) {
        const host::ScriptParse p = parseScriptLine(line);
        ASSERT_FALSE(p.ok());
        expectAShortPrintableMessage(p.error);
    }
}

}  // namespace
