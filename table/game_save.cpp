/*
 * Turns a game into JSON text and back, and decides whether a loaded one can be played on.
 * toJson() writes the fields under fixed keys; fromJson() reads them through one Reader, whose ok
 * flag falls at the first value of a wrong type, and then returns nothing. Loading checks types
 * and number ranges only, so isConsistent() has to be asked before the indices and counts are
 * relied on. It goes from plain ranges to position(), which rebuilds the table for the model's
 * rules, and last to CardLedger, which takes the undo stack back card by card.
 */
#include "table/game_save.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "model/position_check.h"
#include "platform/core/node.h"
#include "table/poker.h"

namespace tf {

using Json = nlohmann::ordered_json;

// Of the card's position only y and z are kept; the x is not part of the save.
SavingPoker SavingPoker::of(const Poker& p) {
    SavingPoker s;
    s.cardRow = p.row;
    s.cardColumn = p.column;
    s.cardName = p.node().name();
    s.cardType = p._type;
    s.cardNumb = p.num;
    s.gIndex = p.g_index;
    s.isDown = p.isDown;
    s.isCharacter = p.isCharacter;
    s.isOpen = p.isOpen;
    s.scaleType = p.scaleType;
    s.localPositionY = p.node().localPosition().y;
    s.localPositionZ = p.node().localPosition().z;
    return s;
}

// Empty optionals become "card", spades and an empty scale type. The saved y and z are not applied
// here: placing the card is left to the caller.
void SavingPoker::restoreInto(Poker& p) const {
    p.row = cardRow;
    p.column = cardColumn;
    p.node().setName(cardName.value_or("card"));
    p._type = cardType.value_or(kSpade);
    p.num = cardNumb;
    p.g_index = gIndex;
    p.isDown = isDown;
    p.isCharacter = isCharacter;
    p.isOpen = isOpen;
    p.scaleType = scaleType.value_or("");
}

namespace {

// ---- writing

Json optString(const std::optional<std::string>& s) {
    // An empty optional is written as null rather than left out, and the Reader turns null back
    // into an empty one.
    return s ? Json(*s) : Json(nullptr);
}

// JSON has no infinity or NaN and would write null, which no loader takes back: a position
// gone bad must not cost the whole game.
float finite(float v) {
    return std::isfinite(v) ? v : 0.f;
}

// The keys must match those in Reader::card(): a key it does not find is skipped without an error,
// and the field would silently load as its default. ordered_json keeps them in the order set here.
Json toJson(const SavingPoker& p) {
    Json j;
    j["cardRow"] = p.cardRow;
    j["cardColumn"] = p.cardColumn;
    j["cardName"] = optString(p.cardName);
    j["cardType"] = optString(p.cardType);
    j["cardNumb"] = p.cardNumb;
    j["gIndex"] = p.gIndex;
    j["isDown"] = p.isDown;
    j["isCharacter"] = p.isCharacter;
    j["isOpen"] = p.isOpen;
    j["scaleType"] = optString(p.scaleType);
    j["localPositionY"] = finite(p.localPositionY);
    j["localPositionZ"] = finite(p.localPositionZ);
    return j;
}

// The keys must match those in Reader::move(), for the same reason as with the cards.
Json toJson(const UndoMove& m) {
    Json j;
    j["isDeal"] = m.isDeal;
    // Made an array explicitly, so that a move without entries is written as [] and not as null.
    Json prr = Json::array();
    for (const Parr& p : m.Prr) prr.push_back(Json{{"type", p.type}, {"num", p.num}});
    j["Prr"] = prr;
    j["closedIndex"] = m.closedIndex;
    j["memoryGroup"] = m.memoryGroup;
    j["dragListCount"] = m.dragListCount;
    j["hasOpen"] = m.hasOpen;
    j["hasComplete"] = m.hasComplete;
    j["completeType"] = optString(m.completeType);
    j["isOpen"] = m.isOpen;
    j["getCompSuitArray"] = m.getCompSuitArray;
    return j;
}

// ---- reading: every reader returns false when the value is of the wrong type.

struct Reader {
    // Once false it stays false. Reading goes on with the remaining keys, lists stop at the bad
    // element, and fromJson() looks at the flag once at the end.
    bool ok = true;

