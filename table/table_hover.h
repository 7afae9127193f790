#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {
class SpriteRenderer;
}

namespace tf {

class GameController;
class Poker;

// What the mouse points at on the table. Resting on a card, it outlines the run a press there
// would pick up (only with a mouse, and only while the table waits for the player: no window
// up, nothing moving, nothing in the hand). While cards are in the hand, it marks where they
// would land if let go, in red when they would not fit there. The drop itself decides the
// same way (TableInput::dropTarget).
class TableHover : public pf::Component {
  public:
    GameController* gameController = nullptr;
    // Outlines under each card of the run under the pointer (one per card of the longest run).
    std::vector<pf::SpriteRenderer*> runMarks;
    // Under the last card (or the empty place) where the cards in the hand would land:
    // the first when they fit there, the second when they do not.
    std::vector<pf::SpriteRenderer*> landMark;
    std::vector<pf::SpriteRenderer*> refuseMark;

    // The run outlined: its column and first card, or -1.
    int hoverColumn() const { return column_; }
    int hoverStart() const { return start_; }
    // Where the cards in the hand are marked as landing, or -1; whether they fit there.
    int landColumn() const { return land_; }
    bool landFits() const { return landFits_; }

    void update() override;

  private:
    // The table is not waiting for the player to pick a run up (or there is no mouse).
    bool busy() const;
    // The run a press at the pointer would pick up: its column and first card (-1 when none).
    void runUnderPointer(int& column, int& start) const;
    // The run outlined is still what lies there, where it lay.
    bool outlineHolds() const;
    void outline(int column, int start);
    void markLanding();

    int column_ = -1;
    int start_ = -1;
    const Poker* first_ = nullptr;
    pf::Vec3 firstAt_{};
    size_t size_ = 0;
    pf::Vec2 pointer_{-1.f, -1.f};
    int land_ = -1;
    bool landFits_ = false;
    const Poker* landOn_ = nullptr;
};

}  // namespace tf
