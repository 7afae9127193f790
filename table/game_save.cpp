/*
 * Turns a game into JSON text and back, and decides whether a loaded record can be played on.
 * fromJson() checks types and number ranges but knows no rules of the game, so isConsistent() has
 * to accept a record before the table is built from it. That check tests the plain fields first,
 * then has position() rebuild the model's table from the deck, the columns and the undo records,
 * and last takes the undo stack back to its bottom. SavingPoker carries a single card between the
 * table, the file and the model.
 */
#include "table/game_save.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>

#include "model/position_check.h"
#include "model/undo_replay.h"
#include "platform/core/node.h"
#include "table/poker.h"

namespace tf {

using Json = nlohmann::ordered_json;

// The node's y and z are kept but not its x. The table column is kept as an index in cardRow.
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

void SavingPoker::showFace(bool faceUp) {
    isOpen = faceUp;
    // A card never turned keeps its empty request.
    if (faceUp) {
        // card() counts a request to open as face up, so the request and the flag have to change
        // together.
        scaleType = "open";
    } else if (scaleType == "open") {
        // Left at "open", the request would make card() report a face-up card although isOpen is
        // false.
        scaleType = "close";
    }
}

// A card saved while it was turning up, with isOpen false and scaleType "open", comes out face up.
// Without a suit, or with a suit and rank that make no card, there is no result.
std::optional<model::Card> SavingPoker::card() const {
    if (!cardType) return std::nullopt;
    return model::cardFromText(*cardType, cardNumb, isOpen || scaleType == "open");
}

// Sets the card's fields and its node's name but not the node's position, which stays with the
// caller. Fields that were null in the file get a plain default.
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
    // A missing text is written as null and an empty one as an empty string, so the reader can
    // tell the two apart.
    return s ? Json(*s) : Json(nullptr);
}

// JSON has no infinity or NaN and would write null, which no loader takes back: a position
// gone bad must not cost the whole game.
float finite(float v) {
    return std::isfinite(v) ? v : 0.f;
}

// Reader::card() looks these keys up by the same spelling. A key renamed on one side alone raises
// no error: the field silently keeps its default.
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

Json toJson(const UndoMove& m) {
    Json j;
    j["isDeal"] = m.isDeal;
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
    // Once false it stays false, so the readers can run on after a failure and fromJson() needs to
    // look at it just once, at the end.
    bool ok = true;

    void fail() { ok = false; }

    // An absent key keeps the default already in out, which lets a file without that field load. A
    // null under a number's key is a failure.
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
        // Null counts as absent here, because a plain string has no way to hold it.
        if (it == j.end() || it->is_null()) return;
        if (!it->is_string()) return fail();
        out = it->get<std::string>();
    }
    void get(const Json& j, const char* key, std::optional<std::string>& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // A written null clears the field, while an absent key leaves it as it was.
        if (it->is_null()) {
            out.reset();
            return;
        }
        if (!it->is_string()) return fail();
        out = it->get<std::string>();
    }
    template <class T, class F>
    void list(const Json& j, const char* key, std::vector<T>& out, F item) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        if (!it->is_array()) return fail();
        // The defaults give way only once an array is really there. A bad element ends the loop
        // with the list half filled, which does no harm because fromJson() then drops the whole
        // record.
        out.clear();
        for (const Json& e : *it) {
            T v{};
            item(e, v);
            if (!ok) return;
            out.push_back(std::move(v));
        }
    }
    void number(const Json& e, int& v) {
        // The unsigned test comes first because the library also answers is_number_integer() with
        // true for unsigned values. Read as a signed 64-bit number, 18446744073709551615 would
        // become -1 and pass the range test below.
        if (e.is_number_unsigned()) {
            const auto u = e.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT32_MAX)) return fail();
            v = static_cast<int>(u);
        } else if (e.is_number_integer()) {
            const auto i = e.get<std::int64_t>();
            if (i < INT32_MIN || i > INT32_MAX) return fail();
            v = static_cast<int>(i);
        } else {
            // A number written with a fraction part lands here too: 3.0 is a float to the library
            // and is refused where a whole number is expected.
            fail();
        }
    }
    // A number beyond float range would turn into an infinity, which is written back as null.
    void number(const Json& e, float& v) {
        // Whole numbers are accepted as well, so a height written as 2 loads like 2.0.
        if (!e.is_number()) return fail();
        const double d = e.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return fail();
        v = static_cast<float>(d);
    }
    void text(const Json& e, std::string& v) {
        if (!e.is_string()) return fail();
        v = e.get<std::string>();
    }
    void object(const Json& e) {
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
        // The inner lists report through the same ok flag, so a single bad card in a record fails
        // the whole file.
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

bool validCard(const std::string& suit, int rank) {
    return model::cardFromText(suit, rank).has_value();
}

bool validCard(const SavingPoker& p) {
    return p.card().has_value();
}

bool inRange(float v, float limit) {
    // A NaN compares false and is therefore out of range, like an infinity.
    return std::fabs(v) <= limit;
}

}  // namespace

