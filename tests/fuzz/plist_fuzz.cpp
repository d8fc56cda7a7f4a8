// Fuzz target: the property-list reader. Any text either gives nothing or a tree whose
// every value can be read, by key, by index and as each type, without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/plist.hpp"

namespace {

// Reads everything a game could read from the value, down the whole tree.
void readAll(const engine::PlistValue& v) {
    (void)v.asString("x");
    (void)v.asReal(1.5);
    (void)v.asInteger(7);
    (void)v.asBoolean(true);
    (void)v["Question"]["Que_1"].asString();
    (void)v.at(v.size());
    if (const engine::PlistValue::Dict* dict = v.asDict()) {
        for (const auto& [key, child] : *dict) {
            if (&v[key] != &child) __builtin_trap();
            readAll(child);
        }
    }
    if (v.type() == engine::PlistValue::Type::Array) {
        for (std::size_t i = 0; i < v.size(); ++i) readAll(v.at(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto root = engine::parsePlist(text)) readAll(*root);
    return 0;
}
