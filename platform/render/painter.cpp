/*
 * Draws antialiased shapes, images and text into an Image on the CPU. Simple shapes compute each
 * pixel's coverage from a formula; paths, polygons and strokes are flattened to contours and
 * scan-converted by rasterize into the shared mask_, which fillMask or clipPath must read before
 * the next rasterize call. Both routes end in blend or blendSpans, which multiply coverage by the
 * clip and pass the colour to blendPixel. bounds keeps all of them inside clipBox_, and therefore
 * inside the image, so the pixel loops do no range checks of their own.
 */
#include "platform/render/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace pf {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sub-scanlines per pixel row for paths; horizontal coverage is exact.
constexpr int kSubRows = 16;
// Pixel centres this far inside an outline are wholly covered.
constexpr float kSolidInset = 0.5f + 1e-3f;

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
// Channel 0..1 to 0..255, rounded; cheaper than lround in the per-pixel paths.
uint32_t toByte(float v) {
    // Adding 0.5 before truncation rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps
    // a channel from spilling into its neighbour when packed.
    return uint32_t(clamp01(v) * 255.f + 0.5f);
}
uint32_t packFast(float r, float g, float b, float a) {
    return (toByte(a) << 24) | (toByte(r) << 16) | (toByte(g) << 8) | toByte(b);
}
float cross(Vec2 a, Vec2 b) {
    // Positive when b lies on the side of a that the +x axis turns to on its way to +y; stroke
    // joins and winding rely on this sign.
    return a.x * b.y - a.y * b.x;
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Signed distance to the outline: negative inside, 0 on it, positive outside. For a 10 x 10 square
// centred on (5, 5) with radius 2, the centre gives qx = qy = -3, so the result is -3 - 2 = -5,
// the distance to the nearest side.
float roundedRectSdf(float px, float py, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(px - cx) - hw + r;
    const float qy = std::abs(py - cy) - hh + r;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// Holds the rectangle as centre and half sizes, with the radius limited to half the shorter side.
// Callers turn away empty sizes first, since the clamp needs an upper bound of at least 0.
struct RoundedRect {
    float cx, cy, hw, hh, r;
    RoundedRect(float x, float y, float w, float h, float radius)
        : cx(x + w * 0.5f),
          cy(y + h * 0.5f),
          hw(w * 0.5f),
          hh(h * 0.5f),
          r(std::clamp(radius, 0.f, std::min(w, h) * 0.5f)) {}
    float sdf(float px, float py) const { return roundedRectSdf(px, py, cx, cy, hw, hh, r); }
    // Pixels of row `y` whose centres lie at least `inset` inside the outline, as [a, b).
    std::pair<int, int> innerSpan(int y, float inset) const {
        // Insetting the outline moves the sides in and shrinks the corner radius by the same
        // amount, down to a sharp corner.
        const float ihw = hw - inset, ihh = hh - inset, ir = std::max(r - inset, 0.f);
        const float dy = std::abs(float(y) + 0.5f - cy);
        if (ihw <= 0.f || dy > ihh) return {0, 0};
        float ext = ihw;
        const float ey = ihh - ir;
        if (dy > ey) {
            // In the corner rows the half width shrinks along the circle: t is the height above
            // the corner's centre and the square root is the circle's half chord there.
            const float t = dy - ey;
            ext = ihw - ir + std::sqrt(std::max(ir * ir - t * t, 0.f));
        }
        constexpr float kFar = 1e7f;
        // A pixel's centre is at x + 0.5, hence the shift. For x 0 to 10, no radius and an inset
        // of 0.501, the ends are ceil(0.001) = 1 and floor(8.999) + 1 = 9, so pixels 1 to 8. The
        // clamp comes before the cast because converting an out-of-range float to int is
        // undefined.
        return {int(std::ceil(std::clamp(cx - ext - 0.5f, -kFar, kFar))),
                int(std::floor(std::clamp(cx + ext - 0.5f, -kFar, kFar))) + 1};
    }
};

// A gradient read through a table, for per-pixel fills.
class GradientSampler {
  public:
    // Keeps a reference to the gradient, which must outlive the sampler. The table can be filled
    // before dir_, irx_ and iry_ are set because colourAt goes through the gradient itself and
    // uses none of them.
    explicit GradientSampler(const Gradient& g) : g_(g) {
        for (int i = 0; i < kSize; ++i) {
            const float t = float(i) / float(kSize - 1);
            lut_[size_t(i)] = colourAt(t);
        }
        if (g.kind == Gradient::Kind::Linear) {
            const Vec2 d = g.p1 - g.p0;
            const float len2 = d.x * d.x + d.y * d.y;
            // Dividing by the squared length makes one dot product give the ramp position: from y
            // = 0 to y = 100, dir_ is (0, 0.01) and y = 25 gives 0.25. Coincident end points give
            // 0 everywhere.
            dir_ = len2 > 0.f ? d / len2 : Vec2{0.f, 0.f};
        } else {
            irx_ = 1.f / std::max(g.radius, 1e-6f);
            iry_ = 1.f / std::max(g.radiusY > 0.f ? g.radiusY : g.radius, 1e-6f);
        }
    }
    Color at(float x, float y) const {
        float t;
        if (g_.kind == Gradient::Kind::Linear) {
            t = (x - g_.p0.x) * dir_.x + (y - g_.p0.y) * dir_.y;
        } else {
            const float dx = (x - g_.p0.x) * irx_, dy = (y - g_.p0.y) * iry_;
            t = std::sqrt(dx * dx + dy * dy);
        }
        // Outside 0..1 the end stops hold (they may sit inside 0..1 themselves).
        if (t <= 0.f || t >= 1.f) return g_.at(pointFor(t));
        // Rounds to the nearest entry: t = 0.25 reads 0.25 * 511 + 0.5 = 128.25, entry 128.
        return lut_[size_t(t * float(kSize - 1) + 0.5f)];
    }

  private:
    static constexpr int kSize = 512;
    Color colourAt(float t) const { return g_.at(pointFor(t)); }
    // A point whose ramp position is t, to ask the gradient itself.
    Vec2 pointFor(float t) const {
        if (g_.kind == Gradient::Kind::Linear) return g_.p0 + (g_.p1 - g_.p0) * t;
        // Walks along +x from the centre, where the vertical radius has no influence, so this
        // serves circles and ellipses alike.
        return {g_.p0.x + g_.radius * t, g_.p0.y};
    }
    const Gradient& g_;
    std::array<Color, kSize> lut_;
    Vec2 dir_;
    float irx_ = 1.f, iry_ = 1.f;
};

// Chords for a curve whose deviation over tolerance is `ratio`; bad numbers get one.
int segmentsFor(float ratio) {
    // Splitting a curve into n chords divides its deviation by n squared, so a ratio of 9 needs 3
    // chords. A NaN fails the comparison below and ends as one chord; infinity is capped at 256.
    const float n = std::ceil(std::sqrt(ratio));
    return n >= 1.f ? int(std::min(n, 256.f)) : 1;
}

// Shoelace formula. The modulo joins the last point to the first, so the polygon need not repeat
// its start.
float signedArea(const std::vector<Vec2>& poly) {
    float a = 0.f;
    for (size_t i = 0, n = poly.size(); i < n; ++i) a += cross(poly[i], poly[(i + 1) % n]);
    return a * 0.5f;
}

// Gives every piece the same winding. Under the non-zero rule overlapping pieces then add up to a
// union; opposite windings would cancel and leave holes.
void addPositive(std::vector<std::vector<Vec2>>& out, std::vector<Vec2> poly) {
    if (signedArea(poly) < 0.f) std::reverse(poly.begin(), poly.end());
    out.push_back(std::move(poly));
}

std::vector<Vec2> circlePolygon(Vec2 c, float r, float tolerance = 0.02f) {
    const float steps =
        std::ceil(kPi / std::acos(std::max(0.f, 1.f - tolerance / std::max(r, 0.01f))));
    const int n = steps >= 8.f ? int(std::min(steps, 256.f)) : 8;
    std::vector<Vec2> pts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float a = 2.f * kPi * float(i) / float(n);
        pts[size_t(i)] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
    }
    return pts;
}

Color lerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Path

Path& Path::moveTo(Vec2 p) {
    // Verbs and points are separate streams: Move and Line own one point, Quad two, Cubic three
    // and Close none. flatten walks both in step, so each verb must push exactly its own number of
    // points.
    verbs_.push_back(Verb::Move);
    points_.push_back(p);
    start_ = p;
    open_ = true;
    return *this;
}

Path& Path::lineTo(Vec2 p) {
    // After a close, or on a new path, there is no current point, so the line's end becomes the
    // start of a contour. flatten reads the last point of a contour for curves and counts on a
    // Move having come first.
    if (!open_) return moveTo(p);
    verbs_.push_back(Verb::Line);
    points_.push_back(p);
    return *this;
}

Path& Path::quadTo(Vec2 control, Vec2 p) {
    // With nothing open the curve starts at its own control point, which supplies the start that
    // flatten needs.
    if (!open_) moveTo(control);
    verbs_.push_back(Verb::Quad);
    points_.push_back(control);
    points_.push_back(p);
    return *this;
}

Path& Path::cubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
    if (!open_) moveTo(c1);
    verbs_.push_back(Verb::Cubic);
    points_.push_back(c1);
    points_.push_back(c2);
    points_.push_back(p);
    return *this;
}

