/*
 * Keeps a column's cards, size_ and firstUp_ in step as cards are added, removed or turned.
 * firstUp_ equal to size_ means no card is face up, a state each change must preserve or leave
 * correctly.
 */
#include "model/column.h"

#include <algorithm>

#include "model/rules.h"

namespace tf::model {

int Column::movableStart() const {
    return Rules::movableStart(cards());
}

int Column::movableLength() const {
    const int s = movableStart();
    return s < 0 ? 0 : size_ - s;
}

void Column::push(Card c) {
    const bool wasAllDown = firstUp_ == size_;
    cards_[size_t(size_)] = c;
    ++size_;
    // A face-up card needs no update: after three face-down cards, firstUp_ is already 3, its
    // index.
    if (wasAllDown && !c.faceUp()) firstUp_ = size_;
}

void Column::take(int count, Card* out) {
    const int from = size_ - count;
    std::copy_n(cards_.data() + from, count, out);
    std::fill_n(cards_.data() + from, count, Card{});
    size_ = static_cast<uint8_t>(from);
    // Taking three of five cards with firstUp_ at 3 leaves size 2, so firstUp_ drops to 2.
    if (firstUp_ > size_) firstUp_ = size_;
}

void Column::put(const Card* cards, int count) {
    const bool wasAllDown = firstUp_ == size_;
    std::copy_n(cards, count, cards_.data() + size_);
    size_ = static_cast<uint8_t>(size_ + count);
    // Otherwise the first face-up card lies below the added ones and its index stands.
    if (wasAllDown) recount();
}

bool Column::openLast() {
    if (size_ == 0 || cards_[size_t(size_ - 1)].faceUp()) return false;
    cards_[size_t(size_ - 1)] = cards_[size_t(size_ - 1)].up();
    if (firstUp_ >= size_) firstUp_ = static_cast<uint8_t>(size_ - 1);
    return true;
}

void Column::closeLast() {
    if (size_ == 0) return;
    cards_[size_t(size_ - 1)] = cards_[size_t(size_ - 1)].down();
    if (firstUp_ == size_ - 1) firstUp_ = size_;
}

void Column::recount() {
    int i = 0;
    while (i < size_ && !cards_[size_t(i)].faceUp()) ++i;
    firstUp_ = static_cast<uint8_t>(i);
}

void Column::clear() {
    *this = Column{};
}

}  // namespace tf::model
