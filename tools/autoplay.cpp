// Where a scripted player of the real window presses, found in the game scene built offscreen
// at the window's size exactly as the app builds it (scripts/play-window drives it).
//
//   autoplay DATA_DIR WxH [--keep FILE] [--budget-ms M] [--png FILE]
//       The next action of a winning line for the game in DATA_DIR (its Recovery.json when that
//       is newer than Save.json, else Save.json; prefs.json for the mixed-suits switch), as
//       window pixels from the top-left corner:
//         drag X0 Y0 X1 Y1 FROM TO COUNT LEFT   press on the run's top card, let go over TO
//         press X Y deal LEFT                   the stock
//         won                                   the line's last action was handed out
//                                               (with --keep) and the journal is gone
//       FROM and TO count columns from 1; LEFT counts the actions of the line still to play,
//       this one included. --keep FILE keeps the line between calls: the solver runs again
//       only when the table is not on it. Each action is first played on the offscreen scene
//       through the pointer at those points and must give the position the line expects.
//       --png FILE writes the offscreen scene's frame, before the action, to compare with the
//       window's.
//   autoplay --start WxH --level N [--deal D]
//       The presses that take a first run (the tutorial up) to a game of deal D at level N (a
//       fresh deal without --deal), one "press NAME X Y" a line, checked on the offscreen scene.
//
// Exit status: 0 done, 1 the points could not be found or did not act, 2 bad command line,
// 3 the solver found no winning line.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "model/deck.h"
#include "model/move.h"
#include "model/position.h"
#include "model/solver.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "shell/deal_number_window.h"
#include "state/game_manager.h"
#include "table/game_controller.h"
#include "table/game_save.h"
#include "table/group.h"
#include "table/poker.h"
#include "tests/support/game_harness.h"
#include "tests/support/play_driver.h"
#include "tests/support/scene_position.h"

namespace {

namespace fs = std::filesystem;
using tf::GameHarness;
using tf::model::Move;
using tf::model::Position;

struct Failure {
    int status;
    std::string text;
};

[[noreturn]] void fail(int status, const std::string& text) {
    throw Failure{status, text};
}

std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void settle(GameHarness& h) {
    if (!tf::play::settle(h)) fail(1, "the offscreen table never came to rest");
}

// A screen point (from the bottom-left) as window pixels (from the top-left).
struct Pixel {
    long x, y;
};
Pixel pixel(GameHarness& h, pf::Vec2 s) {
    return {std::lround(s.x), std::lround(h.ctx().screenSize.y - s.y)};
}

// The same table to play on: the columns, the stock and how many runs are complete. Which
// cards the completed runs hold is left out: a saved game does not keep their order.
bool sameTable(const Position& a, const Position& b) {
    for (int i = 0; i < tf::model::kColumns; ++i) {
        if (!(a.column(i) == b.column(i))) return false;
    }
    return a.dealsLeft() == b.dealsLeft() && a.completedRuns() == b.completedRuns() &&
           std::ranges::equal(a.stock(), b.stock());
}

// Where two tables first differ, for a message.
std::string difference(const Position& a, const Position& b) {
    auto card = [](tf::model::Card c) {
        std::string t = std::to_string(c.rank());
        t.push_back(tf::model::suitName(c.suit()).front());
        t.push_back(c.faceUp() ? '+' : '-');
        return t;
    };
    auto cards = [&](std::span<const tf::model::Card> list) {
        std::string t;
        for (tf::model::Card c : list) {
            t += ' ';
            t += card(c);
        }
        return t;
    };
    for (int i = 0; i < tf::model::kColumns; ++i) {
        const tf::model::Column &x = a.column(i), &y = b.column(i);
        if (x == y) continue;
        return "column " + std::to_string(i + 1) + ": scene" + cards(x.cards()) + "; expected" +
               cards(y.cards());
    }
    if (a.dealsLeft() != b.dealsLeft())
        return "deals left " + std::to_string(a.dealsLeft()) + " / " +
               std::to_string(b.dealsLeft());
    if (a.completedRuns() != b.completedRuns())
        return "completed runs " + std::to_string(a.completedRuns()) + " / " +
               std::to_string(b.completedRuns());
    return "the stock: scene" + cards(a.stock()) + "; expected" + cards(b.stock());
}

// ---------------------------------------------------------------------------------------------
// The line between calls: the position it starts from, the switch it was solved with, and its
// moves, as bytes (a position is one block of bytes).

static_assert(std::is_trivially_copyable_v<Position> && std::is_trivially_copyable_v<Move>);
constexpr char kKeepMagic[8] = {'t', 'f', 'l', 'i', 'n', 'e', '0', '1'};

struct KeptLine {
    Position start{};
    bool mixed = false;
    std::vector<Move> moves;