Path& Path::arc(Vec2 center, float radius, float startAngle, float endAngle) {
    const Vec2 first{center.x + radius * std::cos(startAngle),
                     center.y + radius * std::sin(startAngle)};
    // On an open contour the arc is joined by a straight line. addRoundedRect gets its sides this
    // way, while addCircle closes first to avoid such a line.
    if (open_) {
        lineTo(first);
    } else {
        moveTo(first);
    }
    const float sweep = endAngle - startAngle;
    if (!std::isfinite(sweep) || !std::isfinite(radius)) return *this;
    // One cubic for each quarter turn at most, up to the limit of 64 pieces. The small subtraction
    // stops rounding in a full turn from asking for a fifth piece.
    const int pieces =
        int(std::clamp(std::ceil(std::abs(sweep) / (kPi * 0.5f) - 1e-4f), 1.f, 64.f));
    const float step = sweep / float(pieces);
    // Length of the control handles that makes a cubic follow a circular arc: about 0.5523 *
    // radius for a quarter turn. A negative sweep makes step and k negative, which turns the
    // handles round for the opposite direction.
    const float k = 4.f / 3.f * std::tan(step / 4.f) * radius;
    float a = startAngle;
    for (int i = 0; i < pieces; ++i) {
        const float b = a + step;
        const Vec2 p0{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        const Vec2 p1{center.x + radius * std::cos(b), center.y + radius * std::sin(b)};
        const Vec2 t0{-std::sin(a), std::cos(a)};
        const Vec2 t1{-std::sin(b), std::cos(b)};
        cubicTo(p0 + t0 * k, p1 - t1 * k, p1);
        a = b;
    }
    return *this;
}

Path& Path::close() {
    if (open_) {
        verbs_.push_back(Verb::Close);
        open_ = false;
    }
    return *this;
}

Path& Path::addCircle(Vec2 center, float radius) {
    // Ends any open contour, so that arc begins with a Move.
    close();
    arc(center, radius, 0.f, 2.f * kPi);
    return close();
}

Path& Path::addEllipse(Vec2 center, float rx, float ry) {
    // The circle is built at unit size but flattened only after the transform, so the flattening
    // tolerance still applies to the ellipse's final size.
    Path unit;
    unit.addCircle({0, 0}, 1.f);
    return addPath(
        unit.transformed(Transform2D::translate(center.x, center.y) * Transform2D::scale(rx, ry)));
}

Path& Path::addRect(float x, float y, float w, float h) {
    close();
    moveTo({x, y}).lineTo({x + w, y}).lineTo({x + w, y + h}).lineTo({x, y + h});
    return close();
}

Path& Path::addRoundedRect(float x, float y, float w, float h, float radius) {
    // A radius too large for the box is cut to half the shorter side: 10 x 4 with radius 5 uses 2,
    // giving round ends.
    const float r = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    if (r <= 0.f) return addRect(x, y, w, h);
    close();
    // Four quarter turns from the top right corner, clockwise on screen as y points down. Each arc
    // draws the side leading to it and the final close draws the top.
    arc({x + w - r, y + r}, r, -kPi * 0.5f, 0.f);
    arc({x + w - r, y + h - r}, r, 0.f, kPi * 0.5f);
    arc({x + r, y + h - r}, r, kPi * 0.5f, kPi);
    arc({x + r, y + r}, r, kPi, kPi * 1.5f);
    return close();
}

Path& Path::addPolygon(std::span<const Vec2> points) {
    // Returns before close, so an empty polygon leaves an open contour as it was.
    if (points.empty()) return *this;
    close();
    moveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
    return close();
}

Path& Path::addPath(const Path& other) {
    close();
    verbs_.insert(verbs_.end(), other.verbs_.begin(), other.verbs_.end());
    points_.insert(points_.end(), other.points_.begin(), other.points_.end());
    // Takes over the other path's state: if its last contour is open, the next lineTo continues
    // from there.
    open_ = other.open_;
    start_ = other.start_;
    return *this;
}

Path Path::transformed(const Transform2D& t) const {
    Path out = *this;
    // Moving the control points is enough, because an affine map of a Bézier curve's points maps
    // the whole curve.
    for (Vec2& p : out.points_) p = t.apply(p);
    out.start_ = t.apply(start_);
    return out;
}

std::vector<std::vector<Vec2>> Path::flatten(float tolerance, std::vector<bool>* closed) const {
    std::vector<std::vector<Vec2>> out;
    std::vector<Vec2> cur;
    bool curClosed = false;
    auto finish = [&] {
        // A contour with a single point has no extent and is dropped. The closed flag is pushed
        // only together with a contour, so the two vectors stay index for index the same, given
        // that the caller passes an empty one.
        if (cur.size() >= 2) {
            out.push_back(std::move(cur));
            if (closed) closed->push_back(curClosed);
        }
        // A moved-from vector has an unspecified content; clear makes it usable again.
        cur.clear();
        curClosed = false;
    };
    const float tol = std::max(tolerance, 1e-3f);
    size_t pi = 0;
    for (Verb v : verbs_) {
        switch (v) {
            case Verb::Move:
                finish();
                cur.push_back(points_[pi++]);
                break;
            case Verb::Line:
                cur.push_back(points_[pi++]);
                break;
            case Verb::Quad: {
                const Vec2 p0 = cur.back(), c = points_[pi], p1 = points_[pi + 1];
                pi += 2;
                // The greatest distance between a quadratic and its chord is a quarter of this
                // second difference.
                const float dev = (p0 - c * 2.f + p1).length() * 0.25f;
                const int n = segmentsFor(dev / tol);
                for (int i = 1; i <= n; ++i) {
                    const float t = float(i) / float(n), u = 1.f - t;
                    cur.push_back(p0 * (u * u) + c * (2.f * u * t) + p1 * (t * t));
                }
                break;
            }
            case Verb::Cubic: {
                const Vec2 p0 = cur.back(), c1 = points_[pi], c2 = points_[pi + 1],
                           p1 = points_[pi + 2];
                pi += 3;
                // The larger second difference bounds the cubic's curvature; three quarters of it
                // bounds the distance from the chord.
                const float dd =
                    std::max((p0 - c1 * 2.f + c2).length(), (c1 - c2 * 2.f + p1).length());
                const int n = segmentsFor(0.75f * dd / tol);
                for (int i = 1; i <= n; ++i) {
                    const float t = float(i) / float(n), u = 1.f - t;
                    cur.push_back(p0 * (u * u * u) + c1 * (3.f * u * u * t) +
                                  c2 * (3.f * u * t * t) + p1 * (t * t * t));
                }
                break;
            }
            case Verb::Close:
                if (!cur.empty()) {
                    // Repeats the first point so that a closed contour ends where it began; within
                    // 1e-5 the path has already returned there. strokeContours removes the
                    // repeated point again.
                    if ((cur.back() - cur.front()).length() > 1e-5f) cur.push_back(cur.front());
                    curClosed = true;
                    finish();
                }
                break;
        }
    }
    // The last contour may have no Close or Move after it to flush it.
    finish();
    return out;
}

// ---------------------------------------------------------------------------------------------
// Gradient

Gradient Gradient::linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    Gradient g;
    g.kind = Kind::Linear;
    g.p0 = from;
    g.p1 = to;
    g.stops = std::move(stops);
    return g;
}

