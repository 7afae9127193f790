/*
 * Paints one card face into a new image. The public entry picks a routine by style, that routine
 * lays down the ground, the index and the body in that order, and the card's edge goes on last
 * over everything. Nearly all measures are fractions of the card's width, with the height used to
 * place and stretch things down the card, so one set of numbers serves any size. Text passes
 * through a routine that measures ink, and those measurements are the only state kept from one
 * card to the next.
 */
#include "app/content/art/face_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/content/art/card_stock.h"
#include "app/content/art/emblem.h"

namespace tf::art {

using pf::Color;
using pf::FontStyle;
using pf::Gradient;
using pf::Image;
using pf::Painter;
using pf::PixelRect;
using pf::TextAlign;
using pf::Vec2;

namespace {

const Color kRed = Color::hex(0xcc1f2d);
const Color kBlack = Color::hex(0x17191e);
const Color kBlue = Color::hex(0x1b5fc9);
const Color kGreen = Color::hex(0x16883a);
const Color kGold = Color::hex(0xc9962b);
// Widest a court's letter is set in a large index, in card widths: a wide Q is narrowed a little
// to leave room for the headwear beside it.
constexpr float kCourtLetter = 0.29f;

// Blends each channel in a straight line, alpha included: t = 0 gives a, t = 1 gives b, and mix(c,
// white, 0.9) is nine tenths white. t is not clamped, so it should stay within 0..1.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Pip centres in the pip field (0..1 across three columns, 0..1 down); lower half pips are drawn
// upside down like on a printed card.
struct Pip {
    float x, y;
};

// The rank is the index, with an empty entry at 0 so that no offset is needed. Odd pips sit
// halfway between rows of the outer columns: the seven's at 0.25 lies between rows 0 and 0.5, the
// ten's at 1/6 between rows 0 and 1/3. The table is built on the first call and lives for the rest
// of the program, so the returned reference stays valid.
const std::vector<Pip>& pipLayout(int rank) {
    static const std::array<std::vector<Pip>, 11> layouts{{
        {},
        {{0.5f, 0.5f}},
        {{0.5f, 0.f}, {0.5f, 1.f}},
        {{0.5f, 0.f}, {0.5f, 0.5f}, {0.5f, 1.f}},
        {{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}},
        {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.5f}, {0.f, 1.f}, {1.f, 1.f}},
        {{0.f, 0.f}, {1.f, 0.f}, {0.f, 0.5f}, {1.f, 0.5f}, {0.f, 1.f}, {1.f, 1.f}},
        {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.25f}, {0.f, 0.5f}, {1.f, 0.5f}, {0.f, 1.f}, {1.f, 1.f}},
        {{0.f, 0.f},
         {1.f, 0.f},
         {0.5f, 0.25f},
         {0.f, 0.5f},
         {1.f, 0.5f},
         {0.5f, 0.75f},
         {0.f, 1.f},
         {1.f, 1.f}},
        {{0.f, 0.f},
         {1.f, 0.f},
         {0.f, 1.f / 3.f},
         {1.f, 1.f / 3.f},
         {0.5f, 0.5f},
         {0.f, 2.f / 3.f},
         {1.f, 2.f / 3.f},
         {0.f, 1.f},
         {1.f, 1.f}},
        {{0.f, 0.f},
         {1.f, 0.f},
         {0.5f, 1.f / 6.f},
         {0.f, 1.f / 3.f},
         {1.f, 1.f / 3.f},
         {0.f, 2.f / 3.f},
         {1.f, 2.f / 3.f},
         {0.5f, 5.f / 6.f},
         {0.f, 1.f},
         {1.f, 1.f}},
    }};
    return layouts[size_t(std::clamp(rank, 0, 10))];
}

// Ranks other than 12 and 13 come out as the jack, so callers test for a court card first.
Emblem::Court courtOf(int rank) {
    return rank == 13   ? Emblem::Court::King
           : rank == 12 ? Emblem::Court::Queen
                        : Emblem::Court::Jack;
}

}  // namespace

// Keeps a reference to the rasterizer, which must therefore outlive this painter. The size is
// fixed here; another card size needs another painter.
FacePainter::FacePainter(pf::TextRasterizer& text, int width, int height)
    : text_(text), w_(width), h_(height), W_(float(width)) {}

