/*
 * Draws a set of white icons and keeps one sprite for each. A size change hands each sprite a
 * function that paints its icon into a fresh image at the new size. Icons are described in a unit
 * square with y pointing down and scaled as they are drawn, so the same coordinates serve any
 * size. Shapes build up in order and holes are cut with an erasing blend mode, so a cut must
 * follow the shape it opens and precede anything that should survive inside it.
 */
#include "app/content/art/icon_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/content/art/emblem.h"
#include "app/content/art/suit_shape.h"
#include "platform/render/painter.h"

namespace tf::art {

using pf::BlendMode;
using pf::Color;
using pf::LineCap;
using pf::Painter;
using pf::Path;
using pf::Transform2D;
using pf::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Turns degrees into radians. With y pointing down, growing angles run clockwise on screen: 0 is
// right, 90 down, 180 left and 270 or -90 up.
constexpr float kDeg = kPi / 180.f;

// name() indexes this by the enum's value, so the order must match Icon exactly. An extra entry
// fails to compile, but a missing one leaves a null pointer at the end.
constexpr std::array<const char*, size_t(Icon::Count)> kNames{
    "NewGame", "Hint",        "Settings",     "Statistics", "Undo",    "Close", "Play",
    "Pause",   "Replay",      "Resume",       "Trophy",     "Star",    "Music", "MusicOff",
    "Sound",   "SoundOff",    "Info",         "Tutorial",   "Palette", "Check", "Home",
    "Back",    "ChevronLeft", "ChevronRight", "Plus",       "Minus",   "Clock", "Crown",
    "Heart",   "Cards",       "Deal",         "Menu",       "Lock",    "Share", "Power",
    "Redo",    "Keyboard",    "Compass",      "Erase"};

// Draws in a unit square (0..1, y down) scaled to the icon.
class Glyph {
  public:
    // Holds only a reference to the painter, so it must not outlive it; paint creates both side by
    // side.
    Glyph(Painter& p, float size) : p_(p), s_(size) {}
    Vec2 at(float x, float y) const { return {x * s_, y * s_}; }
    float px(float v) const { return v * s_; }
    // Scales the geometry alone. Stroke widths are not part of a path, so they are scaled
    // separately through px.
    Path unit(const Path& path) const { return path.transformed(Transform2D::scale(s_, s_)); }

    void fill(const Path& path) { p_.fillPath(unit(path), Color::white()); }
    void fillEvenOdd(const Path& path) {
        p_.fillPath(unit(path), Color::white(), pf::FillRule::EvenOdd);
    }
    void stroke(const Path& path, float w, LineCap cap = LineCap::Round) {
        p_.strokePath(unit(path), Color::white(), px(w), cap);
    }
    void line(Vec2 a, Vec2 b, float w, LineCap cap = LineCap::Round) {
        p_.line(at(a.x, a.y), at(b.x, b.y), px(w), Color::white(), cap);
    }
    void circle(float x, float y, float r) { p_.fillCircle(px(x), px(y), px(r), Color::white()); }
    void ring(float x, float y, float r, float w) {
        p_.strokeCircle(px(x), px(y), px(r), Color::white(), px(w));
    }
    void rrect(float x, float y, float w, float h, float r) {
        p_.fillRoundedRect(px(x), px(y), px(w), px(h), px(r), Color::white());
    }
    // Cut-outs.
    void erase(const std::function<void()>& draw) {
        // Everything drawn inside the callback removes ink instead of adding it, so the same shape
        // helpers serve for holes. The mode goes back to Normal rather than to its previous value,
        // so one erase must not be nested in another.
        p_.setBlendMode(BlendMode::Erase);
        draw();
        p_.setBlendMode(BlendMode::Normal);
    }

