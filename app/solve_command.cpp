/*
 * Turns a `--solve` command line into a solver run and an exit status. parse() fills a Request or
 * prints why it cannot, and run() takes its starting position either from a numbered deal or from
 * a save file. Both ways then share one solver call and one report. The report goes to `out` and
 * complaints go to `err`, so the verdict can be captured by itself.
 */
#include "app/solve_command.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/deck.h"
#include "model/position.h"
#include "model/position_check.h"
#include "model/solve_report.h"
#include "model/solver.h"
#include "platform/store/storage.h"
#include "state/saved_deal_number.h"
#include "table/deal_deck.h"
#include "table/game_save.h"
#include "table/pref_keys.h"

namespace tf {

namespace {

constexpr int kWidth = 78;

// Zero in `level` and `deal` stands for not given, which parse() relies on when it tells the two
// forms of the command apart.
struct Request {
    long long level = 0;
    long long deal = 0;
    bool saved = false;
    std::filesystem::path file;  // empty: the data directory's Save.json
    std::filesystem::path dataDir;
    long long budgetMs = 30000;
    bool mixed = false;
};

// The whole text has to be one number: "12x", "+5" and an empty text fail, and so does a value too
// big for long long. `out` may already be written when the trailing characters make it fail, so
// use it only after true.
bool number(std::string_view t, long long& out) {
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc{} && end == t.data() + t.size();
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives nullopt,
// while an empty one gives an empty string.
std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The mixed-suits switch as the game's preferences hold it, read without touching the file.
bool storedMixed(const std::filesystem::path& dataDir) {
    const std::optional<std::string> text = readFile(dataDir / "prefs.json");
    if (!text) return false;
    // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
    // object, so the test below answers false for it.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    const std::string key(PrefKey::MixedSuit);
    if (!j.is_object() || !j.contains(key) || !j[key].is_object()) return false;
    const nlohmann::json& v = j[key];
    // The switch is an object holding an integer under "i", and just the value 1 means on. A
    // missing entry or another type counts as off.
    return v.contains("i") && v["i"].is_number_integer() && v["i"].get<long long>() == 1;
}

// On nullopt the reason has already been printed, so the caller has only to return its status.
std::optional<Request> parse(int argc, char** argv, std::FILE* err) {
    Request r;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--solve") continue;
        if (a == "--mixed") {
            r.mixed = true;
        } else if (a == "--saved") {
            r.saved = true;
            // The file name is optional, so the next argument is taken only if it does not start
            // with "--". `--saved --mixed` leaves `file` empty and reads --mixed as an option,
            // while `--saved a.json` consumes both arguments.
            if (hasValue && std::string_view(argv[i + 1]).rfind("--", 0) != 0) r.file = argv[++i];
        } else if (a == "--data-dir" && hasValue) {
            r.dataDir = argv[++i];
        } else if ((a == "--level" || a == "--deal" || a == "--budget-ms") && hasValue) {
            // All three fields are long long, so the conditional yields the field itself and
            // number() writes straight into the request.
            long long& v = a == "--level" ? r.level : a == "--deal" ? r.deal : r.budgetMs;
            if (!number(argv[++i], v)) {
                std::fprintf(err, "tenfold: %s wants a number, not '%s'\n", a.c_str(), argv[i]);
                return std::nullopt;
            }
        } else {
            std::fprintf(err, "tenfold: '%s' is not an option of --solve\n", a.c_str());
            return std::nullopt;
        }
    }
    if (r.budgetMs <= 0) {
        std::fprintf(err, "tenfold: --budget-ms wants a number of milliseconds above 0\n");
        return std::nullopt;
    }
    // A saved game brings its own cards, so this form returns before the level and deal checks,
    // which its zeros are not meant to meet.
    if (r.saved) {
        if (r.level != 0 || r.deal != 0) {
            std::fprintf(err, "tenfold: --saved takes no --level or --deal\n");
            return std::nullopt;
        }
        return r;
    }
    if (!model::Deck::validLevel(static_cast<int>(r.level))) {
        std::fprintf(err, "tenfold: --level wants 1 (one suit), 2 (two suits) or 3 (four suits)\n");
        return std::nullopt;
    }
    if (!model::Deck::validNumber(r.deal)) {
        std::fprintf(err, "tenfold: --deal wants a deal number from 1 to 2147483647\n");
        return std::nullopt;
    }
    return r;
}

}  // namespace

bool SolveCommand::wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--solve") return true;
    }
    return false;
}