Gradient Gradient::vertical(float y0, float y1, Color top, Color bottom) {
    // Both points have x = 0, so the ramp direction has no x part and each row gets one colour.
    return linear({0, y0}, {0, y1}, {{0.f, top}, {1.f, bottom}});
}

Gradient Gradient::radial(Vec2 center, float radius, std::vector<GradientStop> stops) {
    Gradient g;
    g.kind = Kind::Radial;
    g.p0 = center;
    g.radius = radius;
    g.stops = std::move(stops);
    return g;
}

Gradient Gradient::elliptical(Vec2 center, float rx, float ry, std::vector<GradientStop> stops) {
    Gradient g = radial(center, rx, std::move(stops));
    // A radiusY of 0 or less means a circle to the readers, which then use radius for both axes.
    g.radiusY = ry;
    return g;
}

Color Gradient::at(Vec2 p) const {
    if (stops.empty()) return Color::clear();
    float t;
    if (kind == Kind::Linear) {
        const Vec2 d = p1 - p0;
        const float len2 = dot(d, d);
        t = len2 > 0.f ? dot(p - p0, d) / len2 : 0.f;
    } else {
        const float dx = (p.x - p0.x) / std::max(radius, 1e-6f);
        const float dy = (p.y - p0.y) / std::max(radiusY > 0.f ? radiusY : radius, 1e-6f);
        t = std::sqrt(dx * dx + dy * dy);
    }
    if (t <= stops.front().t) return stops.front().color;
    // Expects stops in ascending t and takes the first one at or beyond t. With stops at 0.2 and
    // 0.6, t = 0.3 mixes a quarter of the way. Two stops at the same t make a hard edge, and that
    // exact t gets the earlier colour.
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            const float span = stops[i].t - stops[i - 1].t;
            return lerpColor(stops[i - 1].color, stops[i].color,
                             span > 0.f ? (t - stops[i - 1].t) / span : 1.f);
        }
    }
    return stops.back().color;
}

// ---------------------------------------------------------------------------------------------
// Painter

Painter::Painter(Image& target) : img_(target), clipBox_{0, 0, target.width(), target.height()} {}

// Rounds outwards to whole pixels and cuts to the clip box. No overlap leaves an end at or before
// its start, so callers test the box with empty() before using it.
Painter::Box Painter::bounds(float x0, float y0, float x1, float y1) const {
    // Non-finite or absurd coordinates draw nothing rather than overflow.
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) {
        return {0, 0, 0, 0};
    }
    constexpr float kFar = 1e7f;
    auto lo = [&](float v) { return int(std::floor(std::clamp(v, -kFar, kFar))); };
    auto hi = [&](float v) { return int(std::ceil(std::clamp(v, -kFar, kFar))); };
    Box b{lo(x0), lo(y0), hi(x1), hi(y1)};
    b.x0 = std::max(b.x0, clipBox_.x0);
    b.y0 = std::max(b.y0, clipBox_.y0);
    b.x1 = std::min(b.x1, clipBox_.x1);
    b.y1 = std::min(b.y1, clipBox_.y1);
    return b;
}

float Painter::clipAt(int x, int y) const {
    // clip_ covers the whole image, not just the clip box, and an empty vector stands for no clip
    // at all. The position must lie in the image.
    return clip_.empty() ? 1.f : clip_[size_t(y) * size_t(img_.width()) + size_t(x)];
}

