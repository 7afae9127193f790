#include "app/content/art/emblem.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tf::art {

using pf::Color;
using pf::Path;
using pf::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct CrownShape {
    std::vector<Vec2> tips;  // in a unit box: x -0.5..0.5, y -0.4..0.4
    float valley;            // height of the notches between tips
};

CrownShape shapeOf(Emblem::Crown kind) {
    switch (kind) {
        case Emblem::Crown::King:
            return {
                {{-0.5f, -0.22f}, {-0.25f, -0.3f}, {0.f, -0.4f}, {0.25f, -0.3f}, {0.5f, -0.22f}},
                0.02f};
        case Emblem::Crown::Queen:
            return {
                {{-0.46f, -0.2f}, {-0.23f, -0.1f}, {0.f, -0.36f}, {0.23f, -0.1f}, {0.46f, -0.2f}},
                0.06f};
        case Emblem::Crown::Jack:
            return {{{-0.44f, -0.12f}, {0.f, -0.3f}, {0.44f, -0.12f}}, 0.08f};
    }
    return {};
}

}  // namespace

Path Emblem::crown(Crown kind, Vec2 c, float w) {
    const CrownShape s = shapeOf(kind);
    auto at = [&](float x, float y) { return Vec2{c.x + x * w, c.y + y * w}; };
    const float band = 0.16f, bottom = 0.38f;
    Path p;
    p.moveTo(at(-0.42f, bottom));
    p.lineTo(at(-0.42f, band));
    p.lineTo(at(s.tips.front().x, s.tips.front().y));
    for (size_t i = 1; i < s.tips.size(); ++i) {
        const Vec2 a = s.tips[i - 1], b = s.tips[i];
        // Curved notches read as a crown rather than a zigzag.
        p.quadTo(at((a.x + b.x) * 0.5f, s.valley + 0.08f), at(b.x, b.y));
    }
    p.lineTo(at(0.42f, band));
    p.lineTo(at(0.42f, bottom));
    p.quadTo(at(0.f, bottom + 0.05f), at(-0.42f, bottom));
    p.close();
    return p;
}

Path Emblem::crownOrbs(Crown kind, Vec2 c, float w) {
    Path p;
    for (const Vec2 t : shapeOf(kind).tips) p.addCircle({c.x + t.x * w, c.y + t.y * w}, w * 0.065f);
    return p;
}

void Emblem::drawCrown(pf::Painter& p, Crown kind, Vec2 c, float w, Color jewel) {
    const Color gold0 = Color::hex(0xffe38a), gold1 = Color::hex(0xd69a1e),
                outline = Color::hex(0x7a4a0a);
    const pf::Gradient ramp = pf::Gradient::vertical(c.y - w * 0.4f, c.y + w * 0.4f, gold0, gold1);
    const Path body = crown(kind, c, w);
    const Path orbs = crownOrbs(kind, c, w);
    const float line = std::max(0.6f, w * 0.045f);
    p.strokePath(body, outline, line * 2.f);
    p.strokePath(orbs, outline, line * 2.f);
    p.fillPath(body, ramp);
    p.fillPath(orbs, ramp);
    // The band and its jewels.
    p.line({c.x - w * 0.42f, c.y + w * 0.16f}, {c.x + w * 0.42f, c.y + w * 0.16f}, line, outline);
    const int jewels = kind == Crown::Jack ? 2 : 3;
    for (int i = 0; i < jewels; ++i) {
        const float x =
            c.x + w * (jewels == 3 ? (float(i) - 1.f) * 0.27f : (float(i) - 0.5f) * 0.36f);
        p.fillCircle(x, c.y + w * 0.27f, w * 0.07f, jewel);
        p.fillCircle(x - w * 0.02f, c.y + w * 0.25f, w * 0.025f, Color(1, 1, 1, 0.7f));
    }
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
