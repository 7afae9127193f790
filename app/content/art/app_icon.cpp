/*
 * Composes a picture of fanned cards on felt as a list of filled shapes, then turns that list into
 * either pixels or SVG text. The layers() method is the one place where the picture is put
 * together: it lays the felt, then addCard() appends each card's shapes, and list order is
 * stacking order, so later shapes cover earlier ones. Both paint() and svg() walk the list from
 * the front and use a layer's gradient if it has one, else its flat colour. Coordinates, gradient
 * end points included, are already those of the finished square, so neither of them transforms
 * anything.
 */
#include "app/content/art/app_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/content/art/card_stock.h"
#include "app/content/art/face_painter.h"
#include "app/content/art/suit_shape.h"

namespace tf::art {

using pf::Color;
using pf::FillRule;
using pf::Gradient;
using pf::Path;
using pf::Transform2D;
using pf::Vec2;

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.f;
// The scalable picture's own size; every SVG coordinate is in these units.
constexpr int kSvgSize = 256;

enum class Face { Back, Heart, Spade };

// The tilt is about the pivot shared by the whole fan, not about the card's own middle.
struct Card {
    Face face;
    float degrees;
};

AppIcon::Layer solid(Path path, Color c, FillRule rule = FillRule::NonZero) {
    return {std::move(path), c, std::nullopt, rule};
}

// White only fills the colour slot: paint() and svg() look at the gradient first and then ignore
// the colour.
AppIcon::Layer shaded(Path path, Gradient g) {
    return {std::move(path), Color::white(), std::move(g), FillRule::NonZero};
}

Path roundedRect(float x, float y, float w, float h, float r) {
    Path p;
    p.addRoundedRect(x, y, w, h, r);
    return p;
}

// One card of the fan: its shadow on the felt, a dark rim, the paper and what is printed on it.
void addCard(std::vector<AppIcon::Layer>& out, float s, Vec2 pivot, float lift, float w,
             const Card& card, bool detail) {
    const float h = w * 1.5f;
    const float r = CardStock::radius(int(std::lround(w)));
    // Read from right to left: the card is lifted off the pivot, then turned, then moved to the
    // pivot. Turning before lifting would spin the cards on the spot instead of fanning them out.
    const Transform2D place = Transform2D::translate(pivot.x, pivot.y) *
                              Transform2D::rotate(card.degrees * kDeg) *
                              Transform2D::translate(0.f, -lift);
    const Path outline = roundedRect(-w * 0.5f, -h * 0.5f, w, h, r);
    if (detail) {
        // The offset is applied after the tilt, so each shadow falls in the same direction however
        // its card leans.
        const Transform2D drop = Transform2D::translate(s * 0.012f, s * 0.02f) * place;
        out.push_back(solid(outline.transformed(drop), Color(0.f, 0.f, 0.f, 0.3f)));
    }
    // The floor of 0.7 takes over below 100 pixels; at 256 the rim is about 1.8 wide. The corner
    // radius grows by the same amount, which keeps the band even around the corners.
    const float rim = std::max(0.7f, s * 0.007f);
    out.push_back(
        solid(roundedRect(-w * 0.5f - rim, -h * 0.5f - rim, w + 2 * rim, h + 2 * rim, r + rim)
                  .transformed(place),
              Color::hex(0x1c1e24, 0.85f)));
    // The paper's gradient runs down the card as it lies.
    const Vec2 top = place.apply({0.f, -h * 0.5f}), bottom = place.apply({0.f, h * 0.5f});
    // A gradient is not carried along by the path's transform, so its ends were placed by hand
    // above; the back's red print reuses them.
    out.push_back(shaded(
        outline.transformed(place),
        Gradient::linear(top, bottom, {{0.f, Color::hex(0xffffff)}, {1.f, Color::hex(0xf0ede4)}})));
    if (card.face == Face::Back) {
        const float inset = w * 0.09f;
        const float iw = w - 2 * inset, ih = h - 2 * inset;
        out.push_back(
            shaded(roundedRect(-iw * 0.5f, -ih * 0.5f, iw, ih, r * 0.6f).transformed(place),
                   Gradient::linear(top, bottom,
                                    {{0.f, Color::hex(0xc4323f)}, {1.f, Color::hex(0x8c1823)}})));
        // A gold lozenge in the middle of the pattern.
        const float dw = iw * 0.34f, dh = ih * 0.3f;
        Path lozenge;
        const Vec2 pts[] = {{0.f, -dh}, {dw, 0.f}, {0.f, dh}, {-dw, 0.f}};
        lozenge.addPolygon(pts);
        // The smaller copy lies inside the first and runs the same way round, so only the even-odd
        // rule below leaves a hole there. Small icons keep the lozenge solid.
        if (detail) lozenge.addPath(lozenge.transformed(Transform2D::scale(0.55f, 0.55f)));
        out.push_back(solid(lozenge.transformed(place), Color::hex(0xe8b93a),
                            detail ? FillRule::EvenOdd : FillRule::NonZero));
        // A back carries no suit, so everything below is for the two aces.
        return;
    }
    const Suit suit = card.face == Face::Heart ? Suit::Heart : Suit::Spade;
    const Color ink = FacePainter::ink(FacePainter::Classic, suit);
    out.push_back(solid(
        SuitShape::at(suit, {0.f, h * 0.04f}, w * (detail ? 0.56f : 0.66f)).transformed(place),
        ink));
    if (detail) {
        // The corner pips, as a card shows them.
        const float pip = w * 0.17f;
        out.push_back(
            solid(SuitShape::at(suit, {-w * 0.3f, -h * 0.34f}, pip).transformed(place), ink));
        out.push_back(
            solid(SuitShape::at(suit, {w * 0.3f, h * 0.34f}, pip, true).transformed(place), ink));
    }
}

// Starts with a space, so the result can be appended straight after a tag name or another
// attribute. Channels are clamped before scaling, which keeps each at two hex digits: 0.5 gives
// 127.5, rounded to 128 and written as 80.
void writeColor(std::string& out, const char* attribute, Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " %s=\"#%02x%02x%02x\"", attribute,
                  int(std::lround(std::clamp(c.r, 0.f, 1.f) * 255.f)),
                  int(std::lround(std::clamp(c.g, 0.f, 1.f) * 255.f)),
                  int(std::lround(std::clamp(c.b, 0.f, 1.f) * 255.f)));
    out += buf;
    if (c.a < 1.f) {
        std::snprintf(buf, sizeof buf, " %s-opacity=\"%.3g\"", attribute, c.a);
        out += buf;
    }
}