void Painter::blendPixel(uint32_t& dst, float r, float g, float b, float a) const {
    if (a <= 0.f) return;
    if (mode_ == BlendMode::Erase) {
        // Erasing lowers alpha only and keeps the colour bits: alpha 200 erased with a = 0.25
        // leaves 150. The source colour plays no part.
        const float left = float(Image::alpha(dst)) * (1.f - std::min(a, 1.f));
        dst = (dst & 0x00ffffffu) | (uint32_t(left + 0.5f) << 24);
        return;
    }
    // From here on alpha rounds to 255 anyway, so the pixel is overwritten without reading it.
    if (a >= 0.9995f) {
        dst = packFast(r, g, b, 1.f);
        return;
    }
    // Source-over for straight alpha: the colours are weighted by their share of the result and
    // divided by the new alpha. Half opaque over half opaque gives keep = 0.25 and alpha 0.75, so
    // the source counts for two thirds and the old colour for one third.
    const float da = Image::alpha(dst) / 255.f;
    const float keep = da * (1.f - a);
    const float oa = a + keep;
    if (oa <= 0.f) return;
    const float inv = 1.f / oa;
    const float orr = (r * a + Image::red(dst) / 255.f * keep) * inv;
    const float og = (g * a + Image::green(dst) / 255.f * keep) * inv;
    const float ob = (b * a + Image::blue(dst) / 255.f * keep) * inv;
    dst = packFast(orr, og, ob, oa);
}

template <class Cover, class Source>
void Painter::blend(const Box& box, Cover cover, Source source) {
    if (box.empty()) return;
    const int w = img_.width();
    uint32_t* px = img_.data();
    for (int y = box.y0; y < box.y1; ++y) {
        const float* clipRow = clip_.empty() ? nullptr : clip_.data() + size_t(y) * size_t(w);
        uint32_t* row = px + size_t(y) * size_t(w);
        for (int x = box.x0; x < box.x1; ++x) {
            // Coverage comes first and the colour is asked for only where something shows, which
            // spares a costly source outside the shape. Coverage scales the alpha, never the
            // colour channels.
            float cov = cover(x, y);
            if (clipRow) cov *= clipRow[x];
            if (cov <= 0.f) continue;
            const Color s = source(x, y);
            blendPixel(row[x], s.r, s.g, s.b, s.a * std::min(cov, 1.f));
        }
    }
}

// Like blend, but each row has a span [a, b) whose coverage is known beforehand: full when
// spanIsSolid, otherwise none. The cover function runs only outside it, which saves the distance
// computation for the inside of large shapes.
template <class Cover, class Source, class Span>
void Painter::blendSpans(const Box& box, Cover cover, Source source, Span span, bool spanIsSolid) {
    if (box.empty()) return;
    const int w = img_.width();
    uint32_t* px = img_.data();
    for (int y = box.y0; y < box.y1; ++y) {
        const float* clipRow = clip_.empty() ? nullptr : clip_.data() + size_t(y) * size_t(w);
        uint32_t* row = px + size_t(y) * size_t(w);
        auto [a, b] = span(y);
        // Fits the span to the box. Clamping b to at least a turns a reversed span, or one outside
        // the box, into an empty one.
        a = std::clamp(a, box.x0, box.x1);
        b = std::clamp(b, a, box.x1);
        for (int x = box.x0; x < box.x1; ++x) {
            float cov;
            if (x >= a && x < b) {
                if (!spanIsSolid) {
                    // Jumps over the hollow part; the loop's own increment then lands on b.
                    x = b - 1;
                    continue;
                }
                cov = 1.f;
            } else {
                cov = cover(x, y);
            }
            if (clipRow) cov *= clipRow[x];
            if (cov <= 0.f) continue;
            const Color s = source(x, y);
            blendPixel(row[x], s.r, s.g, s.b, s.a * std::min(cov, 1.f));
        }
    }
}

void Painter::clear(Color c) {
    const uint32_t v = Image::pack(c);
    // Writes every pixel directly, without regard to the clip or the blend mode.
    std::fill(img_.data(), img_.data() + size_t(img_.width()) * size_t(img_.height()), v);
}

void Painter::resetClip() {
    clip_.clear();
    clipBox_ = {0, 0, img_.width(), img_.height()};
}

void Painter::clipRect(float x, float y, float w, float h) {
    Path p;
    p.addRect(x, y, w, h);
    clipPath(p);
}

void Painter::clipRoundedRect(float x, float y, float w, float h, float radius) {
    Path p;
    p.addRoundedRect(x, y, w, h, radius);
    clipPath(p);
}

// Intersects the current clip with a path. Coverages are multiplied, so edges stay soft: two edges
// of 0.5 on the same pixel leave 0.25. Clips can only shrink until resetClip.
void Painter::clipPath(const Path& path, FillRule rule) {
    const int w = img_.width(), h = img_.height();
    if (clip_.empty()) clip_.assign(size_t(w) * size_t(h), 1.f);
    // The rasterizer cuts to the old clipBox_, which must therefore stay unchanged until this
    // returns.
    const Box box = rasterize(path.flatten(), rule);
    std::vector<float> next(clip_.size(), 0.f);
    if (!box.empty()) {
        const int bw = box.x1 - box.x0;
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                // The two buffers have different layouts: clip_ has rows of the image's width,
                // mask_ rows of the box's width starting at its corner. Whatever lies outside the
                // box stays 0 in next.
                next[i] = clip_[i] * mask_[size_t(y - box.y0) * size_t(bw) + size_t(x - box.x0)];
            }
        }
        clipBox_ = box;
    } else {
        clipBox_ = {0, 0, 0, 0};
    }
    clip_ = std::move(next);
}

void Painter::fillRect(float x, float y, float w, float h, Color c) {
    if (w <= 0.f || h <= 0.f) return;
    const float x1 = x + w, y1 = y + h;
    auto cov = [&](int px, int py) {
        // Exact overlap of the pixel and the rectangle on each axis. From x = 1.25 to 2.75, pixels
        // 1 and 2 each get 0.75, and a sliver 0.25 wide within one pixel gets 0.25.
        const float cx = std::min(float(px + 1), x1) - std::max(float(px), x);
        const float cy = std::min(float(py + 1), y1) - std::max(float(py), y);
        return clamp01(cx) * clamp01(cy);
    };
    blend(bounds(x, y, x1, y1), cov, [&](int, int) { return c; });
}

void Painter::fillRect(float x, float y, float w, float h, const Gradient& g) {
    if (w <= 0.f || h <= 0.f) return;
    const float x1 = x + w, y1 = y + h;
    auto cov = [&](int px, int py) {
        const float cx = std::min(float(px + 1), x1) - std::max(float(px), x);
        const float cy = std::min(float(py + 1), y1) - std::max(float(py), y);
        return clamp01(cx) * clamp01(cy);
    };
    const GradientSampler gs(g);
    // Gradients are read at pixel centres, as the distance functions are.
    blend(bounds(x, y, x1, y1), cov, [&](int px, int py) { return gs.at(px + 0.5f, py + 0.5f); });
}

