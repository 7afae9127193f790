/*
 * Rebuilds a model position from the live scene without changing it. Columns are read from the
 * card objects in each group, the undealt stock from the deck records, and completed runs from the
 * card ids in the undo log, or from suit and rank where an id is unusable.
 */
#include "tests/support/scene_position.h"

#include <array>
#include <optional>
#include <span>
#include <string>

#include "model/card.h"
#include "table/card_info.h"
#include "table/game_controller.h"
#include "table/group.h"
#include "table/poker.h"
#include "table/table_bridge.h"
#include "table/undo_log.h"

namespace tf {

namespace {

// Text that gives no card yields a default card here, not an error.
model::Card faceUp(const std::string& suit, int rank) {
    return model::cardFromText(suit, rank, true).value_or(model::Card{});
}

}  // namespace

model::Position ScenePosition::of(const GameController& gc) {
    model::Position pos;
    for (int c = 0; c < model::kColumns && c < static_cast<int>(gc.groupObjectArr.size()); ++c) {
        for (const Poker* p : gc.groupObjectArr[size_t(c)]->pokerArr) {
            if (pos.column(c).full()) break;
            pos.column(c).push(TableBridge::card(*p));
        }
    }
    std::array<model::Card, model::kStockCards> stock{};
    int n = 0;
    // The stock begins at the next card to deal: with deal_num() at 54 the first one is
    // cardsInfo[54]. An index past the end leaves the stock empty.
    for (int g = gc.deal_num();
         g >= 0 && g < static_cast<int>(gc.cardsInfo.size()) && n < model::kStockCards; ++g) {
        stock[size_t(n++)] = TableBridge::card(gc.cardsInfo[size_t(g)]);
    }
    pos.setStock(std::span<const model::Card>(stock.data(), size_t(n)));
    const UndoLog* log = gc.undoManager;
    for (int r = 0; r < gc.completedCount && r < model::kRunsToWin; ++r) {
        model::CompletedRun run{};
        const std::optional<std::array<int, 13>> ids = log ? log->runIds(r) : std::nullopt;
        std::string suit = kSpade;
        if (log && r < static_cast<int>(log->completeBigK_array.size()))
            suit = log->completeBigK_array[size_t(r)]->_type;
        for (int k = 0; k < model::kRunLength; ++k) {
            // Without a usable id the card is made from the run's suit and rank k + 1, so k = 0
            // gives rank 1 and k = 12 rank 13.
            const int g = ids ? (*ids)[size_t(k)] : -1;
            if (g >= 0 && g < static_cast<int>(gc.cardsInfo.size())) {
                const CardInfo& info = gc.cardsInfo[size_t(g)];
                run[size_t(k)] = faceUp(info.cardType, info.cardNumb);
            } else {
                run[size_t(k)] = faceUp(suit, k + 1);
            }
        }
        pos.addCompletedRun(run);
    }
    return pos;
}

}  // namespace tf
