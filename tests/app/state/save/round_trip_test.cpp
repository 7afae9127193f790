#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "assist/undo_manager.h"
#include "tests/app/state/save/save_files.h"
#include "tests/support/deck_builder.h"
#include "tests/support/game_harness.h"
#include "tests/support/save_round_trip.h"

namespace tf {
namespace {

// Without hints: the search runs on a thread against a clock, so what a hint press leaves
// depends on the machine's load (the fuzzer presses them).
std::vector<uint8_t> randomScript(unsigned seed, size_t bytes) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> script(bytes);
    for (size_t i = 0; i < bytes; ++i) {
        script[i] = static_cast<uint8_t>(rng());
        if (i % 2 == 0 && script[i] % 8 == 6) ++script[i];
    }
    return script;
}

// Returns whether the script ran to its end on a game not yet won.
bool expectLawHolds(const std::string& name, const std::string& file,
                    std::span<const uint8_t> script) {
    files::TempDir dir;
    const SaveRoundTrip::Outcome out = SaveRoundTrip::check(file, script, dir.path());
    EXPECT_TRUE(out.accepted) << name;
    EXPECT_EQ(out.failure, "") << name;
    return out.played;
}

// The files the fuzzer starts from: games the game wrote at several points of play and levels,
// and a hand-made one a run short of the win, each with the script it is kept with.
TEST(SaveRoundTripLaw, HoldsForTheKeptSeeds) {
    const std::filesystem::path seeds =
        std::filesystem::path(__FILE__).parent_path() / "../../../../fuzz/seeds/scene";
    int n = 0, played = 0;
    for (const auto& e : std::filesystem::directory_iterator(seeds)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string bytes = ss.str();
        const size_t nul = bytes.find('\0');
        ASSERT_NE(nul, std::string::npos) << e.path();
        const std::vector<uint8_t> script(bytes.begin() + static_cast<std::ptrdiff_t>(nul) + 1,
                                          bytes.end());
        played += expectLawHolds(e.path().filename(), bytes.substr(0, nul), script) ? 1 : 0;
        ++n;
    }
    EXPECT_GE(n, 5);
    EXPECT_GE(played, n - 1);  // the game a run short of the win may be won by its script
}

// Games a hurried random player leaves, saved, then resumed and played on by another script.
TEST(SaveRoundTripLaw, HoldsForGamesARandomPlayerSaves) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::string file;
        {
            GameHarness h;
            // A deal of our own: the game's shuffle draws from the clock.
            const int level = 1 + static_cast<int>(seed % 3);
            std::vector<CardInfo> deck = DeckBuilder(level).build();
            std::shuffle(deck.begin(), deck.end(), std::mt19937(seed));
            h.dealDeck(deck, level);
            const std::vector<uint8_t> play = randomScript(seed, 160);
            for (size_t i = 0; i + 1 < play.size(); i += 2)
                SaveRoundTrip::playStep(h, play[i], play[i + 1]);
            ASSERT_TRUE(SaveRoundTrip::settle(h));
            ASSERT_EQ(SaveRoundTrip::cardsAccountedFor(h), 104);
            ASSERT_FALSE(h.game().undoManager->undoArr.empty()) << "the player did nothing";
            h.goToBackground();
            file = files::readSave(h.dataDir()).value_or("");
        }
        EXPECT_TRUE(expectLawHolds("random game", file, randomScript(100 + seed, 64)));
    }
}

}  // namespace
}  // namespace tf