  private:
    Painter& p_;
    float s_;
};

constexpr float kStroke = 0.095f;

// Builds the rectangle around the origin, turns it there and then moves it to (cx, cy); the
// right-hand transform applies first. In the other order it would swing around the icon's corner.
Path rotatedRect(float cx, float cy, float w, float h, float r, float degrees) {
    Path p;
    p.addRoundedRect(-w * 0.5f, -h * 0.5f, w, h, r);
    return p.transformed(Transform2D::translate(cx, cy) * Transform2D::rotate(degrees * kDeg));
}

// A barbed head pointing along angle. The barbs lie len behind the tip and spread to either side,
// and the notch between them is at 0.72 of len. For the undo arrow, with its tip at (0.1, 0.34)
// pointing left and len 0.26, the barbs are at x = 0.36 and the notch is near x = 0.287. A shaft
// has to reach past the notch to join the head.
Path arrowHead(Vec2 tip, float angle, float len, float spread) {
    const Vec2 back{std::cos(angle + kPi), std::sin(angle + kPi)};
    const Vec2 side{-back.y, back.x};
    Path p;
    p.moveTo(tip)
        .lineTo(tip + back * len + side * spread)
        .lineTo(tip + back * len * 0.72f)
        .lineTo(tip + back * len - side * spread)
        .close();
    return p;
}

void speaker(Glyph& g) {
    Path body;
    body.moveTo({0.12f, 0.38f})
        .lineTo({0.27f, 0.38f})
        .lineTo({0.47f, 0.2f})
        .lineTo({0.47f, 0.8f})
        .lineTo({0.27f, 0.62f})
        .lineTo({0.12f, 0.62f})
        .close();
    g.fill(body);
    // Stroking the filled outline again thickens the shape by half the stroke width, 0.02 on every
    // side. Several icons below use the same step.
    g.stroke(body, 0.04f);
}

void note(Glyph& g) {
    // Two beamed quavers.
    const Path head1 = Path().addEllipse({0.3f, 0.74f}, 0.115f, 0.085f);
    const Path head2 = Path().addEllipse({0.72f, 0.66f}, 0.115f, 0.085f);
    // Moves the ellipse's centre to the origin, tilts it and moves it back, so the head turns in
    // place.
    g.fill(
        head1.transformed(Transform2D::translate(0.3f, 0.74f) * Transform2D::rotate(-20.f * kDeg) *
                          Transform2D::translate(-0.3f, -0.74f)));
    g.fill(
        head2.transformed(Transform2D::translate(0.72f, 0.66f) * Transform2D::rotate(-20.f * kDeg) *
                          Transform2D::translate(-0.72f, -0.66f)));
    // Flat caps let the stems end exactly where given. Each is 0.07 wide, so its outer edge is
    // flush with the beam: 0.36 on the left and 0.85 on the right. Their tops are hidden inside
    // the beam.
    g.line({0.395f, 0.72f}, {0.395f, 0.24f}, 0.07f, LineCap::Butt);
    g.line({0.815f, 0.64f}, {0.815f, 0.16f}, 0.07f, LineCap::Butt);
    Path beam;
    beam.moveTo({0.36f, 0.2f})
        .lineTo({0.85f, 0.11f})
        .lineTo({0.85f, 0.25f})
        .lineTo({0.36f, 0.34f})
        .close();
    g.fill(beam);
}

// Clears a band 0.2 wide and draws a 0.085 line along its middle, leaving a gap of about 0.058 on
// each side so the bar stands apart from the symbol. It has to run after the symbol is drawn.
void slash(Glyph& g) {
    g.erase([&] { g.line({0.12f, 0.1f}, {0.92f, 0.9f}, 0.2f); });
    g.line({0.16f, 0.14f}, {0.88f, 0.86f}, 0.085f);
}

// Each case draws one whole icon. There is no default, so a compiler that checks switches over
// enums can point out an icon without a drawing.
void paintIcon(Icon which, Glyph& g) {
    switch (which) {
        case Icon::NewGame: {
            g.fill(rotatedRect(0.4f, 0.52f, 0.46f, 0.64f, 0.07f, -14.f));
            // Cuts a larger copy of the front card, with the same centre and tilt, out of the back
            // one. It is 0.08 bigger both ways, so a gap of 0.04 surrounds the front card drawn
            // next.
            g.erase([&] { g.fill(rotatedRect(0.6f, 0.48f, 0.54f, 0.72f, 0.1f, 10.f)); });
            g.fill(rotatedRect(0.6f, 0.48f, 0.46f, 0.64f, 0.07f, 10.f));
            g.erase([&] {
                g.line({0.6f, 0.34f}, {0.6f, 0.62f}, 0.085f);
                g.line({0.46f, 0.48f}, {0.74f, 0.48f}, 0.085f);
            });
            break;
        }
        case Icon::Hint: {
            Path bulb;
            bulb.moveTo({0.37f, 0.66f})
                .cubicTo({0.36f, 0.56f}, {0.22f, 0.5f}, {0.22f, 0.36f})
                .cubicTo({0.22f, 0.2f}, {0.35f, 0.08f}, {0.5f, 0.08f})
                .cubicTo({0.65f, 0.08f}, {0.78f, 0.2f}, {0.78f, 0.36f})
                .cubicTo({0.78f, 0.5f}, {0.64f, 0.56f}, {0.63f, 0.66f})
                .close();
            g.fill(bulb);
            g.rrect(0.36f, 0.7f, 0.28f, 0.08f, 0.04f);
            g.rrect(0.39f, 0.82f, 0.22f, 0.08f, 0.04f);
            // A highlight on the upper left of the glass, where 200 to 250 degrees lies with y
            // pointing down.
            g.erase([&] {
                g.stroke(Path().arc({0.5f, 0.36f}, 0.17f, 200.f * kDeg, 250.f * kDeg), 0.055f);
            });
            break;
        }
        case Icon::Settings: {
            std::vector<Vec2> pts;
            constexpr int teeth = 8;
            // Each tooth takes 45 degrees and adds four points: root, tip, tip, root. The roots
            // are 21.4 degrees from its middle and the tips 11.25, so about 2.25 degrees of root
            // remain between neighbours. The points run in rising angle and form one simple
            // outline.
            for (int i = 0; i < teeth; ++i) {
                const float a = float(i) * 2.f * kPi / teeth;
                const float half = kPi / teeth;
                for (const auto& [da, r] :
                     std::array<std::pair<float, float>, 4>{{{-half * 0.95f, 0.34f},
                                                             {-half * 0.5f, 0.47f},
                                                             {half * 0.5f, 0.47f},
                                                             {half * 0.95f, 0.34f}}}) {
                    pts.push_back({0.5f + r * std::cos(a + da), 0.5f + r * std::sin(a + da)});
                }
            }
            Path gear;
            gear.addPolygon(pts);
            g.fill(gear);
            g.stroke(gear, 0.03f);
            // The hub is cut after the stroke. With the stroke the teeth reach 0.485 from the
            // centre, still inside the icon.
            g.erase([&] { g.circle(0.5f, 0.5f, 0.14f); });
            break;
        }
        case Icon::Statistics:
            // All three bars end at y = 0.82 (0.52 + 0.3, 0.3 + 0.52, 0.12 + 0.7), so a bar's top
            // and height must change together. The base line starts 0.04 lower.
            g.rrect(0.14f, 0.52f, 0.18f, 0.3f, 0.04f);
            g.rrect(0.41f, 0.3f, 0.18f, 0.52f, 0.04f);
            g.rrect(0.68f, 0.12f, 0.18f, 0.7f, 0.04f);
            g.rrect(0.08f, 0.86f, 0.84f, 0.07f, 0.035f);
            break;
        case Icon::Undo: {
            Path curve;
            // The arc begins at (0.58, 0.34), where the top line ends, and comes down the right
            // side to (0.58, 0.78). The shaft starts at x = 0.3 and its round cap reaches about
            // 0.25, past the head's notch, so no gap shows.
            curve.moveTo({0.3f, 0.34f})
                .lineTo({0.58f, 0.34f})
                .arc({0.58f, 0.56f}, 0.22f, -90.f * kDeg, 90.f * kDeg)
                .lineTo({0.3f, 0.78f});
            g.stroke(curve, kStroke * 1.05f);
            g.fill(arrowHead({0.1f, 0.34f}, kPi, 0.26f, 0.2f));
            break;
        }
        case Icon::Redo: {
            // The undo arrow turned the other way.
            Path curve;
            // Each x is mirrored as 1 - x. The arc ends at -270 rather than 90 degrees: that is
            // the same point, but the sweep then goes round the left side.
            curve.moveTo({0.7f, 0.34f})
                .lineTo({0.42f, 0.34f})
                .arc({0.42f, 0.56f}, 0.22f, -90.f * kDeg, -270.f * kDeg)
                .lineTo({0.7f, 0.78f});
            g.stroke(curve, kStroke * 1.05f);
            g.fill(arrowHead({0.9f, 0.34f}, 0.f, 0.26f, 0.2f));
            break;
        }
        case Icon::Keyboard: {
            Path frame;
            frame.addRoundedRect(0.08f, 0.26f, 0.84f, 0.5f, 0.08f);
            g.stroke(frame, kStroke * 0.7f);
            // Two rows of five keys. The rows are 0.05 apart, and the long key below keeps the
            // same distance from the second row.
            for (int row = 0; row < 2; ++row) {
                for (int k = 0; k < 5; ++k) {
                    g.rrect(0.17f + 0.14f * float(k), 0.35f + 0.13f * float(row), 0.09f, 0.08f,
                            0.015f);
                }
            }
            g.rrect(0.3f, 0.61f, 0.4f, 0.07f, 0.02f);
            break;
        }
        case Icon::Close:
            g.line({0.22f, 0.22f}, {0.78f, 0.78f}, 0.12f);
            g.line({0.78f, 0.22f}, {0.22f, 0.78f}, 0.12f);
            break;
        case Icon::Play: {
            Path tri;
            tri.moveTo({0.3f, 0.18f}).lineTo({0.8f, 0.5f}).lineTo({0.3f, 0.82f}).close();
            g.fill(tri);
            g.stroke(tri, 0.08f);
            break;
        }
        case Icon::Pause:
            g.rrect(0.24f, 0.16f, 0.18f, 0.68f, 0.05f);
            g.rrect(0.58f, 0.16f, 0.18f, 0.68f, 0.05f);
            break;
        case Icon::Replay: {
            // Clockwise round the bottom; the head carries on across the gap at the top.
            const Vec2 c{0.5f, 0.54f};
            // The arc covers 265 degrees and leaves 95 open at the top. The head follows the
            // circle's tangent taken 22 degrees beyond the arc's end, because the tangent at the
            // end itself would carry the tip outwards. From its end near (0.246, 0.362) the tip
            // lands near (0.427, 0.244), about 0.304 from the centre and so almost on the circle
            // of 0.31.
            const float r = 0.31f, end = 215.f * kDeg, len = 0.27f;
            g.stroke(Path().arc(c, r, -50.f * kDeg, end), kStroke);
            const float heading = end + 22.f * kDeg;
            const Vec2 dir{-std::sin(heading), std::cos(heading)};
            const Vec2 base{c.x + r * std::cos(end), c.y + r * std::sin(end)};
            g.fill(arrowHead(base + dir * (len * 0.8f), std::atan2(dir.y, dir.x), len, 0.19f));
            break;
        }
        case Icon::Resume: {
            g.ring(0.5f, 0.5f, 0.4f, 0.08f);
            Path tri;
            tri.moveTo({0.41f, 0.31f}).lineTo({0.7f, 0.5f}).lineTo({0.41f, 0.69f}).close();
            g.fill(tri);
            g.stroke(tri, 0.05f);
            break;
        }
        case Icon::Trophy: {
            Path cup;
            cup.moveTo({0.26f, 0.12f})
                .lineTo({0.74f, 0.12f})
                .lineTo({0.74f, 0.32f})
                .cubicTo({0.74f, 0.5f}, {0.62f, 0.6f}, {0.5f, 0.6f})
                .cubicTo({0.38f, 0.6f}, {0.26f, 0.5f}, {0.26f, 0.32f})
                .close();
            g.fill(cup);
            // The handles are half circles centred on the cup's edges at x = 0.26 and 0.74, so
            // both ends of each meet the cup. The stem starts at 0.58, inside the cup's bottom at
            // 0.6, to leave no seam.
            g.stroke(Path().arc({0.26f, 0.3f}, 0.12f, 90.f * kDeg, 270.f * kDeg), 0.065f);
            g.stroke(Path().arc({0.74f, 0.3f}, 0.12f, -90.f * kDeg, 90.f * kDeg), 0.065f);
            g.rrect(0.45f, 0.58f, 0.1f, 0.18f, 0.02f);
            g.rrect(0.3f, 0.76f, 0.4f, 0.12f, 0.04f);
            g.erase([&] { g.fill(Emblem::star({0.5f, 0.32f}, 0.11f, 0.045f)); });
            break;
        }
        case Icon::Star: {
            const Path s = Emblem::star({0.5f, 0.54f}, 0.42f, 0.19f);
            g.fill(s);
            g.stroke(s, 0.07f);
            break;
        }
        case Icon::Music:
            note(g);
            break;
        case Icon::MusicOff:
            note(g);
            slash(g);
            break;
        case Icon::Sound:
            speaker(g);
            // Both waves are centred on the speaker's front edge, x = 0.47. The muted icon puts a
            // small cross in their place instead of a slash across the whole picture.
            g.stroke(Path().arc({0.47f, 0.5f}, 0.17f, -45.f * kDeg, 45.f * kDeg), 0.075f);
            g.stroke(Path().arc({0.47f, 0.5f}, 0.33f, -48.f * kDeg, 48.f * kDeg), 0.075f);
            break;
        case Icon::SoundOff:
            speaker(g);
            g.line({0.62f, 0.36f}, {0.88f, 0.64f}, 0.08f);
            g.line({0.88f, 0.36f}, {0.62f, 0.64f}, 0.08f);
            break;
        case Icon::Info:
            g.circle(0.5f, 0.5f, 0.44f);
            g.erase([&] {
                g.circle(0.5f, 0.3f, 0.065f);
                g.rrect(0.44f, 0.42f, 0.12f, 0.34f, 0.04f);
            });
            break;
        case Icon::Tutorial:
            g.circle(0.5f, 0.5f, 0.44f);
            g.erase([&] {
                Path q;
                // Ends at 420 rather than 60 degrees so that the sweep runs clockwise over the
                // top. From 190 straight to 60 it would turn back through the bottom. The curve
                // then bends from about (0.565, 0.493) to the stem's foot at (0.5, 0.6).
                q.arc({0.5f, 0.38f}, 0.13f, 190.f * kDeg, 360.f * kDeg + 60.f * kDeg)
                    .quadTo({0.5f, 0.5f}, {0.5f, 0.6f});
                g.stroke(q, 0.095f);
                g.circle(0.5f, 0.76f, 0.06f);
            });
            break;
        case Icon::Palette: {
            Path blob;
            blob.moveTo({0.5f, 0.08f})
                .cubicTo({0.78f, 0.08f}, {0.94f, 0.28f}, {0.92f, 0.5f})
                .cubicTo({0.9f, 0.68f}, {0.72f, 0.64f}, {0.64f, 0.7f})
                .cubicTo({0.56f, 0.76f}, {0.66f, 0.92f}, {0.5f, 0.92f})
                .cubicTo({0.24f, 0.92f}, {0.08f, 0.74f}, {0.08f, 0.5f})
                .cubicTo({0.08f, 0.26f}, {0.26f, 0.08f}, {0.5f, 0.08f})
                .close();
            g.fill(blob);
            // The paint wells and the larger thumb hole are cut from the finished blob.
            g.erase([&] {
                g.circle(0.3f, 0.42f, 0.075f);
                g.circle(0.44f, 0.25f, 0.075f);
                g.circle(0.66f, 0.27f, 0.075f);
                g.circle(0.76f, 0.45f, 0.065f);
                g.circle(0.33f, 0.7f, 0.09f);
            });
            break;
        }
        case Icon::Check: {
            Path tick;
            tick.moveTo({0.18f, 0.52f}).lineTo({0.41f, 0.74f}).lineTo({0.84f, 0.27f});
            g.stroke(tick, 0.13f);
            break;
        }
        case Icon::Home: {
            Path roof;
            // The roof is a separate stroke above the walls. Their peaks are 0.09 apart and the
            // stroke takes up part of that, which leaves a thin gap of about 0.03 under the roof.
            roof.moveTo({0.1f, 0.48f}).lineTo({0.5f, 0.12f}).lineTo({0.9f, 0.48f});
            g.stroke(roof, 0.09f);
            Path body;
            body.moveTo({0.22f, 0.46f})
                .lineTo({0.5f, 0.21f})
                .lineTo({0.78f, 0.46f})
                .lineTo({0.78f, 0.86f})
                .lineTo({0.22f, 0.86f})
                .close();
            g.fill(body);
            // The door runs to y = 0.9, beyond the wall's end at 0.86, so it opens at the bottom
            // and its lower rounded corners fall outside the wall.
            g.erase([&] { g.rrect(0.42f, 0.6f, 0.16f, 0.3f, 0.03f); });
            break;
        }
        case Icon::Back:
            g.line({0.22f, 0.5f}, {0.82f, 0.5f}, kStroke);
            g.fill(arrowHead({0.1f, 0.5f}, kPi, 0.34f, 0.25f));
            break;
        case Icon::ChevronLeft: {
            Path c;
            c.moveTo({0.62f, 0.16f}).lineTo({0.3f, 0.5f}).lineTo({0.62f, 0.84f});
            g.stroke(c, 0.12f);
            break;
        }
        case Icon::ChevronRight: {
            Path c;
            c.moveTo({0.38f, 0.16f}).lineTo({0.7f, 0.5f}).lineTo({0.38f, 0.84f});
            g.stroke(c, 0.12f);
            break;
        }
        case Icon::Plus:
            g.line({0.5f, 0.16f}, {0.5f, 0.84f}, 0.12f);
            g.line({0.16f, 0.5f}, {0.84f, 0.5f}, 0.12f);
            break;
        case Icon::Minus:
            g.line({0.16f, 0.5f}, {0.84f, 0.5f}, 0.12f);
            break;
        case Icon::Clock:
            g.circle(0.5f, 0.5f, 0.43f);
            g.erase([&] {
                g.line({0.5f, 0.5f}, {0.5f, 0.24f}, 0.085f);
                g.line({0.5f, 0.5f}, {0.69f, 0.6f}, 0.085f);
            });
            break;
        case Icon::Crown: {
            // Crown and orbs must get the same centre and width, or the orbs would leave the tips.
            // The band is cut last, with flat ends.
            const Path body = Emblem::crown({0.5f, 0.55f}, 0.9f);
            g.fill(body);
            g.fill(Emblem::crownOrbs({0.5f, 0.55f}, 0.9f));
            g.erase([&] { g.line({0.14f, 0.7f}, {0.86f, 0.7f}, 0.05f, LineCap::Butt); });
            break;
        }
        case Icon::Heart:
            g.fill(SuitShape::at(Suit::Heart, {0.5f, 0.52f}, 0.8f));
            break;
        case Icon::Cards:
            g.rrect(0.2f, 0.08f, 0.6f, 0.84f, 0.09f);
            g.erase([&] { g.fill(SuitShape::at(Suit::Spade, {0.5f, 0.5f}, 0.36f)); });
            break;
        case Icon::Deal:
            // Goes from the rearmost card to the front one, each step back being shifted 0.09
            // right and up. Before the two nearer cards, a rectangle 0.045 larger on each side is
            // cut from those behind. For i = 1 the card starts at (0.21, 0.15) and the cut at
            // (0.165, 0.105).
            for (int i = 2; i >= 0; --i) {
                const float o = float(i) * 0.09f;
                if (i < 2)
                    g.erase([&] {
                        g.rrect(0.12f + o - 0.045f, 0.24f - o - 0.045f, 0.6f + 0.09f, 0.66f + 0.09f,
                                0.12f);
                    });
                g.rrect(0.12f + o, 0.24f - o, 0.6f, 0.66f, 0.08f);
            }
            break;
        case Icon::Menu:
            g.rrect(0.14f, 0.2f, 0.72f, 0.11f, 0.055f);
            g.rrect(0.14f, 0.445f, 0.72f, 0.11f, 0.055f);
            g.rrect(0.14f, 0.69f, 0.72f, 0.11f, 0.055f);
            break;
        case Icon::Lock:
            // The arc passes over the top from left to right and continues down the right leg. The
            // left leg needs its own moveTo, because the arc began at its upper end. Both legs run
            // to 0.5, under the body that starts at 0.46, so their flat ends are hidden.
            g.stroke(Path()
                         .arc({0.5f, 0.38f}, 0.18f, kPi, 2.f * kPi)
                         .lineTo({0.68f, 0.5f})
                         .moveTo({0.32f, 0.38f})
                         .lineTo({0.32f, 0.5f}),
                     0.09f, LineCap::Butt);
            g.rrect(0.2f, 0.46f, 0.6f, 0.44f, 0.08f);
            g.erase([&] {
                g.circle(0.5f, 0.63f, 0.065f);
                g.rrect(0.475f, 0.63f, 0.05f, 0.15f, 0.02f);
            });
            break;
        case Icon::Share:
            g.line({0.28f, 0.5f}, {0.72f, 0.24f}, 0.07f);
            g.line({0.28f, 0.5f}, {0.72f, 0.76f}, 0.07f);
            g.circle(0.26f, 0.5f, 0.14f);
            g.circle(0.74f, 0.22f, 0.14f);
            g.circle(0.74f, 0.78f, 0.14f);
            break;
        case Icon::Power:
            // Sweeps 300 degrees and leaves 60 open, centred on the top, where the upright bar
            // passes through.
            g.stroke(Path().arc({0.5f, 0.54f}, 0.32f, -60.f * kDeg, 240.f * kDeg), kStroke);
            g.line({0.5f, 0.12f}, {0.5f, 0.5f}, kStroke);
            break;
        case Icon::Compass: {
            // A ring and a needle across it: the way to go.
            g.ring(0.5f, 0.5f, 0.42f, 0.07f);
            Path north;
            // The two halves of the needle share the base from (0.42, 0.42) to (0.58, 0.58). One
            // is filled and the other only outlined, so the ends can be told apart in a single
            // colour.
            north.moveTo({0.74f, 0.26f}).lineTo({0.58f, 0.58f}).lineTo({0.42f, 0.42f}).close();
            g.fill(north);
            Path south;
            south.moveTo({0.26f, 0.74f}).lineTo({0.42f, 0.42f}).lineTo({0.58f, 0.58f}).close();
            g.stroke(south, 0.05f);
            g.erase([&] { g.circle(0.5f, 0.5f, 0.05f); });
            break;
        }
        case Icon::Erase: {
            // The key that takes back the last digit: a tag pointing left with a cross in it.
            Path key;
            key.moveTo({0.06f, 0.5f})
                .lineTo({0.32f, 0.22f})
                .lineTo({0.9f, 0.22f})
                .lineTo({0.9f, 0.78f})
                .lineTo({0.32f, 0.78f})
                .close();
            g.fill(key);
            g.stroke(key, 0.06f);
            g.erase([&] {
                g.line({0.46f, 0.38f}, {0.7f, 0.62f}, 0.08f);
                g.line({0.7f, 0.38f}, {0.46f, 0.62f}, 0.08f);
            });
            break;
        }
        case Icon::Count:
            break;
    }
}

}  // namespace

