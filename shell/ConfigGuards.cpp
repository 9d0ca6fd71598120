/*
 * Decides whether a set-up command may go on, from the view's captions, lamp, pending command and
 * port and from the program's factory and file flags. A guard that objects shows its message and
 * returns true. Callers chain the guards with ||, so the first refusal ends the command and the
 * later ones stay silent.
 */
#include "shell/ConfigGuards.h"

#include <QWidget>

#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/FactorySequence.h"
#include "common/InstrumentLinkState.h"
#include "common/PanelTexts.h"
#include "link/LinkView.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr char kRunningCaption[] = "停止测量";
constexpr char kConnectFirst[] = "请先连接设备";
constexpr char kStopPending[] = "正在停止测量，请稍等!";

// The constant true lets a guard show its message and refuse in one return statement.
bool Refuse(const char* message)
{
    AfxMessageBox(QString::fromUtf8(message));
    return true;
}

}  // namespace

namespace ConfigGuards {

bool RefuseWhileRunning(const CKesmarFormView& view)
{
    if (view.ControlCaption(IDC_START_STOP) == QString::fromUtf8(kRunningCaption) ||
        view.ControlCaption(IDC_CAL_START) != QString::fromUtf8(kCalibrationIdleText))
        return Refuse(kStopFirstText);
    if (FactorySequenceActive())
        return Refuse(FactorySequenceRefusal());
    return false;
}

bool RefuseWhileFactoryPanelShown(const CKesmarFormView& view)
{
    // The && keeps the message back unless a panel is shown.
    return view.FactoryPanelShown() && Refuse(kCannotSetText);
}

bool RefuseUntilStopAnswered(const CKesmarFormView& view)
{
    // A command already sent is looked for here, one still waiting by ToneOffQueued; either one
    // means the stop is unfinished.
    const bool inFlight = view.tagCommPend != 0 && IsToneOffCommand('#' + TagCurrentCommand);
    if (inFlight || ToneOffQueued())
        return Refuse(kStopPending);
    return false;
}

bool UnlitLampShown(const CKesmarFormView& view)
{
    const QWidget* lamp = view.Control(IDC_LAMP_UNLIT);
    // A missing lamp control counts as not shown, so RefuseWhileFileShown then lets the command
    // pass.
    return lamp && !lamp->isHidden();
}

bool RefuseWhileFileShown(const CKesmarFormView& view)
{
    if (UnlitLampShown(view) && g_bShowingFile)
        return Refuse(kCannotSetText);
    return false;
}

bool RefuseUntilDialogueEnds(const CKesmarFormView& view) { return LinkView::RefuseUntilDialogueEnds(view); }

bool RefuseWhilePortClosed(const CKesmarFormView& view)
{
    if (!view.m_MSComm.GetPortOpen())
        return Refuse(kConnectFirst);
    return false;
}

}  // namespace ConfigGuards