std::string FacePainter::styleName(int style) {
    switch (style) {
        case Classic:
            return "Classic";
        case LargeIndex:
            return "Large Index";
        case FourColour:
            return "Four Colour";
        case Jumbo:
            return "Jumbo";
        default:
            return {};
    }
}

// Hearts and diamonds share red, and spades and clubs black, unless the style is a four-colour
// one. The last line also catches a suit value that the switch does not match.
Color FacePainter::ink(int style, Suit suit) {
    if (fourColour(style)) {
        switch (suit) {
            case Suit::Spade:
                return kBlack;
            case Suit::Heart:
                return kRed;
            case Suit::Diamond:
                return kBlue;
            case Suit::Club:
                return kGreen;
        }
    }
    return SuitShape::isRed(suit) ? kRed : kBlack;
}

std::string_view FacePainter::rankLabel(int rank) {
    static constexpr std::array<std::string_view, 14> labels{"?", "A", "2", "3",  "4", "5", "6",
                                                             "7", "8", "9", "10", "J", "Q", "K"};
    // Clamping keeps the lookup in range: -1 gives "?" and 14 gives "K". The views point at string
    // literals, so they can be held without a copy.
    return labels[size_t(std::clamp(rank, 0, 13))];
}

void FacePainter::indexHat(Painter& p, int rank, const PixelRect& letter, float suitLeft, Color c) {
    // rankText squeezes a label wider than its box, so the ink ends at the smaller of the two
    // widths. This holds only for a left-aligned letter, which is how both callers draw it.
    const float letterRight =
        letter.x + std::min(letter.w, inkWidth(rankLabel(rank), FontStyle::Black, letter.h));
    // A heavy letter needs more air than the suit's rounded edge.
    const float left = letterRight + W_ * 0.025f, right = suitLeft - W_ * 0.02f;
    const float size = std::min(letter.h * 0.85f, right - left);
    // With no room between letter and suit the hat is simply left out.
    if (size <= 0.f) return;
    // Standing on the letter's baseline.
    const Vec2 at{(left + right) * 0.5f, letter.y + letter.h - size * 0.5f};
    p.fillPath(Emblem::courtHat(courtOf(rank), at, size), c);
}

// Looks the width up at cap height 100 and scales it, so a label is rasterized once per font
// however many sizes ask for it. The K's ink height stands for the cap height: ink 120 wide beside
// a K 150 high is stored as 80, and at a cap height of 31 it returns 24.8.
float FacePainter::inkWidth(std::string_view label, FontStyle font, float capHeight) {
    const auto key = std::make_pair(std::string(label), int(font));
    auto it = widths_.find(key);
    if (it == widths_.end()) {
        // Measured once, large, and scaled: widths are proportional to size.
        constexpr float kPx = 200.f;
        const pf::IntRect ref = Painter::inkBounds(text_.render("K", font, kPx), 1);
        const pf::IntRect ink = Painter::inkBounds(text_.render(label, font, kPx), 1);
        // If the K leaves no ink, the width is taken as 0 rather than dividing by zero, and that 0
        // is cached like any other result.
        const float w = ref.h > 0 ? float(ink.w) * 100.f / float(ref.h) : 0.f;
        it = widths_.emplace(key, w).first;
    }
    return it->second * capHeight / 100.f;
}

void FacePainter::rankText(Painter& p, std::string_view label, FontStyle font, const PixelRect& box,
                           Color c, TextAlign align) {
    // The two digits are placed one by one so that the gap between them can be chosen here. In the
    // serif face the gap is negative and draws the digits together by 4 percent of the cap height.
    if (label == "10") {
        const float w1 = inkWidth("1", font, box.h), w0 = inkWidth("0", font, box.h);
        const float gap = box.h * (font == FontStyle::SerifBold ? -0.04f : 0.01f);
        // Never above 1, so a narrow pair keeps its natural width. If digits and gap come to 30.5
        // in a box 24.4 wide, the factor is 0.8 and the pair fills the box exactly, which makes
        // the alignment below irrelevant.
        const float squeeze = std::min(1.f, box.w / (w1 + w0 + gap));
        const float total = (w1 + w0 + gap) * squeeze;
        float x = box.x;
        if (align == TextAlign::Center) x = box.x + (box.w - total) * 0.5f;
        if (align == TextAlign::Right) x = box.x + box.w - total;
        p.textFit(text_, "1", font, {x, box.y, w1 * squeeze, box.h}, c, TextAlign::Left, "K");
        // The gap is squeezed along with the digits, so the zero ends exactly at x + total.
        p.textFit(text_, "0", font, {x + (w1 + gap) * squeeze, box.y, w0 * squeeze, box.h}, c,
                  TextAlign::Left, "K");
        return;
    }
    p.textFit(text_, label, font, box, c, align, "K");
}

