// The hint's light-up ("_NegativeFade") as a player sees it: the card, marker or stock picture
// turns brighter and warmer over its own shape, at every point of the pulse, and its picture
// still shows through.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "tests/app/assist/hint/hint_fixture.h"

namespace tf {
namespace {

using namespace hinttest;

struct Rgb {
    float r, g, b;
    float luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
    float value() const { return std::max({r, g, b}); }
};

Rgb rgbOf(uint32_t p) {
    return {pf::Image::red(p) / 255.f, pf::Image::green(p) / 255.f, pf::Image::blue(p) / 255.f};
}

// The pixels of the frame around a sprite (its rect and a margin), each with whether the
// sprite shows there: whether drawing it changes the pixel.
struct Patch {
    std::vector<Rgb> px;
    std::vector<bool> shows;
    std::vector<bool> inRect;
};

Patch patchOf(GameHarness& h, pf::SpriteRenderer& r) {
    const pf::Image frame = h.frame();
    r.setEnabled(false);
    const pf::Image without = h.frame();
    r.setEnabled(true);
    const pf::Rect b = r.bounds();
    const pf::Vec2 lo = h.worldToScreen({b.x, b.y, 0.f});
    const pf::Vec2 hi = h.worldToScreen({b.x + b.w, b.y + b.h, 0.f});
    const int x0 = int(std::floor(lo.x)), x1 = int(std::ceil(hi.x));
    const int y0 = frame.height() - int(std::ceil(hi.y));
    const int y1 = frame.height() - int(std::floor(lo.y));
    constexpr int kMargin = 6;
    Patch p;
    for (int y = y0 - kMargin; y < y1 + kMargin; ++y) {
        for (int x = x0 - kMargin; x < x1 + kMargin; ++x) {
            if (!frame.inside(x, y)) continue;
            p.px.push_back(rgbOf(frame.at(x, y)));
            p.shows.push_back(frame.at(x, y) != without.at(x, y));
            // A picture may be drawn up to a pixel off its rect (at its own size).
            p.inRect.push_back(x >= x0 - 1 && x <= x1 && y >= y0 - 1 && y <= y1);
        }
    }
    return p;
}

// What a light-up must look like against the same sprite unlit.
void expectLit(const Patch& unlit, const Patch& lit, float fade, const std::string& what) {
    ASSERT_EQ(unlit.px.size(), lit.px.size());
    double valueBefore = 0, valueAfter = 0, warmBefore = 0, warmAfter = 0;
    double lumaBefore = 0, lumaAfter = 0, spreadBefore = 0, spreadAfter = 0;
    int n = 0, outside = 0, changedOutside = 0, redLost = 0;
    for (size_t i = 0; i < lit.px.size(); ++i) {
        const Rgb a = unlit.px[i], b = lit.px[i];
        if (!unlit.inRect[i]) {
            ++outside;
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.f)
                ++changedOutside;
        }
        if (!unlit.shows[i]) continue;
        ++n;
        // Warm light takes no red away: a negative or a grey wash over a white card does.
        if (b.r < a.r - 2.f / 255.f) ++redLost;
        valueBefore += a.value();
        valueAfter += b.value();
        warmBefore += a.r - a.b;
        warmAfter += b.r - b.b;
        lumaBefore += a.luma();
        lumaAfter += b.luma();
    }
    ASSERT_GT(n, 0) << what;
    const double mb = lumaBefore / n, ma = lumaAfter / n;
    for (size_t i = 0; i < lit.px.size(); ++i) {
        if (!unlit.shows[i]) continue;
        spreadBefore += std::abs(unlit.px[i].luma() - mb);
        spreadAfter += std::abs(lit.px[i].luma() - ma);
    }
    EXPECT_GT(outside, 0) << what;
    EXPECT_EQ(changedOutside, 0) << what << ": the light spills outside the picture's own shape";
    EXPECT_EQ(redLost, 0) << what << ": pixels lost red";
    EXPECT_GE(valueAfter / n, valueBefore / n - 0.005) << what << ": darker";
    EXPECT_GT(warmAfter / n, warmBefore / n + 0.1 * fade) << what << ": not warmer";
    // The picture still shows: a flat slab has no spread left.
    EXPECT_GT(spreadAfter, 0.5 * spreadBefore) << what << ": the picture is washed out";
}

Poker* frontStockPicture(GameHarness& h) {
    for (Poker* p : table(h).backArr) {
        if (p->node().activeSelf()) return p;
    }
    return nullptr;
}

struct Lit {
    const char* what;
    std::function<pf::SpriteRenderer*(GameHarness&)> pick;
};

class HighlightLook : public ::testing::TestWithParam<Lit> {};

// Column 0: a 7 alone; column 3: 9, 4, 8 face up, so with greying on the 4 is grey (it
// cannot move); column 4 empty.
TEST_P(HighlightLook, IsBrighterAndWarmerOverItsOwnShapeThroughThePulse) {
    GameHarness h;
    layTable(h, {{0, {{kHeart, 7, true}}},
                 {3, {{kSpade, 9, true}, {kHeart, 4, true}, {kSpade, 8, true}}},
                 {4, {}}});
    state(h).cardsHightlight = true;
    h.step();
    pf::SpriteRenderer* r = GetParam().pick(h);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->visible());
    const Patch unlit = patchOf(h, *r);
    for (float fade : {0.25f, 0.5f, 1.f}) {
        r->material().setFloat(pf::Material::kNegativeFade, fade);
        expectLit(unlit, patchOf(h, *r), fade,
                  std::string(GetParam().what) + " at " + std::to_string(fade));
    }
    r->material().setFloat(pf::Material::kNegativeFade, 0.f);
    const Patch after = patchOf(h, *r);
    for (size_t i = 0; i < after.px.size(); ++i) {
        ASSERT_EQ(after.px[i].r, unlit.px[i].r) << "the look does not come back at 0";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, HighlightLook,
    ::testing::Values(
        Lit{"face-up card", [](GameHarness& h) { return last(h, 0)->cardTexture; }},
        Lit{"greyed card", [](GameHarness& h) { return cardAt(h, 3, 1)->cardTexture; }},
        Lit{"empty-column marker",
            [](GameHarness& h) { return h.column(4)->empty_glow->get<pf::SpriteRenderer>(); }},
        Lit{"stock card",
            [](GameHarness& h) {
                Poker* p = frontStockPicture(h);
                return p ? p->cardTexture : nullptr;
            }}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& c : n) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return n;
    });