    void fail() { ok = false; }

    // A missing key leaves the value as it was, so the struct's default stands. A null is no
    // number and fails.
    void get(const Json& j, const char* key, int& out) {
        auto it = j.find(key);
        if (it != j.end()) number(*it, out);
    }
    void get(const Json& j, const char* key, float& out) {
        auto it = j.find(key);
        if (it != j.end()) number(*it, out);
    }
    void get(const Json& j, const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_boolean()) return fail();
        out = it->get<bool>();
    }
    void get(const Json& j, const char* key, std::string& out) {
        auto it = j.find(key);
        // Null counts as missing for a plain string, whereas for numbers and booleans it is a
        // failure.
        if (it == j.end() || it->is_null()) return;
        if (!it->is_string()) return fail();
        out = it->get<std::string>();
    }
    void get(const Json& j, const char* key, std::optional<std::string>& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // Here null is a value of its own: it empties the optional, while a missing key leaves it
        // untouched.
        if (it->is_null()) {
            out.reset();
            return;
        }
        if (!it->is_string()) return fail();
        out = it->get<std::string>();
    }
    // Reads an array by handing each element to item along with a fresh T, so keys the element
    // lacks keep their defaults. The old content is dropped only once the value is known to be an
    // array. After a failure the list holds the elements before the bad one, which does no harm as
    // fromJson() then returns nothing.
    template <class T, class F>
    void list(const Json& j, const char* key, std::vector<T>& out, F item) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        if (!it->is_array()) return fail();
        out.clear();
        for (const Json& e : *it) {
            T v{};
            item(e, v);
            if (!ok) return;
            out.push_back(std::move(v));
        }
    }
    void number(const Json& e, int& v) {
        // Unsigned is asked first because is_number_integer() is true for unsigned values too, and
        // a huge one read as int64 would wrap round. So 2147483648, one above INT32_MAX, fails
        // here, and 5.0 fails below because it is stored as a floating-point number.
        if (e.is_number_unsigned()) {
            const auto u = e.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT32_MAX)) return fail();
            v = static_cast<int>(u);
        } else if (e.is_number_integer()) {
            const auto i = e.get<std::int64_t>();
            if (i < INT32_MIN || i > INT32_MAX) return fail();
            v = static_cast<int>(i);
        } else {
            fail();
        }
    }
    // A number beyond float range would turn into an infinity, which is written back as null.
    void number(const Json& e, float& v) {
        if (!e.is_number()) return fail();
        const double d = e.get<double>();
        // Tested as a double, before the conversion: 1e39 is finite there but above the largest
        // float, about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return fail();
        v = static_cast<float>(d);
    }
    void text(const Json& e, std::string& v) {
        if (!e.is_string()) return fail();
        v = e.get<std::string>();
    }
    void object(const Json& e) {
        // Needed before any get(): find() on a value that is not an object finds nothing, so an
        // element such as 5 would otherwise pass as a card full of defaults.
        if (!e.is_object()) fail();
    }
    void card(const Json& e, SavingPoker& p) {
        object(e);
        if (!ok) return;
        get(e, "cardRow", p.cardRow);
        get(e, "cardColumn", p.cardColumn);
        get(e, "cardName", p.cardName);
        get(e, "cardType", p.cardType);
        get(e, "cardNumb", p.cardNumb);
        get(e, "gIndex", p.gIndex);
        get(e, "isDown", p.isDown);
        get(e, "isCharacter", p.isCharacter);
        get(e, "isOpen", p.isOpen);
        get(e, "scaleType", p.scaleType);
        get(e, "localPositionY", p.localPositionY);
        get(e, "localPositionZ", p.localPositionZ);
    }
    void move(const Json& e, UndoMove& m) {
        object(e);
        if (!ok) return;
        get(e, "isDeal", m.isDeal);
        list(e, "Prr", m.Prr, [this](const Json& pe, Parr& p) {
            object(pe);
            if (!ok) return;
            get(pe, "type", p.type);
            get(pe, "num", p.num);
        });
        get(e, "closedIndex", m.closedIndex);
        get(e, "memoryGroup", m.memoryGroup);
        get(e, "dragListCount", m.dragListCount);
        get(e, "hasOpen", m.hasOpen);
        get(e, "hasComplete", m.hasComplete);
        get(e, "completeType", m.completeType);
        get(e, "isOpen", m.isOpen);
        list(e, "getCompSuitArray", m.getCompSuitArray,
             [this](const Json& se, std::string& s) { text(se, s); });
    }
};

