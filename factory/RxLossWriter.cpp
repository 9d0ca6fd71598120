// "Create Config File" of the calibration panel: the thirteen receive losses into a table
// file of the operator's choice, in the layout of loss.conf.
#include "common/AtomicFile.h"
#include "measure/CKesmarFormView.h"
#include "measure/RxLossTable.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "results/ReportFiles.h"
#include "results/SaveTargets.h"

namespace {

constexpr char kFilter[] = "config File(*.conf)|*.conf|All Files(*.*)|*.*||";
constexpr char kDefaultName[] = "RxLoss.conf";
constexpr char kExtension[] = "conf";

}  // namespace

void CKesmarFormView::OnCreateRxLossConfig()
{
    FileDialogRequest request;
    request.save = true;
    request.directory = QString::fromLatin1(kDefaultName);
    request.filter = FilterFromWindows(QString::fromLatin1(kFilter));
    const QString path = SaveTargetOfDialog(this, GetSaveFilePath(this, request), kExtension);
    if (path.isEmpty())
        return;
    // A field that fails its range check has shown its message; no table is written then.
    if (!UpdateData(true))
        return;
    const std::optional<QByteArray> table = FormatRxLossTable(m_rxLoss);
    QString reason;
    if (!table || !WriteFileReplacing(path, *table, &reason))
        TellSaveFailed(path, reason);
}