// The id is the layer's index, which svg() repeats in its url(#gN) reference. User space units are
// needed because the end points are picture coordinates, not fractions of the shape's box.
void writeGradient(std::string& out, const Gradient& g, int id) {
    char buf[200];
    if (g.kind == Gradient::Kind::Linear) {
        std::snprintf(buf, sizeof buf,
                      "<linearGradient id=\"g%d\" gradientUnits=\"userSpaceOnUse\" x1=\"%.2f\" "
                      "y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\">",
                      id, g.p0.x, g.p0.y, g.p1.x, g.p1.y);
    } else {
        std::snprintf(buf, sizeof buf,
                      "<radialGradient id=\"g%d\" gradientUnits=\"userSpaceOnUse\" cx=\"%.2f\" "
                      "cy=\"%.2f\" r=\"%.2f\">",
                      id, g.p0.x, g.p0.y, g.radius);
    }
    out += buf;
    for (const pf::GradientStop& stop : g.stops) {
        std::snprintf(buf, sizeof buf, "<stop offset=\"%.3g\"", stop.t);
        out += buf;
        writeColor(out, "stop-color", stop.color);
        out += "/>";
    }
    out += g.kind == Gradient::Kind::Linear ? "</linearGradient>\n" : "</radialGradient>\n";
}

}  // namespace

