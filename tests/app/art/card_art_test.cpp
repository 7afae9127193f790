#include "app/content/art/card_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "platform/device/ttf_text_rasterizer.h"

namespace tf::art {
namespace {

using pf::Image;

const char* const kSuits[] = {"Spade", "Heart", "Club", "Diamond"};

uint64_t fingerprint(const Image& img) {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < img.width() * img.height(); ++i) h = (h ^ img.data()[i]) * 1099511628211ull;
    return h;
}

struct Ink {
    float r = 0, g = 0, b = 0;
    int count = 0;
};

// Mean colour of the printed pixels (opaque and clearly off the white paper) in the top-left
// corner of a card, where the rank and suit sit.
Ink cornerInk(const Image& img) {
    Ink ink;
    const int w = img.width();
    for (int y = 0; y < int(w * 0.48f); ++y) {
        for (int x = 0; x < int(w * 0.24f); ++x) {
            const uint32_t p = img.at(x, y);
            if (Image::alpha(p) < 250) continue;
            const float r = Image::red(p) / 255.f, g = Image::green(p) / 255.f,
                        b = Image::blue(p) / 255.f;
            if (std::min({r, g, b}) > 0.45f) continue;  // paper, lettering edges, white text
            ink.r += r;
            ink.g += g;
            ink.b += b;
            ++ink.count;
        }
    }
    if (ink.count) {
        ink.r /= float(ink.count);
        ink.g /= float(ink.count);
        ink.b /= float(ink.count);
    }
    return ink;
}

int colourDistance(uint32_t a, uint32_t b) {
    return std::max({std::abs(int(Image::red(a)) - int(Image::red(b))),
                     std::abs(int(Image::green(a)) - int(Image::green(b))),
                     std::abs(int(Image::blue(a)) - int(Image::blue(b)))});
}

// Of the pixels printed on either card in the top strip between a large index's letter and its
// suit (what a column leaves showing of a court card; right of where the widest letter, a Q,
// could reach), the share that differs clearly.
float courtStripDifference(const Image& a, const Image& b) {
    const int w = a.width();
    // Blank card just under the strip, for what counts as printed.
    const uint32_t paperA = a.at(w / 2, int(w * 0.45f)), paperB = b.at(w / 2, int(w * 0.45f));
    constexpr int kClear = 100;
    int printed = 0, differing = 0;
    for (int y = int(w * 0.04f); y < int(w * 0.4f); ++y) {
        for (int x = int(w * 0.43f); x < int(w * 0.62f); ++x) {
            const uint32_t p = a.at(x, y), q = b.at(x, y);
            if (colourDistance(p, paperA) > kClear || colourDistance(q, paperB) > kClear) ++printed;
            if (colourDistance(p, q) > kClear) ++differing;
        }
    }
    return printed ? float(differing) / float(printed) : 0.f;
}

class CardArtTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        text_ = std::make_unique<pf::TtfTextRasterizer>();
        art_ = std::make_unique<CardArt>(*text_, 72);
    }
    static void TearDownTestSuite() {
        art_.reset();
        text_.reset();
    }
    static std::unique_ptr<pf::TtfTextRasterizer> text_;
    static std::unique_ptr<CardArt> art_;
};

std::unique_ptr<pf::TtfTextRasterizer> CardArtTest::text_;
std::unique_ptr<CardArt> CardArtTest::art_;

TEST_F(CardArtTest, EveryFaceIsACardOfTheRightSizeWithRoundCorners) {
    ASSERT_GE(art_->styleCount(), 3);
    for (int style = 0; style < art_->styleCount(); ++style) {
        EXPECT_FALSE(art_->styleName(style).empty());
        for (const char* suit : kSuits) {
            for (int rank = 1; rank <= 13; ++rank) {
                SCOPED_TRACE(art_->styleName(style) + " " + suit + " " + std::to_string(rank));
                const pf::Sprite& s = art_->face(style, suit, rank);
                ASSERT_EQ(s.width(), 72);
                ASSERT_EQ(s.height(), 108);
                EXPECT_FLOAT_EQ(s.pixelsPerUnit(), 72.f);
                EXPECT_EQ(s.pivot(), pf::Vec2(0.5f, 0.5f));
                const Image& img = s.image();
                // Corners are cut round; the middle of the card is solid.
                EXPECT_EQ(Image::alpha(img.at(0, 0)), 0);
                EXPECT_EQ(Image::alpha(img.at(71, 107)), 0);
                EXPECT_EQ(Image::alpha(img.at(36, 54)), 255);
                EXPECT_GT(cornerInk(img).count, 30) << "no rank or suit in the corner";
            }
        }
    }
}

TEST_F(CardArtTest, FacesDifferByRankSuitAndStyle) {
    std::set<uint64_t> seen;
    for (int style = 0; style < art_->styleCount(); ++style) {
        for (const char* suit : kSuits) {
            for (int rank = 1; rank <= 13; ++rank)
                seen.insert(fingerprint(art_->face(style, suit, rank).image()));
        }
    }
    EXPECT_EQ(seen.size(), size_t(art_->styleCount() * 52));
}

TEST_F(CardArtTest, RedSuitsPrintRedAndBlackSuitsDark) {
    // Four-colour styles are checked on their own below.
    for (int style = 0; style < art_->styleCount(); ++style) {
        if (art_->fourColour(style)) continue;
        for (const char* suit : kSuits) {
            const bool red = std::string(suit) == "Heart" || std::string(suit) == "Diamond";
            for (int rank : {1, 7, 10, 12}) {
                SCOPED_TRACE(art_->styleName(style) + " " + suit + " " + std::to_string(rank));
                const Ink ink = cornerInk(art_->face(style, suit, rank).image());
                if (red) {
                    EXPECT_GT(ink.r, 0.6f);
                    EXPECT_GT(ink.r, 2.f * std::max(ink.g, ink.b));
                } else {
                    EXPECT_LT(std::max({ink.r, ink.g, ink.b}), 0.3f);
                }
            }
        }
    }
}