// Both counters of deals left get the same number, and isConsistent() refuses a record where they
// differ. With five deals left the next card has to be 104 - 50 = 54.
void GameSave::setStock(int nextCard, int dealsLeft) {
    dealNumber = nextCard;
    backArrCount = 0;
    deal_limit_num = dealsLeft;
    DealsCount = dealsLeft;
}

// Json is the library's ordered variant, so the keys come out in the order in which they are
// assigned here.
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
        // The qualification is needed: inside this method the plain name finds the member
        // toJson(), which hides the free functions.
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
    return j.dump();
}

std::optional<GameSave> GameSave::fromJson(std::string_view text) {
    // The last argument turns exceptions off; text that is not JSON gives a discarded value
    // instead, which the next line catches.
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
    // One wrong type anywhere rejects the record as a whole, so a caller does not get a half-read
    // game.
    if (!r.ok) return std::nullopt;
    return s;
}

// Works by subtraction: the deck is counted card by card, the columns and the stock are taken out
// of the count, and the completed runs are made up from what is left. It gives nothing when the
// deck cannot supply a card, when a column or the stock does not fit the model, or when the runs
// cannot be filled. Deck cards still left over at the end are not refused here.
std::optional<model::Position> GameSave::position() const {
    // How many of each card the deck holds that neither the table nor the stock does.
    int missing[model::kSuits][model::kRanks + 1] = {};
    for (const CardInfo& c : cardsInfo) {
        const std::optional<model::Card> k = c.card();
        if (!k) return std::nullopt;
        ++missing[size_t(k->suit())][size_t(k->rank())];
    }
    model::Position p;
    // With one such card left the count drops to 0 and the card is accepted; the next one brings
    // it to -1 and is refused. The count may go negative because both users give up at once.
    auto take = [&](model::Card k) { return --missing[size_t(k.suit())][size_t(k.rank())] >= 0; };
    // Columns past the model's number are ignored and absent ones stay empty; isConsistent() has
    // asked for exactly ten before it calls this.
    for (size_t c = 0; c < ListOfSavedGroupPokers.size() && c < size_t(model::kColumns); ++c) {
        for (const SavingPoker& s : ListOfSavedGroupPokers[c].ListOfSavedPokers) {
            const std::optional<model::Card> k = s.card();
            // The order of the tests matters: the card must exist before it is read, and the
            // column must have room before the push.
            if (!k || p.column(int(c)).full() || !take(*k)) return std::nullopt;
            p.column(int(c)).push(*k);
        }
    }
    std::vector<model::Card> stock;
    // A negative dealNumber is read as 0, and one past the end of the deck gives an empty stock.
    for (int g = std::max(dealNumber, 0); g < static_cast<int>(cardsInfo.size()); ++g) {
        // Reading the result without a test is allowed because the counting loop above has already
        // returned on a deck entry that makes no card.
        const model::Card k = *cardsInfo[size_t(g)].card();
        if (!take(k)) return std::nullopt;
        stock.push_back(k);
    }
    if (!p.setStock(stock)) return std::nullopt;

    // The pile: the runs the undo stack's moves completed lie on top, in its order, of the
    // suits their records name (all of them where mixed suits kept them, else the suit of the
    // card moved, where the deck has it); the runs from before the stock's history below.
    std::vector<const UndoMove*> completing;
    for (const UndoMove& m : UndoMoves) {
        if (!m.isDeal && m.hasComplete) completing.push_back(&m);
    }
    // With CompletedCount 3 and two completing moves, older is 1: runs[0] comes from before the
    // history, and runs[1] and runs[2] belong to the two moves in stack order. A negative value
    // means more completing moves than completed runs.
    const int older = CompletedCount - static_cast<int>(completing.size());
    if (older < 0 || CompletedCount > model::kRunsToWin) return std::nullopt;
    std::vector<model::CompletedRun> runs(static_cast<size_t>(CompletedCount),
                                          model::CompletedRun{});
    // Unlike take(), this tests before it subtracts, so a failed try leaves the count intact and
    // fill() can go on to another suit.
    auto takeRank = [&](int rank, int suit) {
        if (missing[size_t(suit)][size_t(rank)] <= 0) return false;
        --missing[size_t(suit)][size_t(rank)];
        return true;
    };
    // Tries the preferred suit, then the suits in order until one still has this rank. A
    // preference of -1 means none. It fails when no suit has the rank left.
    auto fill = [&](model::CompletedRun& run, int rank, int preferred) {
        int suit = preferred;
        if (suit < 0 || !takeRank(rank, suit)) {
            suit = 0;
            while (suit < model::kSuits && !takeRank(rank, suit)) ++suit;
            if (suit == model::kSuits) return false;
        }
        run[size_t(rank - 1)] = model::Card(static_cast<model::Suit>(suit), rank, true);
        return true;
    };
    // Records that name the suit of each card go first, since they accept no substitute. If a run
    // filled by choice took the last King of a suit that such a record names, a sound save would
    // be refused.
    for (const bool named : {true, false}) {
        for (size_t i = 0; i < completing.size(); ++i) {
            const UndoMove& m = *completing[i];
            const bool suitsKept = m.getCompSuitArray.size() == size_t(model::kRunLength);
            if (suitsKept != named) continue;
            model::CompletedRun& run = runs[size_t(older) + i];
            const std::optional<model::Suit> one = model::suitFromName(m.completeType.value_or(""));
            for (int rank = 1; rank <= model::kRanks; ++rank) {
                if (named) {
                    // The suits are stored by rank from the Ace up: index 0 is rank 1 and index 12
                    // the King.
                    const std::optional<model::Suit> s =
                        model::suitFromName(m.getCompSuitArray[size_t(rank - 1)]);
                    if (!s || !takeRank(rank, int(*s))) return std::nullopt;
                    run[size_t(rank - 1)] = model::Card(*s, rank, true);
                } else if (!fill(run, rank, one ? int(*one) : -1)) {
                    return std::nullopt;
                }
            }
        }
    }
    // The older runs have no record of their suits, so they come last and take whatever cards
    // remain.
    for (int r = 0; r < older; ++r) {
        for (int rank = 1; rank <= model::kRanks; ++rank) {
            if (!fill(runs[size_t(r)], rank, -1)) return std::nullopt;
        }
    }
    for (const model::CompletedRun& run : runs) {
        if (!p.addCompletedRun(run)) return std::nullopt;
    }
    return p;
}

