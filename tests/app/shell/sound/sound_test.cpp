/*
 * Checks what the game plays by reading the harness's recording of audio calls. Most tests note
 * how many calls exist, act on the table, then examine just the calls added since, so preparation
 * has to finish before that mark. Tables of cases cover the one-shot effects, the shuffle loop and
 * the volumes read from the store at start-up; single tests cover volume changes, restarting the
 * loop and the music. The stored-volume test runs two harnesses in turn over one data folder, the
 * first writing what the second reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "tests/support/play_driver.h"

namespace tf {
namespace {

using namespace play;

// One-shots played on any source since call `from` of the recording.
std::vector<pf::AudioCall> oneShotsFrom(GameHarness& h, size_t from) {
    std::vector<pf::AudioCall> out;
    const auto& calls = h.audio().calls();
    // `from` is a number of calls counted earlier; if nothing was recorded since, the result is
    // empty.
    for (size_t i = from; i < calls.size(); ++i) {
        if (calls[i].kind == pf::AudioCall::Kind::OneShot) out.push_back(calls[i]);
    }
    return out;
}

struct EffectCase {
    const char* name;
    // Runs before the recording is marked, so the sounds of dealing and preparing are not counted.
    std::function<void(GameHarness&)> setUp;
    // Has to wait for any sound that comes late, because the recording is read as soon as this
    // returns.
    std::function<void(GameHarness&)> act;
    std::vector<std::string> clips;  // one-shots the act plays, in order, all on sfxGame
    friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }
};

// Puts an 8, a 9 and a 3 of spades on top of columns 0, 1 and 2. Moving the 8 onto the 9 is legal,
// and moving it onto the 3 is refused.
void eightOnNine(GameHarness& h) {
    h.dealDeck(DeckBuilder(1).top(0, kSpade, 8).top(1, kSpade, 9).top(2, kSpade, 3).build());
}

class Effects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(Effects, PlayOnceOnTheGameEffectsSource) {
    const EffectCase& ec = GetParam();
    GameHarness h;
    // An ASSERT inside the lambda leaves only the lambda; this wrapper makes the failure end the
    // test too.
    ASSERT_NO_FATAL_FAILURE(ec.setUp(h));
    // The mark: calls from this index on belong to the act.
    const size_t from = h.audio().calls().size();
    ASSERT_NO_FATAL_FAILURE(ec.act(h));
    const std::vector<pf::AudioCall> played = oneShotsFrom(h, from);
    std::vector<std::string> clips;
    for (const pf::AudioCall& c : played) {
        clips.push_back(c.clip);
        EXPECT_EQ(c.voice, sounds(h).sfxGame->voice()) << c.clip;
        EXPECT_FLOAT_EQ(c.volume, sounds(h).sfxGame->volume()) << c.clip;
    }
    // Compares number and order as well as names, so an empty expected list demands that no
    // one-shot is played.
    EXPECT_EQ(clips, ec.clips);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Effects,
    ::testing::Values(
        EffectCase{"LiftingACard",
                   eightOnNine,
                   [](GameHarness& h) { h.pointerDown(grip(h, h.column(0)->getLastPoker())); },
                   {"cardClick"}},
        EffectCase{"PressingACardThatCannotMove",
                   eightOnNine,
                   [](GameHarness& h) { h.pointerDown(grip(h, cardAt(h, 0, 4))); },
                   {}},
        EffectCase{"ALegalDrop",
                   eightOnNine,
                   [](GameHarness& h) { moveTop(h, 0, 1); },
                   {"cardClick", "shuffle"}},
        EffectCase{
            "ARefusedDrop", eightOnNine, [](GameHarness& h) { moveTop(h, 0, 2); }, {"cardClick"}},
        EffectCase{"AnUndo",
                   [](GameHarness& h) {
                       eightOnNine(h);
                       // Makes the move that is to be undone; its card click and shuffle fall
                       // before the mark.
                       ASSERT_NO_FATAL_FAILURE(playTop(h, 0, 1));
                   },
                   [](GameHarness& h) {
                       pressUndo(h);
                       ASSERT_TRUE(settle(h));
                   },
                   {"click"}},
        EffectCase{"AnUndoWithNothingToUndo",
                   eightOnNine,
                   [](GameHarness& h) { pressUndo(h); },
                   {"click", "Error"}},
        EffectCase{"ARunLeavingTheTable",
                   [](GameHarness& h) {
                       h.dealDeck(runDeck(1, oneSuit()).build());
                       // Leaves the run one card short, so the act's single move completes it.
                       ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
                   },
                   [](GameHarness& h) {
                       moveTop(h, 8, 0);
                       // The run-complete sound follows the drop, so the act waits for the table
                       // to settle before the list is read.
                       ASSERT_TRUE(settle(h));
                   },
                   {"cardClick", "shuffle", "RowComplete"}},
        EffectCase{"AStockDeal",
                   eightOnNine,
                   [](GameHarness& h) {
                       // A stock deal plays no one-shot. Its sound is the "shuffle2" loop on the
                       // shuffle source, which the ShuffleLoop cases check.
                       pressStock(h);
                       ASSERT_TRUE(settle(h));
                   },
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoopCase {
    const char* name;
    std::function<void(GameHarness&)> setUp;
    std::function<void(GameHarness&)> start;  // starts the loop in its last frame
    const char* clip;
    float stopsAfter;  // seconds from that frame
    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
};

class ShuffleLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(ShuffleLoop, LoopsOnTheShuffleSourceUntilTheCardsHaveLanded) {
    const LoopCase& lc = GetParam();
    GameHarness h;
    ASSERT_NO_FATAL_FAILURE(lc.setUp(h));
    pf::AudioSource* source = sounds(h).Shuffle;
    // The setup may have run the loop already, so starts are compared with this count and not with
    // zero.
    const size_t before = plays(h, source).size();
    ASSERT_NO_FATAL_FAILURE(lc.start(h));
    // The start function ends in the frame that starts the loop, so timing begins with this frame
    // and not the next.
    const Stopwatch w = Stopwatch::sinceThisFrame(h);
    const std::vector<pf::AudioCall> started = plays(h, source);
    ASSERT_EQ(started.size(), before + 1);
    EXPECT_EQ(started.back().clip, lc.clip);
    EXPECT_TRUE(started.back().loop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(secondsUntil(h, w, [&] { return !source->isPlaying(); }), lc.stopsAfter,
                kTwoFrames);
    // Stopping also clears the source's loop setting.
    EXPECT_FALSE(source->loop());
    h.advance(1.f);
    EXPECT_EQ(plays(h, source).size(), before + 1) << "the loop is not started again";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShuffleLoop,
    ::testing::Values(LoopCase{"NewDeal", [](GameHarness&) {},
                               [](GameHarness& h) {
                                   // The last argument leaves the deal still running on return, so
                                   // the loop's start can be caught in the following step.
                                   h.dealDeck(DeckBuilder(1).build(), 1, false);
                                   h.step();
                               },
                               "shuffle", 1.21f},
                      LoopCase{
                          "StockDeal", [](GameHarness& h) { h.dealDeck(DeckBuilder(1).build()); },
                          [](GameHarness& h) { h.pointerDown(stockPlace(h)); }, "shuffle2", 0.33f},
                      LoopCase{"RunRemoval",
                               [](GameHarness& h) {
                                   h.dealDeck(runDeck(1, oneSuit()).build());
                                   // Building the run makes moves with sounds of their own, all
                                   // before the test counts the earlier starts.
                                   ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
                               },
                               [](GameHarness& h) { moveTop(h, 8, 0); }, "shuffle", 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored volumes reach the sources when the scene starts (effects: the game, shuffle and UI
// sources; music: the music source); a key never stored reads 0. Effects at volume 0 are silent,
// the shuffle loop included.
struct VolumeCase {
    const char* name;
    float effects;  // stored value; < 0: the key is absent
    float music;
    friend void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }
};

class Volumes : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(Volumes, ComeFromTheStoreAtStartUp) {
    const VolumeCase vc = GetParam();
    // Declared outside the inner block so that the stored values outlast the first harness.
    DataFolder dir;
    {
        // This harness only writes the store. It is gone before the second one starts and reads
        // the values.
        GameHarness first(dir.options());
        if (vc.effects < 0.f) {
            // Removes the key altogether, which differs from storing 0 even though both should end
            // in silence.
            first.prefs().deleteKey("SoundVolume");
        } else {
            first.prefs().setFloat("SoundVolume", vc.effects);
        }
        first.prefs().setFloat("MusicVolume", vc.music);
        // Writes the values out before this harness ends, so the next one can find them.
        first.prefs().flush();
    }
    GameHarness h(dir.options());
    h.step();
    // The expected value for an absent key: -1 in the table becomes 0 here, while 0.4 stays 0.4.
    const float effects = vc.effects < 0.f ? 0.f : vc.effects;
    SoundManager& sm = sounds(h);
    for (const pf::AudioSource* s : {sm.sfxGame, sm.Shuffle, sm.sfxUI}) {
        EXPECT_FLOAT_EQ(h.audio().volumeOf(s->voice()), effects);
    }
    EXPECT_FLOAT_EQ(h.audio().volumeOf(sm.GameMusic->voice()), vc.music);

    h.dealDeck(runDeck(1, oneSuit()).build());
    ASSERT_NO_FATAL_FAILURE(buildKingToTwo(h));
    // Marked after the run is built, so just the completing move and what follows from it are
    // counted.
    const size_t from = h.audio().calls().size();
    moveTop(h, 8, 0);
    ASSERT_TRUE(settle(h));
    const auto& calls = h.audio().calls();
    int heard = 0;
    for (size_t i = from; i < calls.size(); ++i) {
        const pf::AudioCall& c = calls[i];
        // Keeps the calls that start a sound and passes over every other kind in the recording.
        if (c.kind != pf::AudioCall::Kind::OneShot && c.kind != pf::AudioCall::Kind::Play) continue;
        // Music has its own volume and may start a track during this stretch, which would upset
        // both the comparison and the count.
        if (c.voice == sm.GameMusic->voice()) continue;
        EXPECT_FLOAT_EQ(c.volume, effects) << c.clip;
        ++heard;
    }
    // Silent sounds are still recorded, so four are expected at volume 0 as well; just their
    // volume differs.
    EXPECT_EQ(heard, 4) << "card click, shuffle, the shuffle loop and the run-complete sound";
}

INSTANTIATE_TEST_SUITE_P(Stored, Volumes,
                         ::testing::Values(VolumeCase{"FullEffectsSilentMusic", 1.f, 0.f},
                                           VolumeCase{"PartVolumes", 0.4f, 0.25f},
                                           VolumeCase{"SilentEffects", 0.f, 0.7f},
                                           VolumeCase{"EffectsNeverStored", -1.f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the settings window does with its sliders: a new effects volume reaches the sources
// at once, also a loop that is playing; neither operation stores anything.
TEST(SoundOperations, VolumesChangeAtOnceAndAreNotStored) {
    GameHarness h;
    SoundManager& sm = sounds(h);
    // The deal is left running so that the shuffle loop is playing when the volume changes.
    h.dealDeck(DeckBuilder(1).build(), 1, false);
    h.step();
    ASSERT_TRUE(sm.Shuffle->isPlaying());
    sm.setSoundVolume(0.3f);
    for (const pf::AudioSource* s : {sm.sfxGame, sm.Shuffle, sm.sfxUI}) {
        EXPECT_FLOAT_EQ(h.audio().volumeOf(s->voice()), 0.3f);
    }
    // The effects volume must leave the music alone, and the check after setMusicVolume covers the
    // reverse.
    EXPECT_FLOAT_EQ(h.audio().volumeOf(sm.GameMusic->voice()), 0.f);
    sm.setMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(h.audio().volumeOf(sm.GameMusic->voice()), 0.8f);
    EXPECT_FLOAT_EQ(h.audio().volumeOf(sm.Shuffle->voice()), 0.3f);
    // The store still holds the first run's values, 1 for effects and 0 for music, although the
    // sources now play at 0.3 and 0.8.
    EXPECT_FLOAT_EQ(h.prefs().getFloat("SoundVolume"), 1.f);
    EXPECT_FLOAT_EQ(h.prefs().getFloat("MusicVolume"), 0.f);
}

// Starting the shuffle loop while it plays switches the clip and starts it from the beginning.
TEST(SoundOperations, ASecondShuffleStartRestartsWithTheOtherClip) {
    GameHarness h;
    SoundManager& sm = sounds(h);
    h.dealDeck(DeckBuilder(1).build(), 1, false);
    // Half a second into a loop that lasts about 1.21 s, so it is still playing and has moved on
    // from its start.
    h.advance(0.5f);
    ASSERT_TRUE(sm.Shuffle->isPlaying());
    // Without this, a position of 0 after the restart would prove nothing.
    ASSERT_GT(h.audio().positionOf(sm.Shuffle->voice()), 0.0);
    sm.PlayShuffle(true, true);
    EXPECT_EQ(h.audio().clipOn(sm.Shuffle->voice()), "shuffle2");
    // No frame has passed since the restart, so the position can be compared exactly.
    EXPECT_DOUBLE_EQ(h.audio().positionOf(sm.Shuffle->voice()), 0.0);
    EXPECT_TRUE(sm.Shuffle->isPlaying());
}

// Music starts with the scene and never stops: when a track ends, the next frame starts a
// randomly drawn one, at the stored music volume, also with a window open. At volume 0 (the
// first run's) no track is made or started until the music is turned up.
TEST(Music, PlaysTrackAfterTrackOnTheMusicSource) {
    GameHarness h;
    SoundManager& sm = sounds(h);
    h.steps(30);
    // Shows that music is switched on, so the silence checked next comes from the volume of 0.
    ASSERT_TRUE(SoundManager::startMusic);
    EXPECT_FALSE(sm.GameMusic->isPlaying());
    EXPECT_TRUE(plays(h, sm.GameMusic).empty());
    // The entries stay null until a track is made, which does not happen at volume 0.
    EXPECT_TRUE(std::all_of(sm.music.begin(), sm.music.end(), [](auto* t) { return !t; }))
        << "a track was made at volume 0";
    sm.setMusicVolume(0.6f);
    // The track starts in the frame after the volume is raised.
    h.step();
    ASSERT_TRUE(sm.GameMusic->isPlaying());
    // A looping track would never end, and the next one could not be drawn.
    EXPECT_FALSE(sm.GameMusic->loop());
    EXPECT_FLOAT_EQ(h.audio().volumeOf(sm.GameMusic->voice()), 0.6f);
    // Opens the new game window, so the tracks that follow are checked with a window open.
    ASSERT_TRUE(h.pressButton("NewGameBtn"));

    std::set<std::string> tracks;
    // `n` is also the number of starts so far: one per track, none skipped or doubled.
    for (int n = 1; n <= 6; ++n) {
        const std::vector<pf::AudioCall> started = plays(h, sm.GameMusic);
        ASSERT_EQ(started.size(), size_t(n));
        const pf::AudioClip* clip = sm.GameMusic->clip();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(started.back().clip, clip->name());
        EXPECT_FALSE(started.back().loop);
        // Compares pointers, so the clip has to be one of the manager's own tracks and not just
        // share a name.
        EXPECT_NE(std::find(sm.music.begin(), sm.music.end(), clip), sm.music.end())
            << "not one of the tracks";
        tracks.insert(clip->name());
        // Taken from the recording, so the gap to the next start is measured between two recorded
        // times.
        const double began = started.back().time;
        // The next track starts in the frame after this one has run its length.
        const int f = framesUntil(
            h, [&] { return plays(h, sm.GameMusic).size() > size_t(n); },
            frames(clip->length()) + 10);
        // A negative answer means the limit, the track's length plus ten frames, ran out first.
        ASSERT_GE(f, 0) << "no track followed track " << n;
        EXPECT_NEAR(plays(h, sm.GameMusic).back().time - began, clip->length(),
                    2.0 * GameHarness::kFrame);
        EXPECT_TRUE(sm.GameMusic->isPlaying());
    }
    // Repeats are allowed; this fails just when all six draws gave the same track.
    EXPECT_GT(tracks.size(), 1u) << "the tracks are drawn at random";
}

// Music turned down mid-track holds the track where it is, and nothing is heard, so the
// device's stream stops; turned up, the same track goes on from there.
TEST(Music, TurnedDownAndUpTheTrackGoesOnFromWhereItWas) {
    GameHarness h;
    SoundManager& sm = sounds(h);
    sm.setMusicVolume(0.5f);
    h.step();
    ASSERT_TRUE(sm.GameMusic->isPlaying());
    const int voice = sm.GameMusic->voice();
    h.advance(1.f);
    const double at = h.audio().positionOf(voice);
    ASSERT_GT(at, 0.9);
    sm.setMusicVolume(0.f);
    // Five seconds would move a running track far past the tolerance of 1e-6 checked below.
    h.advance(5.f);
    EXPECT_FALSE(h.audio().streaming());
    // The source still counts as playing while held, so this pause is not taken for the end of a
    // track.
    EXPECT_TRUE(sm.GameMusic->isPlaying());
    EXPECT_NEAR(h.audio().positionOf(voice), at, 1e-6);
    sm.setMusicVolume(0.8f);
    // Checked without a step: raising the volume restarts the stream at once.
    EXPECT_TRUE(h.audio().streaming());
    h.advance(0.5f);
    EXPECT_EQ(plays(h, sm.GameMusic).size(), 1u) << "a new track was started";
    // Only the last half second counts. Had the track run on during the five silent seconds, it
    // would stand near at + 5.5.
    EXPECT_NEAR(h.audio().positionOf(voice), at + 0.5, 2.0 * GameHarness::kFrame);
}

}  // namespace
}  // namespace tf
