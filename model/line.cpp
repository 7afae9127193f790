/*
 * Turns moves into text and back, and plays lines on a copy of a position. The parsing helpers
 * each eat what they recognise from the front of a shared view, so parseMove is a chain of them
 * and whatever remains at the end is an error. replay stops at the first illegal move, and wins
 * builds on it; stepsTo walks separately, comparing before each move.
 */
#include "model/line.h"

#include <charconv>

#include "model/sizes.h"

namespace tf::model {

namespace {

constexpr std::string_view kArrow = "\u2192";
constexpr std::string_view kTimes = "\u00D7";

void skipSpaces(std::string_view& t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
}

// A mismatch leaves t untouched, so alternatives can be tried in turn.
bool eat(std::string_view& t, std::string_view word) {
    if (!t.starts_with(word)) return false;
    t.remove_prefix(word.size());
    return true;
}

bool number(std::string_view& t, int& out) {
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (ec != std::errc{}) return false;
    t.remove_prefix(size_t(end - t.data()));
    return true;
}

std::optional<Move> parseMove(std::string_view t) {
    skipSpaces(t);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t == "deal") return Move::deal();
    int from = 0, to = 0, count = 1;
    if (!number(t, from)) return std::nullopt;
    skipSpaces(t);
    if (!eat(t, kArrow) && !eat(t, "->")) return std::nullopt;
    skipSpaces(t);
    if (!number(t, to)) return std::nullopt;
    skipSpaces(t);
    if (eat(t, kTimes) || eat(t, "x")) {
        skipSpaces(t);
        if (!number(t, count)) return std::nullopt;
    }
    // The range check must come before Move::run narrows to a byte: column 259 would become 258
    // and wrap to 2.
    if (!t.empty() || from < 1 || from > kColumns || to < 1 || to > kColumns || count < 1 ||
        count > kRanks) {
        return std::nullopt;
    }
    return Move::run(from - 1, to - 1, count);
}

}  // namespace

std::string Line::text(const Move& m) {
    if (m.isDeal()) return "deal";
    std::string s = std::to_string(m.from + 1);
    s += kArrow;
    s += std::to_string(m.to + 1);
    s += " ";
    s += kTimes;
    s += std::to_string(m.count);
    return s;
}

std::string Line::text(std::span<const Move> line) {
    std::string s;
    for (const Move& m : line) {
        if (!s.empty()) s += ", ";
        s += text(m);
    }
    return s;
}

std::optional<std::vector<Move>> Line::parse(std::string_view t) {
    std::vector<Move> out;
    while (true) {
        skipSpaces(t);
        // An empty text gives an empty line, and a comma after the last move is accepted; an empty
        // entry before a comma fails in parseMove.
        if (t.empty()) return out;
        const size_t comma = t.find(',');
        const std::optional<Move> m = parseMove(t.substr(0, comma));
        if (!m) return std::nullopt;
        out.push_back(*m);
        if (comma == std::string_view::npos) return out;
        t.remove_prefix(comma + 1);
    }
}

std::optional<Position> Line::replay(const Position& start, std::span<const Move> line,
                                     bool mixedSuit) {
    Position p = start;
    // Copied, because apply writes its effects into the move.
    for (Move m : line) {
        if (!p.isLegal(m)) return std::nullopt;
        p.apply(m, mixedSuit);
    }
    return p;
}

std::optional<size_t> Line::stepsTo(const Position& start, std::span<const Move> line,
                                    const Position& now, bool mixedSuit) {
    Position p = start;
    // The position after the last move is not compared: a line of two moves tests k = 0 and 1.
    for (size_t k = 0; k < line.size(); ++k) {
        if (p.samePlay(now)) return k;
        Move m = line[k];
        if (!p.isLegal(m)) return std::nullopt;
        p.apply(m, mixedSuit);
    }
    return std::nullopt;
}

bool Line::wins(const Position& start, std::span<const Move> line, bool mixedSuit) {
    const std::optional<Position> end = replay(start, line, mixedSuit);
    return end && end->won();
}

}  // namespace tf::model
