#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/content/art/suit_shape.h"
#include "platform/render/image.h"
#include "platform/render/painter.h"
#include "platform/render/render_device.h"

namespace tf::art {

// Paints card faces in each style at one card size.
class FacePainter {
  public:
    enum Style { Classic, LargeIndex, FourColour, Jumbo, StyleCount };

    FacePainter(pf::TextRasterizer& text, int width, int height);

    static std::string styleName(int style);
    // The ink a suit is printed in under a style.
    static pf::Color ink(int style, Suit suit);
    static bool fourColour(int style) { return style == FourColour || style == Jumbo; }
    static std::string_view rankLabel(int rank);

    pf::Image paint(int style, Suit suit, int rank);

  private:
    void classic(pf::Painter& p, Suit suit, int rank);
    void classicPips(pf::Painter& p, Suit suit, int rank, pf::Color c);
    void classicAce(pf::Painter& p, Suit suit, pf::Color c);
    void classicCourt(pf::Painter& p, Suit suit, int rank, pf::Color c);
    void modern(pf::Painter& p, int style, Suit suit, int rank);
    void modernCourt(pf::Painter& p, int style, Suit suit, int rank, pf::Color c);
    void jumbo(pf::Painter& p, Suit suit, int rank);

    // Draws a rank label with the cap height of `box`, squeezed to its width if needed; "10"
    // is set tight so that it fits where one letter does.
    void rankText(pf::Painter& p, std::string_view label, pf::FontStyle font,
                  const pf::PixelRect& box, pf::Color c, pf::TextAlign align);
    // The court's headwear flat in `c` between a large index's letter and its suit, where a
    // column leaves it showing.
    void indexHat(pf::Painter& p, int rank, const pf::PixelRect& letter, float suitLeft,
                  pf::Color c);
    // Width of a label's ink at a cap height.
    float inkWidth(std::string_view label, pf::FontStyle font, float capHeight);

    pf::TextRasterizer& text_;
    int w_;
    int h_;
    float W_;  // width as a float, the unit of every measure on the card
    std::map<std::pair<std::string, int>, float>
        widths_;  // ink width per label and font at cap height 100
};

}  // namespace tf::art