    // The moves still to play from `now`, when it lies on the line.
    std::optional<std::vector<Move>> from(const Position& now, bool nowMixed) const {
        if (nowMixed != mixed) return std::nullopt;
        Position p = start;
        for (size_t i = 0; i <= moves.size(); ++i) {
            if (sameTable(p, now)) return std::vector<Move>(moves.begin() + long(i), moves.end());
            if (i == moves.size() || !p.isLegal(moves[i])) break;
            Move m = moves[i];
            p.apply(m, mixed);
        }
        return std::nullopt;
    }
};

std::optional<KeptLine> loadLine(const fs::path& file) {
    const std::optional<std::string> text = readFile(file);
    KeptLine k;
    const size_t head = sizeof kKeepMagic + 1 + sizeof(Position);
    if (!text || text->size() < head || text->compare(0, 8, kKeepMagic, 8) != 0) return {};
    const char* d = text->data() + sizeof kKeepMagic;
    k.mixed = *d++ != 0;
    std::memcpy(&k.start, d, sizeof(Position));
    const size_t rest = text->size() - head;
    if (rest % sizeof(Move) != 0) return {};
    k.moves.resize(rest / sizeof(Move));
    if (!k.moves.empty()) std::memcpy(k.moves.data(), d + sizeof(Position), rest);
    return k;
}

void saveLine(const fs::path& file, const KeptLine& k) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(kKeepMagic, sizeof kKeepMagic);
    const char mixed = k.mixed ? 1 : 0;
    out.write(&mixed, 1);
    out.write(reinterpret_cast<const char*>(&k.start), sizeof(Position));
    out.write(reinterpret_cast<const char*>(k.moves.data()),
              static_cast<std::streamsize>(k.moves.size() * sizeof(Move)));
    if (!out) fail(1, "cannot write " + file.string());
}

std::vector<Move> winningLine(const Position& now, bool mixed, const fs::path& keep,
                              long long budgetMs) {
    if (!keep.empty()) {
        if (const std::optional<KeptLine> k = loadLine(keep)) {
            if (auto rest = k->from(now, mixed)) return *rest;
        }
    }
    tf::model::Solver::Limits limits;
    limits.time = std::chrono::milliseconds(budgetMs);
    const tf::model::Solver::Result r = tf::model::Solver(mixed, limits).solve(now);
    if (r.verdict != tf::model::Solver::Verdict::Winnable) {
        fail(3, r.verdict == tf::model::Solver::Verdict::NotWinnable
                    ? "the solver proved this game lost"
                    : "the solver found no winning line within its budget");
    }
    if (!keep.empty()) saveLine(keep, KeptLine{now, mixed, r.line});
    return r.line;
}

// After the action that wins, the line kept is the won table alone: the next call, which finds
// no journal, answers "won".
void keepWhenWon(const fs::path& keep, const Position& after, bool mixed) {
    if (!keep.empty() && after.won()) saveLine(keep, KeptLine{after, mixed, {}});
}

// ---------------------------------------------------------------------------------------------
// The next action

// The saved game a start would offer: the recovery journal when it was written after the save.
fs::path gameFile(const fs::path& dir) {
    const fs::path save = dir / "Save.json", recovery = dir / "Recovery.json";
    std::error_code e1, e2;
    const bool hasSave = fs::exists(save, e1), hasRecovery = fs::exists(recovery, e2);
    if (hasRecovery && (!hasSave || fs::last_write_time(recovery) >= fs::last_write_time(save)))
        return recovery;
    if (hasSave) return save;
    fail(1, "no Save.json or Recovery.json in " + dir.string());
}

