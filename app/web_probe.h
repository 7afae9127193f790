#pragma once

#include <string>

namespace tf {

class GameApp;

// What the page shows, as JSON for a browser test to read (the game in the page answers
// `Module._tenfold_probe()`): the scene, whether the table is at rest, the buttons that can be
// pressed and the texts shown with their places, and every column's cards with the point a
// player would take each by, all in the page's CSS pixels (origin top left).
class WebProbe {
  public:
    // `pixelsPerCss`: the game's pixels per CSS pixel.
    static std::string describe(const GameApp& app, float pixelsPerCss);
};

}  // namespace tf
