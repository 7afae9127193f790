#include "app/content/art/emblem.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

namespace tf::art {

using pf::Color;
using pf::Path;
using pf::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The crown of markers and icons: five tips in a unit box (x -0.5..0.5, y -0.4..0.4).
constexpr Vec2 kCrownTips[] = {
    {-0.5f, -0.22f}, {-0.25f, -0.3f}, {0.f, -0.4f}, {0.25f, -0.3f}, {0.5f, -0.22f}};
constexpr float kCrownValley = 0.02f;  // height of the notches between tips

// A court's headwear in a unit box (x and y -0.5..0.5, y down). Outlines run clockwise so that
// overlapping parts fill as one under the non-zero rule; openings run the other way.
struct Hat {
    Path gold;      // metal: the crown, the tiara, the jack's brim and cap
    Path accent;    // in the jewel's colour: the jack's plume
    Path ornament;  // more gold, only when painted in gold
    struct Stone {
        Vec2 at;
        float r;
    };
    std::vector<Stone> jewels;  // stones, drawn only when the hat is painted in gold
    float band = 0.f;           // top of the band, where a line parts it from what is above
    float bandHalf = 0.f;       // half the length of that line (none if 0)
};

Hat makeKingHat() {
    // Three tall spikes with orbs; at a few pixels the notches still read as a crown.
    Hat h;
    h.gold.moveTo({-0.4f, 0.46f})
        .lineTo({-0.4f, 0.18f})
        .lineTo({-0.44f, -0.24f})
        .quadTo({-0.28f, 0.02f}, {-0.18f, 0.07f})
        .lineTo({0.f, -0.32f})
        .lineTo({0.18f, 0.07f})
        .quadTo({0.28f, 0.02f}, {0.44f, -0.24f})
        .lineTo({0.4f, 0.18f})
        .lineTo({0.4f, 0.46f})
        .close();
    h.gold.addCircle({-0.44f, -0.31f}, 0.085f);
    h.gold.addCircle({0.44f, -0.31f}, 0.085f);
    h.gold.addCircle({0.f, -0.4f}, 0.1f);
    h.jewels = {{{-0.22f, 0.32f}, 0.065f}, {{0.f, 0.32f}, 0.065f}, {{0.22f, 0.32f}, 0.065f}};
    h.band = 0.18f;
    h.bandHalf = 0.4f;
    return h;
}

Hat makeQueenHat() {
    // A tiara: a curved band rising to one peak under a pearl, pierced, and open below its ends
    // where the king's crown is a solid block.
    Hat h;
    h.gold.moveTo({-0.5f, 0.06f})
        .cubicTo({-0.3f, 0.f}, {-0.1f, -0.08f}, {0.f, -0.26f})
        .cubicTo({0.1f, -0.08f}, {0.3f, 0.f}, {0.5f, 0.06f})
        .lineTo({0.46f, 0.22f})
        .quadTo({0.f, 0.68f}, {-0.46f, 0.22f})
        .close();
    // The opening turns the other way, so that it stays empty; painted in gold a stone fills it.
    h.gold.arc({0.f, 0.12f}, 0.19f, 0.f, -2.f * kPi).close();
    h.gold.addCircle({0.f, -0.35f}, 0.12f);
    // Pearls on the slopes: detail for a hat painted large, too small to keep in the outline.
    h.ornament.addCircle({-0.3f, -0.02f}, 0.075f);
    h.ornament.addCircle({0.3f, -0.02f}, 0.075f);
    h.jewels = {{{0.f, 0.12f}, 0.13f}, {{-0.3f, 0.2f}, 0.055f}, {{0.3f, 0.2f}, 0.055f}};
    return h;
}

Hat makeJackHat() {
    // A soft cap on a wide brim with a plume sweeping up and out to one side: lopsided next to
    // the two crowns.
    Hat h;
    h.gold.moveTo({-0.38f, 0.3f})
        .cubicTo({-0.38f, -0.02f}, {-0.22f, -0.08f}, {-0.05f, -0.08f})
        .cubicTo({0.14f, -0.08f}, {0.3f, 0.f}, {0.3f, 0.3f})
        .close();
    h.gold.addEllipse({0.f, 0.36f}, 0.49f, 0.11f);
    // The plume follows a curved spine, widest a little past its root and pointed at the tip.
    const Vec2 root{0.02f, 0.f}, bend{0.24f, -0.2f}, tip{0.34f, -0.5f};
    constexpr int kSteps = 12;
    std::vector<Vec2> upper, lower;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = float(i) / float(kSteps), u = 1.f - t;
        const Vec2 at{u * u * root.x + 2.f * u * t * bend.x + t * t * tip.x,
                      u * u * root.y + 2.f * u * t * bend.y + t * t * tip.y};
        const Vec2 d{2.f * u * (bend.x - root.x) + 2.f * t * (tip.x - bend.x),
                     2.f * u * (bend.y - root.y) + 2.f * t * (tip.y - bend.y)};
        const float len = std::max(1e-6f, std::sqrt(d.x * d.x + d.y * d.y));
        const float half = 0.1f * std::sin(kPi * std::pow(t, 0.7f)) + 0.03f * u;
        upper.push_back({at.x + d.y / len * half, at.y - d.x / len * half});
        lower.push_back({at.x - d.y / len * half, at.y + d.x / len * half});
    }
    upper.insert(upper.end(), lower.rbegin(), lower.rend());
    h.accent.addPolygon(upper);
    h.jewels = {{{-0.16f, 0.36f}, 0.055f}, {{0.16f, 0.36f}, 0.055f}};
    h.band = 0.28f;
    h.bandHalf = 0.3f;
    return h;
}

