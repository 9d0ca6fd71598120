/*
 * Runs a dialog through exec and maps its result to the Windows codes; a counter of forced
 * failures is spent first, before the dialog or its initialisation is touched.
 */
#include "platform/ModalDialog.h"

#include <QApplication>
#include <QDialog>

#include "platform/WinTypes.h"

namespace {

int g_failNext = 0;

// QDialog::exec gives -1 when it refuses to run (a recursive call on the same dialog).
constexpr int kExecRefused = -1;

}  // namespace

int RunModalDialog(QDialog& dialog, const std::function<void()>& initDialog)
{
    if (g_failNext > 0) {
        --g_failNext;
        return 0;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || dialog.isVisible())
        return 0;
    if (initDialog)
        initDialog();
    const int result = dialog.exec();
    switch (result) {
    case QDialog::Accepted:
        return IDOK;
    case QDialog::Rejected:
        return IDCANCEL;
    case kExecRefused:
        return 0;
    // done(IDCANCEL) arrives here as 2 and passes unchanged, while reject() gives 0 and is mapped
    // above; that keeps 0 for a dialog that did not run.
    default:
        return result;
    }
}

void ModalDialogScript::FailNext(int count) { g_failNext = count; }
void ModalDialogScript::Clear() { g_failNext = 0; }
int ModalDialogScript::Pending() { return g_failNext; }
