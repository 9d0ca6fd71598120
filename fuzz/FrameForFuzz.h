#pragma once
// One main frame with its working view for the whole fuzzing process, created as the
// start-up creates it; each input starts from the records' initial values.
class CMainFrame;

namespace FuzzSupport {

CMainFrame& Frame();  // creates it on the first call
void ResetRecords();  // the run and display records at their initial values

}  // namespace FuzzSupport
