#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/move.h"
#include "model/position.h"

namespace tf::model {

// How hard a deal is to play for a person, who sees only the face-up cards: how far a plain,
// careful player gets from the opening, over many games: a won game counts 200 points, a lost
// one ten a completed run and one a card it turned up. That player looks at the face-up
// cards, the number of face-down cards in each column and the deals left, never under a
// card; it plays the move it likes best (a completed run, then a card turned up, a column
// emptied, a card onto its own suit...), a little at random among moves it likes about as
// much, never goes back to a table it saw before, deals when nothing else helps, and has no
// undo. Each game of a grading is the same deal played with another seed, so the grade is a
// property of the deal and the same on every machine.
class DealGrader {
  public:
    enum class Grade { Easy, Medium, Hard };
    static constexpr int kGrades = 3;
    static constexpr int kPlayouts = 24;

    static constexpr int kWinPoints = 200;

    struct Game {
        bool won = false;
        int runs = 0;    // completed
        int turned = 0;  // face-down cards turned up
        int points() const { return won ? kWinPoints : 10 * runs + turned; }
    };
    struct Result {
        int won = 0;     // games of kPlayouts
        int points = 0;  // the games' mean
        Grade grade = Grade::Hard;
    };

    // `level` 1 to 3 sets where the grades part (the player gets far less far at four suits).
    static Result grade(const Position& opening, int level, bool mixedSuit);
    // One game from `start`; its moves go to `line` when given.
    static Game playout(const Position& start, bool mixedSuit, uint64_t seed,
                        std::vector<Move>* line = nullptr);
    static Grade gradeOf(int points, int level);

    static std::string_view name(Grade g);
};

}  // namespace tf::model
