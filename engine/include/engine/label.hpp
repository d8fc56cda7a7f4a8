// A TrueType text node: font file, size, optional box, alignment, colour, bold, and text
// that can change; "\n" breaks lines. Its content size is the box, or the text's extent.
#pragma once

#include <memory>
#include <string>

#include "engine/node.hpp"
#include "engine/platform.hpp"

namespace engine {

class Label : public Node {
  public:
    // text in font `fontFile` (a name in the asset directory) at `size` points; with a
    // non-zero box the text wraps inside it and is aligned as given.
    static std::unique_ptr<Label> create(const std::string& text, const std::string& fontFile,
                                         float size, Size box = {}, HAlign hAlign = HAlign::Center,
                                         VAlign vAlign = VAlign::Center);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color c);
    void setBold(bool bold);

    const char* typeName() const override { return "Label"; }
    const std::string* text() const override { return &text_; }
    void draw(Renderer& renderer, const Affine& world) override;
    ~Label() override;

  private:
    void rebuild();

    std::string text_;
    std::string fontFile_;
    TextStyle style_;
    int textureId_ = 0;
};

}  // namespace engine
