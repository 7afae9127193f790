/*
 * Checks that a save file survives being loaded, resumed, played on, saved again and undone,
 * driving the game through the harness's pointer and buttons. check() writes the given text as
 * Save.json, then runs several harnesses in turn on the same folder, so that file is all that
 * carries the game from one launch to the next. A byte script picks the actions played in between.
 * Failures come back as text, and an empty string means that a stage passed. Before a save is read
 * back, the old Save.json is deleted, so a save that wrote nothing can't pass on the file left
 * before it.
 */
#include "tests/support/save_round_trip.h"

#include <fstream>
#include <sstream>

#include "assist/undo_manager.h"
#include "state/game_manager.h"
#include "state/save_system.h"
#include "table/game_controller.h"
#include "table/game_save.h"
#include "table/group.h"
#include "table/poker.h"
#include "tests/support/game_harness.h"

namespace tf {

namespace {

bool faceUp(const SavingPoker& p) {
    // A card the file calls open, or one still turning over, comes back face up.
    return p.isOpen || p.scaleType == "open";
}

// Cards are compared as this text, so the string that reports a mismatch is also the test for it.
// A card without a suit reads "null" and differs from one that has a suit.
std::string cardText(const std::optional<std::string>& suit, int rank, bool up) {
    return suit.value_or("null") + " " + std::to_string(rank) + (up ? " up" : " down");
}

// Serializes the moves inside an otherwise default GameSave. Whatever else toJson writes is then
// the same on both sides of a comparison, and only the undo records can make the texts differ.
std::string undoText(const std::vector<UndoMove>& moves) {
    GameSave only;
    only.UndoMoves = moves;
    return only.toJson();
}

std::optional<GameSave> readFile(GameHarness& h) {
    const std::optional<std::string> text = h.storage().readText("Save.json");
    if (!text) return std::nullopt;
    return GameSave::fromJson(*text);
}

// Another launch on the same folder resumes the file: what it writes back at once must be it.
std::string resumesAsSaved(const std::filesystem::path& dir, const GameSave& saved,
                           const char* when) {
    GameHarness h({.dataDir = dir});
    if (!h.game().saveSystem->readSave()) return std::string(when) + ": the loader refuses it";
    if (!SaveRoundTrip::resume(h)) return std::string(when) + ": no resume offered";
    if (!h.game().gameManager->GameStarted) return std::string(when) + ": did not start";
    // Without this, a launch that saved nothing would be compared with the very file it had
    // loaded, and would pass.
    std::remove((dir / "Save.json").c_str());
    h.goToBackground();
    const std::optional<GameSave> again = readFile(h);
    if (!again) return std::string(when) + ": resumed and saved unplayed, no file written";
    const std::string diff = SaveRoundTrip::difference(saved, *again);
    return diff.empty() ? diff : std::string(when) + ": resumed and saved unplayed: " + diff;
}

// A wait step with a high count goes to the background and back instead.
bool isBackground(uint8_t a, uint8_t b) {
    // Remainder 7 is the waiting action of playStep. With a = 15, b = 230 goes to the background,
    // while b = 100 stays a wait of 1 + 100 % 90 = 11 frames.
    return a % 8 == 7 && b >= 224;
}

}  // namespace

// Returns the first difference found, with a's value before b's, or an empty string when the saves
// agree. Sizes are compared ahead of contents, because the loops index b with a's bounds.
std::string SaveRoundTrip::difference(const GameSave& a, const GameSave& b) {
    std::ostringstream out;
    if (a.cardsInfo.size() != b.cardsInfo.size()) {
        out << "deck of " << a.cardsInfo.size() << " / " << b.cardsInfo.size() << " cards";
        return out.str();
    }
    for (size_t i = 0; i < a.cardsInfo.size(); ++i) {
        if (a.cardsInfo[i].cardType != b.cardsInfo[i].cardType ||
            a.cardsInfo[i].cardNumb != b.cardsInfo[i].cardNumb) {
            out << "deck card " << i << " differs";
            return out.str();
        }
    }
    if (a.ListOfSavedGroupPokers.size() != b.ListOfSavedGroupPokers.size()) return "columns";
    for (size_t c = 0; c < a.ListOfSavedGroupPokers.size(); ++c) {
        const auto& x = a.ListOfSavedGroupPokers[c].ListOfSavedPokers;
        const auto& y = b.ListOfSavedGroupPokers[c].ListOfSavedPokers;
        if (x.size() != y.size()) {
            out << "column " << c << " holds " << x.size() << " / " << y.size() << " cards";
            return out.str();
        }
        for (size_t k = 0; k < x.size(); ++k) {
            // Goes through faceUp, so a card saved while turning over equals the same card saved
            // open.
            const std::string p = cardText(x[k].cardType, x[k].cardNumb, faceUp(x[k]));
            const std::string q = cardText(y[k].cardType, y[k].cardNumb, faceUp(y[k]));
            if (p != q) {
                out << "column " << c << " card " << k << ": " << p << " / " << q;
                return out.str();
            }
        }
    }
    const std::pair<const char*, std::pair<int, int>> counters[] = {
        {"dealNumber", {a.dealNumber, b.dealNumber}},
        {"deal_limit_num", {a.deal_limit_num, b.deal_limit_num}},
        {"DealsCount", {a.DealsCount, b.DealsCount}},
        {"CompletedCount", {a.CompletedCount, b.CompletedCount}},
    };
    for (const auto& [name, v] : counters) {
        if (v.first != v.second) {
            out << name << " " << v.first << " / " << v.second;
            return out.str();
        }
    }
    if (a.completeBigK_array.size() != b.completeBigK_array.size()) return "King markers";
    for (size_t i = 0; i < a.completeBigK_array.size(); ++i) {
        // Only the marker's suit is compared, not its rank.
        if (a.completeBigK_array[i].cardType != b.completeBigK_array[i].cardType)
            return "King marker " + std::to_string(i);
    }
    if (a.Scorelist != b.Scorelist) return "score history";
    if (a.Moveslist != b.Moveslist) return "move history";
    if (undoText(a.UndoMoves) != undoText(b.UndoMoves)) return "undo stack";
    return {};
}

// Adds the cards in the columns, the cards not yet dealt and 13 for each completed run. After the
// opening deal that is 54 + (104 - 54) + 0 = 104; one stock deal and one completed run later, 51 +
// 40 + 13 = 104.
int SaveRoundTrip::cardsAccountedFor(GameHarness& h) {
    const GameController& gc = *h.game().gameController;
    int n = 0;
    for (int c = 0; c < 10; ++c) n += static_cast<int>(h.column(c)->pokerArr.size());
    return n + (static_cast<int>(gc.cardsInfo.size()) - gc.deal_num()) + 13 * gc.completedCount;
}

// False when either button can't be pressed, which the callers read as the game not offering the
// save.
bool SaveRoundTrip::resume(GameHarness& h) {
    // The cover of the scene's start takes the pointer until it has faded.
    if (h.ctx().time.time() < 0.5) h.advance(0.5f);
    if (!h.pressButton("NewGameBtn")) return false;
    h.advance(0.35f);
    if (!h.pressButton("LoadLastSavedGame")) return false;
    h.advance(1.5f);
    return true;
}

// Polls every tenth of a second of game time until no run is being removed, no undo is running and
// dealing is allowed. False when that doesn't happen within `seconds`.
bool SaveRoundTrip::settle(GameHarness& h, float seconds) {
    const GameController& gc = *h.game().gameController;
    for (float t = 0.f; t < seconds; t += 0.1f) {
        h.advance(0.1f);
        if (!gc.isRemoving && !h.game().undoManager->isUnDoing && gc.can_deal) {
            h.advance(0.5f);  // the last flips
            return true;
        }
    }
    return false;
}

// Turns two bytes into one action. With a = 120 and b = 37, the remainder 0 means a drag: from
// column 7, starting two cards above the last, to column 3, over 2 frames, followed by a wait of
// 37 % 24 = 13 frames.
void SaveRoundTrip::playStep(GameHarness& h, uint8_t a, uint8_t b) {
    GameController& gc = *h.game().gameController;
    const int op = a % 8;
    if (op < 4) {
        Group* from = h.column(b % 10);
        // An empty source column ends the step here, without the wait at the bottom.
        if (from->pokerArr.empty()) return;
        const int n = static_cast<int>(from->pokerArr.size());
        // Mostly the last card; now and then a run of a few.
        const int depth = (a >> 3) % 4 == 3 ? 1 + (a >> 6) % 4 : 0;
        // A short column is taken from its first card: 2 cards and a depth of 4 give index 0, not
        // -3.
        const int index = std::max(0, n - 1 - depth);
        Poker* card = from->pokerArr[size_t(index)];
        Group* to = h.column((b / 10) % 10);
        // The loop has no break, so the last fitting column wins, and an empty one counts as
        // fitting. When none fits, the column from b stays, which may even be the source itself.
        if ((a >> 5) % 2 == 0) {
            // Mostly onto a column that takes it, so that the game moves on.
            for (int c = 0; c < 10; ++c) {
                const Poker* last = h.column(c)->getLastPoker();
                if (h.column(c) != from && (!last || last->num == card->num + 1)) to = h.column(c);
            }
        }
        const float s = gc.card_scale;
        // A card with others on top of it must be gripped by its upper strip, or the press would
        // land on a later card.
        const bool top = index + 1 == n;
        const pf::Vec3 grip = h.cardWorld(card) + pf::Vec3{0.f, top ? 0.f : 0.55f * s, 0.f};
        const pf::Vec3 over =
            to->getLastPoker() ? h.cardWorld(to->getLastPoker()) : to->node().position();
        h.drag(grip, over + pf::Vec3{0.f, -0.2f * s, 0.f}, 1 + (a >> 6) % 4);
    } else if (op == 4) {
        const Poker* pick = nullptr;
        for (const Poker* p : gc.backArr) {
            // Later pictures replace earlier ones, so the last one shown is pressed; with the
            // stock spent, nothing is tapped.
            if (p->node().activeInHierarchy()) pick = p;
        }
        if (pick) h.tap(h.cardWorld(pick));
    } else if (op == 5) {
        // The result is ignored: when the button can't be pressed, the step is just its wait.
        h.pressButton("UndoBtn");
    } else if (op == 6) {
        h.pressButton("HintBtn");
    }
    // Waits 1 to 90 frames for the waiting action and 0 to 23 for the others. The table isn't
    // settled here, so the next action may start while cards are still moving.
    h.steps(op == 7 ? 1 + b % 90 : b % 24);
}

SaveRoundTrip::Outcome SaveRoundTrip::check(const std::string& fileText,
                                            std::span<const uint8_t> script,
                                            const std::filesystem::path& dataDir) {
    Outcome out;
    std::filesystem::create_directories(dataDir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a harness opens the folder.
    std::ofstream(dataDir / "Save.json", std::ios::binary | std::ios::trunc) << fileText;
    std::optional<GameSave> loaded;
    {
        GameHarness h({.dataDir = dataDir});
        loaded = h.game().saveSystem->readSave();
        // Tried even when readSave refused the file, since the loader and the window must agree: a
        // refused file must not be offered, and an accepted one must be.
        const bool offered = resume(h);
        if (!loaded) {
            if (offered) out.failure = "a refused file was offered for resuming";
            return out;
        }
        out.accepted = true;
        if (!offered) {
            out.failure = "an accepted file was not offered for resuming";
            return out;
        }
    }
    if (std::string f = resumesAsSaved(dataDir, *loaded, "the file"); !f.empty()) {
        out.failure = f;
        return out;
    }

    std::optional<GameSave> played;
    {
        GameHarness h({.dataDir = dataDir});
        if (!resume(h)) {
            out.failure = "not offered a second time";
            return out;
        }
        // Takes the script in pairs; an odd last byte is ignored.
        for (size_t i = 0; i + 1 < script.size(); i += 2) {
            if (isBackground(script[i], script[i + 1])) {
                // Whatever is moving, the file written now must be one the game takes back.
                std::remove((dataDir / "Save.json").c_str());
                h.goToBackground();
                const std::optional<GameSave> now = readFile(h);
                h.comeBack();
                // In mid-play a missing file is accepted; only a file that was written and is
                // inconsistent fails.
                if (now && !now->isConsistent()) {
                    out.failure = "saved in the middle of play (step " + std::to_string(i / 2) +
                                  "), the loader refuses the file";
                    return out;
                }
                continue;
            }
            playStep(h, script[i], script[i + 1]);
        }
        // The count and the comparison below need a table at rest, as the script may have ended in
        // mid-move.
        if (!settle(h)) {
            out.failure = "the table did not come to rest";
            return out;
        }
        if (cardsAccountedFor(h) != 104) {
            out.failure =
                "the played table holds " + std::to_string(cardsAccountedFor(h)) + " cards";
            return out;
        }
        // Returns with `played` not set and no failure, skipping the save and undo stages.
        if (h.game().gameController->gameWon()) return out;  // a won game is not written
        std::remove((dataDir / "Save.json").c_str());
        h.goToBackground();
        played = readFile(h);
        if (!played) {
            out.failure = "played and saved, the file does not read";
            return out;
        }
        if (!played->isConsistent()) {
            out.failure = "played and saved, the loader refuses the file";
            return out;
        }
        // Play may move cards about but must leave the dealt deck as it was loaded, in the same
        // order.
        if (played->cardsInfo.size() != loaded->cardsInfo.size()) {
            out.failure = "played and saved, another deck";
            return out;
        }
        for (size_t i = 0; i < played->cardsInfo.size(); ++i) {
            if (played->cardsInfo[i].cardType != loaded->cardsInfo[i].cardType ||
                played->cardsInfo[i].cardNumb != loaded->cardsInfo[i].cardNumb) {
                out.failure = "played and saved, another deck";
                return out;
            }
        }
        // What was saved is the table that was left.
        const GameSave live = h.game().saveSystem->capture();
        if (std::string d = difference(live, *played); !d.empty()) {
            out.failure = "the file is not the table: " + d;
            return out;
        }
    }
    // Set before the last two stages, so a failure in either of them is reported with `played`
    // true.
    out.played = true;
    out.failure = resumesAsSaved(dataDir, *played, "the played file");
    // Resumes the file that resumesAsSaved has just written back, which is why it runs only after
    // that stage passed.
    if (out.failure.empty()) out.failure = undoesToTheBottom(dataDir);
    return out;
}

std::string SaveRoundTrip::undoesToTheBottom(const std::filesystem::path& dataDir) {
    GameHarness h({.dataDir = dataDir});
    if (!resume(h)) return "the played file: not offered for undoing";
    // A reference to the live records, so its size follows each undo.
    const UndoRecords& undos = h.game().undoManager->undoArr;
    while (!undos.empty()) {
        const size_t before = undos.size();
        h.pressButton("UndoBtn");
        if (!settle(h)) return "an undo did not come to rest";
        // Each press must shorten the stack, which also guarantees that the loop ends.
        if (undos.size() >= before)
            return "undo " + std::to_string(before) + " from the bottom took nothing back";
        // Every file written on the way down is one the game takes back.
        std::remove((dataDir / "Save.json").c_str());
        h.goToBackground();
        const std::optional<GameSave> now = readFile(h);
        h.comeBack();
        // Unlike in mid-play, a missing file is a failure here, because the table has settled
        // before the save.
        if (!now || !now->isConsistent())
            return "undone to " + std::to_string(undos.size()) +
                   " records from the bottom, the loader refuses the file";
        if (cardsAccountedFor(h) != 104) return "undoing lost cards";
    }
    return {};
}

}  // namespace tf