void Painter::fillRoundedRect(float x, float y, float w, float h, float radius, Color c) {
    if (w <= 0.f || h <= 0.f) return;
    const RoundedRect rr(x, y, w, h, radius);
    // Coverage falls from 1 to 0 while the centre goes from half a pixel inside the outline to
    // half a pixel outside. The bounds need no extra margin, since a pixel whose centre is less
    // than that far outside a straight side still contains part of the side.
    auto cov = [&](int px, int py) { return clamp01(0.5f - rr.sdf(px + 0.5f, py + 0.5f)); };
    blendSpans(
        bounds(x, y, x + w, y + h), cov, [&](int, int) { return c; },
        [&](int py) { return rr.innerSpan(py, kSolidInset); }, true);
}

void Painter::fillRoundedRect(float x, float y, float w, float h, float radius, const Gradient& g) {
    if (w <= 0.f || h <= 0.f) return;
    const RoundedRect rr(x, y, w, h, radius);
    const GradientSampler gs(g);
    auto cov = [&](int px, int py) { return clamp01(0.5f - rr.sdf(px + 0.5f, py + 0.5f)); };
    blendSpans(
        bounds(x, y, x + w, y + h), cov,
        [&](int px, int py) { return gs.at(px + 0.5f, py + 0.5f); },
        [&](int py) { return rr.innerSpan(py, kSolidInset); }, true);
}

void Painter::shadeRoundedRect(float x, float y, float w, float h, float radius,
                               const Shader& shader) {
    if (w <= 0.f || h <= 0.f) return;
    const RoundedRect rr(x, y, w, h, radius);
    auto cov = [&](int px, int py) { return clamp01(0.5f - rr.sdf(px + 0.5f, py + 0.5f)); };
    blendSpans(
        bounds(x, y, x + w, y + h), cov,
        [&](int px, int py) { return shader(px + 0.5f, py + 0.5f); },
        [&](int py) { return rr.innerSpan(py, kSolidInset); }, true);
}

void Painter::strokeRoundedRect(float x, float y, float w, float h, float radius, Color c,
                                float width) {
    if (w <= 0.f || h <= 0.f || width <= 0.f) return;
    const RoundedRect rr(x, y, w, h, radius);
    const float half = width * 0.5f;
    auto cov = [&](int px, int py) {
        const float d = std::abs(rr.sdf(px + 0.5f, py + 0.5f));
        // A line thinner than a pixel keeps its weight as fainter coverage.
        return width < 1.f ? clamp01(0.5f - d) * width : clamp01(0.5f - (d - half));
    };
    // Nothing to do well inside the outline.
    const float hollow = std::max(half, 0.5f) + kSolidInset;
    blendSpans(
        bounds(x - half, y - half, x + w + half, y + h + half), cov, [&](int, int) { return c; },
        [&](int py) { return rr.innerSpan(py, hollow); }, false);
}

void Painter::fillCircle(float cx, float cy, float r, Color c) {
    if (r <= 0.f) return;
    auto cov = [&](int px, int py) {
        const float dx = px + 0.5f - cx, dy = py + 0.5f - cy;
        const float d = std::sqrt(dx * dx + dy * dy) - r;
        // A dot less than a pixel wide is dimmed by its diameter. With r = 0.25 and the pixel
        // centred on it, d is -0.25 and coverage 0.75 * 0.5 = 0.375. At r = 0.5 the factor reaches
        // 1 and both forms agree.
        return r < 0.5f ? clamp01(0.5f - d) * (r * 2.f) : clamp01(0.5f - d);
    };
    blend(bounds(cx - r, cy - r, cx + r, cy + r), cov, [&](int, int) { return c; });
}

void Painter::fillCircle(float cx, float cy, float r, const Gradient& g) {
    if (r <= 0.f) return;
    auto cov = [&](int px, int py) {
        const float dx = px + 0.5f - cx, dy = py + 0.5f - cy;
        return clamp01(0.5f - (std::sqrt(dx * dx + dy * dy) - r));
    };
    const GradientSampler gs(g);
    blend(bounds(cx - r, cy - r, cx + r, cy + r), cov,
          [&](int px, int py) { return gs.at(px + 0.5f, py + 0.5f); });
}

void Painter::strokeCircle(float cx, float cy, float r, Color c, float width) {
    if (r <= 0.f || width <= 0.f) return;
    const float half = width * 0.5f;
    auto cov = [&](int px, int py) {
        const float dx = px + 0.5f - cx, dy = py + 0.5f - cy;
        const float d = std::abs(std::sqrt(dx * dx + dy * dy) - r);
        return width < 1.f ? clamp01(0.5f - d) * width : clamp01(0.5f - (d - half));
    };
    // The outer edge of the line lies half its width beyond the radius.
    const float o = r + half;
    blend(bounds(cx - o, cy - o, cx + o, cy + o), cov, [&](int, int) { return c; });
}

void Painter::fillEllipse(float cx, float cy, float rx, float ry, Color c) {
    if (rx <= 0.f || ry <= 0.f) return;
    auto cov = [&](int px, int py) {
        const float x = (px + 0.5f - cx), y = (py + 0.5f - cy);
        const float k0 = std::sqrt((x / rx) * (x / rx) + (y / ry) * (y / ry));
        const float k1 =
            std::sqrt((x / (rx * rx)) * (x / (rx * rx)) + (y / (ry * ry)) * (y / (ry * ry)));
        // Approximates the distance to an ellipse by dividing the scaled radius's excess by its
        // gradient. It is exact on the axes: with rx = 10, a point 11 to the right gives k0 = 1.1,
        // k1 = 0.11 and d = 1. The centre has no gradient, so the shorter radius stands in.
        const float d = k1 > 0.f ? k0 * (k0 - 1.f) / k1 : -std::min(rx, ry);
        return clamp01(0.5f - d);
    };
    blend(bounds(cx - rx, cy - ry, cx + rx, cy + ry), cov, [&](int, int) { return c; });
}

