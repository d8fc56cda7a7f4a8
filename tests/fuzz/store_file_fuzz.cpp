// Fuzz target: the settings store opening a real file of any content. A file that reads
// as a store gives exactly its values and is left as it was; any other is kept aside
// byte for byte and the store starts empty; either way the next flush writes a file that
// reads back as the store's values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/store.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& workDir() {
    static const fs::path dir = [] {
        std::string d = (fs::temp_directory_path() / "quazzimo-fuzz-XXXXXX").string();
        if (!::mkdtemp(d.data())) std::abort();
        return fs::path(d);
    }();
    return dir;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fs::path dir = workDir() / "data";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const fs::path file = dir / "settings.store";
    std::ofstream(file, std::ios::binary) << text;

    std::map<std::string, engine::Store::Value> expected;
    const bool whole = engine::Store::parse(text, expected);
    engine::Store store(file);
    if (whole) {
        if (store.values() != expected) __builtin_trap();
        if (slurp(file) != text) __builtin_trap();
    } else {
        if (!store.values().empty()) __builtin_trap();
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            kept =
                kept || (entry.path().filename().string().find(".corrupt") != std::string::npos &&
                         slurp(entry.path()) == text);
        if (!kept) __builtin_trap();
    }
    store.setInt("50-50Hint", 2);
    if (!store.flush()) __builtin_trap();
    std::map<std::string, engine::Store::Value> written;
    if (!engine::Store::parse(slurp(file), written) || written != store.values()) __builtin_trap();
    return 0;
}
