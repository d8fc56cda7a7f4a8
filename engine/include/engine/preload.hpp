// Pictures held ahead of the screen that shows them: loaded when the holder is made, so
// that a window decodes them in the spare time of the frames before that screen is built,
// and let go when the holder is gone (by then the screen's own sprites hold them).
#pragma once

#include <string>
#include <vector>

namespace engine {

class PreloadedPictures {
  public:
    // Loads every picture of `files` that is there through the running director's picture
    // cache (one still missing is neither loaded nor reported).
    explicit PreloadedPictures(const std::vector<std::string>& files);
    ~PreloadedPictures();
    PreloadedPictures(const PreloadedPictures&) = delete;
    PreloadedPictures& operator=(const PreloadedPictures&) = delete;

  private:
    std::vector<int> textureIds_;
};

}  // namespace engine
