// Pictures loaded ahead and held until the holder is gone.
#include "engine/preload.hpp"

#include "current_director.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "texture_cache.hpp"

namespace engine {

PreloadedPictures::PreloadedPictures(const std::vector<std::string>& files) {
    Director* d = currentDirector();
    if (!d) return;
    for (const std::string& file : files) {
        // A file not there yet (a browser still fetching it) is left to the screen itself,
        // which loads it when it is built.
        if (!assetExists(file)) continue;
        const int id = d->textures().acquire(file).id;
        if (id != 0) textureIds_.push_back(id);
    }
}

PreloadedPictures::~PreloadedPictures() {
    Director* d = currentDirector();
    if (!d) return;
    for (int id : textureIds_) d->textures().release(id);
}

}  // namespace engine
