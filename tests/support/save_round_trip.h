#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace tf {

class GameHarness;
struct GameSave;

// The saved game's round-trip law, on the real scene: a file the loader accepts, resumed and
// saved at once, is the same game; resumed, played on and saved, it is accepted again, holds the
// same deck with every card once, and resumes in a fresh launch as what was saved; and its
// whole undo stack, taken back to the bottom, leaves files that are accepted too.
//
// The play is a script of actions read from bytes (two a step): drags of a column's last cards
// onto another column, stock presses, undos, hints, waits and trips to the background (each of
// which writes a file that must be accepted, whatever is moving), with frames between them as
// short as a hurried player leaves.
class SaveRoundTrip {
  public:
    struct Outcome {
        bool accepted = false;  // the loader took the file
        bool played = false;    // the script ran to its end on a game not yet won
        std::string failure;    // empty when the law held (or the file was refused)
    };

    // Runs the law on `fileText` in the (empty or missing) folder `dataDir`.
    static Outcome check(const std::string& fileText, std::span<const uint8_t> script,
                         const std::filesystem::path& dataDir);

    // What makes two saved games the same game: the deck, every column card for card with its
    // face, the counters, the pile's Kings, the score and move histories and the undo stack.
    // Positions are drawing, not the game. An empty text when they are the same.
    static std::string difference(const GameSave& a, const GameSave& b);

    // Resumes the folder's saved game and takes back its whole undo stack one undo at a time,
    // saving after each: an empty text when every file written on the way is accepted.
    static std::string undoesToTheBottom(const std::filesystem::path& dataDir);

    // Cards on the table, in the stock and in completed runs of the live game.
    static int cardsAccountedFor(GameHarness& h);

    // Plays one step of a script (two bytes).
    static void playStep(GameHarness& h, uint8_t a, uint8_t b);
    // Lets flights, undos and deals end (at most `seconds`); false if they did not.
    static bool settle(GameHarness& h, float seconds = 10.f);
    // Opens the new-game window from the dock and presses its resume button; false when the
    // button is not offered.
    static bool resume(GameHarness& h);
};

}  // namespace tf
