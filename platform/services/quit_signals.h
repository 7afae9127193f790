#pragma once

namespace pf {

// SIGTERM, SIGINT and SIGHUP ask the app to quit like closing its window does: the handler only
// notes the signal, and the frame loop, polling pendingQuitSignal(), runs the quit handlers
// and exits with status 0. False if a handler could not be installed.
bool installQuitSignalHandlers();
// The last quit signal received, 0 when none.
int pendingQuitSignal();
// Forgets a received signal (for tests).
void resetQuitSignal();

}  // namespace pf
