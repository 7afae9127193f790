#include "model/line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

TEST(Line, WritesColumnsFromOneAndTheCount) {
    const std::vector<Move> line = {Move::run(2, 6, 4), Move::deal(), Move::run(9, 0, 1)};
    // Columns count from zero in a Move and from one in the text, so run(2, 6, 4) reads 3 to 7.
    EXPECT_EQ(Line::text(line), "3\u21927 \u00D74, deal, 10\u21921 \u00D71");
    EXPECT_EQ(Line::text(std::vector<Move>{}), "");
}

TEST(Line, ReadsWhatItWritesAndPlainAscii) {
    const std::vector<Move> line = {Move::run(2, 6, 4), Move::deal(), Move::run(9, 0, 13)};
    EXPECT_EQ(Line::parse(Line::text(line)), line);
    // A missing count means one card, and spaces after a comma are optional.
    EXPECT_EQ(Line::parse("3->7 x4, deal,10->1"),
              (std::vector<Move>{Move::run(2, 6, 4), Move::deal(), Move::run(9, 0, 1)}));
    EXPECT_EQ(Line::parse(""), std::vector<Move>{});
    // Columns 0 and 11 and counts 0 and 14 lie just outside the accepted ranges.
    for (const char* bad :
         {"0->1", "11->2", "3->4 x0", "3->4 x14", "3 4", "3->", "deal now", "3->4 x2 x3", "->4"}) {
        EXPECT_FALSE(Line::parse(bad)) << bad;
    }
}

// A game on the line is found at the move it has reached, as long as a move is left to show.
TEST(Line, FindsWhereOnItAGameStands) {
    std::vector<std::string> cols(kColumns, "Kd");
    cols[0] = "-Kc 5s";
    cols[1] = "7h 6s";
    cols[2] = "-Qc 7s";
    cols[9] = "8s";
    const Position start = test::table(cols);
    const std::vector<Move> line = {Move::run(0, 1, 1), Move::run(1, 2, 2), Move::run(2, 9, 3)};
    std::vector<Position> along = {start};
    for (const Move& m : line) {
        Position next = along.back();
        Move played = m;
        ASSERT_TRUE(next.isLegal(played));
        next.apply(played, false);
        along.push_back(next);
    }
    for (size_t k = 0; k < line.size(); ++k)
        EXPECT_EQ(Line::stepsTo(start, line, along[k], false), k) << "after " << k << " moves";
    EXPECT_FALSE(Line::stepsTo(start, line, along.back(), false)) << "nothing left to show";
    Position elsewhere = start;
    Move other = Move::run(1, 2, 1);
    ASSERT_TRUE(elsewhere.isLegal(other));
    elsewhere.apply(other, false);
    EXPECT_FALSE(Line::stepsTo(start, line, elsewhere, false)) << "off the line";
    // A line that turns illegal before reaching the game does not lead there.
    const std::vector<Move> broken = {Move::run(0, 1, 1), Move::run(0, 2, 5), Move::run(2, 9, 3)};
    EXPECT_FALSE(Line::stepsTo(start, broken, along[2], false));
}

TEST(Line, ReplaysOnlyLegalMovesAndTellsAWin) {
    // Seven runs are done; the Ace completes the eighth.
    std::vector<std::string> cols(kColumns, "");
    cols[0] = "Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s";
    cols[1] = "3h As";
    const Position p = test::table(cols, "", 7);
    const std::vector<Move> win = {Move::run(1, 0, 1)};
    EXPECT_TRUE(Line::wins(p, win, false));
    const std::optional<Position> end = Line::replay(p, win, false);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->completedRuns(), 8);

    // Not there yet, then an illegal move, then a deal with an empty stock.
    EXPECT_FALSE(Line::wins(p, {}, false));
    // The two cards 3h As form no run.
    EXPECT_FALSE(Line::replay(p, std::vector<Move>{Move::run(1, 0, 2)}, false));
    EXPECT_FALSE(Line::replay(p, std::vector<Move>{Move::deal()}, false));
}

}  // namespace
}  // namespace tf::model
