/*
 * Keeps a stock of deals proven winnable, filled one candidate at a time from update().
 * startNext() draws a number and asks for its grade; graded() either drops the candidate or hands
 * it to the solver; a win is replayed, stored and written to the file, and the next candidate is
 * drawn. candidate_ and solving_ together hold the stage: no candidate, waiting for a grade, or
 * waiting for the solver. take() removes a deal from the stock and only marks the file as out of
 * date. Turning the switch off or pausing abandons the candidate but keeps the stock.
 */
#include "state/winnable_deals.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "assist/solution_finder.h"
#include "model/deal_grader.h"
#include "model/deck.h"
#include "model/line.h"
#include "model/position.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/store/storage.h"
#include "table/player_prefs.h"
#include "table/pref_keys.h"

namespace tf {

namespace {

// How often the certifying solve is looked at (real seconds): no one waits for it.
constexpr double kPoll = 0.5;
constexpr double kGradePoll = 0.02;

// The deck is dereferenced unchecked, so number and level must be valid; fromJson() tests both
// before it calls this.
model::Position openingOf(int64_t number, int level) {
    return model::Position::opening(*model::Deck::forDeal(number, level));
}

int gradeOf(int64_t number, int level, bool mixed) {
    return static_cast<int>(model::DealGrader::grade(openingOf(number, level), level, mixed).grade);
}

}  // namespace

WinnableDeals::WinnableDeals() : rng_(pf::Random::entropySeed()) {}

WinnableDeals::~WinnableDeals() = default;

// Gives level 1 one second, level 2 five and any other level ten. The memory limit is 128 shifted
// left by 20 bits, 134,217,728 bytes.
model::Solver::Limits WinnableDeals::limits(int level) {
    model::Solver::Limits l;
    l.time = std::chrono::seconds(level == 1 ? 1 : level == 2 ? 5 : 10);
    l.memoryBytes = size_t{128} << 20;
    return l;
}

bool WinnableDeals::wanted() const {
    return PlayerPrefs(ctx()).GetBool(PrefKey::WinnableOnly);
}

// A stored value outside 0 to kGrades - 1 reads as kAnyGrade, so callers can compare the result
// with a deal's grade directly.
int WinnableDeals::wantedGrade() const {
    const int g = PlayerPrefs(ctx()).GetInt(PrefKey::WinnableGrade, kAnyGrade);
    return g >= 0 && g < model::DealGrader::kGrades ? g : kAnyGrade;
}

int WinnableDeals::ready(int level, bool mixed, int grade) const {
    return static_cast<int>(std::count_if(deals_.begin(), deals_.end(), [&](const Deal& d) {
        return d.level == level && d.mixed == mixed && (grade == kAnyGrade || d.grade == grade);
    }));
}

// Counts grade by grade, because a total would hide gaps: with kStock at 2, four deals of grade 0
// and none of grade 1 are not full.
bool WinnableDeals::full(int level, bool mixed) const {
    for (int g = 0; g < model::DealGrader::kGrades; ++g) {
        if (ready(level, mixed, g) < kStock) return false;
    }
    return true;
}

std::optional<WinnableDeals::Deal> WinnableDeals::take(int level, bool mixed, int grade) {
    const auto it = std::find_if(deals_.begin(), deals_.end(), [&](const Deal& d) {
        return d.level == level && d.mixed == mixed && (grade == kAnyGrade || d.grade == grade);
    });
    if (it == deals_.end()) return std::nullopt;
    // Moved out before the erase, which invalidates the iterator.
    Deal d = std::move(*it);
    deals_.erase(it);
    // Written with the next deal certified (which comes soon), or when the app goes away: the
    // press that takes it does no file work.
    dirty_ = true;
    if (solutionFinder) solutionFinder->remember(openingOf(d.number, d.level), d.line, d.mixed);
    return d;
}

// Pausing throws the candidate away instead of suspending it; after the pause update() draws a new
// one. The flag also keeps update() from starting work in the meantime.
void WinnableDeals::setPaused(bool paused) {
    paused_ = paused;
    if (paused_ && candidate_) {
        solver_.cancel();
        candidate_.reset();
    }
}

std::string WinnableDeals::toJson(const std::vector<Deal>& deals) {
    nlohmann::json list = nlohmann::json::array();
    for (const Deal& d : deals) {
        list.push_back({{"level", d.level},
                        {"mixed", d.mixed},
                        {"number", d.number},
                        {"line", model::Line::text(d.line)},
                        {"grade", d.grade}});
    }
    return nlohmann::json{{"deals", list}}.dump();
}

std::vector<WinnableDeals::Deal> WinnableDeals::fromJson(std::string_view text) {
    std::vector<Deal> out;
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object() test below and yields an empty list.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("deals") || !j["deals"].is_array()) return out;
    for (const nlohmann::json& e : j["deals"]) {
        if (!e.is_object()) continue;
        const auto level = e.find("level"), mixed = e.find("mixed"), number = e.find("number"),
                   line = e.find("line");
        // Types are checked before the get calls below, which throw on a value of the wrong type.
        // A bad entry is skipped and the rest are still read.
        if (level == e.end() || !level->is_number_integer() || mixed == e.end() ||
            !mixed->is_boolean() || number == e.end() || !number->is_number_integer() ||
            line == e.end() || !line->is_string())
            continue;
        Deal d;
        d.level = level->get<int>();
        d.mixed = mixed->get<bool>();
        d.number = number->get<int64_t>();
        // Must come before openingOf(), which needs a valid number and level.
        if (!model::Deck::validLevel(d.level) || !model::Deck::validNumber(d.number)) continue;
        std::optional<std::vector<model::Move>> moves =
            model::Line::parse(line->get<std::string>());
        if (!moves || !model::Line::wins(openingOf(d.number, d.level), *moves, d.mixed)) continue;
        // Replayed with what each move caused, as the hint and the table compare them.
        model::Position p = openingOf(d.number, d.level);
        for (model::Move& m : *moves) p.apply(m, d.mixed);
        d.line = std::move(*moves);
        // A file from before grades has none: the deal is graded now.
        const auto grade = e.find("grade");
        d.grade = grade != e.end() && grade->is_number_integer() && grade->get<int>() >= 0 &&
                          grade->get<int>() < model::DealGrader::kGrades
                      ? grade->get<int>()
                      : gradeOf(d.number, d.level, d.mixed);
        const bool seen = std::any_of(out.begin(), out.end(), [&](const Deal& o) {
            return o.level == d.level && o.mixed == d.mixed && o.number == d.number;
        });
        // Caps what the file can bring in: a third deal with the same level, switch and grade is
        // left out, as is a repeated number.
        const int kept = static_cast<int>(std::count_if(out.begin(), out.end(), [&](const Deal& o) {
            return o.level == d.level && o.mixed == d.mixed && o.grade == d.grade;
        }));
        if (!seen && kept < kStock) out.push_back(std::move(d));
    }
    return out;
}