// The rank limits also guard the ledger's tables, which are indexed by rank and have 14 places.
bool validCard(const std::string& suit, int rank) {
    return isSuit(suit) && rank >= 1 && rank <= 13;
}

// A card without a suit is not valid, so code that runs after this check may dereference cardType.
bool validCard(const SavingPoker& p) {
    return p.cardType && validCard(*p.cardType, p.cardNumb);
}

// Whatever is not one of the first three gets 3, an unknown name included, so the suits must have
// passed isSuit() first.
int suitIndex(const std::string& suit) {
    return suit == kSpade ? 0 : suit == kHeart ? 1 : suit == kClub ? 2 : 3;
}

// The limit itself is allowed. A NaN fails, since any comparison with it is false.
bool inRange(float v, float limit) {
    return std::fabs(v) <= limit;
}

// The table as cards only (suit and rank), to take the undo stack back to the opening deal and
// see that no step of it makes or loses a card. Runs on the pile are counted by rank alone: a
// mixed run has suits the file does not keep.
class CardLedger {
  public:
    using Card = std::pair<int, int>;  // suit index, rank

    // Expects a save whose sizes, suits and ranks isConsistent() has already checked: it indexes
    // ten columns and dereferences cardType without looking. It keeps a reference, so the save
    // must outlive the ledger.
    explicit CardLedger(const GameSave& s) : s_(s), dealt_(s.dealNumber), runs_(s.CompletedCount) {
        for (const CardInfo& c : s.cardsInfo)
            ++deck_[size_t(suitIndex(c.cardType))][size_t(c.cardNumb)];
        columns_.resize(10);
        for (size_t c = 0; c < 10; ++c) {
            for (const SavingPoker& p : s.ListOfSavedGroupPokers[c].ListOfSavedPokers)
                columns_[c].push_back({suitIndex(*p.cardType), p.cardNumb});
        }
        kings_ = static_cast<int>(s.completeBigK_array.size());
    }

    // Each suit holds whole sets of thirteen, eight sets in all, of the one, two or four suits
    // a deal is made of.
    bool deckIsALevelDeck() const {
        std::array<int, 4> sets{};
        for (size_t suit = 0; suit < 4; ++suit) {
            sets[suit] = deck_[suit][1];
            for (size_t r = 2; r <= 13; ++r) {
                if (deck_[suit][r] != sets[suit]) return false;
            }
        }
        const std::array<std::array<int, 4>, 3> levels = {
            {{8, 0, 0, 0}, {4, 4, 0, 0}, {2, 2, 2, 2}}};
        return std::find(levels.begin(), levels.end(), sets) != levels.end();
    }

