// The browser build only: Emscripten 3.1.6's C++ library has std::from_chars and
// std::to_chars for integers but not for floating point. These stand-ins, included before
// every source of that build, read with strtod/strtof (refusing what from_chars refuses:
// leading space, a plus sign) and write the shortest text that reads back the same value.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace quazzimo_web_charconv {

template <typename T, typename Read>
std::from_chars_result readFloat(const char* first, const char* last, T& value, Read read) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+' ||
        (last - first > 1 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const T v = read(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = v;
    return {ptr, std::errc()};
}

template <typename T, typename Read>
std::to_chars_result writeShortest(char* first, char* last, T value, Read read, int maxDigits) {
    char buffer[64];
    int n = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        n = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (read(buffer, nullptr) == value) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(n));
    return {first + n, std::errc()};
}

}  // namespace quazzimo_web_charconv

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return quazzimo_web_charconv::readFloat(first, last, value, std::strtod);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return quazzimo_web_charconv::readFloat(first, last, value, std::strtof);
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    return quazzimo_web_charconv::writeShortest(first, last, value, std::strtof, 9);
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    return quazzimo_web_charconv::writeShortest(first, last, value, std::strtod, 17);
}

}  // namespace std
