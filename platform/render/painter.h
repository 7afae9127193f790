#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/image.h"
#include "platform/render/render_device.h"

namespace pf {

enum class FillRule { NonZero, EvenOdd };
enum class TextAlign { Left, Center, Right };
enum class LineCap { Butt, Round, Square };
// Normal paints over; Erase removes alpha where it would paint (cut-outs in glyphs).
enum class BlendMode { Normal, Erase };

// x' = a*x + c*y + e, y' = b*x + d*y + f. Pixels, y down.
struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static Transform2D translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Transform2D scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive angles turn clockwise on screen (y points down).
    static Transform2D rotate(float radians) {
        const float c = std::cos(radians), s = std::sin(radians);
        return {c, s, -s, c, 0, 0};
    }
    // Applies `o` first, then this.
    Transform2D operator*(const Transform2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
};

// A vector outline: contours of lines and curves, flattened when filled or stroked (at the
// resolution they land on), so a path made once can be drawn at any size.
class Path {
  public:
    Path& moveTo(Vec2 p);
    Path& lineTo(Vec2 p);
    Path& quadTo(Vec2 control, Vec2 p);
    Path& cubicTo(Vec2 c1, Vec2 c2, Vec2 p);
    // Circular arc from `startAngle` to `endAngle` (radians, clockwise on screen when the end is
    // larger); joins the current point with a line, or starts a contour.
    Path& arc(Vec2 center, float radius, float startAngle, float endAngle);
    Path& close();

    Path& addCircle(Vec2 center, float radius);
    Path& addEllipse(Vec2 center, float rx, float ry);
    Path& addRect(float x, float y, float w, float h);
    Path& addRoundedRect(float x, float y, float w, float h, float radius);
    Path& addPolygon(std::span<const Vec2> points);
    Path& addPath(const Path& other);

    Path transformed(const Transform2D& t) const;
    bool empty() const { return verbs_.empty(); }

    // Polylines of the outline in the path's own coordinates; `tolerance` is the largest
    // distance between a curve and its chords. Closed contours end at their start; `closed`,
    // if given, says which ones were.
    std::vector<std::vector<Vec2>> flatten(float tolerance = 0.03f,
                                           std::vector<bool>* closed = nullptr) const;

  private:
    enum class Verb : uint8_t { Move, Line, Quad, Cubic, Close };
    std::vector<Verb> verbs_;
    std::vector<Vec2> points_;
    Vec2 start_;
    bool open_ = false;
};

struct GradientStop {
    float t;
    Color color;
};

// A colour ramp along a line (linear) or out from a centre (radial).
struct Gradient {
    enum class Kind { Linear, Radial };
    Kind kind = Kind::Linear;
    Vec2 p0;              // start (linear) or centre (radial)
    Vec2 p1;              // end (linear)
    float radius = 1.f;   // radial
    float radiusY = 0.f;  // radial, for an elliptical ramp (0 = circular)
    std::vector<GradientStop> stops;

    static Gradient linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
    static Gradient vertical(float y0, float y1, Color top, Color bottom);
    static Gradient radial(Vec2 center, float radius, std::vector<GradientStop> stops);
    static Gradient elliptical(Vec2 center, float rx, float ry, std::vector<GradientStop> stops);
    Color at(Vec2 p) const;
};

// Draws onto an image: pixels y down, float coordinates, anti-aliased edges, source-over
// blending in straight alpha. An optional clip (a rectangle and/or a soft mask) limits every
// operation.
class Painter {
  public:
    using Shader = std::function<Color(float x, float y)>;

    explicit Painter(Image& target);

    Image& image() { return img_; }
    int width() const { return img_.width(); }
    int height() const { return img_.height(); }

    void clear(Color c);
    void setBlendMode(BlendMode mode) { mode_ = mode; }
    BlendMode blendMode() const { return mode_; }
    // Intersects the clip with a shape (anti-aliased); resetClip() lifts it.
    void clipRect(float x, float y, float w, float h);
    void clipRoundedRect(float x, float y, float w, float h, float radius);
    void clipPath(const Path& path, FillRule rule = FillRule::NonZero);
    void resetClip();

