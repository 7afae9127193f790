/*
 * Builds the interface sprites in the constructor, with every size derived from one scale and
 * rounded to whole pixels by px. Most sprites get a size and a painter lambda; the toggles and
 * their tracks are painted on the spot and passed in as finished images. Stretchable sprites also
 * carry borders that enclose the corners and shadows, with a few plain pixels left between them to
 * be stretched. The design sizes in the comments are pixels at scale 1. Border widths and painted
 * shapes come from the same rounded numbers, so change them together.
 */
#include "app/content/art/ui_art.h"

#include <algorithm>
#include <cmath>

#include "platform/render/painter.h"

namespace tf::art {

using pf::Borders;
using pf::Color;
using pf::Gradient;
using pf::Image;
using pf::Painter;
using pf::Sprite;

namespace {

const Color kGreenTop = Color::hex(0x4cc36f), kGreenBottom = Color::hex(0x239350),
            kGreenLip = Color::hex(0x17703a);
const Color kTrackOff = Color::hex(0x9aa1a9);

// Rounds to the nearest pixel but never below 1, so no dimension can vanish at a small scale.
int px(float v, float scale) {
    return std::max(1, int(std::lround(v * scale)));
}

// A button: a lip below, a body with a vertical ramp, a highlight along the top.
Image button(int w, int h, float r, float lip, Color top, Color bottom, Color lipC, Color rim) {
    Image img(w, h);
    Painter p(img);
    const float W = float(w), H = float(h);
    // Order matters: the lip is a full-width shape shifted down, and the body painted over it
    // leaves only the bottom strip of it showing.
    p.fillRoundedRect(0, lip, W, H - lip, r, lipC);
    p.fillRoundedRect(0, 0, W, H - lip, r, Gradient::vertical(0, H - lip, top, bottom));
    p.strokeRoundedRect(0.5f, 0.5f, W - 1.f, H - lip - 1.f, r - 0.5f, rim, 1.f);
    p.fillRoundedRect(
        r * 0.5f, lip * 0.5f, W - r, (H - lip) * 0.42f, r * 0.6f,
        Gradient::vertical(0, (H - lip) * 0.45f, Color(1, 1, 1, 0.28f), Color(1, 1, 1, 0.f)));
    return img;
}

// Without the knob this gives only the track, for use with the separate knob sprite. The ramp runs
// from dark at the top to light at the bottom, opposite to the buttons, which makes it look sunk
// in.
Image toggle(float s, bool on, bool withKnob) {
    const int w = px(120, s), h = px(66, s);
    Image img(w, h);
    Painter p(img);
    const float W = float(w), H = float(h), r = H * 0.5f;
    if (on) {
        p.fillRoundedRect(0, 0, W, H, r, Gradient::vertical(0, H, kGreenBottom, kGreenTop));
    } else {
        p.fillRoundedRect(0, 0, W, H, r, Gradient::vertical(0, H, Color::hex(0x7d848c), kTrackOff));
    }
    // An inner shade along the top reads as a recess.
    p.strokeRoundedRect(1, 1, W - 2, H - 2, r - 1, Color(0, 0, 0, 0.12f), 2.f * s);
    if (withKnob) {
        // At scale 1 the track is 120 x 66, so the knob has radius 33 - 5 = 28 and its centre lies
        // at x = 87 when on and 33 when off.
        const float kr = r - 5.f * s;
        const float cx = on ? W - r : r;
        p.shadow(cx - kr, r - kr + 2.f * s, kr * 2, kr * 2, kr, 5.f * s, Color(0, 0, 0, 0.3f));
        p.fillCircle(cx, r, kr,
                     Gradient::vertical(r - kr, r + kr, Color::white(), Color::hex(0xe9ecef)));
    }
    return img;
}

}  // namespace

// The scale is clamped before anything is measured, and panelShadow later uses the same clamped
// value.
UiArt::UiArt(float scale) : scale_(std::clamp(scale, 0.1f, 8.f)) {
    // A local copy lets the painters capture the number itself and not a pointer to this object.
    const float s = scale_;

    // Panel: radius 44, shadow reaching 36 below and 28 around.
    {
        const int r = px(44, s), sh = px(36, s);
        // At scale 1 this is 2 * (44 + 36) + 4 = 164, and the 80 px borders hold both shadow and
        // corner, leaving a 4 px middle to stretch.
        const int size = 2 * (r + sh) + 4;
        const float edge = float(r + sh);
        panel_ = std::make_unique<Sprite>(
            size, size,
            [size, r, sh, s] {
                Image img(size, size);
                Painter p(img);
                const float o = float(sh), W = float(size) - 2.f * o;
                // The shadow goes first and sits 8 px lower than the body, which then covers all
                // but its soft edge.
                p.shadow(o, o + 8.f * s, W, W, float(r), float(sh) * 0.7f, Color(0, 0, 0, 0.38f));
                p.fillRoundedRect(
                    o, o, W, W, float(r),
                    Gradient::vertical(o, o + W, Color::hex(0xfdfbf6), Color::hex(0xefe9dc)));
                p.strokeRoundedRect(o + 0.5f, o + 0.5f, W - 1.f, W - 1.f, float(r) - 0.5f,
                                    Color(0, 0, 0, 0.1f), 1.f);
                p.strokeRoundedRect(o + 2.f * s, o + 2.f * s, W - 4.f * s, W - 4.f * s,
                                    float(r) - 2.f * s, Color(1, 1, 1, 0.8f), 1.5f * s);
                return img;
            },
            100.f, pf::Vec2{0.5f, 0.5f}, Borders{edge, edge, edge, edge});
    }

    // Buttons: 132 tall including an 8 px lip; the ends are round.
    {
        const int h = px(132, s), r = px(34, s), lip = px(8, s);
        // Two round ends plus 8 columns between them that stretch to the button's real width.
        const int w = 2 * r + 8;
        const float b = float(r);
        // The second border is the bottom one; it also takes in the lip, so the lip keeps its
        // thickness when the button grows taller.
        const Borders borders{b, float(r + lip), b, b};
        primary_ = std::make_unique<Sprite>(
            w, h,
            [=] {
                return button(w, h, float(r), float(lip), kGreenTop, kGreenBottom, kGreenLip,
                              Color(0, 0, 0, 0.18f));
            },
            100.f, pf::Vec2{0.5f, 0.5f}, borders);
        secondary_ = std::make_unique<Sprite>(
            w, h,
            [=] {
                return button(w, h, float(r), float(lip), Color::hex(0xffffff),
                              Color::hex(0xe8e4da), Color::hex(0xbdb6a6), Color(0, 0, 0, 0.16f));
            },
            100.f, pf::Vec2{0.5f, 0.5f}, borders);
    }
    {
        const int d = px(120, s);
        round_ = std::make_unique<Sprite>(d, d, [d] {
            Image img(d, d);
            Painter p(img);
            const float R = float(d) * 0.5f;
            // The light disc painted next is 1 px smaller, so a thin dark rim from this one
            // remains and keeps the button visible on bright backgrounds.
            p.fillCircle(R, R, R, Color(0, 0, 0, 0.35f));
            p.fillCircle(
                R, R, R - 1.f,
                Gradient::vertical(0, float(d), Color(1, 1, 1, 0.22f), Color(1, 1, 1, 0.1f)));
            p.strokeCircle(R, R, R - 1.5f, Color(1, 1, 1, 0.35f), 1.5f);
            return img;
        });
    }

    // Dock: 48 px of top border holds the highlight and the upper ramp.
    {
        // Every column is the same, so the width is arbitrary and the side borders are 0. At scale
        // 1 the bottom border is 120 - 48 - 8 = 64, which leaves 8 rows to stretch.
        const int w = 16, h = px(120, s), top = px(48, s);
        dock_ = std::make_unique<Sprite>(
            w, h,
            [=] {
                Image img(w, h);
                Painter p(img);
                p.fillRect(0, 0, float(w), float(h),
                           Gradient::vertical(0, float(h), Color(0.05f, 0.07f, 0.1f, 0.62f),
                                              Color(0.02f, 0.03f, 0.05f, 0.8f)));
                p.fillRect(0, 0, float(w), 2.f * s, Color(1, 1, 1, 0.18f));
                // This sheen ends 26 px down at scale 1, well within the 48 px top border, so
                // stretching the dock does not smear it.
                p.fillRect(0, 2.f * s, float(w), float(top) * 0.5f,
                           Gradient::vertical(2.f * s, float(top) * 0.5f, Color(1, 1, 1, 0.07f),
                                              Color(1, 1, 1, 0.f)));
                return img;
            },
            100.f, pf::Vec2{0.5f, 0.5f}, Borders{0.f, float(h - top - 8), 0.f, float(top)});
    }

    toggleOn_ = std::make_unique<Sprite>(toggle(s, true, true));
    toggleOff_ = std::make_unique<Sprite>(toggle(s, false, true));
    trackOn_ = std::make_unique<Sprite>(toggle(s, true, false));
    trackOff_ = std::make_unique<Sprite>(toggle(s, false, false));
    {
        // A 56 px knob, the same diameter as the one toggle paints, with an 8 px margin on each
        // side for its shadow. If the knob in toggle changes, this must follow.
        const int d = px(56, s) + 2 * px(8, s);
        knob_ = std::make_unique<Sprite>(d, d, [d, s] {
            Image img(d, d);
            Painter p(img);
            // The radius is what remains of the rounded size after the margins, so the disc stays
            // centred and inside the image at fractional scales.
            const float m = 8.f * s, kr = (float(d) - 2.f * m) * 0.5f;
            p.shadow(m, m + 2.f * s, kr * 2, kr * 2, kr, 6.f * s, Color(0, 0, 0, 0.3f));
            p.fillCircle(float(d) * 0.5f, float(d) * 0.5f, kr,
                         Gradient::vertical(m, m + 2 * kr, Color::white(), Color::hex(0xe9ecef)));
            return img;
        });
    }

    // Slider: a 16 px bar, round ended, and a 64 px handle.
    {
        // Stretched along its length only; a taller bar scales whole.
        const int h = px(16, s), r = h / 2, w = 2 * r + 8;
        const Borders b{float(r), 0.f, float(r), 0.f};
        sliderTrack_ = std::make_unique<Sprite>(
            w, h,
            [=] {
                Image img(w, h);
                Painter p(img);
                p.fillRoundedRect(0, 0, float(w), float(h), float(r), Color(0, 0, 0, 0.22f));
                p.fillRoundedRect(1, 1, float(w) - 2, float(h) - 2, float(r) - 1,
                                  Color::hex(0xd5d0c6));
                return img;
            },
            100.f, pf::Vec2{0.5f, 0.5f}, b);
        // Same size and borders as the track, so the two line up when one is laid over the other.
        sliderFill_ = std::make_unique<Sprite>(
            w, h,
            [=] {
                Image img(w, h);
                Painter p(img);
                p.fillRoundedRect(0, 0, float(w), float(h), float(r),
                                  Gradient::vertical(0, float(h), kGreenTop, kGreenBottom));
                return img;
            },
            100.f, pf::Vec2{0.5f, 0.5f}, b);
        // At scale 1 this is 64 + 16 = 80 px: a disc of radius 32 with an 8 px shadow margin and a
        // green dot of radius about 11 in the middle.
        const int d = px(64, s) + 2 * px(8, s);
        sliderHandle_ = std::make_unique<Sprite>(d, d, [d, s] {
            Image img(d, d);
            Painter p(img);
            const float m = 8.f * s, kr = (float(d) - 2.f * m) * 0.5f, c = float(d) * 0.5f;
            p.shadow(m, m + 3.f * s, kr * 2, kr * 2, kr, 7.f * s, Color(0, 0, 0, 0.35f));
            p.fillCircle(c, c, kr,
                         Gradient::vertical(m, m + 2 * kr, Color::white(), Color::hex(0xe4e7ea)));
            p.strokeCircle(c, c, kr - 0.5f, Color(0, 0, 0, 0.12f), 1.f);
            p.fillCircle(c, c, kr * 0.34f, kGreenBottom);
            return img;
        });
    }

    // Notification pill: fully round ends, a soft shadow inside the border.
    {
        // The body is a little taller than its round ends, so there is a middle to stretch.
        const int r = px(48, s), h = 2 * r + 4, sh = px(16, s);
        // At scale 1 the body is 100 px tall and the image 136 x 132. With 64 px borders, 8
        // columns and 4 rows are left to stretch.
        const int H = h + 2 * sh, W = 2 * (r + sh) + 8;
        const float edge = float(r + sh);
        pill_ = std::make_unique<Sprite>(
            W, H,
            [=] {
                Image img(W, H);
                Painter p(img);
                const float o = float(sh);
                // The blur equals the margin, and the rounded shadow lies 4 px below the body at
                // scale 1.
                p.shadow(o, o + 4.f * s, float(W) - 2 * o, float(h), float(r), o,
                         Color(0, 0, 0, 0.35f));
                p.fillRoundedRect(
                    o, o, float(W) - 2 * o, float(h), float(r),
                    Gradient::vertical(o, o + float(h), Color(0.16f, 0.18f, 0.22f, 0.94f),
                                       Color(0.09f, 0.1f, 0.13f, 0.94f)));
                p.strokeRoundedRect(o + 0.5f, o + 0.5f, float(W) - 2 * o - 1, float(h) - 1,
                                    float(r) - 0.5f, Color(1, 1, 1, 0.14f), 1.f);
                return img;
            },
            100.f, pf::Vec2{0.5f, 0.5f}, Borders{edge, edge, edge, edge});
    }
}

UiArt::~UiArt() = default;

float UiArt::panelShadow() const {
    // Must match sh in the panel block of the constructor: it is the distance from the sprite's
    // edge to the visible panel, 54 px at scale 1.5.
    return float(px(36, scale_));
}

}  // namespace tf::art
