/*
 * Turns the command line into printed text, a solver run without a window, or the game itself.
 * Help is searched for in a pass of its own, so it wins wherever it stands; the solver then gets
 * the untouched arguments, and the remaining options are read from left to right. A rejected
 * option ends with code 2 and a caught exception with 1, while the solver and the app return their
 * own results.
 */
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "app/desktop_app.h"
#include "app/solve_command.h"
#ifdef __EMSCRIPTEN__
#include "app/web_app.h"
#endif

namespace {

void usage(std::FILE* out) {
    std::fputs(
        "Usage: tenfold [--data-dir DIR] [--size WxH] [--no-splash]\n"
        "       tenfold --solve (--level N --deal D | --saved [FILE]) [options]\n"
        "\n"
        "A patience card game: ten columns, runs of one suit, eight runs to win.\n"
        "\n"
        "  --data-dir DIR  where preferences and the saved game live\n"
        "                  (default: $XDG_DATA_HOME/tenfold or ~/.local/share/tenfold)\n"
        "  --size WxH      window size in pixels (default: the last window's, else one that\n"
        "                  fits the display)\n"
        "  --no-splash     start at the table, without the splash (for scripted runs)\n"
        "  --help          show this help\n"
        "  --version       show the version\n",
        out);
    tf::SolveCommand::usage(out);
    std::fputs(
        "\n"
        "Play with the mouse (or touch) or the keyboard (the keys are listed in the settings).\n"
        "Escape is the back key; F11 full screen.\n",
        out);
}

// The trailing %c catches leftovers: "540x960" converts two items and passes, "540x960px" converts
// three and fails, "540" converts one and fails. w and h may already be overwritten when it
// returns false.
bool parseSize(const char* s, int& w, int& h) {
    char extra = 0;
    return std::sscanf(s, "%dx%d%c", &w, &h, &extra) == 2 && w > 0 && h > 0 && w <= 16384 &&
           h <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
    }
    // No window: the solver alone.
    if (tf::SolveCommand::wanted(argc, argv))
        return tf::SolveCommand::run(argc, argv, stdout, stderr);
    tf::DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Answered in reading order, unlike help: a bad option placed before it ends the program
        // first.
        if (arg == "--version") {
            std::printf("tenfold %s\n", TENFOLD_VERSION);
            return 0;
        }
        if (arg == "--no-splash") {
            options.splash = false;
            continue;
        }
        // As the last argument this option has no value, so it falls through to the
        // unknown-argument message.
        if (arg == "--data-dir" && i + 1 < argc) {
            options.dataDir = argv[++i];
            continue;
        }
        if (arg == "--size" && i + 1 < argc) {
            if (!parseSize(argv[++i], options.width, options.height)) {
                std::fprintf(stderr,
                             "tenfold: --size wants WIDTHxHEIGHT in pixels, e.g. 540x960\n");
                return 2;
            }
            // Ten columns and the right margin need the window to be at least this wide.
            const int minWidth = tf::DesktopOptions::minimumWidth(options.height);
            // The minimum depends on the height, so this check has to follow the parsing of both
            // numbers.
            if (options.width < minWidth) {
                std::fprintf(stderr,
                             "tenfold: a %dx%d window is too narrow for ten columns; use a width "
                             "of at least %d "
                             "pixels for that height\n",
                             options.width, options.height, minWidth);
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "tenfold: unknown argument '%s'\n\n", arg.c_str());
        usage(stderr);
        return 2;
    }
    try {
#ifdef __EMSCRIPTEN__
        // The web build takes just the splash choice; a size or data directory is still checked
        // above but not passed on.
        return tf::WebApp(options.splash).run();
#else
        return tf::DesktopApp(options).run();
#endif
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tenfold: %s\n", e.what());
        return 1;
    }
}
