// A short, printable excerpt of outside bytes for a message: whatever a file or an argument
// holds, a message shows at most a few dozen characters of it, with anything unprintable
// escaped, so that it can neither flood the log nor send control codes to a terminal.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

// The first `shown` bytes of `bytes`: printable ASCII as it is, a backslash and a quote
// escaped, every other byte as \xNN; "..." when more followed.
inline std::string excerpt(std::string_view bytes, std::size_t shown = 32) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size() && i < shown; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (bytes.size() > shown) out += "...";
    return out;
}

}  // namespace engine
