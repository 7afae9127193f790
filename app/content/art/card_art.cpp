/*
 * Owns one sprite per card picture and tells each how to paint itself at the current card width.
 * The constructor makes all sprites as 1 x 1 blanks, and setCardWidth() then hands every one a
 * size, a pivot and a painting function, so a width change keeps the same sprite objects and
 * references given out earlier stay valid. Faces and backs are painted by the two painter objects,
 * while glows, shadows and markers come from the local functions here, which work from the
 * distance to a rounded card outline or draw plain shapes. Lookups clamp their index into the flat
 * sprite lists.
 */
#include "app/content/art/card_art.h"

#include <algorithm>
#include <cmath>

#include "app/content/art/back_painter.h"
#include "app/content/art/card_stock.h"
#include "app/content/art/emblem.h"
#include "app/content/art/face_painter.h"
#include "app/content/art/suit_shape.h"
#include "platform/render/painter.h"

namespace tf::art {

using pf::Color;
using pf::Image;
using pf::Painter;
using pf::Sprite;

namespace {

using model::kRanks;
using model::kSuits;

// Signed distance from a point to the edge of a rounded rectangle given by centre, half sizes and
// corner radius: negative inside, zero on the edge. For a 100 x 150 card with radius 8, a point 60
// right of the centre gives qx = 18 and qy = -67, so 18 - 8 = 10 pixels outside; the centre gives
// -42 - 8 = -50.
float roundedRectSdf(float px, float py, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(px - cx) - hw + r, qy = std::abs(py - cy) - hh + r;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// A glow of `tint` (its alpha scales the whole) around a card: a rim on the card's edge, of
// `rimWidth` of the margin and whitened towards its brightest by `whiten`, inside a soft halo
// of `halo` strength that dies out at the sprite's border; inwards it fades fast, so the card
// itself stays clear.
Image paintGlow(int w, int h, int margin, Color tint, float halo, float rimWidth, float whiten) {
    Image img(w + 2 * margin, h + 2 * margin);
    Painter p(img);
    const float cx = float(img.width()) * 0.5f, cy = float(img.height()) * 0.5f;
    const float r = CardStock::radius(w);
    const float reach = float(margin);
    p.shadeRoundedRect(
        0.f, 0.f, float(img.width()), float(img.height()), 0.f, [&](float x, float y) {
            // With a margin of 20 and a halo of 0.9, the halo is about 0.32 at 10 pixels outside
            // the edge but only 0.07 at 10 pixels inside. At the full margin `out` is 0, which
            // brings the halo to exactly zero so that no square border shows.
            const float d = roundedRectSdf(x, y, cx, cy, float(w) * 0.5f, float(h) * 0.5f, r);
            const float out = std::clamp(1.f - d / reach, 0.f, 1.f);
            const float rim = std::exp(-std::abs(d) / std::max(1.f, reach * rimWidth));
            const float around =
                d >= 0.f ? std::exp(-1.5f * d / reach) * (1.f - (1.f - out) * (1.f - out))
                         : std::exp(5.f * d / reach);
            const float a = std::clamp(std::max(rim, around * halo), 0.f, 1.f);
            const float lift = a * whiten;
            return Color(tint.r + (1.f - tint.r) * lift, tint.g + (1.f - tint.g) * lift,
                         tint.b + (1.f - tint.b) * lift, a * 0.95f * tint.a);
        });
    return img;
}

// A soft shadow of a w x h card shape (a run's outline), fading out over `blur` pixels.
Image paintShadow(int w, int h, int blur) {
    Image img(w + 2 * blur, h + 2 * blur);
    Painter p(img);
    const float cx = float(img.width()) * 0.5f, cy = float(img.height()) * 0.5f;
    const float r = CardStock::radius(w);
    const float reach = float(blur);
    p.shadeRoundedRect(
        0.f, 0.f, float(img.width()), float(img.height()), 0.f, [&](float x, float y) {
            const float d = roundedRectSdf(x, y, cx, cy, float(w) * 0.5f, float(h) * 0.5f, r);
            // Full strength is reached 0.42 of the blur inside the edge and zero 0.98 of it
            // outside, just short of the image border. On the edge t is 0.7, which the smooth
            // curve turns into an alpha of about 0.47.
            const float t = std::clamp(0.7f - d / (1.4f * reach), 0.f, 1.f);
            return Color(0.f, 0.f, 0.f, 0.6f * t * t * (3.f - 2.f * t));
        });
    return img;
}

Image paintMarker(int w, int h, bool crown) {
    Image img(w, h);
    Painter p(img);
    const float W = float(w), H = float(h);
    const float line = std::max(1.f, W * 0.028f);
    const float r = CardStock::radius(w);
    p.fillRoundedRect(0.f, 0.f, W, H, r, Color(1, 1, 1, 0.07f));
    p.fillRoundedRect(line, line, W - 2.f * line, H - 2.f * line, r - line,
                      pf::Gradient::vertical(0.f, H, Color(0, 0, 0, 0.1f), Color(0, 0, 0, 0.02f)));
    // Moved in by half the line width, so that a stroke centred on this outline stays within the
    // image.
    p.strokeRoundedRect(line * 0.5f, line * 0.5f, W - line, H - line, r - line * 0.5f,
                        Color(1, 1, 1, 0.42f), line);
    if (crown) {
        const pf::Vec2 c{W * 0.5f, H * 0.46f};
        const pf::Path body = Emblem::crown(c, W * 0.5f);
        p.fillPath(body, Color(1, 1, 1, 0.16f));
        p.strokePath(body, Color(1, 1, 1, 0.45f), line);
        p.fillPath(Emblem::crownOrbs(c, W * 0.5f), Color(1, 1, 1, 0.45f));
        // Eight dots for the eight runs to lay here.
        for (int i = 0; i < 8; ++i) {
            // The offsets run from -3.5 to 3.5 steps, which centres the row: the dots span about
            // 0.20 to 0.80 of the width.
            p.fillCircle(W * (0.5f + (float(i) - 3.5f) * 0.085f), H * 0.7f,
                         std::max(0.8f, W * 0.022f), Color(1, 1, 1, 0.38f));
        }
    }
    return img;
}

}  // namespace

CardArt::CardArt(pf::TextRasterizer& text, int cardWidthPx) : text_(&text) {
    // The pictures are made once and painted (again) at the size asked for.
    auto blank = [] { return std::make_unique<Sprite>(1, 1, nullptr); };
    // This only fixes the count; which picture a slot holds is decided by the loop order in
    // setCardWidth().
    for (int i = 0; i < FacePainter::StyleCount * kSuits * kRanks; ++i)
        faceSprites_.push_back(blank());
    for (int i = 0; i < BackPainter::Count; ++i) backSprites_.push_back(blank());
    for (int i = 0; i < kRanks; ++i) shadowSprites_.push_back(blank());
    glow_ = blank();
    outline_ = blank();
    refusal_ = blank();
    column_ = blank();
    pile_ = blank();
    // Must come last, as it repaints sprites that have to exist by now. The width is still 0 here
    // and the new one is at least 8, so the call never returns early.
    setCardWidth(cardWidthPx);
}

void CardArt::setCardWidth(int cardWidthPx) {
    const int w = std::max(8, cardWidthPx);
    // Compared after clamping: going from 8 to 5 changes nothing and repaints nothing.
    if (w == w_) return;
    w_ = w;
    h_ = int(std::lround(1.5 * double(w_)));
    // Replaced before any repaint, because the face and back functions reach the painters through
    // `this` when they run and must find the ones for the new size.
    faces_ = std::make_unique<FacePainter>(*text_, w_, h_);
    backs_ = std::make_unique<BackPainter>(w_, h_);
    const float ppu = float(w_);
    const pf::Vec2 centre{0.5f, 0.5f};
    size_t k = 0;
    for (int style = 0; style < FacePainter::StyleCount; ++style) {
        for (int suit = 0; suit < kSuits; ++suit) {
            for (int rank = 1; rank <= kRanks; ++rank) {
                // The running index follows style, suit, rank, with rank changing fastest; face()
                // computes the same position, so the two must change together.
                faceSprites_[k++]->repaint(
                    w_, h_,
                    [this, style, suit, rank] { return faces_->paint(style, Suit(suit), rank); },
                    ppu, centre);
            }
        }
    }
    for (int i = 0; i < BackPainter::Count; ++i)
        backSprites_[size_t(i)]->repaint(
            w_, h_, [this, i] { return backs_->paint(i); }, ppu, centre);
    // The glow's room on each side: 20 pixels for a card 100 wide, making a 140 x 190 sprite. It
    // must stay above zero, since paintGlow() divides by it.
    const int margin = std::max(4, int(std::lround(w_ * 0.2)));
    auto glow = [&](Sprite& sprite, Color tint, float halo, float rim, float whiten) {
        // The inner function copies what it needs, because painting can happen after this call has
        // returned and its locals are gone.
        sprite.repaint(
            w_ + 2 * margin, h_ + 2 * margin,
            [w = w_, h = h_, margin, tint, halo, rim, whiten] {
                return paintGlow(w, h, margin, tint, halo, rim, whiten);
            },
            ppu, centre);
    };
    glow(*glow_, Color::hex(0xffd84a), 0.9f, 0.12f, 0.6f);
    // Pale and close to the edge: a hint of what a press takes, not a call to look.
    glow(*outline_, Color::hex(0xfff4d6, 0.9f), 0.35f, 0.08f, 0.6f);
    // A saturated red: whitened, it would read as pink on the felt.
    glow(*refusal_, Color::hex(0xff2a1f), 1.f, 0.16f, 0.1f);
    column_->repaint(
        w_, h_, [w = w_, h = h_] { return paintMarker(w, h, false); }, ppu, centre);
    pile_->repaint(
        w_, h_, [w = w_, h = h_] { return paintMarker(w, h, true); }, ppu, centre);
    // A held run hangs its cards 0.48 card widths apart.
    const int blur = std::max(3, int(std::lround(w_ * 0.2)));
    for (int n = 1; n <= kRanks; ++n) {
        // At width 100, 13 cards give 150 + 576 = 726, and 766 with the blur on both ends. The
        // pivot is counted from the bottom edge: (766 - 20 - 75) / 766, about 0.88. A single card
        // gives 95 / 190, the plain centre.
        const int runH = h_ + int(std::lround(0.48 * double(w_) * double(n - 1)));
        const int H = runH + 2 * blur;
        // Hung from the first card's centre.
        const float pivotY = (float(H) - float(blur) - 0.5f * float(h_)) / float(H);
        shadowSprites_[size_t(n - 1)]->repaint(
            w_ + 2 * blur, H, [w = w_, runH, blur] { return paintShadow(w, runH, blur); }, ppu,
            {0.5f, pivotY});
    }
}

const Sprite& CardArt::runShadow(int cards) const {
    // Clamped before the cast, so zero or a negative count takes the one-card shadow instead of
    // wrapping to a huge index.
    return *shadowSprites_[size_t(std::clamp(cards, 1, kRanks) - 1)];
}

// Defined here, where both painter types are complete; the header only declares them, and
// unique_ptr cannot delete an incomplete type.
CardArt::~CardArt() = default;

int CardArt::styleCount() const {
    return FacePainter::StyleCount;
}

std::string CardArt::styleName(int style) const {
    return FacePainter::styleName(style);
}

bool CardArt::fourColour(int style) const {
    return FacePainter::fourColour(style);
}

const Sprite& CardArt::face(int style, std::string_view suit, int rank) const {
    // Preset because the result of fromName() is not checked.
    Suit s = Suit::Spade;
    SuitShape::fromName(suit, s);
    const int st = std::clamp(style, 0, FacePainter::StyleCount - 1);
    const int r = std::clamp(rank, 1, kRanks);
    // With 4 suits and 13 ranks, style 1, suit value 2 and rank 13 land on (1 * 4 + 2) * 13 + 12 =
    // 90.
    return *faceSprites_[size_t((st * kSuits + int(s)) * kRanks + (r - 1))];
}

int CardArt::backCount() const {
    return BackPainter::Count;
}

std::string CardArt::backName(int back) const {
    return BackPainter::name(back);
}

const Sprite& CardArt::back(int back) const {
    return *backSprites_[size_t(std::clamp(back, 0, BackPainter::Count - 1))];
}

}  // namespace tf::art
