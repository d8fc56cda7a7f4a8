// Recording audio and the sound-file header check.
#include "headless/headless_audio.hpp"

#include <array>
#include <cstring>
#include <filesystem>

namespace headless {

// Judges sound files by their first twelve bytes and records playback requests without sounding
// anything. Music, preloads and effects all pass through playable(), which runs looksLikeSound()
// on a path's first use and answers from checked_ afterwards, so a file changed later keeps its
// first verdict. Music that fails the check leaves music_ empty.
bool looksLikeSound(const std::string& name, const engine::AssetReader& assets) {
    std::array<unsigned char, 12> head{};
    const std::unique_ptr<engine::AssetStream> in = assets.open(name);
    if (!in || !engine::readExactly(*in, head.data(), head.size())) return false;
    const auto starts = [&](const char* tag, std::size_t at = 0) {
        return std::memcmp(head.data() + at, tag, std::strlen(tag)) == 0;
    };
    if (starts("ID3")) return true;
    // An MPEG audio frame: 11 sync bits set, and a layer that is not "reserved".
    if (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x06) != 0) return true;
    // RIFF also holds other formats, so the tag at byte 8 must match; 8 + 4 gives head its size.
    if (starts("RIFF") && starts("WAVE", 8)) return true;
    return starts("OggS") || starts("fLaC");
}

bool RecordingAudioDevice::playable(const std::string& path) {
    auto it = checked_.find(path);
    if (it == checked_.end()) it = checked_.emplace(path, looksLikeSound(path, assets_)).first;
    return it->second;
}

void RecordingAudioDevice::playMusic(const std::string& path, bool loop) {
    music_ = playable(path) ? path : std::string();
    musicLoops_ = loop;
}

bool RecordingAudioDevice::preload(const std::string& path) {
    preloaded_.push_back(std::filesystem::path(path).filename().string());
    return playable(path);
}

int RecordingAudioDevice::playEffect(const std::string& path, bool, float, float, float) {
    // Ids start at 1, so 0 can mean that nothing played.
    if (!playable(path)) return 0;
    ++effects_;
    return nextId_++;
}

}  // namespace headless
