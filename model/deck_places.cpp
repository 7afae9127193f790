/*
 * Rebuilds where a run's cards were dealt by marking every place already spoken for, the King's
 * included, then letting each lower rank claim the first unmarked place holding its card.
 */
#include "model/deck_places.h"

#include <vector>

namespace tf::model {

DeckPlaces::RunPlaces DeckPlaces::ofRun(std::span<const std::optional<Card>> dealt,
                                        std::span<const int> elsewhere, const CompletedRun& run,
                                        int king) {
    const int n = static_cast<int>(dealt.size());
    std::vector<bool> used(dealt.size(), false);
    // Numbers outside the deck are ignored, so they mark nothing.
    auto use = [&](int g) {
        if (g >= 0 && g < n) used[size_t(g)] = true;
    };
    for (int g : elsewhere) use(g);
    RunPlaces places{};
    places[kRunLength - 1] = king;
    use(king);
    // Ranks 1 to 12 fill indices 0 to 11; the King's index 12 is already set.
    for (int rank = 1; rank < kRunLength; ++rank) {
        for (int g = 0; g < n; ++g) {
            const std::optional<Card> c = dealt[size_t(g)];
            if (!used[size_t(g)] && c && c->identity() == run[size_t(rank - 1)].identity()) {
                places[size_t(rank - 1)] = g;
                used[size_t(g)] = true;
                break;
            }
        }
    }
    return places;
}

}  // namespace tf::model
