// Fuzz target: the settings file reader. Any text either is refused or gives values that
// write back into a file that reads as the same values, and that file writes back to
// itself byte for byte.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, engine::Store::Value> values;
    if (!engine::Store::parse(text, values)) return 0;
    const std::string written = engine::Store::serialise(values);
    std::map<std::string, engine::Store::Value> again;
    if (!engine::Store::parse(written, again) || again != values) __builtin_trap();
    if (engine::Store::serialise(again) != written) __builtin_trap();
    return 0;
}
