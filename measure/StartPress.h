#pragma once
#include <cstdint>

class QEvent;
class QObject;

// A press on Start/Stop (the button, Space, F4, Return after a DUT serial, Ctrl+M) means what
// the window showed when it was made. A slow exchange can hold the window's thread while the
// run ends inside it; the presses made meanwhile are delivered only afterwards, when the
// button already reads "启动测量", but each was made at the "停止测量" the window still showed:
// a Stop, of a run that has stopped. Such a press starts nothing. A press made after the
// window could show the end again always starts the next run, however soon it comes.
//
// A press is told by its own stamp (QInputEvent::timestamp(), the window system's clock), put
// on the run's clock by the least delay seen between an input event's stamp and its arrival
// (a delay is never below the true one, so no press is put earlier than it was made; the
// least of the last minute or two, so a drifting clock is followed). The end
// counts as shown once the event loop runs again after it: no repaint comes sooner.
namespace StartPress {

// Every event the application gets: input events set the stamps' clock, and the press a click
// or a shortcut of Start/Stop comes from is kept for it (`startButton` is the button).
void NoteEvent(const QObject* watched, const QEvent& event, const QObject* startButton);
// The button's click or the command's shortcut takes the stamp of the press it came from; 0
// when it came from no press (a call of the program or a test).
std::uint64_t TakeCommandPress();

// The button turned to "停止测量", and back to "启动测量".
void RunShown();
void RunEndShown();

// The press with this stamp was made while the window showed a run: it was that run's Stop.
// A stamp of 0 (no window system made the press) never is.
bool MadeWhileRunShown(std::uint64_t stamp);

// A new window: what the last one showed and was pressed on is gone.
void Forget();

}  // namespace StartPress
