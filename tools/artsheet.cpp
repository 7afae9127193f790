// Lays every piece of the game's artwork out on one picture, to look at:
//   artsheet OUT.png [--card-width N]
// Faces of every style (a row per suit), backs, markers, mock columns as they overlap in play,
// table thumbnails, icons and window pieces. Runs without a display.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/content/art/card_art.h"
#include "app/content/art/icon_art.h"
#include "app/content/art/table_art.h"
#include "app/content/art/ui_art.h"
#include "platform/device/png.h"
#include "platform/device/ttf_text_rasterizer.h"
#include "platform/render/painter.h"

using pf::Color;
using pf::Image;
using pf::Painter;
using pf::PixelRect;

namespace {

// The order fixes the row order within a style, and the mock columns index it modulo 4, so it has
// to keep four entries spelled as CardArt::face expects them.
const char* kSuits[] = {"Spade", "Heart", "Club", "Diamond"};

// Draws at the sprite's own size. The casts drop the fraction, so positions worked out in floats
// land on whole pixels.
void blit(Painter& p, const pf::Sprite& s, float x, float y) {
    p.composite(s.image(), int(x), int(y));
}

// Stretches a sprite over a rect keeping its borders, as the user interface does.
void nineSlice(Painter& p, const pf::Sprite& s, PixelRect dst) {
    const Image& img = s.image();
    const pf::Borders b = s.border();
    // Borders are cut to whole pixels here, so the source cuts and the destination cuts below use
    // the same widths.
    const int L = int(b.left), R = int(b.right), T = int(b.top), B = int(b.bottom);
    const int sx[4] = {0, L, img.width() - R, img.width()};
    const int sy[4] = {0, T, img.height() - B, img.height()};
    // The outer strips keep their source size and the middle takes up the difference: a target 300
    // wide with borders of 20 is split into 20, 260 and 20.
    const float dx[4] = {dst.x, dst.x + float(L), dst.x + dst.w - float(R), dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + float(T), dst.y + dst.h - float(B), dst.y + dst.h};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const pf::IntRect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const PixelRect to{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // A cell is empty when the borders meet in the source, and negative when the target is
            // narrower than its two borders. Such cells are skipped and the corners are still
            // drawn.
            if (src.w > 0 && src.h > 0 && to.w > 0 && to.h > 0)
                p.drawImageTinted(img, src, to, Color::white());
        }
    }
}

// A phone screen mid-game: a table, ten columns dealt, the dock. Drawn at full size.
Image mockTable(tf::art::CardArt& cards, tf::art::TableArt& tables, tf::art::IconArt& icons,
                tf::art::UiArt& ui, int style, int table, int back) {
    Image screen = tables.background(table).image();
    Painter p(screen);
    const float W = float(screen.width());
    const int cw = cards.cardWidth();
    // Ten cards and eleven equal gaps fill the width, one gap at each edge: at 1080 with cards of
    // 72 each gap is 360 / 11, about 32.7.
    const float gapX = (W - 10.f * float(cw)) / 11.f;
    const float top = 260.f;
    for (int col = 0; col < 10; ++col) {
        const float x = gapX + float(col) * (float(cw) + gapX);
        float y = top;
        // The first four columns hide five cards and the other six hide four, 44 in all. y carries
        // on from this loop into the next, so the open cards start where the hidden ones stop.
        const int hidden = col < 4 ? 5 : 4;
        for (int k = 0; k < hidden; ++k, y += float(cw) * 0.2f)
            p.composite(cards.back(back).image(), int(x), int(y));
        // Gives uneven columns without random numbers, so that two runs can be compared: the
        // counts go 1, 3, 5, 2, 4 and then repeat.
        const int shown = 1 + (col * 7) % 5;
        for (int k = 0; k < shown; ++k, y += float(cw) * 0.48f) {
            // The remainder is 0 to 12, so the rank stays within 1 to 13. Column 1, third open
            // card: 13 - (1 + 6) % 13 = 6.
            const int rank = 13 - (col + k * 3) % 13;
            p.composite(cards.face(style, kSuits[(col + k) % 4], rank).image(), int(x), int(y));
        }
    }
    // Stock and finished runs.
    for (int k = 0; k < 4; ++k)
        p.composite(cards.back(back).image(), int(W - gapX - float(cw) - float(k) * 14.f), 1600);
    p.composite(cards.pileMarker().image(), int(gapX), 1600);
    // Shifted right by 0.6 of a card so that part of the marker drawn before it stays in view.
    p.composite(cards.face(style, "Spade", 13).image(), int(gapX + float(cw) * 0.6f), 1600);
    const float dockH = 180.f;
    nineSlice(p, ui.dock(), {0.f, float(screen.height()) - dockH, W, dockH});
    const tf::art::Icon dock[] = {tf::art::Icon::Settings, tf::art::Icon::Statistics,
                                  tf::art::Icon::NewGame, tf::art::Icon::Hint, tf::art::Icon::Undo};
    for (int i = 0; i < 5; ++i) {
        // Centre of one of five equal slots, 108, 324, 540 and so on at a width of 1080. The icon
        // is 80 wide, hence the 40 taken off below.
        const float cx = W * (float(i) + 0.5f) / 5.f;
        p.drawImageTinted(icons.icon(dock[i]).image(),
                          PixelRect{cx - 40.f, float(screen.height()) - dockH + 30.f, 80.f, 80.f},
                          Color(1, 1, 1, 0.92f));
    }
    return screen;
}

