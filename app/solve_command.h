#pragma once

#include <cstdio>

namespace tf {

// `tenfold --solve ...`: solves a numbered deal or a saved game with every card known and
// prints the verdict, the time and the winning line, without opening a window.
//
//   tenfold --solve --level 1|2|3 --deal NUMBER [--budget-ms M] [--mixed]
//   tenfold --solve --saved [FILE] [--data-dir DIR] [--budget-ms M] [--mixed]
//
// A saved game is the data directory's Save.json unless FILE is given; its mixed-suits switch
// is the one the game's preferences hold there (or --mixed). The exit status tells the verdict.
class SolveCommand {
  public:
    static constexpr int kWinnable = 0;
    static constexpr int kNotWinnable = 1;
    static constexpr int kUsage = 2;  // a bad command line, or a saved game that cannot be read
    static constexpr int kUndecided = 3;

    // Whether the command line asks for a solve.
    static bool wanted(int argc, char** argv);
    static int run(int argc, char** argv, std::FILE* out, std::FILE* err);
    static void usage(std::FILE* out);
};

}  // namespace tf
