// Fuzz target: the automation script's line parser. Any line is either refused with a
// message or gives a command whose numbers are all within the documented limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/script.hpp"

namespace {

bool finiteCoordinates(const host::ScriptCommand& c) {
    return std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const host::ScriptParse p = host::parseScriptLine(line);
    if (!p.ok()) {
        if (p.error.empty()) __builtin_trap();
        return 0;
    }
    const host::ScriptCommand& c = p.command;
    using Op = host::ScriptCommand::Op;
    bool good = finiteCoordinates(c);
    switch (c.op) {
        case Op::Wait:
            good = good && c.seconds >= 0.0 && c.seconds <= host::kMaxWaitSeconds;
            break;
        case Op::Frames:
            good = good && c.frames >= 0 && c.frames <= host::kMaxFrames;
            break;
        case Op::Drag:
            good = good && c.frames >= 1 && c.frames <= host::kMaxDragSteps;
            break;
        case Op::Screenshot:
            good = good && !c.path.empty();
            break;
        default:
            break;
    }
    if (!good) __builtin_trap();
    return 0;
}