void SolveCommand::usage(std::FILE* out) {
    std::fputs(
        "  --solve --level 1|2|3 --deal NUMBER [--budget-ms M] [--mixed]\n"
        "  --solve --saved [FILE] [--budget-ms M] [--mixed]\n"
        "                  solve a deal, or the saved game (default: the data directory's\n"
        "                  Save.json), with every card known; print the verdict, the time and\n"
        "                  a winning line, and exit 0 (winnable), 1 (not winnable),\n"
        "                  3 (undecided within the budget, default 30000 ms) or 2 (bad input)\n",
        out);
}

int SolveCommand::run(int argc, char** argv, std::FILE* out, std::FILE* err) {
    const std::optional<Request> req = parse(argc, argv, err);
    if (!req) return kUsage;
    model::Position start;
    std::string what;
    bool mixed = req->mixed;
    if (req->saved) {
        const std::filesystem::path dir =
            req->dataDir.empty() ? pf::Storage::defaultDataDir() : req->dataDir;
        // Without a file name both the save and the mixed-suits preference come from the same
        // directory. With one, only --mixed decides the rule.
        const std::filesystem::path file = req->file.empty() ? dir / "Save.json" : req->file;
        // The game's own switch, when the game's own saved game is asked about.
        if (req->file.empty()) mixed = mixed || storedMixed(dir);
        const std::optional<std::string> text = readFile(file);
        // Each step passes an empty optional on, so an unreadable file, text that is no save and
        // an inconsistent save all end in the one message below.
        const std::optional<GameSave> save = text ? GameSave::fromJson(*text) : std::nullopt;
        const std::optional<model::Position> p =
            save && save->isConsistent() ? save->position() : std::nullopt;
        if (!p) {
            std::fprintf(err, "tenfold: %s holds no saved game that can be played on\n",
                         file.string().c_str());
            return kUsage;
        }
        start = *p;
        // Here the level only words the report; the solver gets the position alone.
        const int level = model::PositionCheck::levelOf(start).value_or(1);
        what = "saved game";
        const std::optional<std::string> numberText =
            readFile(file.parent_path() / std::string(SavedDealNumber::kFile).substr(1));
        // A stored number is named only if dealing it gives the cards of this save, so a number
        // left from another game is not reported.
        for (const int64_t n :
             numberText ? SavedDealNumber::fromJson(*numberText) : std::vector<int64_t>{}) {
            if (DealDeck::isDeal(save->cardsInfo, n)) what += ", deal " + std::to_string(n);
        }
        what += ", ";
        what += model::SolveReport::levelName(level);
    } else {
        // parse() has already put the level and number through Deck's own checks, hence the
        // dereference without a test.
        start = model::Position::opening(
            *model::Deck::forDeal(req->deal, static_cast<int>(req->level)));
        what = "deal " + std::to_string(req->deal) + ", " +
               model::SolveReport::levelName(static_cast<int>(req->level));
    }
    model::Solver::Limits limits;
    limits.time = std::chrono::milliseconds(req->budgetMs);
    const model::Solver::Result r = model::Solver(mixed, limits).solve(start);
    // Handed to the report and tested after it: if it comes back false, the status is kUsage
    // whatever the verdict, though the report has been printed.
    bool checked = true;
    std::fputs(model::SolveReport::text(what, start, r, mixed, checked, kWidth).c_str(), out);
    if (!req->saved) {
        // How hard the deal is to play, beside whether it can be won.
        const int level = static_cast<int>(req->level);
        std::fputs(
            model::SolveReport::gradeText(model::DealGrader::grade(start, level, mixed)).c_str(),
            out);
    }
    if (!checked) return kUsage;
    switch (r.verdict) {
        case model::Solver::Verdict::Winnable:
            return kWinnable;
        case model::Solver::Verdict::NotWinnable:
            return kNotWinnable;
        case model::Solver::Verdict::Undecided:
            return kUndecided;
    }
    // Reached only if the verdict is none of the enumerators above.
    return kUndecided;
}

}  // namespace tf
