#pragma once

#include <memory>
#include <string>

#include "platform/render/render_device.h"
#include "platform/ui/graphic.h"

namespace pf {

class Sprite;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// A line (or lines, split at '\n' and, with wrap on, at the rect's width) of text in the rect.
// Rasterized through the context's text rasterizer at the canvas's pixel size and cached; it is
// rasterized again only when the text, font, size or wrap width changes. Not a raycast target
// by default.
class Text : public Graphic {
public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    FontStyle font() const { return font_; }
    void setFont(FontStyle f);
    float fontSize() const { return fontSize_; }  // canvas units
    void setFontSize(float s);
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a) { align_ = a; }
    TextVAlign vAlign() const { return valign_; }
    void setVAlign(TextVAlign a) { valign_ = a; }
    bool wrap() const { return wrap_; }
    void setWrap(bool w);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    // Shrinks the font, down to half its size, until the text fits the rect's width.
    bool shrinkToFit() const { return shrink_; }
    void setShrinkToFit(bool s);

    void draw(DrawList& list, const UIDrawContext& ctx) override;
    // Size of the rendered text in canvas units (after wrapping), for layouts.
    Vec2 preferredSize();

private:
    std::string text_;
    FontStyle font_ = FontStyle::Regular;
    float fontSize_ = 40.f;
    TextAlign align_ = TextAlign::Center;
    TextVAlign valign_ = TextVAlign::Middle;
    bool wrap_ = false;
    bool shrink_ = false;
    float lineSpacing_ = 1.15f;
    std::unique_ptr<Sprite> cache_;
    std::string cacheKey_;
};

}  // namespace pf