// Turns contours into coverage in mask_, one float per pixel of the returned box, row by row. Each
// pixel row is cut by 16 sub-scanlines whose inside stretches are measured exactly along x, summed
// and averaged. Contours count as closed whether or not they repeat their first point. An empty
// box means that mask_ was not written.
Painter::Box Painter::rasterize(const std::vector<std::vector<Vec2>>& contours, FillRule rule) {
    struct Edge {
        float x0, y0, y1, dxdy;
        int dir;
    };
    std::vector<Edge> edges;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const auto& c : contours) {
        const size_t n = c.size();
        if (n < 2) continue;
        // One bad point discards its whole contour, because leaving out just its edges would open
        // the outline and upset the winding.
        if (!std::all_of(c.begin(), c.end(),
                         [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); })) {
            continue;
        }
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = c[i], b = c[(i + 1) % n];
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, a.y);
            // A horizontal edge never crosses a scanline and would divide by zero in the slope;
            // its ends have already counted towards the bounds.
            if (a.y == b.y) continue;
            int dir = 1;
            // Edges are stored top to bottom, and dir remembers the original direction for the
            // winding count.
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y), dir});
        }
    }
    if (edges.empty()) return {0, 0, 0, 0};
    const Box box = bounds(minX, minY, maxX, maxY);
    if (box.empty()) return box;
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    mask_.assign(size_t(bw) * size_t(bh), 0.f);
    // The spare entries take writes at index bw, which occur when a stretch ends exactly on the
    // right side of the box.
    acc_.assign(size_t(bw) + 2, 0.f);
    delta_.assign(size_t(bw) + 2, 0.f);
    // Sorted by their top, so that one index moving forward is enough to find the edges that begin
    // at each scanline.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    std::vector<size_t> active;
    std::vector<std::pair<float, int>> xs;
    size_t next = 0;
    const float fbw = float(bw);
    const float inv = 1.f / float(kSubRows);
    for (int row = box.y0; row < box.y1; ++row) {
        for (int s = 0; s < kSubRows; ++s) {
            const float sy = float(row) + (float(s) + 0.5f) * inv;
            while (next < edges.size() && edges[next].y0 <= sy) active.push_back(next++);
            xs.clear();
            for (size_t k = 0; k < active.size();) {
                const Edge& e = edges[active[k]];
                // An edge counts from its top inclusive to its bottom exclusive, so a vertex
                // joining two edges is crossed once and not twice.
                if (e.y1 <= sy) {
                    // The last entry fills the gap and k stays put to examine it. This breaks the
                    // order of active, which does not matter because the crossings are sorted
                    // below.
                    active[k] = active.back();
                    active.pop_back();
                    continue;
                }
                // The crossing is computed from the edge's start rather than stepped, so edges
                // that begin far above the box need no catching up.
                if (e.y0 <= sy) xs.emplace_back(e.x0 + (sy - e.y0) * e.dxdy - float(box.x0), e.dir);
                ++k;
            }
            if (xs.size() < 2) continue;
            // Insertion sort by x, cheap for the few crossings a scanline usually has.
            for (size_t i = 1; i < xs.size(); ++i) {
                const auto v = xs[i];
                size_t j = i;
                for (; j > 0 && xs[j - 1].first > v.first; --j) xs[j] = xs[j - 1];
                xs[j] = v;
            }
            int wind = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                wind += xs[i].second;
                const bool in = rule == FillRule::NonZero ? wind != 0 : (wind & 1) != 0;
                if (!in) continue;
                // Clamped only after the winding was counted: crossings left of the box still
                // decide whether its first pixels are inside.
                const float xa = std::clamp(xs[i].first, 0.f, fbw);
                const float xb = std::clamp(xs[i + 1].first, 0.f, fbw);
                if (xb <= xa) continue;
                const int ia = int(xa), ib = int(xb);
                if (ia == ib) {
                    acc_[size_t(ia)] += xb - xa;
                } else {
                    // The end pixels get their partial widths, and the whole pixels between are
                    // marked by a +1 and -1 pair for the running sum below. From 1.25 to 4.5,
                    // pixel 1 gets 0.75, pixels 2 and 3 get 1 and pixel 4 gets 0.5, in total 3.25.
                    acc_[size_t(ia)] += float(ia + 1) - xa;
                    delta_[size_t(ia) + 1] += 1.f;
                    delta_[size_t(ib)] -= 1.f;
                    acc_[size_t(ib)] += xb - float(ib);
                }
            }
        }
        float run = 0.f;
        float* out = mask_.data() + size_t(row - box.y0) * size_t(bw);
        for (int x = 0; x < bw; ++x) {
            run += delta_[size_t(x)];
            // acc_ and run hold the sum of 16 sub-scanlines, so inv turns it into 0..1; the
            // minimum absorbs rounding.
            out[x] = std::min(1.f, (acc_[size_t(x)] + run) * inv);
        }
        // Both buffers are reused by the next row and must start from zero.
        std::fill(acc_.begin(), acc_.end(), 0.f);
        std::fill(delta_.begin(), delta_.end(), 0.f);
    }
    return box;
}

// Paints the mask left by the latest rasterize call, and box must be the one that call returned,
// as it fixes the row width. With a gradient, c is ignored.
void Painter::fillMask(const Box& box, const Gradient* g, Color c) {
    if (box.empty()) return;
    const int bw = box.x1 - box.x0;
    auto cov = [&](int px, int py) {
        return mask_[size_t(py - box.y0) * size_t(bw) + size_t(px - box.x0)];
    };
    if (g) {
        const GradientSampler gs(*g);
        blend(box, cov, [&](int px, int py) { return gs.at(px + 0.5f, py + 0.5f); });
    } else {
        blend(box, cov, [&](int, int) { return c; });
    }
}

void Painter::fillPolygon(std::span<const Vec2> points, Color c, FillRule rule) {
    if (points.size() < 3) return;
    std::vector<std::vector<Vec2>> contours{std::vector<Vec2>(points.begin(), points.end())};
    fillMask(rasterize(contours, rule), nullptr, c);
}

void Painter::fillPath(const Path& path, Color c, FillRule rule) {
    fillMask(rasterize(path.flatten(), rule), nullptr, c);
}

void Painter::fillPath(const Path& path, const Gradient& g, FillRule rule) {
    fillMask(rasterize(path.flatten(), rule), &g, Color::clear());
}