// A card that is open but asked to close still counts as face up in card(). This finishes the turn
// in the record, so that card() gives it face down, and tells whether a card was changed. The King
// markers are left alone.
bool GameSave::closeTurningCards() {
    bool any = false;
    for (SavedPokerGroup& g : ListOfSavedGroupPokers) {
        for (SavingPoker& p : g.ListOfSavedPokers) {
            if (p.isOpen && p.scaleType == "close") {
                p.isOpen = false;
                any = true;
            }
        }
    }
    return any;
}

// The steps build on one another: the sizes are tested before the arrays are indexed, the single
// fields before position() uses them, and the table before the undo stack is replayed on it. The
// record itself is not changed.
bool GameSave::isConsistent() const {
    if (groupPokersCount.size() != 10 || ListOfSavedGroupPokers.size() != 10) return false;
    // Eight runs of 13 cards make 104.
    if (cardsInfo.size() != 104) return false;
    for (const CardInfo& c : cardsInfo) {
        if (!validCard(c.cardType, c.cardNumb)) return false;
    }
    // The stock is dealt ten at a time, and one picture stands for each deal left.
    if (deal_limit_num < 0 || deal_limit_num > 5) return false;
    // With two deals left dealNumber must be 84, which leaves the cards 84 to 103 as the stock.
    if (dealNumber != 104 - 10 * deal_limit_num || DealsCount != deal_limit_num) return false;
    // Eight runs are a won game, not one to go on with.
    if (CompletedCount < 0 || CompletedCount > 7) return false;
    for (size_t c = 0; c < 10; ++c) {
        const auto& cards = ListOfSavedGroupPokers[c].ListOfSavedPokers;
        if (groupPokersCount[c] != static_cast<int>(cards.size())) return false;
        for (size_t k = 0; k < cards.size(); ++k) {
            const SavingPoker& p = cards[k];
            // cardRow holds the index of the table column and cardColumn the place within it, both
            // from 0. The third card of the first column has cardRow 0 and cardColumn 2.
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
        for (const Parr& p : m.Prr) {
            if (!validCard(p.type, p.num)) return false;
        }
        for (const std::string& s : m.getCompSuitArray) {
            if (!isSuit(s)) return false;
        }
        // The fields below describe a move between columns, so a deal's record is not judged by
        // them.
        if (m.isDeal) continue;
        if (m.closedIndex < 0 || m.closedIndex > 9 || m.memoryGroup < 0 || m.memoryGroup > 9)
            return false;
        // The cards moved together form a run, which has at least one card and at most a whole
        // suit of 13.
        if (m.dragListCount < 1 || m.dragListCount > 13) return false;
        if (m.completeType && !isSuit(*m.completeType)) return false;
    }
    // Play adds to the last entries and undo brings back earlier ones: all stay in range.
    if (Scorelist.empty() || Moveslist.empty()) return false;
    // A score may fall below zero, but a count of moves may not, hence the two different lower
    // bounds.
    for (const int v : Scorelist) {
        if (v < -kCountLimit || v > kCountLimit) return false;
    }
    for (const int v : Moveslist) {
        if (v < 0 || v > kCountLimit) return false;
    }
    // The table itself, by the model's rules: the level's whole deck, face-down cards only
    // where the opening left them, and the stock's counters in step with what it holds.
    const std::optional<model::Position> p = position();
    if (!p) return false;
    // The level is worked out from the cards themselves, because the record has no field for it.
    // Both the rule check and the replay below need it.
    const std::optional<int> level = model::PositionCheck::levelOf(*p);
    if (!level || model::PositionCheck::check(*p, *level) != model::PositionCheck::Fault::None)
        return false;
    if (!model::PositionCheck::countersAgree(*p, dealNumber, deal_limit_num, DealsCount))
        return false;
    // The undo takes a run out of the pile only together with its King marker.
    const auto completing =
        std::count_if(UndoMoves.begin(), UndoMoves.end(),
                      [](const UndoMove& m) { return !m.isDeal && m.hasComplete; });
    // Together with the marker test above, this keeps the completing moves no more than the King
    // markers, and those no more than CompletedCount. Deals are left out of the count, as they are
    // in position().
    if (completing > static_cast<std::ptrdiff_t>(completeBigK_array.size())) return false;
    // And the undo stack, taken back to its bottom move by move, is true to the table at every
    // step, and gives back to the stock the deck's own cards.
    std::vector<model::Move> history;
    history.reserve(UndoMoves.size());
    // The order of the stack is kept, with the oldest move first.
    for (const UndoMove& m : UndoMoves) history.push_back(m.toMove());
    const std::optional<model::Position> bottom = model::UndoReplay::toBottom(*p, history, *level);
    if (!bottom) return false;
    // The span looks into the position held by bottom, so bottom has to live until the loop ends.
    const std::span<const model::Card> stock = bottom->stock();
    // The stock is the tail of the deck. If the replay gives back 50 cards, first is 104 - 50 =
    // 54, and stock[0] is compared with cardsInfo[54].
    const size_t first = cardsInfo.size() - stock.size();
    for (size_t i = 0; i < stock.size(); ++i) {
        const CardInfo& c = cardsInfo[first + i];
        const std::optional<model::Card> card = c.card();
        if (!card || card->identity() != stock[i].identity()) return false;
    }
    return true;
}

}  // namespace tf
