#pragma once

#include <map>
#include <string>
#include <vector>

#include "table/card_info.h"

namespace tf {

// A deck in dealing order with chosen cards at chosen deal positions (0..53 the opening deal:
// position i goes to column i % 10, row i / 10; 54..103 the five stock deals, column order),
// the other positions filled with the rest of the level's 104 cards.
class DeckBuilder {
  public:
    explicit DeckBuilder(int level = 1);
    DeckBuilder& put(int position, const std::string& suit, int rank);
    // The last (face-up) card of column c after the opening deal: position 50 + c for the
    // first four columns, 40 + c for the others.
    DeckBuilder& top(int column, const std::string& suit, int rank);
    // Position of the card `depth` below a column's top card (0 = the top card).
    static int positionInColumn(int column, int depth);
    std::vector<CardInfo> build() const;
    int level() const { return level_; }

  private:
    int level_;
    std::map<int, CardInfo> fixed_;
};

}  // namespace tf
