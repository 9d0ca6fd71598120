#pragma once
#include <functional>

class QDialog;

// Runs a dialog modally the way the Windows framework's DoModal did and gives its result in
// the Windows codes: IDOK (1) after accept() or done(IDOK), IDCANCEL (2) after reject(), Esc,
// the close box or done(IDCANCEL), and 0 when the dialog could not be shown (no GUI
// application, the dialog already running its own loop). Any other code given to done()
// comes back as it is. The dialog's initialisation runs just before it shows, so a dialog
// that cannot be shown initialises nothing.
//
//   int DoModal() { return RunModalDialog(*this, [this] { OnInitDialog(); }); }
int RunModalDialog(QDialog& dialog, const std::function<void()>& initDialog = {});

// Tests: the next `count` modal runs fail as a dialog that could not be shown (result 0,
// nothing initialised or shown). Clear() drops what is left.
class ModalDialogScript {
public:
    static void FailNext(int count = 1);
    static void Clear();
    static int Pending();
};