// From 32 pixels up the list holds 19 layers: felt and light edge, five for the back, six for each
// ace. Below that it holds 8: the felt, four for the back and three for the spade.
std::vector<AppIcon::Layer> AppIcon::layers(int sizePx) {
    const float s = float(std::max(1, sizePx));
    const bool detail = sizePx >= 32;
    std::vector<Layer> out;
    // The felt, with a little room around it as desktop icons keep.
    const float m = s / 32.f;
    // At 256 the margin is 8, the felt 240 wide and its corner radius 48.
    const float fw = s - 2 * m, fr = fw * 0.2f;
    out.push_back(
        shaded(roundedRect(m, m, fw, fw, fr),
               Gradient::linear({0.f, m}, {0.f, s - m},
                                {{0.f, Color::hex(0x2f9a5b)}, {1.f, Color::hex(0x145531)}})));
    if (detail) {
        // A light edge along the top, where the felt catches the light.
        const float rim = s / 48.f;
        Path ring = roundedRect(m, m, fw, fw, fr);
        // Insets of 1.6 rims at the top and, from 2.6 less 1.6, one rim at the bottom make the
        // edge heavier above. At 256 that is about 8.5 against 5.3.
        ring.addPath(roundedRect(m + rim, m + rim * 1.6f, fw - 2 * rim, fw - 2.6f * rim, fr - rim));
        out.push_back(solid(ring, Color::hex(0xbff2cf, 0.22f), FillRule::EvenOdd));
        const Vec2 pivot{s * 0.5f, s * 0.9f};
        const float w = s * 0.36f;
        for (const Card& c :
             {Card{Face::Back, -25.f}, Card{Face::Heart, -2.f}, Card{Face::Spade, 22.f}})
            addCard(out, s, pivot, s * 0.36f, w, c, true);
    } else {
        // Two cards, large, so that the spade still reads at 16 pixels.
        const Vec2 pivot{s * 0.5f, s * 0.96f};
        // At 16 pixels a card is about 7.4 wide, against 5.8 with the share used for the full fan.
        const float w = s * 0.46f;
        for (const Card& c : {Card{Face::Back, -16.f}, Card{Face::Spade, 14.f}})
            addCard(out, s, pivot, s * 0.43f, w, c, false);
    }
    return out;
}

pf::Image AppIcon::paint(int sizePx) {
    // A size of zero or less still gives a 1 x 1 image, matching the clamp in layers().
    pf::Image img(std::max(1, sizePx), std::max(1, sizePx));
    pf::Painter p(img);
    for (const Layer& l : layers(sizePx)) {
        if (l.gradient)
            p.fillPath(l.path, *l.gradient, l.rule);
        else
            p.fillPath(l.path, l.color, l.rule);
    }
    return img;
}

std::string AppIcon::svg() {
    const std::vector<Layer> all = layers(kSvgSize);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                  "viewBox=\"0 0 %d %d\">\n",
                  kSvgSize, kSvgSize, kSvgSize, kSvgSize);
    out += buf;
    out += "<defs>\n";
    // Same index as in the loop over the paths below, so ids have gaps where a layer is flat: g0,
    // g4, g5, g9, g15.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].gradient) writeGradient(out, *all[i].gradient, int(i));
    out += "</defs>\n";
    for (size_t i = 0; i < all.size(); ++i) {
        const Layer& l = all[i];
        out += "<path d=\"";
        // Curves flattened finely enough that no chord shows at any size the file is drawn at.
        for (const std::vector<Vec2>& contour : l.path.flatten(0.02f)) {
            // Each contour becomes one closed subpath; keeping them all in a single path element
            // lets the fill rule cut holes between them.
            for (size_t k = 0; k < contour.size(); ++k) {
                std::snprintf(buf, sizeof buf, "%s%.2f %.2f", k == 0 ? "M" : " L", contour[k].x,
                              contour[k].y);
                out += buf;
            }
            out += " Z";
        }
        out += "\"";
        if (l.gradient) {
            std::snprintf(buf, sizeof buf, " fill=\"url(#g%d)\"", int(i));
            out += buf;
        } else {
            writeColor(out, "fill", l.color);
        }
        // Non-zero is SVG's default rule, so only even-odd has to be written.
        if (l.rule == FillRule::EvenOdd) out += " fill-rule=\"evenodd\"";
        out += "/>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace tf::art
