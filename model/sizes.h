#pragma once

// The sizes of the deck and of the table, in one place.
namespace tf::model {

inline constexpr int kRanks = 13;      // Ace (1) to King (13)
inline constexpr int kRunLength = 13;  // a completed run: King down to Ace
inline constexpr int kCards = 104;     // eight sets of thirteen
inline constexpr int kColumns = 10;
inline constexpr int kDealtCards = 54;  // laid out by the opening deal
inline constexpr int kTallColumns = 4;  // the first four columns get one card more
inline constexpr int kTallHeight = 6;
inline constexpr int kShortHeight = 5;
inline constexpr int kDealSize = kColumns;  // one card onto every column
inline constexpr int kDeals = 5;            // deals in the stock
inline constexpr int kStockCards = kDeals * kDealSize;
inline constexpr int kRunsToWin = 8;

// Face-down cards come only from the opening deal, and every card above them falls by one rank
// from a face-up card that started a segment: the opening's, or one a deal put down. So a
// column never holds more than its face-down cards plus six segments of thirteen.
inline constexpr int kMaxFaceDown = kTallHeight - 1;
inline constexpr int kColumnCapacity = kMaxFaceDown + (kDeals + 1) * kRanks;

static_assert(kTallColumns * kTallHeight + (kColumns - kTallColumns) * kShortHeight == kDealtCards);
static_assert(kDealtCards + kStockCards == kCards);
static_assert(kRunsToWin * kRunLength == kCards);

}  // namespace tf::model