// Fills the list with blank one-pixel sprites first, because setSize indexes into it for every
// icon.
IconArt::IconArt(int sizePx) {
    for (int i = 0; i < int(Icon::Count); ++i)
        icons_.push_back(std::make_unique<pf::Sprite>(1, 1, nullptr));
    setSize(sizePx);
}

// Sizes below 4 are raised to 4, and asking for the current size does nothing. The sprites are
// repainted in place and not replaced, so references handed out by icon() stay valid when the size
// changes.
void IconArt::setSize(int sizePx) {
    const int size = std::max(4, sizePx);
    if (size == size_) return;
    size_ = size;
    for (int i = 0; i < int(Icon::Count); ++i) {
        // The function captures the icon's number and the size by value and nothing of this
        // object, so it does not depend on when it is called or on later size changes.
        icons_[size_t(i)]->repaint(size_, size_, [i, s = size_] { return paint(Icon(i), s); },
                                   float(size_), {0.5f, 0.5f});
    }
}

IconArt::~IconArt() = default;

const pf::Sprite& IconArt::icon(Icon which) const {
    // An out-of-range value is clamped to the first or last icon, so there is always a sprite to
    // return. It belongs to this object and lives as long as it does.
    return *icons_[size_t(std::clamp(int(which), 0, int(Icon::Count) - 1))];
}

std::string IconArt::name(Icon which) {
    const int i = int(which);
    // Unlike icon(), an out-of-range value, Count included, gives an empty string here.
    return i >= 0 && i < int(Icon::Count) ? kNames[size_t(i)] : "";
}

// Uses nothing but its arguments, so an icon can be painted at any size without touching the
// stored sprites.
pf::Image IconArt::paint(Icon which, int sizePx) {
    pf::Image img(sizePx, sizePx);
    Painter p(img);
    Glyph g(p, float(sizePx));
    paintIcon(which, g);
    return img;
}

}  // namespace tf::art