    // Every card of the deck is on the table, in the stock or in a run, once.
    bool balanced() const {
        // Fourteen places let the rank serve as the index directly; place 0 stays empty.
        std::array<std::array<int, 14>, 4> seen{};
        for (const auto& col : columns_) {
            for (const Card& c : col) ++seen[size_t(c.first)][size_t(c.second)];
        }
        for (int i = dealt_; i < 104; ++i) {
            const CardInfo& c = s_.cardsInfo[size_t(i)];
            ++seen[size_t(suitIndex(c.cardType))][size_t(c.cardNumb)];
        }
        for (size_t r = 1; r <= 13; ++r) {
            // Each run on the pile holds one card of every rank, so the count starts at the number
            // of runs. With eight sevens in the deck and two runs done, the columns and the stock
            // must show six.
            int inDeck = 0, found = runs_;
            for (size_t suit = 0; suit < 4; ++suit) {
                // Only an excess can be refused suit by suit, because the runs' suits are not
                // known; the sum over the suits must then fit exactly.
                if (seen[suit][r] > deck_[suit][r]) return false;
                inDeck += deck_[suit][r];
                found += seen[suit][r];
            }
            if (found != inDeck) return false;
        }
        return true;
    }

    // Takes back the top record as the undo does; false when the undo would make or lose a card.
    bool undo(const UndoMove& m) {
        if (m.isDeal) return undoDeal();
        // closedIndex is the column the cards were dropped on, memoryGroup the one they came from.
        auto& closed = columns_[size_t(m.closedIndex)];
        if (m.hasComplete) {
            // The undo takes the run out of the pile only together with its King marker.
            if (runs_ < 1 || kings_ < 1) return false;
            // The run goes back on the column before the moved cards leave it, since they were
            // part of it. If three cards completed a run, thirteen come back here and the last
            // three then go to the source.
            --runs_;
            --kings_;
            // With thirteen suits on record each card gets its own; otherwise the whole run takes
            // completeType, or spades if that is empty too.
            const bool suitsKept = m.getCompSuitArray.size() == 13;
            const int one = suitIndex(m.completeType.value_or(kSpade));
            // King first and ace last, as a run lies in its column. The suits are indexed by rank
            // - 1, so entry 12 belongs to the King.
            for (int rank = 13; rank >= 1; --rank) {
                closed.push_back(
                    {suitsKept ? suitIndex(m.getCompSuitArray[size_t(rank - 1)]) : one, rank});
            }
        }
        // A count larger than the column takes the whole column, which keeps the iterator
        // arithmetic below in range.
        const size_t count = std::min(closed.size(), static_cast<size_t>(m.dragListCount));
        // Copied out before either column changes, so it also works when source and target are the
        // same column.
        std::vector<Card> run(closed.end() - static_cast<std::ptrdiff_t>(count), closed.end());
        closed.resize(closed.size() - count);
        auto& source = columns_[size_t(m.memoryGroup)];
        source.insert(source.end(), run.begin(), run.end());
        // A plain move only shifts cards between columns and can't change the totals. A restored
        // run brings in suits from the record, so the cards are counted again.
        return !m.hasComplete || balanced();
    }

  private:
    // The last card of every column goes back to the stock, as the ten it was dealt.
    bool undoDeal() {
        // The opening deal lays 54 cards, so at least 64 must be out before a deal of ten can be
        // taken back.
        if (dealt_ < 64) return false;
        dealt_ -= 10;
        for (size_t c = 0; c < 10; ++c) {
            // Column c got card dealt_ + c: the first deal from the stock is cards 54 to 63. Later
            // moves have been undone by now, so that card must lie last in its column.
            const CardInfo& info = s_.cardsInfo[size_t(dealt_) + c];
            if (columns_[c].empty() ||
                columns_[c].back() != Card{suitIndex(info.cardType), info.cardNumb})
                return false;
            columns_[c].pop_back();
        }
        return true;
    }

    const GameSave& s_;
    std::array<std::array<int, 14>, 4> deck_{};
    std::vector<std::vector<Card>> columns_;
    // How many cards of the deck have been dealt, and so the index of the first one still in the
    // stock.
    int dealt_;
    int runs_;
    int kings_ = 0;
};

}  // namespace

