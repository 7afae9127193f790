/*
 * Translates between deal numbers and the table's deck lists, and words the captions that name a
 * deal. The model supplies the cards; isDeal() rebuilds a number's deck at the level read from the
 * list's suits and compares the two in order. Grades come from one shared store, which
 * gradeAhead() fills and gradedCaption() reads.
 */
#include "table/deal_deck.h"

#include <optional>
#include <string>
#include <string_view>

#include "model/deal_grader.h"
#include "model/deal_grades.h"
#include "model/deal_random.h"
#include "model/deck.h"
#include "model/position.h"
#include "platform/core/random.h"

namespace tf {

std::vector<CardInfo> DealDeck::cards(int64_t number, int level) {
    const std::optional<model::DeckCards> deck = model::Deck::forDeal(number, level);
    if (!deck) return {};
    std::vector<CardInfo> out;
    out.reserve(deck->size());
    for (const model::Card c : *deck) out.push_back(CardInfo::of(c));
    return out;
}

bool DealDeck::isDeal(const std::vector<CardInfo>& deck, int64_t number) {
    const std::optional<model::DeckCards> expected = model::Deck::forDeal(number, levelOf(deck));
    if (!expected || deck.size() != expected->size()) return false;
    for (size_t i = 0; i < deck.size(); ++i) {
        // An entry whose suit or rank is unknown makes the whole list fail to match.
        const std::optional<model::Card> c = deck[i].card();
        if (!c || c->identity() != (*expected)[i].identity()) return false;
    }
    return true;
}

int64_t DealDeck::randomNumber() {
    model::DealRandom rng(pf::Random::entropySeed());
    // The + 1 counts both ends of the range: numbers 1 to 10 would be ten choices, not nine.
    return model::Deck::kFirstNumber +
           rng.below(
               static_cast<uint32_t>(model::Deck::kLastNumber - model::Deck::kFirstNumber + 1));
}

int DealDeck::levelOf(const std::vector<CardInfo>& deck) {
    std::vector<std::string_view> suits;
    for (const CardInfo& c : deck) {
        bool seen = false;
        for (std::string_view s : suits) seen |= s == c.cardType;
        if (!seen) suits.push_back(c.cardType);
    }
    // Three different suits count as level 3, just as four do.
    return suits.empty() ? 0 : suits.size() == 1 ? 1 : suits.size() == 2 ? 2 : 3;
}

std::string DealDeck::levelName(int level) {
    switch (level) {
        case 1:
            return "One Suit";
        case 2:
            return "Two Suits";
        case 3:
            return "Four Suits";
    }
    return {};
}

std::string DealDeck::caption(int64_t number, int level) {
    const std::string name = levelName(level);
    // An invalid number gives the level name alone; an unknown level with a valid number gives
    // just the deal part.
    if (!model::Deck::validNumber(number)) return name;
    std::string s = "Deal " + std::to_string(number);
    if (!name.empty()) s += " \u00B7 " + name;
    return s;
}

std::string DealDeck::gradedCaption(int64_t number, int level, bool mixed) {
    std::string s = caption(number, level);
    const std::optional<model::DealGrader::Result> g =
        model::DealGrades::shared().of(number, level, mixed);
    // With no grade to be had, the plain caption stands.
    if (!g) return s;
    return s + " \u00B7 " + std::string(model::DealGrader::name(g->grade));
}

void DealDeck::gradeAhead(int64_t number, int level, bool mixed) {
    model::DealGrades::shared().ahead(number, level, mixed);
}

}  // namespace tf