TEST(HighlightLook, GreyedCardLightsUpLikeAnyOther) {
    GameHarness h;
    layTable(h, {{3, {{kSpade, 9, true}, {kHeart, 4, true}, {kSpade, 8, true}}}});
    state(h).cardsHightlight = true;
    h.step();
    pf::SpriteRenderer* grey = cardAt(h, 3, 1)->cardTexture;
    const Patch unlit = patchOf(h, *grey);
    grey->material().setFloat(pf::Material::kNegativeFade, 1.f);
    const Patch greyLit = patchOf(h, *grey);
    state(h).cardsHightlight = false;
    h.step();
    const Patch whiteLit = patchOf(h, *grey);
    double dimmed = 0, lit = 0, litWhite = 0;
    int n = 0;
    for (size_t i = 0; i < unlit.px.size(); ++i) {
        if (!unlit.shows[i]) continue;
        dimmed += unlit.px[i].luma();
        lit += greyLit.px[i].luma();
        litWhite += whiteLit.px[i].luma();
        ++n;
    }
    EXPECT_GT(lit / n, dimmed / n + 0.05) << "the grey of a card that cannot move dims its light";
    EXPECT_NEAR(lit / n, litWhite / n, 0.01);
}

// The hint button's own pulse, caught mid-way, lights the card it points at.
TEST(HighlightLook, HintPulseLightsTheRunMidWay) {
    GameHarness h;
    layTable(h, {{0, {{kHeart, 7, true}}}, {3, {{kSpade, 8, true}}}});
    state(h).hintAnimation = false;
    pf::SpriteRenderer* seven = last(h, 0)->cardTexture;
    const Patch unlit = patchOf(h, *seven);
    pressHint(h);
    h.advance(0.2f);
    ASSERT_GT(fadeOf(last(h, 0)), 0.3f);
    ASSERT_LT(fadeOf(last(h, 0)), 0.95f);
    expectLit(unlit, patchOf(h, *seven), fadeOf(last(h, 0)), "the hinted 7");
}

}  // namespace
}  // namespace tf
