#pragma once

namespace tf {

// The game in a browser page (WebAssembly): the canvas fills the page and follows its size and
// pixel ratio; the data directory is the page's database, copied there after every write; the
// frame loop is the browser's (one frame per animation frame), paused while nothing is due and
// woken by input or by the next thing due. A hidden tab is the game in the background; closing
// the page saves the game as going to the background does. Links open new tabs, the screenshot
// key downloads a PNG, and quitting saves and leaves the page saying so.
class WebApp {
  public:
    explicit WebApp(bool splash) : splash_(splash) {}
    // Starts the frame loop and returns at once; the page keeps running it.
    int run();

  private:
    bool splash_;
};

}  // namespace tf
