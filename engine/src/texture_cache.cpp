// The picture cache: load once, count users, placeholder for missing pictures.
#include "texture_cache.hpp"

#include "engine/files.hpp"

namespace engine {

// Pictures are cached by file name with a count of users. acquire loads on the first request and
// adds a user, release takes one off by texture id, and a picture leaves the device only when
// purgeUnused finds it without users. A failed load is remembered, so later requests get the
// shared placeholder without another try.
TextureInfo TextureCache::placeholder() {
    if (placeholder_.id == 0)
        placeholder_ = device_.makeSolid(kPlaceholderSize, kPlaceholderSize, kPlaceholderColor);
    return placeholder_;
}

TextureInfo TextureCache::acquire(const std::string& file) {
    if (file.empty()) return {};
    auto it = byName_.find(file);
    if (it == byName_.end()) {
        Entry entry;
        if (auto info = device_.loadPicture(file); info && info->id != 0) {
            entry.info = *info;
        } else {
            entry.missing = true;
            reportMissingAsset(file, assetExists(file) ? "broken" : "missing");
        }
        it = byName_.emplace(file, entry).first;
        // Missing pictures get no entry here, so releasing the placeholder's id changes no count.
        if (!entry.missing) byId_[entry.info.id] = &it->second;
    }
    Entry& e = it->second;
    if (e.missing) return placeholder();
    ++e.users;
    return e.info;
}

void TextureCache::release(int textureId) {
    auto it = byId_.find(textureId);
    if (it != byId_.end() && it->second->users > 0) --it->second->users;
}

void TextureCache::purgeUnused() {
    for (auto it = byName_.begin(); it != byName_.end();) {
        Entry& e = it->second;
        if (!e.missing && e.users == 0) {
            // byId_ points into byName_, so its entry goes first.
            byId_.erase(e.info.id);
            device_.release(e.info.id);
            it = byName_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
