#pragma once

#include <vector>

#include "platform/core/component.h"

namespace pf {
class Sprite;
class SpriteRenderer;
}  // namespace pf

namespace tf {

class GameController;
class Group;
class Poker;

// Play without the mouse: the arrow keys move a visible focus over the columns (left and right)
// and along a column's movable run (up takes more cards, down fewer); Enter picks the run in
// focus up, the focus jumps to where the run fits best, and Enter again puts it down on the
// column in focus (on its own column: back where it was). Escape puts a picked-up run back.
// A press of the mouse ends it all. The keys obey the table's guards: no window up, nothing in
// the hand of the mouse, no run leaving, a game on and not won.
class KeyboardPlay : public pf::Component {
  public:
    GameController* gameController = nullptr;
    // Glows that mark the cards in focus (one per card of the longest run), drawn just under
    // the cards they mark.
    std::vector<pf::SpriteRenderer*> marks;

    bool focusShown() const { return shown_; }
    int focusColumn() const { return column_; }
    // The first card of the run in focus, or -1 (an empty column, or nothing movable).
    int focusStart() const { return start_; }
    bool lifted() const { return lifted_; }
    int liftedFrom() const { return from_; }

    // The back key while a run is picked up puts it back and is used up until it is let go;
    // true when it was taken that way.
    bool takeBackKey();

    void update() override;

  private:
    bool guarded() const;
    Group* column(int i) const;
    void show(bool on);
    void moveFocus(int step);
    void growRun(int step);
    void pickUp();
    void putDown();
    void cancelLift();
    // The focus is on a run that can still move (cards came and went): else its longest run.
    void settleFocus();
    void placeMarks();

    bool shown_ = false;
    int column_ = 0;
    int start_ = -1;
    bool lifted_ = false;
    int from_ = -1;
    int index_ = -1;
    std::vector<Poker*> held_;
    bool backTaken_ = false;
};

}  // namespace tf