std::string GameSave::toJson() const {
    Json j;
    j["dealNumber"] = dealNumber;
    Json info = Json::array();
    for (const CardInfo& c : cardsInfo) {
        info.push_back(
            Json{{"cardType", c.cardType}, {"cardNumb", c.cardNumb}, {"isUsed", c.isUsed}});
    }
    j["cardsInfo"] = info;
    j["groupPokersCount"] = groupPokersCount;
    Json groups = Json::array();
    for (const SavedPokerGroup& g : ListOfSavedGroupPokers) {
        Json cards = Json::array();
        // The namespace is spelled out because the member toJson() hides the free functions of
        // that name.
        for (const SavingPoker& p : g.ListOfSavedPokers) cards.push_back(tf::toJson(p));
        groups.push_back(Json{{"ListOfSavedPokers", cards}});
    }
    j["ListOfSavedGroupPokers"] = groups;
    j["Scorelist"] = Scorelist;
    j["Moveslist"] = Moveslist;
    j["backArrCount"] = backArrCount;
    j["deal_limit_num"] = deal_limit_num;
    j["UndoArr"] = UndoArr;
    j["CompletedCount"] = CompletedCount;
    j["DealsCount"] = DealsCount;
    Json heights = Json::array();
    for (const float y : Ypos) heights.push_back(finite(y));
    j["Ypos"] = heights;
    Json moves = Json::array();
    for (const UndoMove& m : UndoMoves) moves.push_back(tf::toJson(m));
    j["UndoMoves"] = moves;
    j["GamesIsSaved"] = GamesIsSaved;
    Json kings = Json::array();
    for (const SavingPoker& p : completeBigK_array) kings.push_back(tf::toJson(p));
    j["completeBigK_array"] = kings;
    // dump() throws on a string that is not valid UTF-8, which makes that a condition on the card
    // names.
    return j.dump();
}

std::optional<GameSave> GameSave::fromJson(std::string_view text) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line tests.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    GameSave s;
    Reader r;
    r.get(j, "dealNumber", s.dealNumber);
    r.list(j, "cardsInfo", s.cardsInfo, [&r](const Json& e, CardInfo& c) {
        r.object(e);
        if (!r.ok) return;
        r.get(e, "cardType", c.cardType);
        r.get(e, "cardNumb", c.cardNumb);
        r.get(e, "isUsed", c.isUsed);
    });
    r.list(j, "groupPokersCount", s.groupPokersCount,
           [&r](const Json& e, int& v) { r.number(e, v); });
    r.list(j, "ListOfSavedGroupPokers", s.ListOfSavedGroupPokers,
           [&r](const Json& e, SavedPokerGroup& g) {
               r.object(e);
               if (!r.ok) return;
               r.list(e, "ListOfSavedPokers", g.ListOfSavedPokers,
                      [&r](const Json& ce, SavingPoker& p) { r.card(ce, p); });
           });
    r.list(j, "Scorelist", s.Scorelist, [&r](const Json& e, int& v) { r.number(e, v); });
    r.list(j, "Moveslist", s.Moveslist, [&r](const Json& e, int& v) { r.number(e, v); });
    r.get(j, "backArrCount", s.backArrCount);
    r.get(j, "deal_limit_num", s.deal_limit_num);
    r.get(j, "UndoArr", s.UndoArr);
    r.get(j, "CompletedCount", s.CompletedCount);
    r.get(j, "DealsCount", s.DealsCount);
    r.list(j, "Ypos", s.Ypos, [&r](const Json& e, float& v) { r.number(e, v); });
    r.list(j, "UndoMoves", s.UndoMoves, [&r](const Json& e, UndoMove& m) { r.move(e, m); });
    r.get(j, "GamesIsSaved", s.GamesIsSaved);
    r.list(j, "completeBigK_array", s.completeBigK_array,
           [&r](const Json& e, SavingPoker& p) { r.card(e, p); });
    if (!r.ok) return std::nullopt;
    return s;
}