const Hat& hatOf(Emblem::Court kind) {
    static const Hat hats[] = {makeKingHat(), makeQueenHat(), makeJackHat()};
    return hats[int(kind)];
}

pf::Transform2D placed(Vec2 c, float w) {
    return pf::Transform2D::translate(c.x, c.y) * pf::Transform2D::scale(w, w);
}

}  // namespace

Path Emblem::courtHat(Court kind, Vec2 c, float w) {
    const Hat& h = hatOf(kind);
    Path p = h.gold.transformed(placed(c, w));
    p.addPath(h.accent.transformed(placed(c, w)));
    return p;
}

void Emblem::drawCourtHat(pf::Painter& p, Court kind, Vec2 c, float w, Color jewel) {
    const Color gold0 = Color::hex(0xffe38a), gold1 = Color::hex(0xd69a1e),
                outline = Color::hex(0x7a4a0a);
    const Hat& h = hatOf(kind);
    const Path accent = h.accent.transformed(placed(c, w));
    Path metal = h.gold.transformed(placed(c, w));
    metal.addPath(h.ornament.transformed(placed(c, w)));
    const float line = std::max(0.6f, w * 0.04f);
    p.strokePath(metal, outline, line * 2.f);
    if (!accent.empty()) p.strokePath(accent, outline, line * 2.f);
    p.fillPath(metal, pf::Gradient::vertical(c.y - w * 0.5f, c.y + w * 0.5f, gold0, gold1));
    if (!accent.empty()) {
        const auto lighter = [](float v) { return v + (1.f - v) * 0.35f; };
        const Color light(lighter(jewel.r), lighter(jewel.g), lighter(jewel.b), jewel.a);
        p.fillPath(accent, pf::Gradient::vertical(c.y - w * 0.5f, c.y + w * 0.2f, light, jewel));
    }
    if (h.bandHalf > 0.f) {
        p.line({c.x - w * h.bandHalf, c.y + w * h.band}, {c.x + w * h.bandHalf, c.y + w * h.band},
               line, outline);
    }
    for (const Hat::Stone& j : h.jewels) {
        const Vec2 at{c.x + j.at.x * w, c.y + j.at.y * w};
        p.fillCircle(at.x, at.y, w * j.r, jewel);
        p.fillCircle(at.x - w * j.r * 0.3f, at.y - w * j.r * 0.3f, w * j.r * 0.35f,
                     Color(1, 1, 1, 0.7f));
    }
}

Path Emblem::crown(Vec2 c, float w) {
    auto at = [&](float x, float y) { return Vec2{c.x + x * w, c.y + y * w}; };
    const float band = 0.16f, bottom = 0.38f;
    Path p;
    p.moveTo(at(-0.42f, bottom));
    p.lineTo(at(-0.42f, band));
    p.lineTo(at(kCrownTips[0].x, kCrownTips[0].y));
    for (size_t i = 1; i < std::size(kCrownTips); ++i) {
        const Vec2 a = kCrownTips[i - 1], b = kCrownTips[i];
        // Curved notches read as a crown rather than a zigzag.
        p.quadTo(at((a.x + b.x) * 0.5f, kCrownValley + 0.08f), at(b.x, b.y));
    }
    p.lineTo(at(0.42f, band));
    p.lineTo(at(0.42f, bottom));
    p.quadTo(at(0.f, bottom + 0.05f), at(-0.42f, bottom));
    p.close();
    return p;
}

Path Emblem::crownOrbs(Vec2 c, float w) {
    Path p;
    for (const Vec2 t : kCrownTips) p.addCircle({c.x + t.x * w, c.y + t.y * w}, w * 0.065f);
    return p;
}

Path Emblem::star(Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2.f + float(i) * kPi / 5.f;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    Path p;
    p.addPolygon(pts);
    return p;
}

}  // namespace tf::art
