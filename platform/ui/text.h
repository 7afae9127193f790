#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/painter.h"  // TextAlign, shared with the image painter
#include "platform/render/render_device.h"
#include "platform/ui/graphic.h"

namespace pf {

class Sprite;

enum class TextVAlign { Top, Middle, Bottom };

// A line (or lines, split at '\n' and, with wrap on, at the rect's width) of text in the rect.
// Rasterized through the context's text rasterizer at the canvas's pixel size and cached; it is
// rasterized again only when the text, font, size or wrap width changes. Not a raycast target
// by default. Scales of the node relative to the canvas (a pop-in tween) stretch the cached
// pixels instead of rasterizing again.
class Text : public Graphic {
  public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    FontStyle font() const { return font_; }
    void setFont(FontStyle f) { font_ = f; }
    float fontSize() const { return fontSize_; }  // canvas units
    void setFontSize(float s) { fontSize_ = s; }
    TextAlign align() const { return align_; }
    void setAlign(TextAlign a) { align_ = a; }
    TextVAlign vAlign() const { return valign_; }
    void setVAlign(TextVAlign a) { valign_ = a; }
    bool wrap() const { return wrap_; }
    void setWrap(bool w) { wrap_ = w; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    // Shrinks the font, down to half its size, until the text fits the rect's width (and its
    // height too when wrapping).
    bool shrinkToFit() const { return shrink_; }
    void setShrinkToFit(bool s) { shrink_ = s; }

    void draw(DrawList& list, const UIDrawContext& ctx) override;
    // Size of the rendered text in canvas units (after wrapping), for layouts.
    Vec2 preferredSize();
    // Font size in canvas units after shrinking to fit (fontSize() when it fits).
    float renderedFontSize();

  private:
    // Everything the cached pixels depend on.
    struct CacheKey {
        std::string text;
        FontStyle font = FontStyle::Regular;
        float pixelSize = 0.f;
        int width = 0;   // wrap or fit width in pixels, 0 when neither is on
        int height = 0;  // fit height in pixels when wrapping and shrinking
        float lineSpacing = 0.f;
        TextAlign align = TextAlign::Center;
        bool wrap = false;
        bool shrink = false;
        bool valid = false;
    };

    // Brings the cached pixels up to date for this canvas scale; false when there is nothing
    // to draw.
    bool refresh(float canvasScale);
    void rasterize(TextRasterizer& tr);
    // Splits text_ into lines at '\n' and (when wrapping) at `width` pixels; returns the widest.
    float layoutLines(TextRasterizer& tr, float pixelSize, int width);
    void wrapParagraph(TextRasterizer& tr, std::string_view p, float pixelSize, int width);
    float blockHeight(TextRasterizer& tr, float pixelSize) const;

    std::string text_;
    FontStyle font_ = FontStyle::Regular;
    float fontSize_ = 40.f;
    TextAlign align_ = TextAlign::Center;
    TextVAlign valign_ = TextVAlign::Middle;
    bool wrap_ = false;
    bool shrink_ = false;
    float lineSpacing_ = 1.15f;
    std::unique_ptr<Sprite> cache_;
    CacheKey key_;
    float fittedPixelSize_ = 0.f;
    bool empty_ = true;
    std::vector<std::string_view> lines_;
    Image line_;  // one rasterized line, reused
};

}  // namespace pf