TEST_F(CardArtTest, FourColourStylesGiveEverySuitItsOwnColour) {
    int styles = 0;
    for (int style = 0; style < art_->styleCount(); ++style) {
        if (!art_->fourColour(style)) continue;
        ++styles;
        SCOPED_TRACE(art_->styleName(style));
        Ink inks[4];
        for (int s = 0; s < 4; ++s) inks[s] = cornerInk(art_->face(style, kSuits[s], 5).image());
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b) {
                const float d = std::sqrt((inks[a].r - inks[b].r) * (inks[a].r - inks[b].r) +
                                          (inks[a].g - inks[b].g) * (inks[a].g - inks[b].g) +
                                          (inks[a].b - inks[b].b) * (inks[a].b - inks[b].b));
                EXPECT_GT(d, 0.3f) << kSuits[a] << " and " << kSuits[b] << " look alike";
            }
        }
        EXPECT_GT(inks[2].g, inks[2].r + 0.2f);  // clubs green
        EXPECT_GT(inks[3].b, inks[3].r + 0.2f);  // diamonds blue
    }
    EXPECT_GE(styles, 1);
}

// In a column only the top of a card shows, so the large-index styles print each court's own
// headwear beside its letter. Measured: at least 0.45 of the printed pixels differ at 72 px and
// 0.33 at 36 px; crowns that differ only in their number of tips, drawn in the same place, come to
// 0.22 at most, and one picture for all three courts (or none) to 0.
TEST(CourtFaces, JackQueenAndKingDifferInTheStripAColumnShows) {
    pf::TtfTextRasterizer text;
    for (const int width : {72, 36}) {
        const CardArt art(text, width);
        int styles = 0;
        for (int style = 0; style < art.styleCount(); ++style) {
            if (art.styleName(style) == "Classic") continue;
            ++styles;
            for (const char* suit : kSuits) {
                SCOPED_TRACE(art.styleName(style) + " " + suit + " at " + std::to_string(width));
                const Image& jack = art.face(style, suit, 11).image();
                const Image& queen = art.face(style, suit, 12).image();
                const Image& king = art.face(style, suit, 13).image();
                EXPECT_GT(courtStripDifference(jack, queen), 0.28f);
                EXPECT_GT(courtStripDifference(queen, king), 0.28f);
                EXPECT_GT(courtStripDifference(jack, king), 0.28f);
            }
        }
        EXPECT_GE(styles, 3);
    }
}

TEST_F(CardArtTest, BacksAreDistinctCards) {
    ASSERT_GE(art_->backCount(), 6);
    std::set<uint64_t> seen;
    std::set<std::string> names;
    for (int i = 0; i < art_->backCount(); ++i) {
        const pf::Sprite& s = art_->back(i);
        ASSERT_EQ(s.width(), 72);
        ASSERT_EQ(s.height(), 108);
        EXPECT_EQ(Image::alpha(s.image().at(0, 0)), 0);
        EXPECT_EQ(Image::alpha(s.image().at(36, 54)), 255);
        seen.insert(fingerprint(s.image()));
        names.insert(art_->backName(i));
    }
    EXPECT_EQ(seen.size(), size_t(art_->backCount()));
    EXPECT_EQ(names.size(), size_t(art_->backCount()));
}

TEST_F(CardArtTest, MarkersAndGlowFitAroundACard) {
    EXPECT_EQ(art_->columnMarker().width(), 72);
    EXPECT_EQ(art_->columnMarker().height(), 108);
    EXPECT_EQ(art_->pileMarker().height(), 108);
    EXPECT_NE(fingerprint(art_->columnMarker().image()), fingerprint(art_->pileMarker().image()));
    // Faint: the table shows through an empty column.
    EXPECT_LT(Image::alpha(art_->columnMarker().image().at(36, 54)), 80);
    const pf::Sprite& glow = art_->glow();
    EXPECT_GT(glow.width(), 72);
    EXPECT_GT(glow.height(), 108);
    EXPECT_FLOAT_EQ(glow.size().x / glow.size().y, float(glow.width()) / float(glow.height()));
    // Brightest along the card's edge, fading outwards.
    const Image& g = glow.image();
    const int edgeX = (g.width() - 72) / 2, y = g.height() / 2;
    EXPECT_GT(Image::alpha(g.at(edgeX, y)), 150);
    EXPECT_LT(Image::alpha(g.at(1, y)), Image::alpha(g.at(edgeX - 2, y)));
}

TEST(CardArtLazy, NothingIsPaintedUntilUsedAndBadRequestsStillShowACard) {
    pf::TtfTextRasterizer text;
    const CardArt art(text, 40);
    const pf::Sprite& queen = art.face(1, "Heart", 12);
    EXPECT_FALSE(queen.painted());
    EXPECT_EQ(queen.height(), 60);
    queen.image();
    EXPECT_TRUE(queen.painted());
    EXPECT_FALSE(art.face(1, "Heart", 11).painted());
    EXPECT_EQ(&art.face(99, "Nonsense", 0), &art.face(art.styleCount() - 1, "Spade", 1));
    EXPECT_EQ(&art.back(-3), &art.back(0));
}

}  // namespace
}  // namespace tf::art
