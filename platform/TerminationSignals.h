#pragma once
#include <functional>

// A request to end the process (SIGTERM at a shut-down or a logout, SIGHUP when the session
// or its terminal goes, SIGINT from Ctrl+C) is taken into the event loop: the handler only
// writes to a pipe, and `onRequest` runs on the window's thread, where the program's own exit
// road lets go of the analyzer. A second request while the first is under way does not wait
// for the event loop: the tones-off of the last chance goes to the port and the process ends
// at once.
namespace TerminationSignals {

// Installs the handlers (again: replaces `onRequest`). Needs the application object.
void Install(std::function<void()> onRequest);
// The handlers back to the system's defaults (tests).
void Uninstall();

// The exit status of a process that ended on a second request of signal `signal`.
inline constexpr int ExitStatusFor(int signal) { return 128 + signal; }

}  // namespace TerminationSignals
