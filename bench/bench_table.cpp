/*
 * Plays a fixed deck on a game harness so that measurements start from the same table. The opening
 * deal lays out the cards that the opening move then drags, and stock deals follow on top. Waiting
 * repeats a frame without drawing, while the idle frame and the stillness check also use this
 * class's own renderer.
 */
#include "bench/bench_table.h"

#include "app/game_scene.h"
#include "platform/core/node.h"
#include "table/deal_manager.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"
#include "tests/support/deck_builder.h"

namespace tf::bench {

namespace {
// Deal position of the k-th stock deal's card for a column.
constexpr int stockPosition(int deal, int column) {
    // The opening takes positions 0 to 53 and each stock deal the next ten, so deal 4 ends at 54 +
    // 40 + 9 = 103.
    return 54 + 10 * deal + column;
}
}  // namespace

// The harness is declared before the renderer, so its device exists when the renderer binds to it
// and outlives it.
BenchTable::BenchTable(GameHarness::Options options)
    : h_(std::make_unique<GameHarness>(std::move(options))), renderer_(*h_->ctx().render) {}

std::vector<CardInfo> BenchTable::deck() {
    // The builder fills the other positions A to K over and over, which deals no long
    // descending run: no run completes, and the measurements check that all 104 stay.
    DeckBuilder b(1);
    b.top(0, kSpade, 8).top(kRunColumn, kSpade, 9);
    // Positions 55, 65, 75, 85 and 95 get 9, 8, 7, 6 and 5.
    for (int k = 0; k < 5; ++k) b.put(stockPosition(k, kRunColumn), kSpade, 9 - k);
    return b.build();
}

void BenchTable::openingDeal() {
    h_->dealDeck(deck());
}

bool BenchTable::openingMove() {
    const Poker* eight = h_->column(0)->getLastPoker();
    const Poker* nine = h_->column(kRunColumn)->getLastPoker();
    pf::Vec2 from, to;
    if (!eight || !nine || !screenPointOn(eight, from) || !screenPointOn(nine, to)) return false;
    const size_t before = h_->column(kRunColumn)->pokerArr.size();
    h_->pointerDownScreen(from);
    h_->pointerMoveScreen({(from.x + to.x) / 2.f, (from.y + to.y) / 2.f});
    // Screen y grows upwards, so this lets go 40 pixels below the point found on the 9.
    h_->pointerMoveScreen({to.x, to.y - 40.f});
    h_->pointerUpScreen({to.x, to.y - 40.f});
    settle(0.5f);
    return h_->column(kRunColumn)->pokerArr.size() == before + 1;
}

bool BenchTable::fullTable(bool withMove) {
    openingDeal();
    const bool moved = !withMove || openingMove();
    for (int k = 0; k < 5; ++k) dealAndSettle();
    return moved;
}

void BenchTable::dealAndSettle() {
    h_->game().dealManager->deal();
    settle();
}

void BenchTable::settle(float seconds) {
    // Rounds down: a time shorter than one frame runs none.
    const int frames = static_cast<int>(seconds / GameHarness::kFrame);
    for (int i = 0; i < frames; ++i) frame();
}

int BenchTable::cardsInColumns() const {
    int n = 0;
    for (int c = 0; c < 10; ++c) n += static_cast<int>(h_->column(c)->pokerArr.size());
    return n;
}

bool BenchTable::stockReady() const {
    return h_->game().gameController->can_deal;
}

bool BenchTable::screenPointOn(const Poker* card, pf::Vec2& out) const {
    const std::optional<pf::Vec2> p = h_->pointOn(card);
    // On failure the caller's point stays as it was.
    if (p) out = *p;
    return p.has_value();
}

void BenchTable::frame() {
    h_->scene().step(GameHarness::kFrame);
    h_->ctx().input.beginFrame();
}

void BenchTable::frameWithDraw() {
    h_->scene().step(GameHarness::kFrame);
    renderer_.render(h_->scene(), false);
    h_->ctx().input.beginFrame();
}

bool BenchTable::isStill() {
    // Forces a draw of the current state, so the last render compares against it after one frame
    // of logic.
    renderer_.invalidate();
    renderer_.render(h_->scene(), false);
    frame();
    return !renderer_.render(h_->scene(), false);
}

}  // namespace tf::bench