void heading(Painter& p, pf::TextRasterizer& text, const std::string& s, float x, float y) {
    p.text(text, s, pf::FontStyle::Bold, 22.f, x, y, Color(1, 1, 1, 0.9f));
}

}  // namespace

// Sections are painted from top to bottom, with y as the running position that each one moves past
// its own content. The exit status is 2 for a missing output path and 1 when the picture can't be
// saved.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: artsheet OUT.png [--card-width N]\n");
        return 2;
    }
    int cardW = 72;
    // Starts after the output path and stops one short of the end, so argv[i + 1] exists. Text
    // that isn't a number reads as 0 and is clamped to 16.
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--card-width") == 0)
            cardW = std::clamp(std::atoi(argv[i + 1]), 16, 400);
    }
    pf::TtfTextRasterizer text;
    tf::art::CardArt cards(text, cardW);
    tf::art::TableArt tables(1080, 1920);
    tf::art::IconArt icons(64);
    // Two scales: the half-size set is for the window pieces laid straight on the sheet, the
    // full-size one for the mock screens, which are themselves halved when drawn.
    tf::art::UiArt ui(0.5f);
    tf::art::UiArt ui1(1.f);

    const int cw = cards.cardWidth(), ch = cards.cardHeight();
    // Whole-number division: 72 gives 10. Below a width of 42 the minimum of 6 takes over.
    const int gap = std::max(6, cw / 7);
    const int label = 190;
    const int thumbW = tf::art::TableArt::kThumbnailWidth;
    const int thumbH = tables.thumbnail(0).height();
    // One back moves the column down by 0.2 card widths and six faces by 0.48 each. The last face
    // needs only five of those steps, so one is left as slack.
    const int columnsH = int(ch + cw * (0.2f + 0.48f * 6.f));
    // The widest of three rows decides: thirteen cards after the label, six thumbnails, or three
    // half-size screens. With cards of 72 the first needs 190 + 13 * 82 + 10 = 1266, less than the
    // 1720 of the screens.
    const int sheetW =
        std::max({label + 13 * (cw + gap) + gap, 6 * (thumbW + 16) + 40, 3 * 560 + 40});
    // The terms follow the sections in drawing order and must change along with the steps of y
    // below. Each 60 covers a heading, which takes 50; with the other small differences the last
    // section ends 60 pixels above the bottom edge.
    const int sheetH = 20 + cards.styleCount() * 4 * (ch + gap) + 60 + (ch + 2 * gap) + 60 +
                       columnsH + 60 + thumbH + 40 + 60 + 2 * 80 + 60 + 300 + 60 + 960 + 40;
    Image sheet(sheetW, sheetH);
    Painter p(sheet);
    p.clear(Color::hex(0x3a5a48));

    float y = 20.f;
    for (int style = 0; style < cards.styleCount(); ++style) {
        for (int s = 0; s < 4; ++s) {
            p.text(text, cards.styleName(style) + " " + kSuits[s], pf::FontStyle::Bold, 16.f, 12.f,
                   y + float(ch) * 0.5f - 10.f, Color::white());
            for (int r = 1; r <= 13; ++r) {
                blit(p, cards.face(style, kSuits[s], r), float(label + (r - 1) * (cw + gap)), y);
            }
            y += float(ch + gap);
        }
    }

    heading(p, text, "Backs, empty column, finished runs, hint glow", 12.f, y + 12.f);
    y += 50.f;
    float x = float(label);
    // x is left just past the last back, so the markers and the glow follow in the same row
    // however many backs there are.
    for (int b = 0; b < cards.backCount(); ++b, x += float(cw + gap)) blit(p, cards.back(b), x, y);
    blit(p, cards.columnMarker(), x, y);
    x += float(cw + gap);
    blit(p, cards.pileMarker(), x, y);
    x += float(cw + gap);
    // The glow is wider than a card by this margin on both sides. It starts one margin in and the
    // card two, which centres the card on it; the card is drawn second so that it lies on top.
    const float glowMargin = float(cards.glow().width() - cw) * 0.5f;
    blit(p, cards.glow(), x + glowMargin, y - glowMargin);
    blit(p, cards.face(0, "Heart", 7), x + 2.f * glowMargin, y);
    y += float(ch + 2 * gap);

    heading(p, text, "Columns in play (each card 0.48 card widths below the last)", 12.f, y + 12.f);
    y += 50.f;
    x = 20.f;
    for (int style = 0; style < cards.styleCount(); ++style) {
        for (int col = 0; col < 3; ++col) {
            float cy = y;
            blit(p, cards.back((style + col) % cards.backCount()), x, cy);
            cy += float(cw) * 0.2f;
            for (int k = 0; k < 6; ++k) {
                // A run of one suit, then a break in suit, as a column looks mid-game.
                const char* suit =
                    k < 4 ? kSuits[(style + col) % 4] : kSuits[(style + col + 1) % 4];
                // The rank keeps falling through the change of suit. The lowest is in the third
                // column, 13 - 4 - 5 = 4, so it can't drop below an ace.
                blit(p, cards.face(style, suit, 13 - col * 2 - k), x, cy);
                cy += float(cw) * 0.48f;
            }
            x += float(cw + gap / 2);
        }
        x += float(gap * 2);
        // Stops when the next group of three columns might not fit, so on a narrow sheet the later
        // styles are left out of this row.
        if (x + 3.f * float(cw + gap) > float(sheetW)) break;
    }
    y += float(columnsH) + 20.f;

    heading(p, text, "Tables", 12.f, y + 12.f);
    y += 50.f;
    for (int i = 0; i < tables.count(); ++i) {
        const float tx = 20.f + float(i) * float(thumbW + 16);
        blit(p, tables.thumbnail(i), tx, y);
        p.text(text, tables.name(i), pf::FontStyle::Regular, 16.f, tx, y + float(thumbH) + 6.f,
               Color::white());
    }
    y += float(thumbH) + 40.f;

    heading(p, text, "Icons", 12.f, y + 12.f);
    y += 50.f;
    // Cells of 80 with a margin of 20 at each side: a sheet 1720 wide takes 21 icons a row. The
    // sheet's height sets aside two such rows.
    const int perRow = (sheetW - 40) / 80;
    // Relies on the icons being numbered from 0 without gaps, with Count after the last one.
    for (int i = 0; i < int(tf::art::Icon::Count); ++i) {
        const float ix = 20.f + float(i % perRow) * 80.f, iy = y + float(i / perRow) * 80.f;
        p.fillRoundedRect(ix, iy, 72.f, 72.f, 12.f, Color(0, 0, 0, 0.25f));
        p.drawImageTinted(icons.icon(tf::art::Icon(i)).image(),
                          PixelRect{ix + 4.f, iy + 4.f, 64.f, 64.f}, Color::white());
    }
    y += 2.f * 80.f + 20.f;

    heading(p, text, "Window pieces", 12.f, y + 12.f);
    y += 50.f;
    const float sh = ui.panelShadow();
    // The target is grown by the shadow's width on every side, which leaves a body of 360 by 240
    // at (20, y). The buttons and their captions are centred on its middle, x = 200.
    nineSlice(p, ui.panel(), {20.f - sh, y - sh, 360.f + 2 * sh, 240.f + 2 * sh});
    p.text(text, "Statistics", pf::FontStyle::Black, 28.f, 200.f, y + 20.f, Color::hex(0x2b2f36),
           pf::TextAlign::Center);
    nineSlice(p, ui.primaryButton(), {50.f, y + 90.f, 300.f, 66.f});
    p.text(text, "New Game", pf::FontStyle::Bold, 26.f, 200.f, y + 101.f, Color::white(),
           pf::TextAlign::Center);
    nineSlice(p, ui.secondaryButton(), {50.f, y + 168.f, 300.f, 66.f});
    p.text(text, "Resume", pf::FontStyle::Bold, 26.f, 200.f, y + 179.f, Color::hex(0x2b2f36),
           pf::TextAlign::Center);
    x = 420.f;
    nineSlice(p, ui.dock(), {x, y, 520.f, 60.f});
    blit(p, ui.roundButton(), x + 10.f, y + 100.f);
    p.drawImageTinted(icons.icon(tf::art::Icon::Settings).image(),
                      PixelRect{x + 22.f, y + 112.f, 36.f, 36.f}, Color::white());
    blit(p, ui.toggleOn(), x + 100.f, y + 100.f);
    blit(p, ui.toggleOff(), x + 180.f, y + 100.f);
    blit(p, ui.toggleTrackOn(), x + 260.f, y + 100.f);
    blit(p, ui.toggleKnob(), x + 260.f + 30.f, y + 98.f);
    // The track is 300 long and the fill 180, so the slider reads 60 %. The handle is centred on
    // the end of the fill, 10 + 180 = 190.
    nineSlice(p, ui.sliderTrack(), {x + 10.f, y + 190.f, 300.f, float(ui.sliderTrack().height())});
    nineSlice(p, ui.sliderFill(), {x + 10.f, y + 190.f, 180.f, float(ui.sliderFill().height())});
    blit(p, ui.sliderHandle(), x + 190.f - float(ui.sliderHandle().width()) * 0.5f,
         y + 194.f - float(ui.sliderHandle().height()) * 0.5f);
    nineSlice(p, ui.notificationPill(),
              {x + 340.f, y + 150.f, 300.f, float(ui.notificationPill().height())});
    p.text(text, "No more moves", pf::FontStyle::Bold, 22.f, x + 490.f,
           y + 150.f + float(ui.notificationPill().height()) * 0.5f - 14.f, Color::white(),
           pf::TextAlign::Center);

    y += 300.f;
    heading(p, text, "In play at 1080 x 1920 (shown at half size)", 12.f, y + 12.f);
    y += 50.f;
    for (int i = 0; i < 3; ++i) {
        const int style = i % cards.styleCount();
        // The screens use tables 0, 3 and 4, and backs 0, 2 and 4 wrapped to the number there are.
        const Image screen = mockTable(cards, tables, icons, ui1, style, i == 0 ? 0 : i + 2,
                                       i * 2 % cards.backCount());
        p.drawImage(screen, PixelRect{20.f + float(i) * 560.f, y, 540.f, 960.f});
    }

    if (!pf::savePng(sheet, argv[1])) {
        std::fprintf(stderr, "artsheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
