// Pictures by asset file name, loaded once through the platform's TextureDevice and
// shared by every sprite that shows them. A missing or broken picture is reported once
// and shows as a fixed-size placeholder. Users are counted so that pictures no scene
// uses any more can be released when a scene is gone.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/platform.hpp"

namespace engine {

class TextureCache {
  public:
    // The placeholder's size and colour (magenta: nothing in the game is that colour).
    static constexpr int kPlaceholderSize = 64;
    static constexpr Color kPlaceholderColor{255, 0, 255, 255};

    explicit TextureCache(TextureDevice& device) : device_(device) {}

    // The picture `file`, loaded on first use, counting one more user; the placeholder
    // when the file is missing or does not decode. An empty name gives no texture.
    TextureInfo acquire(const std::string& file);
    // One user of textureId is gone.
    void release(int textureId);
    // Releases the pictures that have no users left.
    void purgeUnused();
    bool isPlaceholder(int textureId) const {
        return textureId != 0 && textureId == placeholder_.id;
    }
    // Whether the picture `file` is loaded (a missing one is not).
    bool isLoaded(const std::string& file) const {
        const auto it = byName_.find(file);
        return it != byName_.end() && !it->second.missing;
    }
    // Pictures currently loaded (placeholder entries not counted).
    std::size_t loadedCount() const { return byId_.size(); }

  private:
    struct Entry {
        TextureInfo info;
        int users = 0;
        bool missing = false;
    };
    TextureInfo placeholder();

    TextureDevice& device_;
    std::unordered_map<std::string, Entry> byName_;
    std::unordered_map<int, Entry*> byId_;
    TextureInfo placeholder_;
};

}  // namespace engine
