#pragma once

#include <cstddef>
#include <string>

namespace pf {
class Sprite;
}

namespace tf {

class GameController;
class Poker;

// The table's layout on the screen and its looks: fitting ten columns to the screen, making
// the columns, scaling the background, and the background, card backs and faces chosen.
class TableLayout {
  public:
    explicit TableLayout(GameController& gc) : gc_(gc) {}

    void setBackground(int bg);
    void setCardBack(int CardBgNumb);
    void changeCardFace(int cardface);
    void setCardsTexture(bool change, Poker* card, int id);
    const pf::Sprite* GetCardTexture(const std::string& card_type, int id) const;

    void setCardsSize();
    void createGroups();
    void SetBg();

    // The screen took a new size: the layout of start-up run again for it. The columns, the
    // stock, the pile and the background move to their new places and every card at rest to
    // its new place and size at once; cards on their way (or in the hand) keep going, and lie
    // down in the new layout once nothing moves (settle).
    void relayout();
    // Every card at its place of rest in the current layout; with `keepMoving`, not those on
    // their way (a flight, a flip, a fade).
    void settle(bool keepMoving = false);

    // The card size (in hundredths of a unit) and gap that ten columns fit, for a screen of
    // w x h pixels. Never below kMinCardSize: a screen too narrow for that keeps the minimum
    // size (the right margin then shrinks) rather than a size that is zero or negative.
    struct Fit {
        int size = 100;
        int gap = 15;
    };
    static Fit fitCards(float w, float h);
    // The card size and gap that ten columns fit across the whole width with only a small
    // margin either side (a gap of about 15 % of a card).
    static Fit tallFit(float w, float h);

    // Where the table lies on a screen of w x h pixels, in table units. The bars (the top
    // bar's margin above the columns, the dock below) keep one share of the screen's shorter
    // side, so a tall screen does not give a third of its height to them. Most screens keep a
    // margin right of the columns for the stock and, above it, the pile of completed runs;
    // where that is wider than ten columns of the largest cards need, the columns spread
    // apart, up to a card's width between two, and the columns, the stock and the pile then
    // stand together in the middle. A tall screen whose width gives larger cards without that
    // margin lays the ten columns across its whole width, the stock under the last one and the
    // pile under the first, just above the dock (tallFit).
    struct Geometry {
        Fit fit;
        bool tall = false;
        float tableW = 0.f;  // the visible width
        float cardW = 1.f;
        float cardH = 1.5f;
        float gap = 0.15f;  // between two columns
        float barScale = 1.f;
        float startY = 0.62f;  // the top bar's margin above the first card row
        float dockHei = 1.1f;
        float dockShadow = 0.1f;
        float dockBackDis = 0.12f;
        float left = 0.f;  // how far the columns stand right of the margin layout's places
        float stockX = 0.f, stockY = 0.f;
        float pileX = 0.f, pileY = 0.f;  // the first completed run's place
        float columnX(int i) const;
        float rowY() const;
    };
    static Geometry geometry(float w, float h);
    // The lowest height above the screen's bottom (table units) that the lower edge of column
    // `row`'s last card may reach: clear of the dock, and of the stock where it lies below the
    // column.
    float columnFloor(int row) const;
    static constexpr int kMinCardSize = 10;

    // A stored index of one of `count` choices, or 0 when it names none.
    static int validIndex(int i, size_t count) {
        return i >= 0 && static_cast<size_t>(i) < count ? i : 0;
    }

  private:
    void placeColumns();
    GameController& gc_;
    Geometry geo_{};  // the layout of the screen's size, as setCardsSize last took it
};

}  // namespace tf
