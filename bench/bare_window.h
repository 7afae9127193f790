#pragma once

namespace tf::bench {

// The yardstick for the real window: a bare SDL loop in a window of that size, on the same
// software renderer the game takes here, drawing as many sprites as a full table shows (a
// background, 104 cards, a dock's worth of icons) whole at 60 frames per second for `seconds`.
int runBareWindow(int width, int height, double seconds);

}  // namespace tf::bench
