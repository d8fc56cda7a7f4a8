// Reading an asset whole, or a number of its bytes, through its stream.
#include "engine/assets.hpp"

namespace engine {

bool readExactly(AssetStream& in, void* into, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(into);
    for (std::size_t done = 0; done < size;) {
        const std::size_t got = in.read(bytes + done, size - done);
        if (got == 0) return false;
        done += got;
    }
    return true;
}

std::optional<std::string> AssetReader::read(const std::string& name) const {
    std::unique_ptr<AssetStream> in = open(name);
    if (!in) return std::nullopt;
    std::string bytes(in->size(), '\0');
    if (!readExactly(*in, bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

}  // namespace engine