Image FacePainter::paint(int style, Suit suit, int rank) {
    Image img(w_, h_);
    Painter p(img);
    // Large index, four colour and any unknown style value all go to modern, which tells the first
    // two apart by the style it is passed.
    switch (style) {
        case Classic:
            classic(p, suit, rank);
            break;
        case Jumbo:
            jumbo(p, suit, rank);
            break;
        default:
            modern(p, style, suit, rank);
            break;
    }
    CardStock::edge(p);
    return img;
}

// ---------------------------------------------------------------------------------------------
// Classic: corner indices, pips in the printed arrangement, framed courts.

void FacePainter::classic(Painter& p, Suit suit, int rank) {
    CardStock::paper(p, Color::hex(0xffffff), Color::hex(0xf3f1ea));
    const Color c = ink(Classic, suit);

    // The index is painted once and turned about the card's centre for the opposite corner.
    Image index(w_, h_);
    {
        Painter ip(index);
        // The index column is centred at an eighth of the width. A letter's box ends at 0.23 of
        // the width, just short of the court panel that starts at 0.25.
        const float cx = W_ * 0.125f, top = W_ * 0.07f, cap = W_ * 0.215f;
        // "10" is set a little smaller and wider than the letters, as printed decks do.
        const bool ten = rank == 10;
        const float half = ten ? W_ * 0.122f : W_ * 0.105f;
        const float tenCap = ten ? cap * 0.9f : cap;
        // The ten's box is lowered by the height it loses, so it shares the letters' baseline. On
        // a card 100 wide a letter runs from 7 to 28.5 and the ten from 9.15 to 28.5.
        rankText(ip, rankLabel(rank), FontStyle::SerifBold,
                 {cx - half, top + (cap - tenCap), half * 2.f, tenCap}, c, TextAlign::Center);
        const float s = W_ * 0.16f;
        ip.fillPath(SuitShape::at(suit, {cx, top + cap + W_ * 0.045f + s * 0.5f}, s), c);
    }
    // A rank of 0 or less takes the pip branch, where the layout is empty, and the card shows only
    // its "?" index.
    if (rank == 1) {
        classicAce(p, suit, c);
    } else if (rank <= 10) {
        classicPips(p, suit, rank, c);
    } else {
        classicCourt(p, suit, rank, c);
    }
    // The index goes on after the body, so it lies on top where the two meet. Flipping both axes
    // equals a half turn, which puts the copy in the opposite corner upside down.
    p.composite(index, 0, 0);
    p.composite(Painter::flipped(index, true, true), 0, 0);
}

void FacePainter::classicPips(Painter& p, Suit suit, int rank, Color c) {
    // Nine and ten need the room between the columns.
    const bool dense = rank >= 9;
    // The right column mirrors the left about the centre: 36 and 64 on a card 100 wide, or 34.5
    // and 65.5 when dense. Dense cards also get slightly smaller pips, as their outer columns hold
    // four rows instead of at most three.
    const float x0 = W_ * (dense ? 0.345f : 0.36f), x1 = W_ - x0;
    const float y0 = float(h_) * 0.212f, y1 = float(h_) * 0.788f;
    const float size = W_ * (dense ? 0.17f : 0.18f);
    for (const Pip& pip : pipLayout(rank)) {
        // Maps the unit layout onto the field. On a card of 100 by 140, the seven's odd pip at
        // (0.5, 0.25) lands at (50, 49.84).
        const Vec2 at{x0 + (x1 - x0) * pip.x, y0 + (y1 - y0) * pip.y};
        // The comparison is strict, so pips on the middle row stay upright.
        p.fillPath(SuitShape::at(suit, at, size, pip.y > 0.5f), c);
    }
}

