#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"
#include "table/card_info.h"
#include "tests/support/game_harness.h"

namespace tf {
class Poker;
}

namespace tf::bench {

// A game scene on the offscreen device laid out for a measurement, with a renderer of its own
// on the same device (so textures are shared with the harness's frames).
class BenchTable {
  public:
    explicit BenchTable(GameHarness::Options options = {});

    GameHarness& harness() { return *h_; }
    pf::Renderer& renderer() { return renderer_; }

    // The deck used throughout: no completed run can form on it, and column 1 ends in a
    // face-up run of five (9 down to 5 of spades) once the stock is dealt out.
    static std::vector<CardInfo> deck();
    // Column 1's run: 8 and 9 for the opening deal's move, the run of five after all deals.
    static constexpr int kRunColumn = 1;

    // The opening deal, settled.
    void openingDeal();
    // Carries the opening deal's 8 (column 0) onto the 9 (column 1) and lets go: the first
    // move, which also starts the game's clock. False if the move did not happen.
    bool openingMove();
    // The opening deal (and its move, when asked) followed by every stock deal: all 104 cards
    // in the columns, settled.
    // False when the move was asked for and did not happen.
    bool fullTable(bool withMove = false);
    // Deals from the stock as the player's tap does, then lets it settle.
    void dealAndSettle();
    // Frames (as the app runs them, without drawing) until the table is at rest.
    void settle(float seconds = 1.f);

    int cardsInColumns() const;
    bool stockReady() const;

    // A screen point on the part of `card` that is not covered (nullptr if none is found).
    bool screenPointOn(const Poker* card, pf::Vec2& out) const;

    // One frame of the app's loop without drawing: logic, then the input's end of frame.
    void frame();
    // One frame of the app's loop as it runs idle: logic, then the draw that the unchanged-frame
    // check skips when nothing moved.
    void frameWithDraw();

    // Whether nothing on screen changes from one frame to the next.
    bool isStill();

  private:
    std::unique_ptr<GameHarness> h_;
    pf::Renderer renderer_;
};

}  // namespace tf::bench
