#pragma once

#include "platform/core/math.h"

namespace tf {

class GameController;
class Group;

// The player's input on the table, once a frame: the back key, and the pointer's presses,
// drags and drops (the drop asks the model's rules and records the move for undo).
class TableInput {
  public:
    explicit TableInput(GameController& gc) : gc_(gc) {}

    void update();
    static bool IsPointerOverUIObject();
    // Moves the cards from `index` of column `from` onto column `to` as a drop does (rules,
    // score and moves, sound, the uncovered card, a completed run, the undo record), the cards
    // flying there for `flight` seconds from where they lie. False, with nothing done, when
    // the rules refuse the move or the table is busy (a drag, an undo, a run leaving, a won
    // game).
    bool playMove(int from, int index, int to, float flight);
    void dropHeldCards();
    // Where the cards in the hand would land if let go now: the column nearest their first
    // card horizontally (ties to the lower one), how far that is, and whether the rules take
    // them there (never on their own column). No column without cards in the hand.
    struct DropTarget {
        int column = -1;
        float distance = 0.f;
        bool fits = false;
    };
    DropTarget dropTarget() const;
    static constexpr float kFlight = 0.2f;
    // A press and release on a card with at most this much travel (screen pixels) between them
    // is a tap, not a drag.
    static constexpr float kTapSlop = 8.f;
    // A press this soon after a tap (seconds, real time), where that tap was, is the second
    // click of a double-click: the tap has already moved the run, so it does nothing.
    static constexpr double kDoubleClick = 0.5;
    // Whether a tap on a card sends it to its best column (the "TapToMove" preference, on
    // unless switched off).
    bool tapToMove() const;
    // Cards that no column takes say so with a small shake.
    void shake(Group& column, int index);

  private:
    // The drop's work once it is legal: the cards of `gc_.dragList` (from `start` of `source`).
    void drop(Group& source, int start, Group& target);
    void press();
    void hold();
    void release();
    pf::Vec3 pointerWorld() const;
    // The tapped card's run goes to its best column, or shakes.
    void tapMove();

    GameController& gc_;
    bool tapping_ = false;  // a face-up card is pressed and the pointer has stayed put
    pf::Vec2 pressAt_{};
    pf::Vec2 lastTapAt_{};
    double lastTapTime_ = -1.0;
    bool swallowed_ = false;  // the press under way is a double-click's second
};

}  // namespace tf
