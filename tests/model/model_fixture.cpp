/*
 * Translates between short card texts and model objects, so that tests can state tables as strings
 * and compare them as strings. card() reads one card and the other readers build on it; the text()
 * overloads write the same notation back.
 */
#include "tests/model/model_fixture.h"

#include <stdexcept>

#include "model/sizes.h"

namespace tf::model::test {

namespace {
// The index in this string is the rank minus one.
constexpr std::string_view kRankChars = "A23456789TJQK";
// The index is cast to Suit, so the letters must keep the order of the enumerators.
constexpr std::string_view kSuitChars = "shcd";  // Spade, Heart, Club, Diamond
}  // namespace

Card card(std::string_view t) {
    bool up = true;
    if (!t.empty() && t.front() == '-') {
        up = false;
        t.remove_prefix(1);
    }
    // Checked before the two characters are read; an empty text or a lone dash ends here too.
    if (t.size() != 2) throw std::invalid_argument(std::string(t));
    const size_t r = kRankChars.find(t[0]);
    const size_t s = kSuitChars.find(t[1]);
    if (r == std::string_view::npos || s == std::string_view::npos)
        throw std::invalid_argument(std::string(t));
    return Card(static_cast<Suit>(s), static_cast<int>(r) + 1, up);
}

std::vector<Card> cards(std::string_view t) {
    std::vector<Card> out;
    size_t i = 0;
    while (i < t.size()) {
        if (t[i] == ' ') {
            ++i;
            continue;
        }
        size_t j = t.find(' ', i);
        if (j == std::string_view::npos) j = t.size();
        out.push_back(card(t.substr(i, j - i)));
        i = j;
    }
    return out;
}

std::string text(Card c) {
    std::string s;
    if (!c.faceUp()) s += '-';
    s += kRankChars[size_t(c.rank() - 1)];
    s += kSuitChars[size_t(c.suit())];
    return s;
}

std::string text(const DeckCards& deck) {
    std::string s;
    for (Card c : deck) {
        if (!s.empty()) s += ' ';
        // Turned up first, so that no dash is written.
        s += text(c.up());
    }
    return s;
}

std::string text(const Column& c) {
    std::string s;
    for (Card k : c.cards()) {
        if (!s.empty()) s += ' ';
        s += text(k);
    }
    return s;
}

std::vector<std::string> columnTexts(const Position& p) {
    std::vector<std::string> out;
    for (int i = 0; i < kColumns; ++i) out.push_back(text(p.column(i)));
    return out;
}

// Cards are placed as given; nothing here checks that they add up to a deck, so tests can use tiny
// tables.
Position table(const std::vector<std::string>& columns, std::string_view stock, int runs) {
    Position p;
    for (size_t i = 0; i < columns.size(); ++i) {
        for (Card c : cards(columns[i])) p.column(int(i)).push(c);
    }
    p.setStock(cards(stock));
    for (int r = 0; r < runs; ++r) {
        CompletedRun run;
        for (int k = 0; k < kRunLength; ++k) run[size_t(k)] = Card(Suit::Spade, k + 1, true);
        p.addCompletedRun(run);
    }
    return p;
}

}  // namespace tf::model::test