void FacePainter::classicAce(Painter& p, Suit suit, Color c) {
    const Vec2 mid{W_ * 0.5f, float(h_) * 0.5f};
    if (suit != Suit::Spade) {
        p.fillPath(SuitShape::at(suit, mid, W_ * 0.4f), c);
        return;
    }
    // The ace of spades carries the deck's ornament: a large spade in a double ring with a
    // white inline.
    const float ring = W_ * 0.36f;
    // The floor keeps the rings visible on very small cards, where 0.012 of the width would be a
    // faint fraction of a pixel.
    const float line = std::max(0.7f, W_ * 0.012f);
    p.strokeCircle(mid.x, mid.y, ring, mix(c, Color::white(), 0.2f), line);
    // Set in by 2.5 line widths between centre lines, which leaves 1.5 line widths clear between
    // the two rings.
    p.strokeCircle(mid.x, mid.y, ring - line * 2.5f, kGold, line);
    // Twelve beads, one every 30 degrees. Each begins one line width outside the outer ring's
    // edge, since 2.6 less its radius of 1.1 is 1.5 and the ring itself takes up 0.5.
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 3.14159265f / 6.f;
        p.fillCircle(mid.x + std::cos(a) * (ring + line * 2.6f),
                     mid.y + std::sin(a) * (ring + line * 2.6f), line * 1.1f, c);
    }
    const float size = W_ * 0.5f;
    // The solid spade must come before the white inline, which is the same shape at 78 percent
    // stroked on top of it.
    p.fillPath(SuitShape::at(suit, mid, size), c);
    p.strokePath(SuitShape::at(suit, {mid.x, mid.y + size * 0.02f}, size * 0.78f),
                 Color(1, 1, 1, 0.85f), line * 0.9f);
}