// Rebuilds the table for the model by taking cards from a tally of the deck: first the columns,
// then the stock, and the completed runs from what is left. Returns nothing when a card is
// unknown, is used more often than the deck holds it, or finds no room.
std::optional<model::Position> GameSave::position() const {
    auto card = [](const std::string& suit, int rank, bool up) -> std::optional<model::Card> {
        const std::optional<model::Suit> s = model::suitFromName(suit);
        if (!s || rank < 1 || rank > model::kRanks) return std::nullopt;
        return model::Card(*s, rank, up);
    };
    // How many of each card the deck holds that neither the table nor the stock does.
    int missing[model::kSuits][model::kRanks + 1] = {};
    for (const CardInfo& c : cardsInfo) {
        const std::optional<model::Card> k = card(c.cardType, c.cardNumb, false);
        if (!k) return std::nullopt;
        ++missing[size_t(k->suit())][size_t(k->rank())];
    }
    model::Position p;
    // Takes one card from the tally and tells whether there was one. A failed take leaves the
    // count below zero, so the caller has to give up.
    auto take = [&](model::Card k) { return --missing[size_t(k.suit())][size_t(k.rank())] >= 0; };
    for (size_t c = 0; c < ListOfSavedGroupPokers.size() && c < size_t(model::kColumns); ++c) {
        for (const SavingPoker& s : ListOfSavedGroupPokers[c].ListOfSavedPokers) {
            // Either mark makes the card face up: isOpen, or the scale type "open".
            const std::optional<model::Card> k =
                card(s.cardType.value_or(""), s.cardNumb, s.isOpen || s.scaleType == "open");
            if (!k || p.column(int(c)).full() || !take(*k)) return std::nullopt;
            p.column(int(c)).push(*k);
        }
    }
    std::vector<model::Card> stock;
    // Cards before dealNumber have left the stock. A negative number is read as 0, so the index
    // stays valid even before isConsistent() has looked at it.
    for (int g = std::max(dealNumber, 0); g < static_cast<int>(cardsInfo.size()); ++g) {
        // Dereferenced without a test because the tally loop above has already converted every
        // card of the deck.
        const model::Card k =
            *card(cardsInfo[size_t(g)].cardType, cardsInfo[size_t(g)].cardNumb, false);
        if (!take(k)) return std::nullopt;
        stock.push_back(k);
    }
    if (!p.setStock(stock)) return std::nullopt;
    // The save does not say which suits a run had, so each rank takes the first suit with a card
    // left. If two aces remain, of suits 0 and 1, the first run gets suit 0 and the second suit 1.
    // Cards left in the tally after the last run are not looked at here; the ledger's balanced()
    // refuses them in isConsistent().
    for (int r = 0; r < CompletedCount; ++r) {
        model::CompletedRun run{};
        for (int rank = 1; rank <= model::kRanks; ++rank) {
            int suit = 0;
            while (suit < model::kSuits && missing[size_t(suit)][size_t(rank)] <= 0) ++suit;
            if (suit == model::kSuits) return std::nullopt;
            --missing[size_t(suit)][size_t(rank)];
            run[size_t(rank - 1)] = model::Card(static_cast<model::Suit>(suit), rank, true);
        }
        if (!p.addCompletedRun(run)) return std::nullopt;
    }
    return p;
}

