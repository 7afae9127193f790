#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/card_info.h"

namespace tf {

// The deck list of a numbered deal (the table model's deal for that number and level), and
// the other way round: whether a deck list is the deal of a number.
class DealDeck {
  public:
    // In dealing order, every entry unused; empty for a level or number out of range.
    static std::vector<CardInfo> cards(int64_t number, int level);
    // `deck` holds, in order, the cards of deal `number` at the level its suits tell.
    static bool isDeal(const std::vector<CardInfo>& deck, int64_t number);
    // A number for a deal nobody chose, from a generator seeded afresh.
    static int64_t randomNumber();
    // The suit level of a deck list by its suits (1, 2 or 3); 0 for no cards.
    static int levelOf(const std::vector<CardInfo>& deck);
    // "One Suit", "Two Suits", "Four Suits"; empty for another level.
    static std::string levelName(int level);
    // How a deal is named to the player: "Deal 1234 · Four Suits", or the level alone when the
    // number is not known.
    static std::string caption(int64_t number, int level);
    // The same with the deal's grade, how hard it is to play: "Deal 1234 · Four Suits · Hard".
    // The grade is remembered from gradeAhead(), or graded now when it was not asked for.
    static std::string gradedCaption(int64_t number, int level, bool mixed);
    // Grades the deal on a thread, so that a window that names its grade later finds it.
    static void gradeAhead(int64_t number, int level, bool mixed);
};

}  // namespace tf
