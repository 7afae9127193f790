/*
 * Works out run questions by comparing neighbouring cards of a column, without keeping anything
 * between calls. runStart walks back from the exposed card on ranks and suits alone; movableStart
 * then skips face-down cards, and completes relies on it when suits must match.
 */
#include "model/rules.h"

#include "model/sizes.h"

namespace tf::model {

bool Rules::isRunFrom(std::span<const Card> cards, int start) {
    const int n = static_cast<int>(cards.size());
    if (start < 0) start = 0;
    for (int i = start + 1; i < n; ++i) {
        if (!continuesRun(cards[size_t(i - 1)], cards[size_t(i)])) return false;
    }
    return true;
}

int Rules::runStart(std::span<const Card> cards) {
    int d = static_cast<int>(cards.size()) - 1;
    if (d < 0) return 0;
    while (d > 0 && continuesRun(cards[size_t(d - 1)], cards[size_t(d)])) --d;
    return d;
}

int Rules::movableStart(std::span<const Card> cards) {
    const int n = static_cast<int>(cards.size());
    if (n == 0) return -1;
    // Where a run may start is a suffix of the column; the answer is its first face-up card.
    for (int i = runStart(cards); i < n; ++i) {
        if (cards[size_t(i)].faceUp()) return i;
    }
    return -1;
}

bool Rules::canLift(std::span<const Card> cards, int start) {
    if (start < 0 || start >= static_cast<int>(cards.size())) return false;
    return cards[size_t(start)].faceUp() && isRunFrom(cards, start);
}

bool Rules::canDrop(std::span<const Card> target, Card first) {
    return target.empty() || fits(target.back(), first);
}

bool Rules::completes(std::span<const Card> cards, bool mixedSuit) {
    const int n = static_cast<int>(cards.size());
    // The size test comes first, so back() is not asked of an empty span.
    if (n < kRunLength || cards.back().rank() != 1) return false;
    if (mixedSuit) {
        // k counts from the exposed end: k = 1 is the Ace at n - 1, k = 13 the King at n - 13.
        for (int k = 1; k <= kRunLength; ++k) {
            if (cards[size_t(n - k)].rank() != k) return false;
        }
        return true;
    }
    const int start = movableStart(cards);
    return start >= 0 && n - start == kRunLength;
}

}  // namespace tf::model