    void fillRect(float x, float y, float w, float h, Color c);
    void fillRect(float x, float y, float w, float h, const Gradient& g);
    void fillRoundedRect(float x, float y, float w, float h, float radius, Color c);
    void fillRoundedRect(float x, float y, float w, float h, float radius, const Gradient& g);
    // Per-pixel colour (x, y are the pixel centre) inside an anti-aliased rounded rect.
    void shadeRoundedRect(float x, float y, float w, float h, float radius, const Shader& shader);
    // The line is centred on the outline.
    void strokeRoundedRect(float x, float y, float w, float h, float radius, Color c, float width);
    void fillCircle(float cx, float cy, float r, Color c);
    void fillCircle(float cx, float cy, float r, const Gradient& g);
    void strokeCircle(float cx, float cy, float r, Color c, float width);
    void fillEllipse(float cx, float cy, float rx, float ry, Color c);
    void fillPolygon(std::span<const Vec2> points, Color c, FillRule rule = FillRule::NonZero);
    void fillPath(const Path& path, Color c, FillRule rule = FillRule::NonZero);
    void fillPath(const Path& path, const Gradient& g, FillRule rule = FillRule::NonZero);
    // Round joins; closed contours join at their start too.
    void strokePath(const Path& path, Color c, float width, LineCap cap = LineCap::Round);
    void line(Vec2 a, Vec2 b, float width, Color c, LineCap cap = LineCap::Butt);

    // A soft drop shadow of a rounded rect: `blur` is the distance over which it fades out.
    void shadow(float x, float y, float w, float h, float radius, float blur, Color c);

    // Bilinear (area-averaged when shrinking) blit of `src` into `dst`, its alpha scaled.
    void drawImage(const Image& src, const PixelRect& dst, float alpha = 1.f);
    // As drawImage, with each source pixel multiplied by `tint` (white art takes the tint).
    void drawImageTinted(const Image& src, const PixelRect& dst, Color tint);
    void drawImageTinted(const Image& src, const IntRect& srcRect, const PixelRect& dst,
                         Color tint);

    // One line of text, tinted; (x, y) is the top of the line box at the alignment point.
    // Returns the width drawn.
    float text(TextRasterizer& rasterizer, std::string_view utf8, FontStyle style, float px,
               float x, float y, Color c, TextAlign align = TextAlign::Left);
    // Text whose inked pixels are scaled to `box`'s height, centred in it, and squeezed
    // horizontally if wider than the box. Returns the inked rect.
    // With a `reference` text, its ink sets the scale and the baseline instead, so that a set of
    // labels ("A", "10", "Q") share one cap height.
    PixelRect textFit(TextRasterizer& rasterizer, std::string_view utf8, FontStyle style,
                      const PixelRect& box, Color c, TextAlign align = TextAlign::Center,
                      std::string_view reference = {});

    // The inked bounds of an image (alpha above a threshold); empty if none.
    static IntRect inkBounds(const Image& img, uint8_t threshold = 8);
    static Image flipped(const Image& img, bool horizontal, bool vertical);
    // Draws `img` on top of this painter's image as a layer with `alpha`.
    void composite(const Image& layer, int x, int y, float alpha = 1.f);

  private:
    struct Box {
        int x0, y0, x1, y1;  // half-open pixel box
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    Box bounds(float x0, float y0, float x1, float y1) const;
    void blendPixel(uint32_t& dst, float r, float g, float b, float a) const;
    float clipAt(int x, int y) const;
    // Coverage of a path over a box, into mask_ (row-major, box-sized).
    Box rasterize(const std::vector<std::vector<Vec2>>& contours, FillRule rule);
    template <class Cover, class Source>
    void blend(const Box& box, Cover cover, Source source);
    // As blend, with a span per row that is wholly covered (solid) or wholly empty.
    template <class Cover, class Source, class Span>
    void blendSpans(const Box& box, Cover cover, Source source, Span span, bool spanIsSolid);
    void fillMask(const Box& box, const Gradient* g, Color c);
    void strokeContours(const std::vector<std::vector<Vec2>>& contours,
                        const std::vector<bool>& closed, Color c, float width, LineCap cap);
    void sampleImage(const Image& src, const IntRect& srcRect, const PixelRect& dst, Color tint);

    Image& img_;
    BlendMode mode_ = BlendMode::Normal;
    std::vector<float> clip_;  // per pixel, empty = none
    Box clipBox_;
    std::vector<float> mask_;
    std::vector<float> acc_;
    std::vector<float> delta_;
};

}  // namespace pf