// Builds the stroke from simple pieces: a quad per segment, a wedge per bend and circles for round
// caps. They are rasterized together and blended once, so a translucent colour does not darken
// where pieces overlap.
void Painter::strokeContours(const std::vector<std::vector<Vec2>>& contours,
                             const std::vector<bool>& closed, Color c, float width, LineCap cap) {
    if (!(width > 0.f) || !std::isfinite(width)) return;
    const float hw = width * 0.5f;
    std::vector<std::vector<Vec2>> pieces;
    // Angle per step that keeps join arcs within about 0.02 pixels of the circle. For a half width
    // of 5 it is about 0.179 radians, so a right-angled bend takes 9 steps.
    const float joinStep = 2.f * std::acos(std::max(0.f, 1.f - 0.02f / std::max(hw, 0.1f)));
    for (size_t ci = 0; ci < contours.size(); ++ci) {
        std::vector<Vec2> pts;
        for (const Vec2& p : contours[ci]) {
            // Drops points that repeat their predecessor, since dirOf divides by the segment
            // length.
            if (pts.empty() || (p - pts.back()).length() > 1e-4f) pts.push_back(p);
        }
        const bool isClosed = ci < closed.size() && closed[ci] && pts.size() > 2;
        // A closed contour may end on a copy of its first point; the wrap-around segment would
        // then have no length.
        if (isClosed && (pts.back() - pts.front()).length() <= 1e-4f) pts.pop_back();
        const size_t n = pts.size();
        if (n < 2) {
            // A contour that shrank to one point still shows as a dot with round caps and as
            // nothing with the others.
            if (n == 1 && cap == LineCap::Round) addPositive(pieces, circlePolygon(pts[0], hw));
            continue;
        }
        const size_t segs = isClosed ? n : n - 1;
        auto dirOf = [&](size_t i) {
            const Vec2 d = pts[(i + 1) % n] - pts[i];
            return d / d.length();
        };
        for (size_t i = 0; i < segs; ++i) {
            Vec2 a = pts[i], b = pts[(i + 1) % n];
            const Vec2 d = dirOf(i);
            // The normal scaled to half the width; the quad's sides run that far from the centre
            // line.
            const Vec2 nn{-d.y * hw, d.x * hw};
            if (!isClosed && cap == LineCap::Square) {
                // Square caps lengthen only the first and last segment, by half the width each.
                if (i == 0) a = a - d * hw;
                if (i == segs - 1) b = b + d * hw;
            }
            addPositive(pieces, {a + nn, b + nn, b - nn, a - nn});
        }
        // Round joins: the wedge on the outer side of each bend.
        const size_t firstJoin = isClosed ? 0 : 1;
        // An open line bends only at its inner points, a closed one at every point.
        const size_t lastJoin = isClosed ? n : n - 1;
        for (size_t j = firstJoin; j < lastJoin; ++j) {
            // The segment arriving at point j. For a closed contour, j = 0 wraps round to the last
            // segment.
            const size_t prev = (j + segs - 1) % segs;
            const Vec2 d0 = dirOf(prev), d1 = dirOf(j % n);
            const float turn = cross(d0, d1);
            // A straight continuation needs no join. A full reversal also has a turn near 0, but
            // its negative dot product lets it through to get a half disc.
            if (std::abs(turn) < 1e-6f && dot(d0, d1) > 0.f) continue;
            // The gap opens on the side away from the turn. Going along +x and then +y, turn is 1
            // and side -1, so the normals are (0, -1) and (1, 0) and the wedge fills the outer
            // corner between them.
            const float side = turn > 0.f ? -1.f : 1.f;
            const Vec2 n0{-d0.y * side, d0.x * side}, n1{-d1.y * side, d1.x * side};
            const float a0 = std::atan2(n0.y, n0.x);
            // Normals either side of the angle cut would seem almost a full turn apart: 170 to
            // -170 degrees reads as -340. The loops below bring that to the short way, 20.
            float sweep = std::atan2(n1.y, n1.x) - a0;
            while (sweep > kPi) sweep -= 2.f * kPi;
            while (sweep < -kPi) sweep += 2.f * kPi;
            const int steps =
                std::max(1, int(std::ceil(std::abs(sweep) / std::max(joinStep, 0.05f))));
            const Vec2 pivot = pts[j % n];
            std::vector<Vec2> wedge{pivot};
            for (int k = 0; k <= steps; ++k) {
                const float a = a0 + sweep * float(k) / float(steps);
                wedge.push_back({pivot.x + hw * std::cos(a), pivot.y + hw * std::sin(a)});
            }
            addPositive(pieces, std::move(wedge));
        }
        if (!isClosed && cap == LineCap::Round) {
            // Whole circles suffice, as the half that overlaps the segment merges into the same
            // mask.
            addPositive(pieces, circlePolygon(pts.front(), hw));
            addPositive(pieces, circlePolygon(pts.back(), hw));
        }
    }
    fillMask(rasterize(pieces, FillRule::NonZero), nullptr, c);
}

void Painter::strokePath(const Path& path, Color c, float width, LineCap cap) {
    std::vector<bool> closed;
    // The closed flags decide between joining the ends and capping them, so they must come from
    // the same flatten call.
    const auto contours = path.flatten(0.03f, &closed);
    strokeContours(contours, closed, c, width, cap);
}

void Painter::line(Vec2 a, Vec2 b, float width, Color c, LineCap cap) {
    strokeContours({{a, b}}, {false}, c, width, cap);
}

void Painter::shadow(float x, float y, float w, float h, float radius, float blur, Color c) {
    if (w <= 0.f || h <= 0.f) return;
    const RoundedRect rr(x, y, w, h, radius);
    // Treats blur as three standard deviations. On the outline coverage is 0.5, and at the full
    // blur distance outside it is about 0.001, which is why cutting the box there leaves no
    // visible edge.
    const float sigma = std::max(blur, 0.01f) / 3.f;
    const float k = 1.f / (sigma * std::sqrt(2.f));
    auto cov = [&](int px, int py) { return 0.5f * std::erfc(rr.sdf(px + 0.5f, py + 0.5f) * k); };
    blend(bounds(x - blur, y - blur, x + w + blur, y + h + blur), cov, [&](int, int) { return c; });
}

void Painter::sampleImage(const Image& src, const IntRect& wanted, const PixelRect& dst,
                          Color tint) {
    // Only the part of the source rect that lies on the source is read.
    IntRect sr = wanted;
    sr.x = std::clamp(sr.x, 0, src.width());
    sr.y = std::clamp(sr.y, 0, src.height());
    // The far edge is taken from wanted, not from the clamped x: x = -2 with w = 10 on a picture
    // 20 wide leaves columns 0 to 7, not 0 to 9.
    sr.w = std::min(wanted.x + wanted.w, src.width()) - sr.x;
    sr.h = std::min(wanted.y + wanted.h, src.height()) - sr.y;
    if (src.empty() || sr.w <= 0 || sr.h <= 0 || !(dst.w > 0.f) || !(dst.h > 0.f)) return;
    const float sx = float(sr.w) / dst.w, sy = float(sr.h) / dst.h;
    // Taps per axis: one bilinear sample when enlarging, a small grid when shrinking.
    const int tx = int(std::clamp(std::ceil(sx - 1e-3f), 1.f, 16.f));
    const int ty = int(std::clamp(std::ceil(sy - 1e-3f), 1.f, 16.f));
    const float invTaps = 1.f / float(tx * ty);
    const uint32_t* sp = src.data();
    const int sw = src.width();
    auto texel = [&](int x, int y) {
        // Clamping to the source rectangle rather than the picture keeps neighbouring parts of a
        // shared picture from bleeding in at the edges.
        x = std::clamp(x, sr.x, sr.x + sr.w - 1);
        y = std::clamp(y, sr.y, sr.y + sr.h - 1);
        return sp[size_t(y) * size_t(sw) + size_t(x)];
    };
    const float x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    auto cov = [&](int px, int py) {
        const float cx = std::min(float(px + 1), x1) - std::max(float(px), dst.x);
        const float cy = std::min(float(py + 1), y1) - std::max(float(py), dst.y);
        return clamp01(cx) * clamp01(cy);
    };
    auto source = [&](int px, int py) {
        float r = 0, g = 0, b = 0, a = 0;
        for (int j = 0; j < ty; ++j) {
            const float v =
                std::clamp(float(sr.y) + (py + (j + 0.5f) / float(ty) - dst.y) * sy - 0.5f,
                           float(sr.y) - 1.f, float(sr.y + sr.h));
            const float fy = std::floor(v);
            const float wy = v - fy;
            for (int i = 0; i < tx; ++i) {
                const float u =
                    std::clamp(float(sr.x) + (px + (i + 0.5f) / float(tx) - dst.x) * sx - 0.5f,
                               float(sr.x) - 1.f, float(sr.x + sr.w));
                const float fx = std::floor(u);
                const float wx = u - fx;
                const int ix = int(fx), iy = int(fy);
                const uint32_t p[4] = {texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1),
                                       texel(ix + 1, iy + 1)};
                const float wgt[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
                for (int q = 0; q < 4; ++q) {
                    // Colours are weighted by alpha, so the hidden colour of transparent texels
                    // does not tint the edges. An opaque red texel averaged evenly with a
                    // transparent one yields pure red at half alpha.
                    const float pa = Image::alpha(p[q]) * wgt[q];
                    a += pa;
                    r += Image::red(p[q]) * pa;
                    g += Image::green(p[q]) * pa;
                    b += Image::blue(p[q]) * pa;
                }
            }
        }
        if (a <= 0.f) return Color::clear();
        // a sums alpha from 0 to 255 times weight, and r, g and b carry another factor of 255, so
        // this gives channels in 0..1. The tap count cancels out of the colours but not out of
        // alpha.
        const float ia = 1.f / (a * 255.f);
        return Color{r * ia * tint.r, g * ia * tint.g, b * ia * tint.b,
                     a * invTaps / 255.f * tint.a};
    };
    blend(bounds(dst.x, dst.y, x1, y1), cov, source);
}

