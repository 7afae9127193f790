#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/move.h"
#include "model/position.h"

namespace tf::model {

// A line of play written plainly, columns counted 1 to 10 from the left: "3→7 ×4" moves four
// cards from the third column onto the seventh, "deal" deals from the stock; moves are joined
// by ", ".
class Line {
  public:
    static std::string text(const Move& m);
    static std::string text(std::span<const Move> line);
    // Reads what text() writes; "->" and "x" stand for the arrow and the times sign, and a
    // move without "×" moves one card. Nothing when a move cannot be read.
    static std::optional<std::vector<Move>> parse(std::string_view text);

    // Plays the line from `start`; nothing when a move is not legal where it comes.
    static std::optional<Position> replay(const Position& start, std::span<const Move> line,
                                          bool mixedSuit);
    // Where on the line from `start` the game `now` stands: the number of its moves played to
    // reach the same play (Position::samePlay) with a move still to come; nothing when the line
    // does not pass there, or stops being legal before it does.
    static std::optional<size_t> stepsTo(const Position& start, std::span<const Move> line,
                                         const Position& now, bool mixedSuit);
    // The line is legal from `start` and ends with eight completed runs.
    static bool wins(const Position& start, std::span<const Move> line, bool mixedSuit);
};

}  // namespace tf::model
