#pragma once

#include <cstddef>
#include <vector>

namespace pf {
class SpriteRenderer;
}

namespace tf {

class Group;
class Poker;

// Glows laid just under cards, or where an empty column lies, to point at them. The scene
// makes the glows; one pass places some of them in turn and hides the rest.
class CardMarks {
  public:
    explicit CardMarks(const std::vector<pf::SpriteRenderer*>& glows) : glows_(glows) {}

    // The next glow under `card` (drawn just before it), at the cards' scale.
    void under(const Poker& card, float scale);
    // The next glow where the empty `column` lies.
    void onEmpty(const Group& column, float scale);
    // Every glow this pass did not place goes.
    void hideRest();

  private:
    const std::vector<pf::SpriteRenderer*>& glows_;
    size_t used_ = 0;
};

}  // namespace tf