// Builds a double-ended court: the panel first, then one half painted on its own image and laid
// down twice, and finally the seam and frames, which cover the joint and the panel's rim.
void FacePainter::classicCourt(Painter& p, Suit suit, int rank, Color c) {
    const bool red = SuitShape::isRed(suit);
    const float px0 = W_ * 0.25f, px1 = W_ * 0.75f;
    const float py0 = W_ * 0.06f, py1 = float(h_) - W_ * 0.06f;
    const float pw = px1 - px0, ph = py1 - py0;
    const float r = W_ * 0.035f;
    const float line = std::max(0.8f, W_ * 0.016f);
    const Color tint0 = red ? Color::hex(0xfff3ea) : Color::hex(0xf0f3f8);
    const Color tint1 = red ? Color::hex(0xf9dcc8) : Color::hex(0xd9e0ec);
    // A framed panel with a soft ground that brightens towards its middle.
    p.fillRoundedRect(px0, py0, pw, ph, r,
                      Gradient::elliptical({W_ * 0.5f, float(h_) * 0.5f}, pw * 0.7f, ph * 0.6f,
                                           {{0.f, tint0}, {1.f, tint1}}));

    // The upper half is painted once and turned for the lower one, like a double-ended court.
    Image half(w_, h_);
    {
        Painter hp(half);
        const float hh = ph * 0.5f;
        // Keeps hatch lines and ornaments out of the lower half. Anything spilling over would
        // overlap the turned copy.
        hp.clipRect(px0, py0, pw, hh);
        // A halo behind the crown.
        const pf::Vec2 crownAt{W_ * 0.5f, py0 + hh * 0.22f};
        hp.fillCircle(crownAt.x, crownAt.y, pw * 0.42f,
                      Gradient::radial(
                          crownAt, pw * 0.42f,
                          {{0.f, Color::hex(0xffe9a8, 0.9f)}, {1.f, Color::hex(0xffe9a8, 0.f)}}));
        // A fine diaper pattern on the ground, and pips at the crown's sides.
        const Color hatch = mix(c, Color::white(), 0.55f).withAlpha(0.18f);
        const float step = W_ * 0.06f;
        // The lines run at 45 degrees, moving sideways by hh as they fall by hh, so some that
        // cross the panel start well outside it. Starting ph to either side, twice that distance,
        // covers both corners, and the clip trims the rest.
        for (float k = -ph; k < pw + ph; k += step) {
            hp.line({px0 + k, py0}, {px0 + k - hh, py0 + hh}, std::max(0.5f, W_ * 0.006f), hatch);
            hp.line({px0 + k, py0}, {px0 + k + hh, py0 + hh}, std::max(0.5f, W_ * 0.006f), hatch);
        }
        // The headwear is about as tall as it is wide; this size keeps it inside the frame.
        Emblem::drawCourtHat(hp, courtOf(rank), {crownAt.x, crownAt.y + hh * 0.01f}, pw * 0.5f,
                             red ? kBlue : kRed);
        // Runs for -1 and 1, placing a small suit at 10 and 90 percent of the panel's width.
        for (int side = -1; side <= 1; side += 2) {
            hp.fillPath(SuitShape::at(suit, {W_ * 0.5f + float(side) * pw * 0.4f, py0 + hh * 0.12f},
                                      W_ * 0.06f),
                        c);
        }
        rankText(hp, rankLabel(rank), FontStyle::SerifBold, {px0, py0 + hh * 0.38f, pw, hh * 0.32f},
                 c, TextAlign::Center);
        // A robe in the opposite colour across the middle, with a gold hem and a medallion.
        const Color robe = red ? Color::hex(0x2b4f9e) : Color::hex(0xb3232f);
        const float bandTop = py0 + hh * 0.81f;
        hp.fillRect(px0, bandTop, pw, py0 + hh - bandTop,
                    Gradient::vertical(bandTop, py0 + hh, mix(robe, Color::white(), 0.18f), robe));
        // Six studs from 9 to 91 percent of the width (0.09 + 5 x 0.164 = 0.91), so both margins
        // are equal.
        for (int i = 0; i < 6; ++i) {
            hp.fillCircle(px0 + pw * (0.09f + 0.164f * float(i)),
                          bandTop + (py0 + hh - bandTop) * 0.6f, std::max(0.5f, W_ * 0.009f),
                          Color::hex(0xffe08a, 0.8f));
        }
        hp.line({px0, bandTop}, {px1, bandTop}, line, kGold);
        const pf::Vec2 medal{W_ * 0.5f, bandTop + (py0 + hh - bandTop) * 0.45f};
        // The pale disc on top is smaller by 0.013 of the width, and that difference is the gold
        // rim. Both follow the hem line, so they cover it where they overlap.
        hp.fillCircle(medal.x, medal.y, W_ * 0.075f, kGold);
        hp.fillCircle(medal.x, medal.y, W_ * 0.062f, Color::hex(0xfffaf0));
        hp.fillPath(SuitShape::at(suit, medal, W_ * 0.075f), c);
    }
    p.composite(half, 0, 0);
    p.composite(Painter::flipped(half, true, true), 0, 0);
    // The seam between the halves, and the frame.
    const float mid = float(h_) * 0.5f;
    p.line({px0 + line, mid}, {px1 - line, mid}, line, kGold);
    p.strokeRoundedRect(px0, py0, pw, ph, r, c, line);
    // The gold frame is inset by 2.2 line widths on each side, hence 4.4 off both dimensions. At a
    // card width of 100 the line is 1.6, so the frame starts 3.52 inside the outer one.
    p.strokeRoundedRect(px0 + line * 2.2f, py0 + line * 2.2f, pw - line * 4.4f, ph - line * 4.4f,
                        r * 0.6f, kGold, line * 0.8f);
}

// ---------------------------------------------------------------------------------------------
// Large index and four colour: the top strip carries a big rank and suit, legible in a column.

void FacePainter::modern(Painter& p, int style, Suit suit, int rank) {
    CardStock::paper(p, Color::hex(0xffffff), Color::hex(0xf2f2ef));
    const Color c = ink(style, suit);
    const float top = W_ * 0.06f, cap = W_ * 0.31f;
    // A number may reach 0.525 of the width, but a court's letter stops at 0.365. The suit begins
    // at 0.645, and the hat goes between.
    const PixelRect letter{W_ * 0.075f, top, W_ * (rank >= 11 ? kCourtLetter : 0.45f), cap};
    rankText(p, rankLabel(rank), FontStyle::Black, letter, c, TextAlign::Left);
    const float s = W_ * 0.28f;
    p.fillPath(SuitShape::at(suit, {W_ * 0.785f, top + cap * 0.5f}, s), c);
    if (rank >= 11) indexHat(p, rank, letter, W_ * 0.785f - s * 0.5f, c);

    // Low enough to leave the top strip free. modernCourt works out the same centre for itself, so
    // the two must be changed together.
    const Vec2 body{W_ * 0.5f, float(h_) * 0.655f};
    // The disc is painted before the symbol so that it stays behind it. Large-index courts get a
    // tinted panel from modernCourt instead.
    if (style == FourColour) {
        // A soft disc of the suit's colour behind the symbol.
        p.fillCircle(body.x, body.y, W_ * 0.38f,
                     Gradient::radial(body, W_ * 0.38f,
                                      {{0.f, mix(c, Color::white(), 0.9f)},
                                       {1.f, mix(c, Color::white(), 0.82f)}}));
    }
    if (rank >= 11) {
        modernCourt(p, style, suit, rank, c);
    } else {
        p.fillPath(SuitShape::at(suit, body, W_ * (rank == 1 ? 0.66f : 0.52f)), c);
    }
}

