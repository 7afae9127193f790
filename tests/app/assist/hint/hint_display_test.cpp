/*
 * Plays hints on a hand-laid table and checks, frame by frame, what the player sees and hears.
 * Each test deals or lays the cards, most then pick flights or pulses with useFlights, and press
 * the hint button, after which they step the game clock. With flights, copies borrowed from the
 * card pool travel to the target; with pulses, the cards on the table light up in place. Time is
 * read against a stopwatch started in the frame of the request or of the hint's sound. The later
 * tests cover requests that must wait and tables that offer no move.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "state/no_more_moves_canvas.h"
#include "tests/app/assist/hint/hint_fixture.h"

namespace tf {
namespace {

using namespace hinttest;

constexpr const char* kClub = "Club";
constexpr const char* kDiamond = "Diamond";

// Three hints: column 0's 7 onto column 3's 8, onto column 9's 8, then column 5's 4 onto
// column 7's 5.
std::vector<std::pair<int, Column>> threeHints() {
    // Columns not named here get a lone King, which takes nothing but a Queen. No 9 or 6 is on
    // show either, so the eights and the 5 cannot move, and the list is exactly 0 to 3, 0 to 9, 5
    // to 7.
    return {{0, {{kHeart, 7, true}}},
            {3, {{kSpade, 8, true}}},
            {5, {{kDiamond, 4, true}}},
            {7, {{kSpade, 5, true}}},
            {9, {{kClub, 8, true}}}};
}

// Must be set before the hint is pressed: it decides whether the request sends copies flying or
// lights the cards where they lie.
void useFlights(GameHarness& h, bool on) {
    state(h).hintAnimation = on;
}

// Seconds a flight from a source column's run onto a target column's last card should take,
// from where the cards lie on the table.
float expectedFlight(GameHarness& h, int from, int to) {
    // The start is the first card of the movable run, not the column's last card, so a longer run
    // is measured from its top. The end lies 0.48 of a card scale below the target's last card,
    // where the run would come to rest.
    const Group* src = h.column(from);
    const Group* dst = h.column(to);
    const float startY =
        src->node().localPosition().y +
        src->pokerArr[size_t(src->getLastMoveAbleIndex())]->node().localPosition().y;
    const float endY = dst->node().localPosition().y + last(h, to)->node().localPosition().y -
                       0.48f * cardScale(h);
    // Columns differ sideways as well as in depth, so the straight-line distance counts. A
    // distance of 3 gives 0.75 s, while very short and very long ones are held between bounds.
    const float dx = dst->node().localPosition().x - src->node().localPosition().x;
    return HintManager::flightTime(std::hypot(dx, endY - startY));
}

// ---------------------------------------------------------------------------------------------
// Cycles

TEST(HintFlights, ShowTheListInOrderAndEndAfterTheLastPause) {
    GameHarness h;
    layTable(h, threeHints());
    useFlights(h, true);
    // Both pool counts are taken before the press, so the end of the test can tell borrowed cards
    // that were returned from cards newly made.
    const int made = pool(h).cardsMade();
    const size_t lent = pool(h).pokerInUseList.size();
    // Read in step with the sources below: entry n of both arrays describes hint n, with the
    // targets of one source in column order.
    const int targets[] = {3, 9, 7};
    const int sources[] = {0, 0, 5};

    pressHint(h);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE("hint " + std::to_string(n));
        // The copies look like the run, ride the carrier above every column, and glow.
        const std::vector<Poker*> copies = flyingCopies(h);
        // Stops the test here, because the lines below index the first copy.
        ASSERT_EQ(copies.size(), 1u);
        const Poker* source = last(h, sources[n]);
        EXPECT_EQ(copies[0]->num, source->num);
        EXPECT_EQ(copies[0]->cardTexture->sprite(), source->cardTexture->sprite());
        EXPECT_EQ(copies[0]->cardTexture->sortingOrder(), 2000);
        ASSERT_TRUE(copies[0]->Glow->activeSelf());
        EXPECT_EQ(copies[0]->Glow->get<pf::SpriteRenderer>()->sortingOrder(), 2000);
        EXPECT_TRUE(hints(h).isHintting);

        // It lands on the target column, fades from 0.3 s after landing and is gone by 0.6 s.
        const float flight = expectedFlight(h, sources[n], targets[n]);
        // Started in the frame the hint begins. The same watch later times the next hint, which is
        // why that wait is the flight plus 0.9 s and not 0.9 s alone.
        const Stopwatch w = Stopwatch::sinceThisFrame(h);
        const float landed = secondsUntil(h, w, [&] {
            return std::abs(hints(h).hint_mc->position().x -
                            h.column(targets[n])->node().position().x) < 1e-4f;
        });
        EXPECT_NEAR(landed, flight, kTwoFrames);
        // Where the run would lie on the target.
        EXPECT_NEAR(copies[0]->node().position().y,
                    last(h, targets[n])->node().position().y - 0.48f * cardScale(h), 1e-3f);
        EXPECT_FLOAT_EQ(copies[0]->alpha(), 1.f);
        // These steps add up from the landing: still opaque at 0.3 s, part faded at 0.4 s, gone at
        // 0.65 s.
        h.advance(0.3f);
        EXPECT_FLOAT_EQ(copies[0]->alpha(), 1.f);
        h.advance(0.1f);
        EXPECT_LT(copies[0]->alpha(), 1.f);
        h.advance(0.25f);
        EXPECT_TRUE(flyingCopies(h).empty());
        EXPECT_TRUE(hints(h).isHintting) << "the pause belongs to the cycle";

        // The next one starts 0.9 s after landing.
        if (n < 2) {
            const size_t before = uiSounds(h, "hint").size();
            EXPECT_NEAR(secondsUntil(h, w, [&] { return uiSounds(h, "hint").size() > before; }),
                        flight + 0.9f, kTwoFrames);
        }
    }
    // Long enough for a fourth hint to have sounded if the list started again from the top.
    h.advance(3.f);
    EXPECT_EQ(uiSounds(h, "hint").size(), 3u);
    EXPECT_FALSE(hints(h).isHintting);
    EXPECT_TRUE(hints(h).tweensToKillArr.empty());
    EXPECT_EQ(pool(h).pokerInUseList.size(), lent);
    EXPECT_EQ(pool(h).cardsMade(), made) << "copies come from the pool";
}

TEST(HintPulses, LightTheRunThenItsTargetForEachHintInTurn) {
    GameHarness h;
    layTable(h, threeHints());
    useFlights(h, false);
    pressHint(h);
    const int sources[] = {0, 0, 5};
    const int targets[] = {3, 9, 7};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE("hint " + std::to_string(n));
        // The first hint sounds with the press itself, the later ones after a wait. A negative
        // result means the sound was not heard in time.
        ASSERT_GE(framesUntil(h, [&] { return uiSounds(h, "hint").size() == size_t(n + 1); }), 0);
        const Stopwatch w = Stopwatch::sinceThisFrame(h);
        // The run card lights over 0.4 s and fades over 0.2 s, then the target does the same.
        h.advance(0.3f - w.seconds());
        EXPECT_GT(fadeOf(last(h, sources[n])), 0.5f);
        for (int t : targets) EXPECT_FLOAT_EQ(fadeOf(last(h, t)), 0.f);
        // Each wait is the mark minus the time already gone, so rounding to whole frames does not
        // pile up from one check to the next.
        h.advance(0.7f - w.seconds());
        EXPECT_GT(fadeOf(last(h, targets[n])), 0.5f);
        // Columns 3 and 9 both take the 7, so this catches a pulse that lights both eights at once
        // instead of the one whose turn it is.
        for (int t : targets) {
            if (t != targets[n]) {
                EXPECT_FLOAT_EQ(fadeOf(last(h, t)), 0.f);
            }
        }
        h.advance(1.05f - w.seconds());
        for (int c = 0; c < 10; ++c) EXPECT_FLOAT_EQ(fadeOf(last(h, c)), 0.f) << c;
        EXPECT_TRUE(flyingCopies(h).empty());
        EXPECT_TRUE(hints(h).isHintting);
    }
    h.advance(3.f);
    const std::vector<double> at = uiSounds(h, "hint");
    ASSERT_EQ(at.size(), 3u);
    // Pulses keep a fixed beat, unlike flights, whose length follows the distance. With sounds at
    // 0, 1.9 and 3.8 s, a fourth would be due at 5.7 s, inside the 3 s just waited.
    EXPECT_NEAR(at[1] - at[0], 1.9, kTwoFrames);
    EXPECT_NEAR(at[2] - at[1], 1.9, kTwoFrames);
    EXPECT_FALSE(hints(h).isHintting);
}

TEST(HintFlights, ASecondRequestStartsOverFromTheFirstHint) {
    GameHarness h;
    layTable(h, threeHints());
    useFlights(h, true);
    pressHint(h);
    ASSERT_GE(framesUntil(h, [&] { return uiSounds(h, "hint").size() == 2; }), 0);
    // Shorter than the shortest flight of 0.6 s, so the second hint's copy is still in the air
    // when the button is pressed again.
    h.advance(0.2f);
    ASSERT_EQ(hints(h).currentHintIndex, 1);

    pressHint(h);
    // Two sounds from the broken-off cycle and one from the new one, heard at once without waiting
    // for the old pause to end.
    EXPECT_EQ(uiSounds(h, "hint").size(), 3u);
    EXPECT_EQ(hints(h).currentHintIndex, 0);
    ASSERT_EQ(flyingCopies(h).size(), 1u) << "the earlier copies went back at once";
    EXPECT_EQ(flyingCopies(h)[0]->num, 7);
    // It heads for the first hint's target again.
    const float x3 = h.column(3)->node().position().x;
    // The first two hints both carry the 7 of column 0, so the card's number cannot tell them
    // apart; arriving at column 3 rather than column 9 can.
    EXPECT_GE(framesUntil(
                  h, [&] { return std::abs(hints(h).hint_mc->position().x - x3) < 1e-4f; }, 90),
              0);
}

TEST(HintFlights, PressingACardTakesTheCopiesAwayAtOnce) {
    GameHarness h;
    layTable(h, threeHints());
    useFlights(h, true);
    const size_t lent = pool(h).pokerInUseList.size();
    pressHint(h);
    h.advance(0.2f);
    const std::vector<Poker*> copies = flyingCopies(h);
    ASSERT_EQ(copies.size(), 1u);

    // The pressed card belongs to the third hint, not the one in flight: the press need not touch
    // the copy or its source to end the cycle.
    h.pointerDown(grip(h, last(h, 5)));
    EXPECT_TRUE(flyingCopies(h).empty());
    EXPECT_FALSE(copies[0]->node().activeSelf());
    EXPECT_EQ(pool(h).pokerInUseList.size(), lent);
    EXPECT_FALSE(hints(h).isHintting);
    EXPECT_TRUE(hints(h).tweensToKillArr.empty());
    h.pointerUp(grip(h, last(h, 5)));
    // A flight takes at most 1 s and the next hint follows 0.9 s after landing, so 3 s would have
    // let a surviving cycle sound again.
    h.advance(3.f);
    EXPECT_EQ(uiSounds(h, "hint").size(), 1u) << "the cycle does not go on";
}

// A press right on a flying copy: the copy goes back to the pool with the hint, and the press
// is the table's under it; nothing is read from the copy once it is back (today a copy taken
// back reads as column 0's deepest card).
TEST(HintFlights, APressOnAFlyingCopyIsAPressOnTheTableUnderIt) {
    GameHarness h;
    layTable(h, threeHints());
    useFlights(h, true);
    pressHint(h);
    h.advance(0.3f);
    const std::vector<Poker*> copies = flyingCopies(h);
    ASSERT_EQ(copies.size(), 1u);
    // Taken from the copy's place in mid-flight, a little above its centre. The press and the
    // release both use this stored point, since the copy is gone by then.
    const pf::Vec3 at = h.cardWorld(copies[0]) + pf::Vec3{0.f, 0.1f * cardScale(h), 0.f};
    h.pointerDown(at);
    EXPECT_TRUE(flyingCopies(h).empty());
    EXPECT_FALSE(copies[0]->isDown) << "the press wrote into a card back in the pool";
    // Stays null when the point lies over nothing that can be lifted, which is a valid outcome
    // too, so the checks on the lifted card are conditional.
    const Group* g = table(h).memoryGroup;
    if (g) {
        // The press lifted what lies under the pointer.
        const Poker* pressed = g->pokerArr.at(size_t(table(h).dargStartIndex));
        const pf::Vec3 c = h.cardWorld(pressed);
        EXPECT_LT(std::abs(c.x - at.x), 0.5f * cardScale(h));
        EXPECT_TRUE(pressed->isOpen);
    }
    h.pointerUp(at);
    ASSERT_TRUE(settle(h));
    // Pressing and releasing at one point is not a move, whatever lay under it.
    EXPECT_EQ(state(h).currentMoves, 0);
}

// No hint starts during the opening deal, during an undo, or while cards are held.
TEST(HintRequest, WaitsForTheDealTheUndoAndTheDrag) {
    GameHarness h;
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).top(2, kSpade, 4).build(), 1,
               false);
    // Half a second leaves the deal still running; the table is not left to settle until after the
    // request.
    h.advance(0.5f);
    pressHint(h);
    h.advance(0.3f);
    EXPECT_TRUE(uiSounds(h, "hint").empty()) << "during the opening deal";
    ASSERT_TRUE(settle(h));

    // The 8 goes onto the 9 so that there is a move to take back.
    ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
    pressUndo(h);
    ASSERT_TRUE(undos(h).isUnDoing);
    pressHint(h);
    EXPECT_TRUE(uiSounds(h, "hint").empty()) << "during the undo";
    EXPECT_FALSE(hints(h).isHintting);
    ASSERT_TRUE(settle(h));

    h.pointerDown(grip(h, last(h, 2)));
    ASSERT_TRUE(state(h).isDrag);
    // Called directly, with the pointer still holding the card, so the request arrives while the
    // drag is going on.
    hints(h).GetHint();
    h.step();
    EXPECT_TRUE(uiSounds(h, "hint").empty()) << "during a drag";
    EXPECT_FALSE(hints(h).isHintting);
    h.pointerUp(grip(h, last(h, 2)));
    ASSERT_TRUE(settle(h));

    pressHint(h);
    // The sound list covers the whole game, so a count of one also proves that the three earlier
    // requests stayed silent.
    EXPECT_EQ(uiSounds(h, "hint").size(), 1u) << "once the table is still";
}

// While an undo flies a card back into the column it emptied, the table model holds the card
// there already and the scene's column does not: a hint asked then reads no card of that column.
TEST(HintRequest, WhileAnUndoRefillsAnEmptiedColumnFindsNothing) {
    GameHarness h;
    h.dealDeck(play::emptyColumnDeck().build());
    ASSERT_NO_FATAL_FAILURE(play::emptyColumnFour(h));
    ASSERT_TRUE(h.column(4)->pokerArr.empty());
    pressUndo(h);
    ASSERT_TRUE(undos(h).isUnDoing);
    ASSERT_TRUE(h.column(4)->pokerArr.empty()) << "the card is still on its way";
    pressHint(h);
    EXPECT_TRUE(hints(h).hintArr.empty());
    EXPECT_FALSE(hints(h).isHintting);
    ASSERT_TRUE(settle(h));
    // The same request on the same table, now settled, shows that the empty list came from the
    // moment and not from the cards.
    pressHint(h);
    EXPECT_FALSE(hints(h).hintArr.empty()) << "once the card has landed";
    EXPECT_TRUE(hints(h).isHintting);
}

TEST(HintRequest, WhileACompletedRunLeavesTheTableDoesNothing) {
    GameHarness h;
    h.dealDeck(runDeck(1, oneSuit()).build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    moveTop(h, 8, 0);
    // Guards the timing: the request below has to fall while the finished run is still leaving.
    ASSERT_TRUE(table(h).isRemoving);
    useFlights(h, true);
    const size_t lent = pool(h).pokerInUseList.size();
    pressHint(h);
    h.step();
    // Silence from both sounds, no notification and no window tell a request that was ignored from
    // one that searched and found no move.
    EXPECT_TRUE(uiSounds(h, "hint").empty());
    EXPECT_TRUE(uiSounds(h, "hint2").empty());
    EXPECT_FALSE(hints(h).isHintting);
    EXPECT_TRUE(hints(h).hintArr.empty());
    EXPECT_EQ(pool(h).pokerInUseList.size(), lent);
    EXPECT_FALSE(state(h).notficationBar->node().activeSelf());
    EXPECT_FALSE(h.game().noMoreMoves->node().activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Nothing to hint

// No hint; column 4 empty; column 1 ends in a 9-8-7 run and column 6 in a 5-4-3 run, both
// below a face-down card.
std::vector<std::pair<int, Column>> emptyColumnTable() {
    // The two runs are equally long, and on a tie the later column wins, so column 6 is the one
    // expected to light. The face-down cards matter: a run that makes up its whole column would
    // not be considered.
    return {{1, {{kClub, 2, false}, {kHeart, 9, true}, {kHeart, 8, true}, {kHeart, 7, true}}},
            {4, {}},
            {6, {{kClub, 2, false}, {kClub, 5, true}, {kClub, 4, true}, {kClub, 3, true}}}};
}

// Skips pictures already switched off and gives null when none is left showing.
Poker* firstStockPicture(GameHarness& h) {
    for (Poker* p : table(h).backArr) {
        if (p->node().activeSelf()) return p;
    }
    return nullptr;
}

TEST(NoHint, EmptyColumnLightsTheBiggestRunThenTheColumn) {
    GameHarness h;
    layTable(h, emptyColumnTable());
    useFlights(h, false);
    const pf::Material& glow = h.column(4)->empty_glow->get<pf::SpriteRenderer>()->material();
    pressHint(h);
    const Stopwatch w = Stopwatch::sinceThisFrame(h);
    EXPECT_EQ(uiSounds(h, "hint").size(), 1u);
    h.advance(0.4f - w.seconds());
    // Index 0 is the face-down card, so the run is cards 1 to 3, and all three peak together.
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(fadeOf(cardAt(h, 6, i)), 1.f, 0.05f) << i;
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(fadeOf(cardAt(h, 1, i)), 0.f) << i;
    EXPECT_FLOAT_EQ(glow.negativeFade(), 0.f);
    // The column's glow follows the run: dark at 0.4 s, full at 1.0 s and dark again by 1.3 s.
    h.advance(1.0f - w.seconds());
    EXPECT_NEAR(glow.negativeFade(), 1.f, 0.05f);
    h.advance(1.3f - w.seconds());
    EXPECT_NEAR(glow.negativeFade(), 0.f, 1e-4f);
    EXPECT_TRUE(uiSounds(h, "hint2").empty());
    EXPECT_FALSE(state(h).notficationBar->node().activeSelf());
    EXPECT_NEAR(fadeOf(firstStockPicture(h)), 0.f, 1e-4f);
}

TEST(NoHint, StockPulseWithAskForMoreCardsForTwoSeconds) {
    GameHarness h;
    // Lone Kings everywhere leave neither a move nor an empty column, so the stock is what remains
    // to suggest.
    layTable(h, {});
    useFlights(h, false);
    Poker* stock = firstStockPicture(h);
    ASSERT_NE(stock, nullptr);
    GameManager& gm = state(h);
    pressHint(h);
    const Stopwatch w = Stopwatch::sinceThisFrame(h);
    EXPECT_EQ(uiSounds(h, "hint2").size(), 1u);
    EXPECT_TRUE(uiSounds(h, "hint").empty());
    EXPECT_TRUE(gm.notficationBar->node().activeSelf());
    EXPECT_EQ(gm.notTxt->text(), "Ask For More Cards");
    h.advance(0.4f - w.seconds());
    EXPECT_NEAR(fadeOf(stock), 1.f, 0.05f);
    EXPECT_FALSE(stock->Glow->activeSelf());
    h.advance(0.5f);
    EXPECT_NEAR(gm.notficationBar->alpha(), 1.f, 1e-3f);
    // Counted from the request, so the bar is gone 2.5 s after the press.
    EXPECT_NEAR(secondsUntil(h, w, [&] { return !gm.notficationBar->node().activeSelf(); }),
                2.f + 0.5f, kTwoFrames);
    EXPECT_FALSE(gm.notbarActive);
}

TEST(NoHint, StockGlowsAndShakesOncePerSecondWithFlights) {
    GameHarness h;
    // With flights, an empty column is not suggested: the stock is.
    layTable(h, emptyColumnTable());
    useFlights(h, true);
    Poker* stock = firstStockPicture(h);
    ASSERT_NE(stock, nullptr);
    const pf::Vec3 rest = stock->node().position();
    pf::SpriteRenderer* glow = stock->Glow->get<pf::SpriteRenderer>();
    pressHint(h);
    const Stopwatch w = Stopwatch::sinceThisFrame(h);
    EXPECT_TRUE(uiSounds(h, "hint").empty());
    ASSERT_TRUE(stock->Glow->activeSelf());
    EXPECT_EQ(glow->sortingOrder(), 395);
    EXPECT_TRUE(glow->visible());
    bool moved = false;
    // Looks at each frame, because a shaking picture can pass through its resting place at the
    // moment of a single check.
    for (int f = 0; f < frames(0.3f); ++f) {
        h.step();
        moved = moved || !near(stock->node().position(), rest, 1e-3f);
    }
    EXPECT_TRUE(moved) << "the stock shakes";

    // A second request inside the second: only the sound.
    pressHint(h);
    EXPECT_EQ(uiSounds(h, "hint2").size(), 2u);
    h.advance(0.2f);
    EXPECT_TRUE(near(stock->node().position(), rest)) << "no second shake";
    EXPECT_NEAR(secondsUntil(h, w, [&] { return !stock->Glow->activeSelf(); }), 1.f, kTwoFrames);
    EXPECT_FALSE(hints(h).pokerGlow);
    // Still counted from the first press. Had the second one, about 0.3 s later, restarted the
    // bar, it would have closed near 2.8 s.
    EXPECT_NEAR(secondsUntil(h, w, [&] { return !state(h).notficationBar->node().activeSelf(); }),
                2.5f, kTwoFrames)
        << "the notification is not restarted";
    EXPECT_NEAR(fadeOf(stock), 0.f, 1e-4f);
}

TEST(NoHint, EmptyStockOpensTheNoMoreMovesWindow) {
    GameHarness h;
    layTable(h, {}, 5);
    // A failed assertion inside the helper leaves the helper but not this test, which would
    // otherwise go on with a half-spent stock.
    if (HasFatalFailure()) return;
    for (bool flights : {false, true}) {
        SCOPED_TRACE(flights ? "flights" : "pulses");
        useFlights(h, flights);
        NoMoreMovesCanvas& window = *h.game().noMoreMoves;
        ASSERT_FALSE(window.node().activeSelf());
        pressHint(h);
        EXPECT_TRUE(window.node().activeSelf());
        EXPECT_TRUE(uiSounds(h, "hint").empty());
        EXPECT_TRUE(uiSounds(h, "hint2").empty());
        EXPECT_FALSE(state(h).notficationBar->node().activeSelf());
        h.advance(0.5f);
        // Closed again so that the second pass, with flights, starts from a hidden window as its
        // first check demands.
        window.hide();
        h.advance(0.5f);
    }
}

}  // namespace
}  // namespace tf
