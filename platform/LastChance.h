#pragma once

struct termios;

// The tones-off of the last chance: where the event loop can no longer run (the display
// connection broke and Qt calls exit, a fatal Qt error, a release whose wait ran out), the
// off commands are written straight to the analyzer's port descriptor, without the queue and
// without waiting for any reply. Written only while the port is open and the sender has
// switched a tone on that the analyzer has not been heard switching off (g_byTonesOnWire).
namespace LastChance {

// The descriptor of the analyzer's open port, -1 when it is closed. The serial-port control
// that carries the analyzer publishes it (CMSComm::SetLastChancePort).
void SetPortDescriptor(int fd);
int PortDescriptor();

// The device the analyzer's port was opened by (the name the port list gives, a link kept as
// a link) and its line settings; empty once the program closes the port itself with no tone
// on. A port that was lost keeps it, and so does one closed while a tone may be on (to be
// opened again): an analyzer on it is reached there when the port is closed.
void SetPortDevice(const char* device, const termios* line);

// Whether the analyzer was last told to put a tone on and not yet heard switching it off.
bool TonesMayBeOn();

// Writes "#M2T0", "#SPA0" and "#SPB0" (tone 1 before tone 2), each with its carriage return,
// when a tone may be on: to the open port, or, when it was lost, to its device opened once
// more (non-blocking, never waiting for it; a device another program holds refuses the open).
// Async-signal-safe: only open(2), tcsetattr(3) and write(2). True when the commands were
// written.
bool WriteTonesOff();

// Installs the last chance once per process: at exit() (what Qt calls when the display
// connection breaks), before a fatal Qt message aborts the process, at std::terminate, and on
// every signal whose default action ends the process (then ended by that action); SIGPIPE is
// ignored.
void Install();

}  // namespace LastChance