void FacePainter::modernCourt(Painter& p, int style, Suit suit, int rank, Color c) {
    const Vec2 body{W_ * 0.5f, float(h_) * 0.655f};
    if (style != FourColour) {
        p.fillRoundedRect(
            W_ * 0.14f, body.y - W_ * 0.38f, W_ * 0.72f, W_ * 0.76f, W_ * 0.08f,
            Gradient::vertical(body.y - W_ * 0.38f, body.y + W_ * 0.38f,
                               mix(c, Color::white(), 0.93f), mix(c, Color::white(), 0.84f)));
    }
    // Stones take the suit's own colour unless the ink is black, where they turn red so that they
    // stand out. The comparisons rely on ink returning these constants unchanged.
    const Color jewel = SuitShape::isRed(suit) || c == kBlue || c == kGreen ? c : kRed;
    // The hat spans from 0.36 of the width above the centre to 0.08 below it, just inside the
    // panel, which reaches 0.38. The suit below is centred at 0.21.
    Emblem::drawCourtHat(p, courtOf(rank), {body.x, body.y - W_ * 0.14f}, W_ * 0.44f, jewel);
    p.fillPath(SuitShape::at(suit, {body.x, body.y + W_ * 0.21f}, W_ * 0.2f), c);
}

// ---------------------------------------------------------------------------------------------
// Jumbo: flat colour cards, the rank huge in white on the suit's colour.

void FacePainter::jumbo(Painter& p, Suit suit, int rank) {
    // No paper is laid here: the coloured gradient covers the whole card, and a nearly opaque
    // white panel below the strip carries the body.
    const Color c = ink(Jumbo, suit);
    const Color top = mix(c, Color::white(), 0.12f), bottom = mix(c, Color::black(), 0.12f);
    p.fillRoundedRect(0.f, 0.f, W_, float(h_), CardStock::radius(w_),
                      Gradient::vertical(0.f, float(h_), top, bottom));
    const float inset = W_ * 0.05f;
    p.fillRoundedRect(inset, W_ * 0.5f, W_ - 2.f * inset, float(h_) - W_ * 0.5f - inset,
                      CardStock::radius(w_) * 0.7f, Color(1, 1, 1, 0.96f));
    const float capTop = W_ * 0.07f, cap = W_ * 0.33f;
    const PixelRect letter{W_ * 0.07f, capTop, W_ * (rank >= 11 ? kCourtLetter : 0.48f), cap};
    rankText(p, rankLabel(rank), FontStyle::Black, letter, Color::white(), TextAlign::Left);
    p.fillPath(SuitShape::at(suit, {W_ * 0.785f, capTop + cap * 0.5f}, W_ * 0.27f), Color::white());
    if (rank >= 11) indexHat(p, rank, letter, W_ * (0.785f - 0.27f * 0.5f), Color::white());
    // The middle of the white panel rather than of the card. At 100 by 140 the panel runs from 50
    // to 135, so the centre is at 92.5.
    const Vec2 body{W_ * 0.5f, (W_ * 0.5f + float(h_) - inset) * 0.5f};
    if (rank >= 11) {
        // Spades are the black suit in this style, so only they need a contrasting jewel.
        Emblem::drawCourtHat(p, courtOf(rank), {body.x, body.y - W_ * 0.12f}, W_ * 0.44f,
                             suit == Suit::Spade ? kRed : c);
        p.fillPath(SuitShape::at(suit, {body.x, body.y + W_ * 0.22f}, W_ * 0.19f), c);
    } else {
        p.fillPath(SuitShape::at(suit, body, W_ * (rank == 1 ? 0.6f : 0.46f)), c);
    }
}

}  // namespace tf::art
