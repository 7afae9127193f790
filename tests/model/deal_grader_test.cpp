#include "model/deal_grader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/deal_grades.h"
#include "model/deck.h"
#include "model/line.h"
#include "tests/model/model_fixture.h"

namespace tf::model {
namespace {

using Grade = DealGrader::Grade;

// The player decides on what it sees: two openings that differ only under face-down cards are
// played alike until the first card is turned, whatever lies under it.
TEST(DealGrader, ThePlayerNeverLooksUnderACard) {
    for (int level = 1; level <= 3; ++level) {
        const Position a = Position::opening(*Deck::forDeal(7 + level, level));
        Position b = a;
        // Two face-down cards of different columns trade places.
        Column &x = b.column(0), &y = b.column(5);
        std::vector<Card> cx(x.cards().begin(), x.cards().end());
        std::vector<Card> cy(y.cards().begin(), y.cards().end());
        std::swap(cx[1], cy[2]);
        ASSERT_NE(cx[1], cy[2]);
        x.clear();
        y.clear();
        for (Card c : cx) x.push(c);
        for (Card c : cy) y.push(c);
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            std::vector<Move> la, lb;
            DealGrader::playout(a, false, seed, &la);
            DealGrader::playout(b, false, seed, &lb);
            ASSERT_FALSE(la.empty());
            Position pa = a;
            for (size_t i = 0; i < la.size(); ++i) {
                ASSERT_LT(i, lb.size());
                ASSERT_TRUE(la[i].sameAction(lb[i])) << "level " << level << " move " << i;
                Move m = la[i];
                pa.apply(m, false);
                if (m.flipped || m.uncovered || m.isDeal()) break;  // a card came to light
            }
        }
    }
}

// Every game is legal play, and a game counted won ends with eight runs.
TEST(DealGrader, GamesAreLegalAndWinsAreReal) {
    int wins = 0;
    for (int deal = 1; deal <= 6; ++deal) {
        const Position start = Position::opening(*Deck::forDeal(deal, 1));
        for (uint64_t seed = 0; seed < 4; ++seed) {
            std::vector<Move> line;
            const DealGrader::Game g = DealGrader::playout(start, false, seed, &line);
            const std::optional<Position> end = Line::replay(start, line, false);
            ASSERT_TRUE(end) << "deal " << deal;
            EXPECT_EQ(g.won, end->won());
            EXPECT_EQ(g.runs, end->completedRuns());
            wins += g.won;
        }
    }
    EXPECT_GT(wins, 0);  // one suit is often won by a careful player
}

TEST(DealGrader, GradesRunFromAWinInHandToNoMoveAtAll) {
    // One move from the eighth run: every game wins, at every level.
    std::vector<std::string> cols(kColumns, "");
    cols[0] = "Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3s 2s";
    cols[1] = "As";
    const Position easy = test::table(cols, "", 7);
    // Nothing can move and nothing is left to deal.
    cols[0] = "-As Ks";
    cols[1] = "-2s Qs";
    for (int i = 2; i < kColumns; ++i) cols[size_t(i)] = "-3s 9s";
    const Position stuck = test::table(cols, "", 0);
    for (int level = 1; level <= 3; ++level) {
        const DealGrader::Result e = DealGrader::grade(easy, level, false);
        EXPECT_EQ(e.won, DealGrader::kPlayouts);
        EXPECT_EQ(e.grade, Grade::Easy);
        const DealGrader::Result h = DealGrader::grade(stuck, level, false);
        EXPECT_EQ(h.won, 0);
        EXPECT_EQ(h.grade, Grade::Hard);
    }
    EXPECT_EQ(DealGrader::name(Grade::Medium), "Medium");
}

bool sameResult(const DealGrader::Result& a, const DealGrader::Result& b) {
    return a.won == b.won && a.points == b.points && a.grade == b.grade;
}

// Remembered grades are the grader's own, each for its deal, level and switch; one graded
// ahead is there once its thread is done, and a number that is no deal has none.
TEST(DealGrades, RememberTheGradersWordPerDealLevelAndSwitch) {
    struct Case {
        int64_t number;
        int level;
        bool mixed;
    };
    const Case cases[] = {
        {7, 1, false}, {7, 2, false}, {7, 3, false}, {7, 3, true}, {1234, 2, true}};
    DealGrades grades;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.number << " at " << c.level << (c.mixed ? " mixed" : ""));
        const DealGrader::Result expected = DealGrader::grade(
            Position::opening(*Deck::forDeal(c.number, c.level)), c.level, c.mixed);
        EXPECT_FALSE(grades.find(c.number, c.level, c.mixed));
        grades.ahead(c.number, c.level, c.mixed);
        grades.wait();
        const std::optional<DealGrader::Result> found = grades.find(c.number, c.level, c.mixed);
        ASSERT_TRUE(found);
        EXPECT_TRUE(sameResult(*found, expected));
        const std::optional<DealGrader::Result> again = grades.of(c.number, c.level, c.mixed);
        ASSERT_TRUE(again);
        EXPECT_TRUE(sameResult(*again, expected));
    }
    for (const Case& c : {Case{0, 1, false}, Case{7, 0, false}, Case{7, 4, false}}) {
        EXPECT_FALSE(grades.of(c.number, c.level, c.mixed));
        grades.ahead(c.number, c.level, c.mixed);
        grades.wait();
        EXPECT_FALSE(grades.find(c.number, c.level, c.mixed));
    }
}

TEST(DealGrades, KeepTheLatestAndGradeAForgottenOneAgain) {
    DealGrades grades;
    const std::optional<DealGrader::Result> first = grades.of(1, 3, false);
    ASSERT_TRUE(first);
    for (int64_t n = 2; n <= int64_t(DealGrades::kRemembered); ++n)
        ASSERT_TRUE(grades.of(n, 3, false));
    EXPECT_TRUE(grades.find(1, 3, false));
    ASSERT_TRUE(grades.of(int64_t(DealGrades::kRemembered) + 1, 3, false));
    EXPECT_FALSE(grades.find(1, 3, false));
    EXPECT_TRUE(grades.find(2, 3, false));
    const std::optional<DealGrader::Result> regraded = grades.of(1, 3, false);
    ASSERT_TRUE(regraded);
    EXPECT_TRUE(sameResult(*regraded, *first));
}

}  // namespace
}  // namespace tf::model
