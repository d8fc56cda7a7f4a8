// The null backend's memory assets and settings, its loop and its factory.
#include "null/null_platform.hpp"

#include <cstring>

#include "engine/loop.hpp"

namespace nullbackend {

namespace {

class MemoryStream : public engine::AssetStream {
  public:
    // Only a reference is kept, so the string must outlive the stream and stay unchanged while it
    // is read.
    explicit MemoryStream(const std::string& bytes) : bytes_(bytes) {}
    std::size_t read(void* into, std::size_t size) override {
        // at_ never passes the size, so the subtraction cannot wrap. With 10 bytes and at_ at 8,
        // asking for 4 copies 2; the next read returns 0.
        const std::size_t n = std::min(size, bytes_.size() - at_);
        std::memcpy(into, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    std::size_t size() const override { return bytes_.size(); }

  private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::unique_ptr<engine::AssetStream> MemoryAssets::open(const std::string& name) const {
    auto it = files.find(name);
    if (it == files.end()) return nullptr;
    return std::make_unique<MemoryStream>(it->second);
}

engine::SettingsStorage::Loaded MemorySettings::load() {
    Loaded loaded;
    // Nothing stored leaves the default status, while a stored empty string still counts as Read.
    if (!*bytes_) return loaded;
    loaded.status = Status::Read;
    loaded.bytes = **bytes_;
    return loaded;
}

// Writes through the shared pointer, so a later openSettings() with the same name loads these
// bytes.
bool MemorySettings::replace(const std::string& bytes) {
    *bytes_ = bytes;
    return true;
}

int NullPlatform::run(engine::LoopClient& client) {
    return engine::runFixedSteps(client);
}

std::unique_ptr<engine::Backend> make(const engine::BackendOptions&, std::string&) {
    return std::make_unique<NullPlatform>();
}

}  // namespace nullbackend