// The order of the checks matters: sizes, suits and ranges come first because position() and above
// all the ledger build on them.
bool GameSave::isConsistent() const {
    if (groupPokersCount.size() != 10 || ListOfSavedGroupPokers.size() != 10) return false;
    if (cardsInfo.size() != 104) return false;
    for (const CardInfo& c : cardsInfo) {
        if (!validCard(c.cardType, c.cardNumb)) return false;
    }
    // The stock is dealt ten at a time, and one picture stands for each deal left.
    if (deal_limit_num < 0 || deal_limit_num > 5) return false;
    // With all five deals left 104 - 50 = 54 cards are out, the opening deal; with none left, all
    // 104.
    if (dealNumber != 104 - 10 * deal_limit_num || DealsCount != deal_limit_num) return false;
    // Eight runs are a won game, not one to go on with.
    if (CompletedCount < 0 || CompletedCount > 7) return false;
    for (size_t c = 0; c < 10; ++c) {
        const auto& cards = ListOfSavedGroupPokers[c].ListOfSavedPokers;
        if (groupPokersCount[c] != static_cast<int>(cards.size())) return false;
        for (size_t k = 0; k < cards.size(); ++k) {
            const SavingPoker& p = cards[k];
            // cardRow holds the index of the column and cardColumn the card's place in it, both
            // from 0.
            if (!validCard(p) || p.cardRow != static_cast<int>(c) ||
                p.cardColumn != static_cast<int>(k))
                return false;
            if (!inRange(p.localPositionY, kPositionLimit) ||
                !inRange(p.localPositionZ, kPositionLimit))
                return false;
        }
    }
    // A run still flying to the pile when the game was written has no King marker yet.
    if (static_cast<int>(completeBigK_array.size()) > CompletedCount) return false;
    for (const SavingPoker& p : completeBigK_array) {
        if (!validCard(p) || p.cardNumb != 13) return false;
        if (!inRange(p.localPositionY, kPositionLimit) ||
            !inRange(p.localPositionZ, kPositionLimit))
            return false;
    }
    for (const float y : Ypos) {
        if (!inRange(y, kPositionLimit)) return false;
    }
    for (const UndoMove& m : UndoMoves) {
        // Checked before deals are skipped, so the card and suit lists must be valid in every
        // record.
        for (const Parr& p : m.Prr) {
            if (!validCard(p.type, p.num)) return false;
        }
        for (const std::string& s : m.getCompSuitArray) {
            if (!isSuit(s)) return false;
        }
        // The ledger takes a deal back from the deck's order alone and does not use the column
        // indices or the count.
        if (m.isDeal) continue;
        if (m.closedIndex < 0 || m.closedIndex > 9 || m.memoryGroup < 0 || m.memoryGroup > 9)
            return false;
        // Thirteen is the longest run, King to ace. The lower limit matters as well, since the
        // ledger turns the count into an unsigned size.
        if (m.dragListCount < 1 || m.dragListCount > 13) return false;
        // A missing suit passes; the ledger then takes spades.
        if (m.completeType && !isSuit(*m.completeType)) return false;
    }
    // Play adds to the last entries and undo brings back earlier ones: all stay in range.
    if (Scorelist.empty() || Moveslist.empty()) return false;
    for (const int v : Scorelist) {
        // A score may fall below zero, a number of moves may not.
        if (v < -kCountLimit || v > kCountLimit) return false;
    }
    for (const int v : Moveslist) {
        if (v < 0 || v > kCountLimit) return false;
    }
    // The table itself, by the model's rules: the level's whole deck, face-down cards only
    // where the opening left them, and the stock's counters in step with what it holds.
    const std::optional<model::Position> p = position();
    if (!p) return false;
    // The level is worked out from the cards, as the save has no field for it.
    const std::optional<int> level = model::PositionCheck::levelOf(*p);
    if (!level || model::PositionCheck::check(*p, *level) != model::PositionCheck::Fault::None)
        return false;
    if (!model::PositionCheck::countersAgree(*p, dealNumber, deal_limit_num, DealsCount))
        return false;
    // And the undo stack, taken back to its bottom, makes or loses no card.
    CardLedger ledger(*this);
    // The count has to be right before the first step back, because undo() counts again only after
    // a restored run.
    if (!ledger.balanced()) return false;
    // Newest record first: each step back relies on the columns as the later ones left them.
    for (auto m = UndoMoves.rbegin(); m != UndoMoves.rend(); ++m) {
        if (!ledger.undo(*m)) return false;
    }
    return true;
}

}  // namespace tf
