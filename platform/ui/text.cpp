/*
 * Turns a string into one cached picture and draws that picture aligned in the node's rect.
 * draw(), preferredSize() and renderedFontSize() all call refresh() first, which compares the
 * current settings with key_ and calls rasterize() only on a difference. rasterize() has the text
 * split into lines, reduces the size if shrinking is on, and blends the lines into the cache.
 * lines_ holds views into text_, so it must be laid out again after text_ changes before it is
 * read.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"

namespace pf {

namespace {

// Steps over one whole UTF-8 character by skipping its continuation bytes (10xxxxxx), so that a
// word is not cut inside a character: from a two-byte letter at 0 it returns 2.
size_t nextCodepoint(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Lines overlap a little when the spacing is tight: keep the stronger pixel.
void blitMax(Image& dst, const Image& src, int ox, int oy) {
    for (int y = 0; y < src.height(); ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst.height()) continue;
        for (int x = 0; x < src.width(); ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst.width()) continue;
            uint32_t p = src.at(x, y);
            if (Image::alpha(p) > Image::alpha(dst.at(dx, dy))) dst.at(dx, dy) = p;
        }
    }
}

}  // namespace

Text::Text() {
    setRaycastTarget(false);
}

Text::~Text() = default;

void Text::setText(std::string_view text) {
    if (text == text_) return;
    // Nothing is marked as changed here; refresh() finds out by comparing with key_.text.
    text_.assign(text);
}

bool Text::refresh(float canvasScale) {
    TextRasterizer* tr = scene().ctx().text;
    if (!tr) return false;
    const float px = fontSize_ * canvasScale;
    const Vec2 rs = node().rectSize();
    // Width and height stay 0 when they cannot affect the layout, so resizing the rect of plain
    // text does not rasterize it again.
    const int width = (wrap_ || shrink_) ? std::max(0, int(std::floor(rs.x * canvasScale))) : 0;
    const int height = (wrap_ && shrink_) ? std::max(0, int(std::floor(rs.y * canvasScale))) : 0;
    const bool same = key_.valid && key_.font == font_ && key_.pixelSize == px &&
                      key_.width == width && key_.height == height &&
                      key_.lineSpacing == lineSpacing_ && key_.align == align_ &&
                      key_.wrap == wrap_ && key_.shrink == shrink_ && key_.text == text_;
    if (!same) {
        // The key is filled before rasterize() runs, because that reads its pixel size and limits
        // from it. Text that yields no picture is remembered this way too.
        key_.text = text_;
        key_.font = font_;
        key_.pixelSize = px;
        key_.width = width;
        key_.height = height;
        key_.lineSpacing = lineSpacing_;
        key_.align = align_;
        key_.wrap = wrap_;
        key_.shrink = shrink_;
        key_.valid = true;
        rasterize(*tr);
    }
    return !empty_;
}

// Fills lines greedily, word by word, measuring the whole candidate line each time. If seven
// letters fit, "aa bbb cc" first grows to "aa bbb", then "cc" overflows and starts the next line.
// Spaces at a break belong to neither line.
void Text::wrapParagraph(TextRasterizer& tr, std::string_view p, float pixelSize, int width) {
    const size_t before = lines_.size();
    if (!wrap_ || width <= 0) {
        lines_.push_back(p);
        return;
    }
    auto fits = [&](std::string_view s) {
        return tr.measure(s, font_, pixelSize).x <= float(width);
    };
    size_t lineStart = 0, lineEnd = 0, i = 0;
    bool open = false;  // a line with at least one word is being filled
    while (i < p.size()) {
        size_t ws = i;
        while (ws < p.size() && p[ws] == ' ') ++ws;
        size_t we = ws;
        while (we < p.size() && p[we] != ' ') ++we;
        if (ws == we) break;  // trailing spaces
        const size_t start = open ? lineStart : ws;
        if (fits(p.substr(start, we - start))) {
            lineStart = start;
            lineEnd = we;
            open = true;
            i = we;
            continue;
        }
        if (open) {
            lines_.push_back(p.substr(lineStart, lineEnd - lineStart));
            open = false;
            // The word that did not fit is tried again on an empty line, where it either fits or
            // is broken up.
            i = ws;
            continue;
        }
        // A word wider than the line on its own: break it between characters.
        size_t k = nextCodepoint(p, ws);
        while (k < we) {
            size_t next = nextCodepoint(p, k);
            if (!fits(p.substr(ws, next - ws))) break;
            k = next;
        }
        lines_.push_back(p.substr(ws, k - ws));
        // The rest of the word is treated as a new word, so later words can still join it on its
        // line.
        i = k;
    }
    if (open) lines_.push_back(p.substr(lineStart, lineEnd - lineStart));
    // An empty or all-space paragraph still counts as one line. This keeps blank lines in the text
    // and guarantees blockHeight() at least one line for its unsigned size() - 1.
    if (lines_.size() == before) lines_.push_back(p.substr(0, 0));
}

float Text::layoutLines(TextRasterizer& tr, float pixelSize, int width) {
    lines_.clear();
    std::string_view all = text_;
    size_t start = 0;
    while (true) {
        size_t nl = all.find('\n', start);
        std::string_view para =
            all.substr(start, nl == std::string_view::npos ? all.npos : nl - start);
        wrapParagraph(tr, para, pixelSize, width);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    float widest = 0.f;
    for (std::string_view l : lines_) {
        if (!l.empty()) widest = std::max(widest, tr.measure(l, font_, pixelSize).x);
    }
    return widest;
}

float Text::blockHeight(TextRasterizer& tr, float pixelSize) const {
    const float lineH = tr.measure("Ag", font_, pixelSize).y;
    // Three lines at size 40 with spacing 1.15 take 2 * 46 pixels plus one measured line height.
    return float(lines_.size() - 1) * pixelSize * lineSpacing_ + lineH;
}

void Text::rasterize(TextRasterizer& tr) {
    // Set first, so that each early return below leaves refresh() reporting nothing to draw.
    empty_ = true;
    fittedPixelSize_ = key_.pixelSize;
    if (text_.empty() || key_.pixelSize <= 0.f) return;
    float size = key_.pixelSize;
    float widest = layoutLines(tr, size, key_.width);
    if (shrink_ && key_.width > 0) {
        const float smallest = key_.pixelSize * 0.5f;
        auto fits = [&] {
            return widest <= float(key_.width) &&
                   (key_.height <= 0 || blockHeight(tr, size) <= float(key_.height));
        };
        while (!fits() && size > smallest) {
            // Sizes go 100, 94, 88.36 and so on, ending at exactly half. At that size the text is
            // kept even if it still does not fit. Each step lays the lines out again, since a
            // smaller font wraps elsewhere.
            size = std::max(smallest, size * 0.94f);
            widest = layoutLines(tr, size, key_.width);
        }
    }
    fittedPixelSize_ = size;
    const float advance = size * lineSpacing_;
    const int w = int(std::ceil(widest));
    const int h = int(std::ceil(blockHeight(tr, size)));
    if (w <= 0 || h <= 0) return;
    // The lines are drawn straight into the cached picture's storage (a clock's label changes
    // every second).
    if (!cache_) cache_ = std::make_unique<Sprite>(Image(w, h));
    Image& out = cache_->replacePixels(w, h);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        tr.renderInto(line_, lines_[i], font_, size);
        int x = 0;
        if (align_ == TextAlign::Center) x = (w - line_.width()) / 2;
        if (align_ == TextAlign::Right) x = w - line_.width();
        // Rounded from the line's index rather than added up, so errors do not build: with an
        // advance of 34.4, line index 2 lands at 69, not 68. Skipped empty lines still take their
        // place.
        blitMax(out, line_, x, int(std::lround(float(i) * advance)));
    }
    empty_ = false;
}

void Text::draw(DrawList& list, const UIDrawContext& ctx) {
    const Color tint = finalColor(ctx);
    if (tint.a <= 0.f || !refresh(ctx.canvasScale)) return;
    const PixelRect r = pixelRect(ctx);
    const Vec3 s = node().lossyScale();
    // The cached pixels already include the canvas scale, so it is divided out: a node scale of 3
    // on a canvas scale of 2 stretches them by 1.5 at zoom 1.
    const float kx = std::abs(s.x) / ctx.canvasScale * ctx.zoom;
    const float ky = std::abs(s.y) / ctx.canvasScale * ctx.zoom;
    PixelRect dst{0.f, 0.f, float(cache_->width()) * kx, float(cache_->height()) * ky};
    switch (align_) {
        case TextAlign::Left:
            dst.x = r.x;
            break;
        case TextAlign::Center:
            dst.x = r.x + (r.w - dst.w) * 0.5f;
            break;
        case TextAlign::Right:
            dst.x = r.x + r.w - dst.w;
            break;
    }
    switch (valign_) {
        case TextVAlign::Top:
            dst.y = r.y;
            break;
        case TextVAlign::Middle:
            dst.y = r.y + (r.h - dst.h) * 0.5f;
            break;
        case TextVAlign::Bottom:
            dst.y = r.y + r.h - dst.h;
            break;
    }
    // Unscaled text lands on whole pixels, so it stays crisp.
    if (std::abs(kx - 1.f) < 1e-4f && std::abs(ky - 1.f) < 1e-4f) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    // Taken before the sprite is added, so addNegative() knows where this text's own commands
    // begin.
    const size_t first = list.commands().size();
    list.addSprite(*cache_, dst, tint, ctx.clip);
    addNegative(list, first);
}

Vec2 Text::preferredSize() {
    const float cs = canvasScale();
    // The result has to be checked, because cache_ may be null or still hold the picture of an
    // earlier text.
    if (!refresh(cs)) return {};
    return {float(cache_->width()) / cs, float(cache_->height()) / cs};
}

float Text::renderedFontSize() {
    const float cs = canvasScale();
    // The result can be ignored: rasterize() sets fittedPixelSize_ even for empty text.
    refresh(cs);
    return fittedPixelSize_ / cs;
}

}  // namespace pf
