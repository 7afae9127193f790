/*
 * Runs the solve command inside the test process and checks its exit status and what it prints.
 * Each test passes its arguments to one helper, which gives the command two temporary streams and
 * hands back the status with both texts. Output is matched by fragments, so wording around them
 * may change freely. The saved-game test first plays in a harness that writes to a temporary data
 * folder, then points the command at that folder or at the file in it.
 */
#include "app/solve_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/deals/deal_steps.h"

namespace tf {
namespace {

using namespace play;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Rewinds first because the command leaves the stream positioned after its last write. Closes the
// stream too, so each one can be read only once.
std::string readAll(std::FILE* f) {
    std::rewind(f);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

// Takes the arguments by value because argv needs writable characters. The program name must go in
// before the pointers are gathered: a later insertion could move the strings and leave argv
// dangling.
Outcome solve(std::vector<std::string> args) {
    args.insert(args.begin(), "tenfold");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = SolveCommand::run(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, readAll(out), readAll(err)};
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SolveCommand, ADealByNumber) {
    const Outcome r = solve({"--solve", "--level", "1", "--deal", "5"});
    EXPECT_EQ(r.status, SolveCommand::kWinnable);
    EXPECT_TRUE(has(r.out, "deal 5, one suit: winnable\n")) << r.out;
    EXPECT_TRUE(has(r.out, "\ntime ")) << r.out;
    EXPECT_TRUE(has(r.out, " moves:\n")) << r.out;
    EXPECT_FALSE(has(r.out, "DOES NOT REPLAY")) << r.out;
    // Wrapped for a terminal, in the plain notation.
    for (size_t at = 0, next; (next = r.out.find('\n', at)) != std::string::npos; at = next + 1)
        EXPECT_LE(next - at, 78u + 40u) << r.out.substr(at, next - at);
    EXPECT_TRUE(has(r.out, "\u2192")) << r.out;
    // How hard it is to play, beside whether it can be won.
    EXPECT_TRUE(has(r.out, "\ngrade: ")) << r.out;
    EXPECT_TRUE(has(r.out, " of 24 games won, ")) << r.out;

    // One millisecond is far too short for this four-suit deal, so running out of time must give
    // its own status, not a loss.
    const Outcome undecided =
        solve({"--solve", "--level", "3", "--deal", "42", "--budget-ms", "1"});
    EXPECT_EQ(undecided.status, SolveCommand::kUndecided);
    EXPECT_TRUE(has(undecided.out, "undecided (time budget spent)")) << undecided.out;
}

TEST(SolveCommand, BadCommandLinesAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The deal bounds are tried from both sides: 0 is just too low, and 2147483648 is one more
    // than a signed 32-bit integer holds. The last row is well formed but names an absent file,
    // which is still a usage error.
    const Case cases[] = {
        {{"--solve", "--level", "4", "--deal", "5"}, "--level wants"},
        {{"--solve", "--level", "1", "--deal", "0"}, "--deal wants"},
        {{"--solve", "--level", "1", "--deal", "2147483648"}, "--deal wants"},
        {{"--solve", "--level", "1"}, "--deal wants"},
        {{"--solve", "--level", "one", "--deal", "5"}, "wants a number"},
        {{"--solve", "--level", "1", "--deal", "5", "--budget-ms", "0"}, "--budget-ms"},
        {{"--solve", "--saved", "--deal", "5"}, "--saved takes no"},
        {{"--solve", "--level", "1", "--deal", "5", "--size", "9x9"}, "not an option"},
        {{"--solve", "--saved", "/nowhere/Save.json"}, "holds no saved game"},
    };
    for (const Case& c : cases) {
        const Outcome r = solve(c.args);
        EXPECT_EQ(r.status, SolveCommand::kUsage) << c.says;
        EXPECT_TRUE(has(r.err, c.says)) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

// The saved game of the data folder, or a file named: its deal's number when it is known,
// and the verdict from where the game stands.
TEST(SolveCommand, ASavedGame) {
    DataFolder dir;
    {
        // The inner scope ends the harness before the command reads the folder; going to the
        // background is what writes the save.
        GameHarness h(dir.options());
        h.prefs().setInt("Level", 2);
        deals::dealByNumber(h, 31);
        ASSERT_FALSE(HasFatalFailure());
        // Moves the game past its opening, so the verdict is about the saved table and not the
        // fresh deal.
        dealStock(h);
        h.goToBackground();
    }
    const Outcome r = solve({"--solve", "--saved", "--data-dir", dir.path().string()});
    EXPECT_EQ(r.status, SolveCommand::kWinnable) << r.err;
    EXPECT_TRUE(has(r.out, "saved game, deal 31, two suits: winnable\n")) << r.out;
    const Outcome named = solve({"--solve", "--saved", (dir.path() / "Save.json").string()});
    EXPECT_EQ(named.status, SolveCommand::kWinnable);
    EXPECT_TRUE(has(named.out, "saved game, deal 31, two suits")) << named.out;

    // A game with no win left.
    {
        GameHarness h(dir.options());
        // This table was laid out, not dealt by number, so the expected line below names no deal.
        deals::layOut(h, deals::lostTable());
        h.goToBackground();
    }
    const Outcome lost = solve({"--solve", "--saved", "--data-dir", dir.path().string()});
    EXPECT_EQ(lost.status, SolveCommand::kNotWinnable) << lost.out << lost.err;
    EXPECT_TRUE(has(lost.out, "saved game, one suit: not winnable\n")) << lost.out;
}

}  // namespace
}  // namespace tf