void WinnableDeals::start() {
    const pf::Storage* st = ctx().storage;
    if (!st) return;
    if (std::optional<std::string> text = st->readText(st->persistentDataPath() + kFile))
        deals_ = fromJson(*text);
}

void WinnableDeals::store() {
    const pf::Storage* st = ctx().storage;
    dirty_ = false;
    if (st) st->writeAtomic(st->persistentDataPath() + kFile, toJson(deals_));
}

// Looks at the chosen level first, then at levels 1 to 3 in order. If level 2 is chosen and full
// while level 1 lacks one deal, the result is 1.
int WinnableDeals::levelToFill(bool mixed) const {
    const int chosen = PlayerPrefs(ctx()).StoredLevel();
    const int grade = wantedGrade();
    if (grade != kAnyGrade && ready(chosen, mixed, grade) < kStock) return chosen;
    if (!full(chosen, mixed)) return chosen;
    for (int level = 1; level <= 3; ++level) {
        if (!full(level, mixed)) return level;
    }
    return 0;
}

void WinnableDeals::startNext() {
    const bool mixed = PlayerPrefs(ctx()).StoredMixedSuit();
    const int level = levelToFill(mixed);
    if (level == 0) return;
    Deal d;
    d.level = level;
    d.mixed = mixed;
    d.number =
        model::Deck::kFirstNumber + rng_.below(static_cast<uint32_t>(model::Deck::kLastNumber));
    // Requested under the same number, level and switch that update() later looks up.
    grades_.ahead(d.number, d.level, d.mixed);
    // Cleared for the new candidate; left true from the last one, update() would skip the grade
    // and read the solver's result for a solve that was never started.
    solving_ = false;
    candidate_ = std::move(d);
}

// Needs a candidate and may leave none, so update() tests candidate_ again after the call.
void WinnableDeals::graded(const model::DealGrader::Result& g) {
    candidate_->grade = static_cast<int>(g.grade);
    // A deal of a grade whose stock is full would be solved for nothing.
    if (ready(candidate_->level, candidate_->mixed, candidate_->grade) >= kStock) {
        candidate_.reset();
        return;
    }
    solver_.start(openingOf(candidate_->number, candidate_->level), candidate_->mixed,
                  limits(candidate_->level));
    solving_ = true;
}

// Each call moves the work on as far as it can without waiting, then asks for a later frame if a
// thread is still busy.
void WinnableDeals::update() {
    if (!wanted() || paused_) {
        if (candidate_) {
            solver_.cancel();
            candidate_.reset();
        }
        return;
    }
    if (!candidate_) {
        startNext();
        // Still empty when every stock for this switch is full; no frame is requested then, so a
        // full stock causes no polling.
        if (!candidate_) return;
    }
    if (!solving_) {
        const std::optional<model::DealGrader::Result> g =
            grades_.find(candidate_->number, candidate_->level, candidate_->mixed);
        // Grading takes milliseconds: looked at again soon.
        if (!g) {
            scene().requestFrameIn(kGradePoll);
            return;
        }
        graded(*g);
        // The grade was not needed; the frame asked for here draws the next candidate.
        if (!candidate_) {
            scene().requestFrameIn(kGradePoll);
            return;
        }
    }
    const std::optional<model::Solver::Result> r = solver_.result();
    if (!r) {
        scene().requestFrameIn(kPoll);
        return;
    }
    Deal d = std::move(*candidate_);
    candidate_.reset();
    // The solver's verdict alone is not enough: its line must also win when played from the
    // opening, the same test fromJson() applies.
    const bool wins = r->verdict == model::Solver::Verdict::Winnable &&
                      model::Line::wins(openingOf(d.number, d.level), r->line, d.mixed);
    // A switch turned since the solve began asks for the other stock.
    if (wins && d.mixed == PlayerPrefs(ctx()).StoredMixedSuit() &&
        ready(d.level, d.mixed, d.grade) < kStock) {
        d.line = r->line;
        deals_.push_back(std::move(d));
        store();
    }
    // Goes on whether the deal was kept or not. A candidate that ran into its limits is simply
    // replaced.
    startNext();
}

// Writes out removals made by take() that no newly certified deal has saved yet.
void WinnableDeals::onApplicationPause(bool paused) {
    if (paused && dirty_) store();
}

void WinnableDeals::onApplicationQuit() {
    if (dirty_) store();
}

}  // namespace tf
