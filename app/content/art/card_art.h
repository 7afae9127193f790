#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_device.h"
#include "platform/render/sprite.h"

namespace tf::art {

class FacePainter;
class BackPainter;

// Every card picture at one on-screen card width: faces in several styles, backs, and the
// markers drawn on the table. Cards are 2:3; a card sprite is one world unit wide at scale 1
// (pixels per unit = card width) with its pivot at the centre. Pictures are painted when first
// used. The rasterizer must outlive this object.
class CardArt {
  public:
    CardArt(pf::TextRasterizer& text, int cardWidthPx);
    ~CardArt();
    CardArt(const CardArt&) = delete;
    CardArt& operator=(const CardArt&) = delete;

    // Paints every picture again for cards of this width, in the same sprites.
    void setCardWidth(int cardWidthPx);
    int cardWidth() const { return w_; }
    int cardHeight() const { return h_; }

    int styleCount() const;
    std::string styleName(int style) const;
    // Whether a style prints each suit in its own colour (else hearts and diamonds red).
    bool fourColour(int style) const;
    // suit is "Spade", "Heart", "Club" or "Diamond", rank 1 (ace) .. 13 (king). Out-of-range
    // styles and ranks are clamped and an unknown suit reads as spades, so a bad stored
    // preference still shows a card.
    const pf::Sprite& face(int style, std::string_view suit, int rank) const;

    int backCount() const;
    std::string backName(int back) const;
    const pf::Sprite& back(int back) const;

    // A soft highlight a little larger than a card, centred on it, for pointing at a card.
    const pf::Sprite& glow() const { return *glow_; }
    // A faint pale rim of the glow's size, for what the pointer rests on.
    const pf::Sprite& outline() const { return *outline_; }
    // The glow in red: the cards in the hand would not fit where it is.
    const pf::Sprite& refusal() const { return *refusal_; }
    // Where an empty column lies.
    const pf::Sprite& columnMarker() const { return *column_; }
    // Where completed runs are laid.
    const pf::Sprite& pileMarker() const { return *pile_; }
    // The shadow under a run of 1 to 13 cards held in the hand, hung from its first card's
    // centre.
    const pf::Sprite& runShadow(int cards) const;

  private:
    pf::TextRasterizer* text_;
    int w_ = 0;
    int h_ = 0;
    std::unique_ptr<FacePainter> faces_;
    std::unique_ptr<BackPainter> backs_;
    std::vector<std::unique_ptr<pf::Sprite>> faceSprites_;
    std::vector<std::unique_ptr<pf::Sprite>> backSprites_;
    std::vector<std::unique_ptr<pf::Sprite>> shadowSprites_;
    std::unique_ptr<pf::Sprite> glow_;
    std::unique_ptr<pf::Sprite> outline_;
    std::unique_ptr<pf::Sprite> refusal_;
    std::unique_ptr<pf::Sprite> column_;
    std::unique_ptr<pf::Sprite> pile_;
};

}  // namespace tf::art