void Painter::drawImage(const Image& src, const PixelRect& dst, float alpha) {
    sampleImage(src, {0, 0, src.width(), src.height()}, dst, Color{1.f, 1.f, 1.f, alpha});
}

void Painter::drawImageTinted(const Image& src, const PixelRect& dst, Color tint) {
    sampleImage(src, {0, 0, src.width(), src.height()}, dst, tint);
}

void Painter::drawImageTinted(const Image& src, const IntRect& srcRect, const PixelRect& dst,
                              Color tint) {
    sampleImage(src, srcRect, dst, tint);
}

void Painter::composite(const Image& layer, int x, int y, float alpha) {
    const Box box = bounds(float(x), float(y), float(x + layer.width()), float(y + layer.height()));
    const uint32_t* lp = layer.data();
    const int lw = layer.width();
    blend(
        box, [&](int, int) { return alpha; },
        [&](int px, int py) {
            // The box starts no earlier than (x, y) and ends within the layer, so the index stays
            // valid for layers partly off the image. Pixels map one to one, without resampling.
            const uint32_t p = lp[size_t(py - y) * size_t(lw) + size_t(px - x)];
            return Color::bytes(Image::red(p), Image::green(p), Image::blue(p), Image::alpha(p));
        });
}

float Painter::text(TextRasterizer& rasterizer, std::string_view utf8, FontStyle style, float px,
                    float x, float y, Color c, TextAlign align) {
    if (utf8.empty()) return 0.f;
    const Image img = rasterizer.render(utf8, style, px);
    if (img.empty()) return 0.f;
    const float w = float(img.width());
    float left = x;
    if (align == TextAlign::Center) left -= w * 0.5f;
    if (align == TextAlign::Right) left -= w;
    // Whole pixels keep the rasterizer's glyphs crisp.
    drawImageTinted(img, PixelRect{std::round(left), std::round(y), w, float(img.height())}, c);
    // The advance returned is the rendered picture's width, unaffected by rounding or clipping.
    return w;
}

PixelRect Painter::textFit(TextRasterizer& rasterizer, std::string_view utf8, FontStyle style,
                           const PixelRect& box, Color c, TextAlign align,
                           std::string_view reference) {
    if (utf8.empty() || box.w <= 0.f || box.h <= 0.f) return {};
    const std::string_view ref = reference.empty() ? utf8 : reference;
    // A first guess at the font size, only to measure how much ink it yields. For a box 20 high,
    // px is 28; ink 21 high then corrects it to 28 * 20 / 21, about 26.7.
    float px = box.h * 1.4f;
    IntRect refInk = inkBounds(rasterizer.render(ref, style, px), 1);
    if (refInk.h <= 0) return {};
    px *= box.h / float(refInk.h);
    Image img = rasterizer.render(utf8, style, px);
    const IntRect ink = inkBounds(img, 1);
    if (ink.w <= 0) return {};
    if (!reference.empty()) {
        // Measured again at the final size, because glyph heights need not scale exactly with px.
        // The remaining difference goes into sy.
        refInk = inkBounds(rasterizer.render(ref, style, px), 1);
    } else {
        refInk = ink;
    }
    if (refInk.h <= 0) return {};
    const float sy = box.h / float(refInk.h);
    float sx = sy;
    // Text that is too wide is squeezed sideways only: ink 50 wide in a box of 40 gets sx = 0.8 at
    // scale 1, and its height stays.
    if (float(ink.w) * sx > box.w) sx = box.w / float(ink.w);
    const float w = float(ink.w) * sx;
    float left = box.x;
    if (align == TextAlign::Center) left = box.x + (box.w - w) * 0.5f;
    if (align == TextAlign::Right) left = box.x + box.w - w;
    // Puts the top of the reference's ink on the box's top. The source below keeps the picture's
    // full height, so text lower than the reference keeps its offset instead of being moved up.
    const float top = box.y - float(refInk.y) * sy;
    const IntRect src{ink.x, 0, ink.w, img.height()};
    drawImageTinted(img, src, PixelRect{left, top, w, float(img.height()) * sy}, c);
    return {left, box.y + float(ink.y - refInk.y) * sy, w, float(ink.h) * sy};
}

IntRect Painter::inkBounds(const Image& img, uint8_t threshold) {
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // A threshold of 0 is raised to 1, as otherwise fully transparent pixels would count
            // as ink.
            if (Image::alpha(img.at(x, y)) >= std::max<uint8_t>(threshold, 1)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    // x1 still at -1 means that no pixel qualified; the result is then an empty rectangle.
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Image Painter::flipped(const Image& img, bool horizontal, bool vertical) {
    Image out(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // Writes to the mirrored place in a separate image, so no pixel is overwritten before
            // it is read. Both flags together turn the picture by 180 degrees.
            out.at(horizontal ? img.width() - 1 - x : x, vertical ? img.height() - 1 - y : y) =
                img.at(x, y);
        }
    }
    return out;
}

}  // namespace pf
