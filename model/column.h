#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/card.h"
#include "model/sizes.h"

namespace tf::model {

// One column: its cards, deepest first, in a fixed array, and the index of its first face-up
// card. Slots past the last card stay zero, so equal columns are equal byte for byte.
class Column {
  public:
    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Index of the first face-up card; size() when every card is face down.
    int firstUp() const { return firstUp_; }
    int faceDown() const { return firstUp_; }
    Card at(int i) const { return cards_[size_t(i)]; }
    Card last() const { return size_ ? cards_[size_t(size_ - 1)] : Card{}; }
    std::span<const Card> cards() const { return {cards_.data(), size_t(size_)}; }

    // See Rules::movableStart; cached nowhere, so always true to the cards.
    int movableStart() const;
    // Length of the movable run at the end; 0 when there is none.
    int movableLength() const;

    bool full() const { return size_ == kColumnCapacity; }
    // Appends a card with the face it carries. The caller keeps face-down cards a prefix.
    void push(Card c);
    // Takes the last `count` cards off, and gives them back in column order.
    void take(int count, Card* out);
    // Appends cards as they come (faces included).
    void put(const Card* cards, int count);
    // Turns the last card face up; true when it was face down.
    bool openLast();
    // Turns the last card face down again (the undo of openLast).
    void closeLast();
    // Recounts the face-up prefix after cards came back with faces of their own.
    void recount();
    void clear();

    friend bool operator==(const Column&, const Column&) = default;

  private:
    std::array<Card, kColumnCapacity> cards_{};
    uint8_t size_ = 0;
    uint8_t firstUp_ = 0;
};

}  // namespace tf::model