// A data folder of its own holding that game as its Save.json, with the game's preferences.
struct ScratchFolder {
    fs::path path;
    ScratchFolder(const fs::path& dir, const fs::path& game) {
        std::string pattern = (fs::temp_directory_path() / "tenfold-autoplay-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) fail(1, "no temporary folder");
        path = pattern;
        fs::copy_file(game, path / "Save.json");
        for (const char* name : {"prefs.json", "SaveDeal.json"}) {
            std::error_code ec;
            if (fs::exists(dir / name, ec)) fs::copy_file(dir / name, path / name);
        }
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void press(GameHarness& h, const std::string& button, float after) {
    if (!h.pressButton(button)) fail(1, "no " + button + " to press in the offscreen scene");
    h.advance(after);
}

// Plays the action on the offscreen table through the pointer; the table must then hold
// `want`.
void check(GameHarness& h, pf::Vec2 down, std::optional<pf::Vec2> up, const Position& want,
           const std::string& action) {
    h.pointerDownScreen(down);
    if (up) {
        for (int i = 1; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4.f;
            h.pointerMoveScreen(down + (*up - down) * t);
        }
        h.pointerUpScreen(*up);
    } else {
        h.pointerUpScreen(down);
    }
    settle(h);
    const Position got = tf::ScenePosition::of(*h.game().gameController);
    if (!sameTable(got, want)) {
        fail(1, "'" + action + "' does not play the line's move on the offscreen table (" +
                    difference(got, want) + ")");
    }
}

int nextAction(const fs::path& dir, int w, int h, const fs::path& keep, long long budgetMs,
               const fs::path& png) {
    // A won game leaves no journal behind: it is won when the last action handed out won it.
    std::error_code ec;
    if (!keep.empty() && !fs::exists(dir / "Recovery.json", ec)) {
        const std::optional<KeptLine> k = loadLine(keep);
        if (k && k->start.won()) {
            std::puts("won");
            return 0;
        }
    }
    const fs::path file = gameFile(dir);
    const std::optional<std::string> text = readFile(file);
    const std::optional<tf::GameSave> save = text ? tf::GameSave::fromJson(*text) : std::nullopt;
    const std::optional<Position> saved =
        save && save->isConsistent() ? save->position() : std::nullopt;
    if (!saved) fail(1, file.string() + " holds no game that can be played on");

    ScratchFolder scratch(dir, file);
    GameHarness::Options o;
    o.width = w;
    o.height = h;
    o.dataDir = scratch.path;
    o.returning = true;
    GameHarness g(o);
    g.advance(1.f);
    press(g, "NewGameBtn", 1.5f);
    press(g, "LoadLastSavedGame", 2.f);
    settle(g);
    tf::GameController& gc = *g.game().gameController;
    const Position now = tf::ScenePosition::of(gc);
    if (!sameTable(now, *saved)) {
        fail(1, "the offscreen scene did not resume " + file.string() + " (" +
                    difference(now, *saved) + ")");
    }

    if (!png.empty() && !g.savePng(png)) fail(1, "cannot write " + png.string());
    const bool mixed = g.game().gameManager->MixedSuit;
    const std::vector<Move> line = winningLine(now, mixed, keep, budgetMs);
    if (line.empty()) fail(1, "the solver's line is empty for a game not won");
    Move m = line.front();
    Position after = now;
    after.apply(m, mixed);

    if (m.isDeal()) {
        const tf::Poker* top = tf::play::shownStockPicture(g);
        const std::optional<pf::Vec2> at = top ? g.pointOn(top) : std::nullopt;
        if (!at) fail(1, "no point on the stock");
        const Pixel p = pixel(g, *at);
        char act[64];
        std::snprintf(act, sizeof act, "press %ld %ld deal %zu", p.x, p.y, line.size());
        check(g, *at, std::nullopt, after, act);
        std::puts(act);
        keepWhenWon(keep, after, mixed);
        return 0;
    }
    const auto& cards = g.column(m.from)->pokerArr;
    if (cards.size() < m.count) fail(1, "the line moves more cards than the column holds");
    const tf::Poker* card = cards[cards.size() - m.count];
    const std::optional<pf::Vec2> down = g.pointOn(card);
    if (!down) fail(1, "no visible point on the card to lift");
    // The run is let go where its top card lies over the target column, whose x decides.
    const float z = card->node().position().z;
    const float fromX = g.worldToScreen(card->node().position()).x;
    const float toX =
        g.worldToScreen({g.column(m.to)->node().position().x, card->node().position().y, z}).x;
    const pf::Vec2 up{std::round(down->x + toX - fromX), down->y};
    const Pixel a = pixel(g, *down), b = pixel(g, up);
    char act[96];
    std::snprintf(act, sizeof act, "drag %ld %ld %ld %ld %d %d %d %zu", a.x, a.y, b.x, b.y,
                  m.from + 1, m.to + 1, int(m.count), line.size());
    check(g, *down, up, after, act);
    std::puts(act);
    keepWhenWon(keep, after, mixed);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The start of a game from a first run

int startPresses(int w, int h, int level, long long deal) {
    GameHarness::Options o;
    o.width = w;
    o.height = h;
    o.returning = false;
    GameHarness g(o);
    auto at = [&](const std::string& name, float after) {
        const std::optional<pf::Vec2> c = g.buttonPoint(name);
        if (!c) fail(1, "no " + name + " to press in the offscreen scene");
        const Pixel p = pixel(g, *c);
        std::printf("press %s %ld %ld\n", name.c_str(), p.x, p.y);
        press(g, name, after);
    };
    // The tutorial's done button waits four seconds.
    g.advance(4.5f);
    at("TutorialDone", 1.f);
    if (level != 1) {
        at("SettingsBtn", 1.f);
        at("SuitLevel" + std::to_string(level), 1.f);
        at("NotificationOk", 1.f);
        at("SettingsClose", 1.f);
    }
    at("NewGameBtn", 1.5f);
    if (deal > 0) {
        at("DealByNumber", 1.f);
        for (const char c : std::to_string(deal)) at(std::string("Key") + c, 0.2f);
        at("KeyPlay", 3.f);
    } else {
        at("RandomShuffle", 3.f);
    }
    settle(g);
    const tf::GameController& gc = *g.game().gameController;
    if (gc.level != level || gc.deal_num() != 54 || (deal > 0 && gc.deckNumber != deal))
        fail(1, "those presses did not deal the game asked for on the offscreen scene");
    return 0;
}

int usage() {
    std::fputs(
        "usage: autoplay DATA_DIR WxH [--keep FILE] [--budget-ms M] [--png FILE]\n"
        "       autoplay --start WxH --level 1|2|3 [--deal NUMBER]\n",
        stderr);
    return 2;
}

bool size(const char* text, int& w, int& h) {
    return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int w = 0, h = 0, level = 1;
    long long deal = 0, budgetMs = 30000;
    fs::path keep, png;
    bool start = false;
    std::vector<std::string> plain;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool more = i + 1 < args.size();
        if (a == "--start") {
            start = true;
        } else if (a == "--keep" && more) {
            keep = args[++i];
        } else if (a == "--png" && more) {
            png = args[++i];
        } else if ((a == "--level" || a == "--deal" || a == "--budget-ms") && more) {
            char* end = nullptr;
            const long long v = std::strtoll(args[++i].c_str(), &end, 10);
            if (*end != '\0') return usage();
            if (a == "--level") level = int(v);
            if (a == "--deal") deal = v;
            if (a == "--budget-ms") budgetMs = v;
        } else if (a.rfind("--", 0) == 0) {
            return usage();
        } else {
            plain.push_back(a);
        }
    }
    try {
        if (start) {
            if (plain.size() != 1 || !size(plain[0].c_str(), w, h) ||
                !tf::model::Deck::validLevel(level) ||
                (deal != 0 && !tf::model::Deck::validNumber(deal)))
                return usage();
            return startPresses(w, h, level, deal);
        }
        if (plain.size() != 2 || !size(plain[1].c_str(), w, h) || budgetMs <= 0) return usage();
        return nextAction(plain[0], w, h, keep, budgetMs, png);
    } catch (const Failure& f) {
        std::fprintf(stderr, "autoplay: %s\n", f.text.c_str());
        return f.status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "autoplay: %s\n", e.what());
        return 1;
    }
}
