// Checks on the game's error messages shared by the tests of its readers of outside text.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// A message shows outside bytes only as a short excerpt, control bytes escaped (the input
// held an escape byte, so "\x1b" must show).
inline void expectAShortPrintableMessage(const std::string& error) {
    EXPECT_FALSE(error.empty());
    EXPECT_LT(error.size(), 160u) << error;
    for (const char c : error)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f)
            << "a raw byte " << int(static_cast<unsigned char>(c)) << " in: " << error;
    EXPECT_NE(error.find("\\x1b"), std::string::npos) << error;
}

}  // namespace testing_support
