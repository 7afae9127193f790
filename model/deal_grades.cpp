/*
 * Looks up the grade of a numbered deal in a small ring of past results and, on a miss, rebuilds
 * the deck and plays it out. Callers and the background thread share the ring, and mutex_ is held
 * only to read or write it, not during the grading, so a lookup need not wait for a playout.
 */
#include "model/deal_grades.h"

#include "model/deck.h"
#include "model/position.h"

namespace tf::model {

namespace {

std::optional<DealGrader::Result> grade(int64_t number, int level, bool mixedSuit) {
    const std::optional<DeckCards> deck = Deck::forDeal(number, level);
    if (!deck) return std::nullopt;
    return DealGrader::grade(Position::opening(*deck), level, mixedSuit);
}

}  // namespace

// thread_ is declared last, so it is destroyed, and joined, first, while the ring and mutex its
// thread uses still exist.
DealGrades::~DealGrades() = default;

DealGrades& DealGrades::shared() {
    static DealGrades grades;
    return grades;
}

std::optional<DealGrader::Result> DealGrades::findLocked(int64_t number, int level,
                                                         bool mixedSuit) const {
    for (const Entry& e : entries_) {
        // Level 0 marks a slot not yet filled.
        if (e.level != 0 && e.number == number && e.level == level && e.mixedSuit == mixedSuit)
            return e.result;
    }
    return std::nullopt;
}

void DealGrades::remember(int64_t number, int level, bool mixedSuit, const DealGrader::Result& r) {
    const std::lock_guard lock(mutex_);
    // of() and the thread may both have graded this deal; a second copy would push out another.
    if (findLocked(number, level, mixedSuit)) return;
    entries_[next_] = {number, level, mixedSuit, r};
    // The 33rd deal overwrites the first.
    next_ = (next_ + 1) % kRemembered;
}

std::optional<DealGrader::Result> DealGrades::find(int64_t number, int level,
                                                   bool mixedSuit) const {
    const std::lock_guard lock(mutex_);
    return findLocked(number, level, mixedSuit);
}

std::optional<DealGrader::Result> DealGrades::of(int64_t number, int level, bool mixedSuit) {
    if (std::optional<DealGrader::Result> known = find(number, level, mixedSuit)) return known;
    const std::optional<DealGrader::Result> r = grade(number, level, mixedSuit);
    if (r) remember(number, level, mixedSuit, *r);
    return r;
}

void DealGrades::ahead(int64_t number, int level, bool mixedSuit) {
    if (!Deck::validNumber(number) || !Deck::validLevel(level) || find(number, level, mixedSuit))
        return;
    // The one before takes milliseconds and is over long before the next deal: joining it
    // costs nothing.
    thread_ = std::jthread([this, number, level, mixedSuit] {
        if (const std::optional<DealGrader::Result> r = grade(number, level, mixedSuit))
            remember(number, level, mixedSuit, *r);
    });
}

void DealGrades::wait() {
    // Joining a thread that was not started, or was already joined, would throw.
    if (thread_.joinable()) thread_.join();
}

}  // namespace tf::model
