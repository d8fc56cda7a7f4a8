// Text nodes: the backend lays the text out into a texture, rebuilt when it changes.
#include "engine/label.hpp"

#include "current_director.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/renderer.hpp"

namespace engine {

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontFile,
                                     float size, Size box, HAlign hAlign, VAlign vAlign) {
    auto label = std::make_unique<Label>();
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->style_.fontPath = fontFile;
    label->style_.size = size;
    label->style_.box = box;
    label->style_.hAlign = hAlign;
    label->style_.vAlign = vAlign;
    label->rebuild();
    return label;
}

// The texture belongs to this label alone, so it is released here; with no current director there
// is no device left to give it back to.
Label::~Label() {
    if (Director* d = currentDirector(); d && textureId_ != 0)
        d->platform().textures().release(textureId_);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setTextColor(Color c) {
    if (c == style_.color) return;
    style_.color = c;
    rebuild();
}

void Label::setBold(bool bold) {
    if (bold == style_.bold) return;
    style_.bold = bold;
    rebuild();
}

void Label::rebuild() {
    // Both sides must be positive to count as a box: 200 by 0 is unboxed, and the node then takes
    // the size of the laid-out text, or zero if there is none.
    const bool boxed = style_.box.width > 0.0f && style_.box.height > 0.0f;
    Size size = boxed ? style_.box : Size{};
    Director* d = currentDirector();
    if (d) {
        TextureDevice& device = d->platform().textures();
        // The old texture goes first and the id is zeroed, so empty text or a failed layout leaves
        // no texture rather than a released id.
        if (textureId_ != 0) device.release(textureId_);
        textureId_ = 0;
        if (!text_.empty()) {
            if (auto info = device.makeText(style_, text_); info && info->id != 0) {
                textureId_ = info->id;
                if (!boxed)
                    size = {static_cast<float>(info->width), static_cast<float>(info->height)};
            } else {
                reportMissingAsset(fontFile_, assetExists(fontFile_) ? "unusable font" : "missing");
            }
        }
    }
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const Affine& world) {
    // The text colour went to makeText with the style, so the tint stays white and carries only
    // the node's opacity.
    Color tint{255, 255, 255, static_cast<unsigned char>(getOpacity())};
    renderer.drawTexture(textureId_, getContentSize(), world, tint);
}

}  // namespace engine
