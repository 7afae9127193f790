/*
 * Paints a card back by computing a colour for each pixel it shades, so a design follows the
 * card's size without stored artwork. BackPainter::paint lays the paper, picks one of six pattern
 * functions and shades an inset rounded rectangle through Frame, which turns pixels into card
 * units. The patterns mix finer layers over a ground colour, mostly with ink turning a distance
 * into soft-edged coverage; such distances must be in card units, like e. Keylines and the card's
 * edge go on last.
 */
#include "app/content/art/back_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/content/art/card_stock.h"
#include "platform/render/painter.h"

namespace tf::art {

using pf::Color;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
// Coverage of a line `half` wide at distance d, anti-aliased over one pixel (e units).
float ink(float d, float half, float e) {
    // The edge itself, d == half, gets 0.5. With half = 0.0045 the middle of a line gets 0.95 on a
    // 100-pixel card (e = 0.01) and 0.725 at 50 pixels, so thin lines pale rather than vanish. A
    // signed d with half = 0 gives the soft edge of a filled shape.
    return clamp01((half - d) / e + 0.5f);
}
// Distance to the nearest whole number, 0 to 0.5: 2.8 gives 0.2. Callers scale coordinates so that
// lines fall on whole numbers.
float fractDist(float v) {
    return std::abs(v - std::round(v));
}

// Pattern coordinates: card units (card width = 1) from the card's centre, y down; e is the
// size of a pixel in those units.
struct Frame {
    float cx, cy, scale, e;
    float u(float x) const { return (x - cx) * scale; }
    float v(float y) const { return (y - cy) * scale; }
};

Color lattice(float u, float v, float e) {
    const float r = std::sqrt(u * u + v * v);
    Color c = mix(Color::hex(0xb51625), Color::hex(0x7d0c16), clamp01(r / 0.8f));
    const float p = 0.085f;
    const float a = (u + v) / p, b = (u - v) / p;
    // Lines lie where a or b is whole, p / sqrt(2) or about 0.06 apart; multiplying by s turns da
    // and db into true distances for ink.
    const float s = p / std::sqrt(2.f);
    const float da = fractDist(a) * s, db = fractDist(b) * s;
    // Small dark diamonds in the cells, light double lines, gold studs where they cross.
    const float fa = std::abs(a - std::floor(a) - 0.5f), fb = std::abs(b - std::floor(b) - 0.5f);
    c = mix(c, Color::hex(0x66070f), ink((fa + fb) * s, 0.016f, e));
    const Color lineC = Color::hex(0xee6f78);
    c = mix(c, lineC, 0.85f * ink(std::min(da, db), 0.0045f, e));
    const float studs = std::sqrt(da * da + db * db);
    c = mix(c, Color::hex(0xf6cf7c), ink(studs, 0.0085f, e));
    return c;
}

Color argyle(float u, float v, float e) {
    const float sx = 0.17f, sy = 0.235f;
    const float cx = u / sx + 0.5f, cy = v / sy;
    const float fx = cx - std::floor(cx) - 0.5f, fy = cy - std::floor(cy) - 0.5f;
    const float q = std::abs(fx) + std::abs(fy);
    // Converts q to card units: across a diamond's edge q changes by sqrt(1/sx^2 + 1/sy^2) per
    // unit, and this is the inverse, about 0.138. Without it the softening would not match the
    // pixel size.
    const float unit = sx * sy / std::sqrt(sx * sx + sy * sy);
    const int parity = (int(std::floor(cx)) + int(std::floor(cy))) & 1;
    const Color a = parity ? Color::hex(0x2a5bbd) : Color::hex(0x1f4596);
    const Color corner = Color::hex(0x142c66);
    Color c = mix(corner, a, ink((q - 0.5f) * unit, 0.f, e));
    // Thin white overcheck through the diamonds.
    const float l1 = fractDist(u / sx + v / sy) * unit, l2 = fractDist(u / sx - v / sy) * unit;
    c = mix(c, Color::hex(0xdfe8ff), 0.55f * ink(std::min(l1, l2), 0.0035f, e));
    return c;
}

Color rosette(float u, float v, float e) {
    const float r = std::sqrt(u * u + v * v);
    const float th = std::atan2(v, u);
    Color c = mix(Color::hex(0x1d7444), Color::hex(0x0d4326), clamp01(r / 0.85f));
    // Fine engraved waves across the ground.
    const float wave = v + 0.012f * std::sin(u * 48.f);
    c = mix(c, Color::hex(0x2f8f58), 0.45f * ink(fractDist(wave / 0.028f) * 0.028f, 0.0028f, e));
    // Guilloche: phase-shifted rings woven into a rosette, a smaller one inside.
    const Color lineC = Color::hex(0xc9f2d6);
    float best = 1e9f;
    constexpr int kRings = 14;
    for (int i = 0; i < kRings; ++i) {
        const float ph = 2.f * kPi * float(i) / float(kRings);
        // A whole number of lobes lets the ring close where atan2 jumps from pi to -pi. The radius
        // swings between 0.185 and 0.315, inside the plain circle at 0.34.
        const float ri = 0.25f + 0.065f * std::sin(7.f * th + ph);
        // r - ri is measured along the radius and overstates the gap where the ring runs steeply.
        // Dividing by sqrt(1 + slope^2) approximates the perpendicular distance and keeps the
        // line's width even. The floor of 0.02 avoids a division by zero at the centre.
        const float slope = 0.065f * 7.f * std::cos(7.f * th + ph) / std::max(r, 0.02f);
        best = std::min(best, std::abs(r - ri) / std::sqrt(1.f + slope * slope));
    }
    for (int i = 0; i < 8; ++i) {
        const float ph = 2.f * kPi * float(i) / 8.f;
        const float ri = 0.1f + 0.03f * std::sin(5.f * th + ph);
        const float slope = 0.03f * 5.f * std::cos(5.f * th + ph) / std::max(r, 0.02f);
        best = std::min(best, std::abs(r - ri) / std::sqrt(1.f + slope * slope));
    }
    c = mix(c, lineC, 0.9f * ink(best, 0.0035f, e));
    c = mix(c, lineC, ink(std::abs(r - 0.34f), 0.004f, e));
    c = mix(c, Color::hex(0xf0d890), ink(r, 0.02f, e));
    return c;
}

Color blocks(float u, float v, float e) {
    // Tumbling blocks: hexagons split into three lit faces, with gold edges.
    const float s = 0.1f;  // hexagon circumradius
    const float qf = (std::sqrt(3.f) / 3.f * u - v / 3.f) / s;
    const float rf = (2.f / 3.f * v) / s;
    float x = qf, z = rf, y = -x - z;
    float rx = std::round(x), ry = std::round(y), rz = std::round(z);
    const float dx = std::abs(rx - x), dy = std::abs(ry - y), dz = std::abs(rz - z);
    // The three hexagon coordinates must sum to zero, which rounding them separately can break.
    // The one with the largest error is recomputed from the other two: (0.45, -0.8, 0.35) rounds
    // to (0, -1, 0), then x becomes 1, giving (1, -1, 0).
    if (dx > dy && dx > dz) {
        rx = -ry - rz;
    } else if (dy > dz) {
        ry = -rx - rz;
    } else {
        rz = -rx - ry;
    }
    const float hx = s * std::sqrt(3.f) * (rx + rz / 2.f), hy = s * 1.5f * rz;
    const float lx = u - hx, ly = v - hy;
    const float ang = std::atan2(ly, lx);
    Color c;
    // v runs down, so negative angles point up: the top face spans -150 to -30 degrees, and the
    // sign of lx parts the other two.
    if (ang < -kPi / 6.f && ang > -5.f * kPi / 6.f) {
        c = Color::hex(0x3d4a60);  // top face
    } else if (lx < 0.f) {
        c = Color::hex(0x252d3b);
    } else {
        c = Color::hex(0x181d27);
    }
    // Edges: the hexagon outline and the three spokes from its centre.
    const float in = s * std::sqrt(3.f) / 2.f;
    const float ax = std::abs(lx), ay = std::abs(ly);
    const float hexD = std::abs(std::max(ax, ax * 0.5f + ay * std::sqrt(3.f) / 2.f) - in);
    // Pointy-top hexagons: vertices at 90 degree spokes (up) and +-30 (lower left and right).
    auto seg = [&](float vx, float vy) {
        // Each spoke has length s, so dividing by s * s gives the position along it as 0..1; the
        // clamp ends the line at the centre and at the corner.
        const float t = std::clamp((lx * vx + ly * vy) / (s * s), 0.f, 1.f);
        const float px = lx - vx * t, py = ly - vy * t;
        return std::sqrt(px * px + py * py);
    };
    const float spokes = std::min({seg(0.f, s), seg(-s * std::sqrt(3.f) / 2.f, -s * 0.5f),
                                   seg(s * std::sqrt(3.f) / 2.f, -s * 0.5f)});
    c = mix(c, Color::hex(0xd2ab55), 0.9f * ink(std::min(hexD, spokes), 0.0032f, e));
    return c;
}

Color tartan(float u, float v, float e) {
    struct Band {
        uint32_t colour;
        float width;
    };
    static constexpr std::array<Band, 9> sett{{{0x1b2a4a, 0.07f},
                                               {0xa81c2a, 0.012f},
                                               {0x1b2a4a, 0.02f},
                                               {0x1f5a36, 0.09f},
                                               {0x101a2c, 0.012f},
                                               {0xa81c2a, 0.1f},
                                               {0xe9c54a, 0.008f},
                                               {0xa81c2a, 0.1f},
                                               {0x1f5a36, 0.03f}}};
    static const float period = [] {
        float t = 0.f;
        for (const Band& b : sett) t += b.width;
        return t;
    }();
    auto stripe = [&](float t) {
        // Mirrored repeat, as a woven sett is.
        float m = std::fmod(std::abs(t), 2.f * period);
        // The second half of the repeat is read backwards. The bands add up to 0.442, so t = 0.5
        // folds to 0.384; taking off the widths in turn leaves 0.072 in the eighth band, a red
        // one.
        if (m > period) m = 2.f * period - m;
        for (const Band& b : sett) {
            if (m < b.width) return Color::hex(b.colour);
            m -= b.width;
        }
        return Color::hex(sett.back().colour);
    };
    const Color warp = stripe(u + 0.013f), weft = stripe(v + 0.021f);
    // Twill: diagonal ribs where warp and weft take turns on top.
    const float twill = std::sin((u + v) / std::max(e * 2.2f, 0.012f) * kPi);
    Color c = mix(warp, weft, 0.5f + 0.18f * twill);
    return mix(c, Color::black(), 0.06f * (0.5f + 0.5f * twill));
}

Color deco(float u, float v, float e) {
    const Color gold = Color::hex(0xdcb660);
    const float r = std::sqrt(u * u + v * v);
    const float th = std::atan2(v, u);
    Color c = mix(Color::hex(0x1b2338), Color::hex(0x0d1120), clamp01(r / 0.9f));
    // Faint sunburst rays.
    const float ray = std::cos(th * 24.f);
    c = mix(c, Color::hex(0x27324f), 0.5f * clamp01(ray * 4.f));
    // Stepped fans rising from the top and bottom edges.
    for (const float oy : {-0.66f, 0.66f}) {
        const float dy = v - oy;
        const float d = std::sqrt(u * u + dy * dy);
        float ringD = 1e9f;
        for (int k = 1; k <= 5; ++k) ringD = std::min(ringD, std::abs(d - 0.075f * float(k)));
        c = mix(c, gold, 0.85f * ink(ringD, 0.0035f, e) * (d < 0.4f ? 1.f : 0.f));
        if (d < 0.075f) c = mix(c, gold, ink(d, 0.045f, e));
    }
    // The central diamond, double lined, with a gold heart of its own.
    const float dd = std::abs(u) / 0.2f + std::abs(v) / 0.3f;
    // Turns dd into card units, as in argyle; here it is about 0.166. dd is 1 on the outer line,
    // whose tips lie 0.2 across and 0.3 down.
    const float unit = 0.2f * 0.3f / std::sqrt(0.2f * 0.2f + 0.3f * 0.3f);
    c = mix(c, Color::hex(0x0d1120), ink((dd - 1.f) * unit, 0.f, e));
    c = mix(c, gold, ink(std::abs(dd - 1.f) * unit, 0.005f, e));
    c = mix(c, gold, ink(std::abs(dd - 0.82f) * unit, 0.003f, e));
    c = mix(c, gold, ink((dd - 0.34f) * unit, 0.f, e));
    for (int k = 0; k < 4; ++k) {
        // Rays from the diamond's tips.
        const float a = float(k) * kPi / 2.f;
        const float ca = std::cos(a), sa = std::sin(a);
        const float along = u * ca + v * sa, across = std::abs(-u * sa + v * ca);
        const float tip = (k % 2 == 0) ? 0.2f : 0.3f;
        // Starts each ray outside its tip, holds it to 0.57 and fades it out by 0.62. The sideways
        // rays meet the pattern's border first, at about 0.435.
        if (along > tip)
            c = mix(c, gold, 0.7f * ink(across, 0.003f, e) * clamp01((0.62f - along) * 20.f));
    }
    return c;
}

}  // namespace

// Names follow the order of Design. A new design needs its name at the same place: a shorter list
// would still compile but leave a null pointer, from which no std::string may be built.
std::string BackPainter::name(int design) {
    static constexpr std::array<const char*, Count> names{"Crimson Lattice", "Royal Argyle",
                                                          "Emerald Rosette", "Midnight Blocks",
                                                          "Highland Tartan", "Gilded Deco"};
    return design >= 0 && design < Count ? names[size_t(design)] : "";
}

pf::Image BackPainter::paint(int design) const {
    pf::Image img(w_, h_);
    pf::Painter p(img);
    const float W = float(w_), H = float(h_);
    const bool cream = design == GildedDeco;
    CardStock::paper(p, cream ? Color::hex(0xfbf5e6) : Color::hex(0xffffff),
                     cream ? Color::hex(0xefe4c8) : Color::hex(0xf0efea));
    const float m = W * 0.065f;
    // Both axes are divided by the width, so shapes keep their proportions: on a 2:3 card u spans
    // +-0.5 and v about +-0.75.
    const Frame f{W * 0.5f, H * 0.5f, 1.f / W, 1.f / W};
    // Also what a design outside the enum gets.
    Color (*pattern)(float, float, float) = lattice;
    switch (design) {
        case RoyalArgyle:
            pattern = argyle;
            break;
        case EmeraldRosette:
            pattern = rosette;
            break;
        case MidnightBlocks:
            pattern = blocks;
            break;
        case HighlandTartan:
            pattern = tartan;
            break;
        case GildedDeco:
            pattern = deco;
            break;
        default:
            break;
    }
    const float r = CardStock::radius(w_) * 0.6f;
    p.shadeRoundedRect(m, m, W - 2.f * m, H - 2.f * m, r,
                       [&](float x, float y) { return pattern(f.u(x), f.v(y), f.e); });
    // A printed keyline inside the pattern, and a shade where it meets the border.
    const float line = std::max(0.6f, W * 0.01f);
    const Color key = design == GildedDeco ? Color::hex(0xdcb660, 0.9f) : Color(1, 1, 1, 0.55f);
    p.strokeRoundedRect(m + W * 0.035f, m + W * 0.035f, W - 2.f * m - W * 0.07f,
                        H - 2.f * m - W * 0.07f, r * 0.6f, key, line);
    p.strokeRoundedRect(m, m, W - 2.f * m, H - 2.f * m, r, Color(0, 0, 0, 0.25f),
                        std::max(0.6f, W * 0.008f));
    CardStock::edge(p);
    return img;
}

}  // namespace tf::art
