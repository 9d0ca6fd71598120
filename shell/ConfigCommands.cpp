// The measuring configuration: measuring mode, IM order, reflection or transmission, the
// receiver port, the inter-band test and the start/stop command, with their menu ticks.
#include <QFile>
#include <QWidget>

#include "common/Edition.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/InstrumentLinkState.h"
#include "common/InterBandSetup.h"
#include "common/PanelTexts.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "link/ExternalReceivers.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "measure/StartPress.h"
#include "platform/ActionTable.h"
#include "platform/MessageBoxes.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
#include "shell/ConfigGuards.h"
#include "shell/ConfigTexts.h"
#include "shell/ShownResult.h"
#include "shell/StartFlags.h"

namespace {

struct ModeCommand {
    int commandId;
    int mode;
};
// This table drives the menu ticks only. The handlers are bound one by one in
// RegisterConfigCommands, so a further mode needs a row here and a SetHandler call there.
constexpr ModeCommand kModeCommands[] = {
    {ID_FIXED_FREQ_MODE, MEAS_FIXED},
    {ID_SWEEP_MODE, MEAS_SWEEP},
    {ID_SPECTRUM_MODE, MEAS_SPECTRUM},
};

struct ImCommand {
    int commandId;
    int imType;
};
// Each row gives both the handler and the tick of its command, so a row is all that
// RegisterConfigCommands needs to bind an order.
constexpr ImCommand kImCommands[] = {
    {ID_IM3, IMTYPE_IM3}, {ID_IM5, IMTYPE_IM5}, {ID_IM7, IMTYPE_IM7},
    {ID_IM9, IMTYPE_IM9}, {ID_IM11, IMTYPE_IM11},
};

// The name of a setting file that works by being there: OnInternalReceiver writes it empty and
// OnExternalReceiver removes it.
QString InternalReceiverMarker() { return QString::fromLatin1(kInternalReceiverMarker); }

// IM5 to IM11 are ignored on the TD-SCDMA bands, which measure IM3 only.
bool KeepsIm3Only(int band) { return band == BAND_TDF || band == BAND_TDA; }

}  // namespace

// Ticks are worked out from the current state whenever an updater is asked, not set by the
// handlers. A refused or ignored command therefore leaves the tick on the setting that still
// holds.
void CMainFrame::RegisterConfigCommands()
{
    for (const ModeCommand& command : kModeCommands) {
        const int mode = command.mode;
        m_actions->SetUpdater(command.commandId, [mode] { return g_nMeasMode == mode; });
    }
    m_actions->SetHandler(ID_FIXED_FREQ_MODE, [this] { OnFixedFreqMode(); });
    m_actions->SetHandler(ID_SWEEP_MODE, [this] { OnSweepMode(); });
    m_actions->SetHandler(ID_SPECTRUM_MODE, [this] { OnSpectrumMode(); });
    for (const ImCommand& command : kImCommands) {
        const int type = command.imType;
        m_actions->SetHandler(command.commandId, [this, type] { OnImOrder(type); });
        m_actions->SetUpdater(command.commandId, [this, type] { return m_imType == type; });
    }
    m_actions->SetHandler(ID_REFLECTION, [this] { OnReflection(); });
    m_actions->SetUpdater(ID_REFLECTION, [this] { return m_reflTrans == PORT_REFLECTION; });
    m_actions->SetHandler(ID_TRANSMISSION, [this] { OnTransmission(); });
    m_actions->SetUpdater(ID_TRANSMISSION, [this] { return m_reflTrans == PORT_TRANSMISSION; });
    m_actions->SetHandler(ID_INTERNAL_RECEIVER, [this] { OnInternalReceiver(); });
    m_actions->SetUpdater(ID_INTERNAL_RECEIVER, [] { return g_nReceiverPort == RECEIVER_INTERNAL; });
    m_actions->SetHandler(ID_EXTERNAL_RECEIVER, [this] { OnExternalReceiver(); });
    m_actions->SetUpdater(ID_EXTERNAL_RECEIVER, [] { return g_nReceiverPort == RECEIVER_EXTERNAL; });
    m_actions->SetHandler(ID_INTER_BAND_TEST, [this] { OnInterBandTest(); });
    m_actions->SetUpdater(ID_INTER_BAND_TEST, [] { return g_bInterBand != 0; });
    m_actions->SetHandler(ID_START_STOP_MEAS, [this] { OnStartStopMeas(); });
    // Only the tick is bound here; the handler, OnSerialNumberField, belongs to the display
    // commands.
    m_actions->SetUpdater(ID_SERIAL_NUMBER_FIELD, [] { return g_bShowSerialNo != 0; });
}

namespace {

// Changes the measuring mode in a fixed order: refusals first, then the global and the view's
// texts, the reset, and last the setting file. A refused command has changed nothing.
void ChooseMeasMode(CMainFrame& frame, int mode)
{
    if (mode == MEAS_SWEEP && g_nInitialization < 1) {
        AfxMessageBox(QString::fromUtf8(kInitialisingText));
        return;
    }
    // The null test must stay first because the guards dereference the view. The chain stops at
    // the first guard that refuses, so the operator gets one message and not several.
    CKesmarFormView* view = frame.GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view) || ConfigGuards::RefuseUntilStopAnswered(*view) ||
        ConfigGuards::RefuseUntilDialogueEnds(*view) || ConfigGuards::RefuseWhileFileShown(*view))
        return;
    // TD-SCDMA-A has no sweep: the command leaves fixed mode on without a word.
    const bool unchanged = g_nMeasMode == mode || (mode == MEAS_SWEEP && frame.m_bandIndex == BAND_TDA);
    if (!unchanged) {
        // Stored before ResetMeasurementView, so that whatever the band's set-up reads there is
        // already the new mode.
        g_nMeasMode = mode;
        view->m_modeText = MeasModeText(mode);
        view->m_repeatText = RepeatText(mode);
        frame.ResetMeasurementView();
        // Spectrum mode goes straight on to the view's start/stop. RefuseWhileRunning has passed
        // by then, so no run was shown when the command came in.
        if (mode == MEAS_SPECTRUM)
            view->OnStartStopMeas();
        kMeasModeFlag.write(QByteArray::number(mode));
    }
    view->UpdateData(false);
}

}  // namespace

void CMainFrame::OnFixedFreqMode() { ChooseMeasMode(*this, MEAS_FIXED); }
void CMainFrame::OnSweepMode() { ChooseMeasMode(*this, MEAS_SWEEP); }
void CMainFrame::OnSpectrumMode() { ChooseMeasMode(*this, MEAS_SPECTRUM); }

// Sets the IM order and loads its set-up. Choosing the order already in force is not skipped: it
// resets the view and loads the set-up again.
void CMainFrame::OnImOrder(int imType)
{
    if (g_bInterBand)
        return;  // the inter-band test holds the IM choice until its dialog turns it off
    CKesmarFormView* view = GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view) || ConfigGuards::RefuseUntilDialogueEnds(*view) ||
        ConfigGuards::RefuseWhileFileShown(*view))
        return;
    view->m_replyFlag.clear();
    // IM3 is accepted on every band, so it needs no band check and resets without a condition.
    if (imType == IMTYPE_IM3) {
        m_imType = IMTYPE_IM3;
        view->m_imText = ImOrderText(IMTYPE_IM3);
        ResetMeasurementView();
        view->UpdateData(false);
    } else {
        if (m_imType != imType && !KeepsIm3Only(m_bandIndex)) {
            m_imType = imType;
            view->m_imText = ImOrderText(imType);
        }
        view->UpdateData(false);
        // Differs only when an IM3-only band turned the choice down. Then the old order stays, and
        // neither this reset nor the loading below takes place.
        if (m_imType == imType)
            ResetMeasurementView();
    }
    if (m_imType == imType) {
        // With the port closed the new order and its text stay as chosen, but the loading and the
        // frequency text below are left out.
        if (ConfigGuards::RefuseWhilePortClosed(*view))
            return;
        // Turns the type into the odd order number that the loaders take: type 1 gives 3, type 2
        // gives 5 and type 5 gives 11.
        const int order = 2 * imType + 1;
        // Left out while the external receiver measures; OnInternalReceiver sends the command for
        // the current order when it switches back.
        if (g_nReceiverPort != RECEIVER_EXTERNAL)
            PushCommand(Protocol::UseIdCommand(order));
        SelectImNumber(order);
        LoadBandImSetup(order);
    }
    // This is another control than IDC_CAL_START, whose caption RefuseWhileRunning tests, so the
    // condition can still hold after that guard has passed.
    if (view->ControlCaption(IDC_CAL_PANEL) != QString::fromUtf8(kCalibrationIdleText))
        view->UpdateGeneratorFreqText();
}

namespace {

// The port mode's text, pictures and status bit: what the view shows and the settings
// status the program holds for the mode the analyzer is put in.
void ShowPortMode(CKesmarFormView& view, int mode)
{
    // Any value other than PORT_TRANSMISSION counts as reflection, so exactly one of the two
    // pictures is left unhidden.
    const bool reflection = mode != PORT_TRANSMISSION;
    g_bySstStatus = SstStatusForPortMode(g_bySstStatus, !reflection);
    view.m_reflTransText = QString::fromUtf8(reflection ? kReflectionText : kTransmissionText);
    if (QWidget* picture = view.Control(IDC_REFLECTION_PICTURE))
        picture->setHidden(!reflection);
    if (QWidget* picture = view.Control(IDC_TRANSMISSION_PICTURE))
        picture->setHidden(reflection);
}

// Unlike the measuring mode, this needs an open port, because a change is queued for the analyzer
// at once. The frame's mode, the display, the command and the setting file change together.
void ChoosePortMode(CMainFrame& frame, int mode)
{
    CKesmarFormView* view = frame.GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view) || ConfigGuards::RefuseWhilePortClosed(*view) ||
        ConfigGuards::RefuseUntilDialogueEnds(*view) || ConfigGuards::RefuseWhileFileShown(*view))
        return;
    if (mode == PORT_TRANSMISSION)
        view->m_replyFlag.clear();
    // Choosing the current mode again queues no command and writes no file.
    if (frame.m_reflTrans != mode) {
        frame.m_reflTrans = mode;
        ShowPortMode(*view, mode);
        PushCommand(Protocol::PortModeCommand(mode == PORT_TRANSMISSION));
        kPortModeFlag.write(QByteArray::number(mode));
    }
    view->UpdateData(false);
}

// The receiver commands change what measures: like the other set-up commands they wait
// until no run or calibration is shown and the start-up dialogue is over.
bool ReceiverCommandRefused(CMainFrame& frame)
{
    // Without a view this refuses nothing, so the receiver commands go on. That is why
    // OnExternalReceiver tests the view again before it connects.
    CKesmarFormView* view = frame.GetActiveView();
    return view && (ConfigGuards::RefuseWhileRunning(*view) || ConfigGuards::RefuseUntilDialogueEnds(*view));
}

}  // namespace

// Shows the restored settings without queuing a command or writing a file. ShowPortMode also
// brings g_bySstStatus into line with the restored port mode.
void CMainFrame::ShowStartFlags(CKesmarFormView& view)
{
    view.m_modeText = MeasModeText(g_nMeasMode);
    view.m_repeatText = RepeatText(g_nMeasMode);
    ShowPortMode(view, m_reflTrans);
    if (g_DbcMode == 1)
        ShowUnitLabels(view, true);  // the panel's own labels name dBm
    view.UpdateData(false);
}

void CMainFrame::OnReflection() { ChoosePortMode(*this, PORT_REFLECTION); }
void CMainFrame::OnTransmission() { ChoosePortMode(*this, PORT_TRANSMISSION); }

void CMainFrame::OnInternalReceiver()
{
    if (ReceiverCommandRefused(*this))
        return;
    g_nReceiverPort = RECEIVER_INTERNAL;
    WriteSettingText(InternalReceiverMarker(), QByteArray());
    // The order may have changed while the external receiver was in use, when OnImOrder sends no
    // such command, so it is sent afresh here.
    PushCommand(Protocol::UseIdCommand(ReceiverImOrder(m_imType)));
}

void CMainFrame::OnExternalReceiver()
{
    // The test for a built external receiver comes first, so without one the command ends before a
    // guard can show its message.
    if (!ExternalReceiverBuilt() || ReceiverCommandRefused(*this))
        return;
    g_nReceiverPort = RECEIVER_EXTERNAL;
    if (ReadExistingSettingFile(InternalReceiverMarker(), 1))
        QFile::remove(SettingPath(InternalReceiverMarker()));
    PushCommand(Protocol::kExternalReceiver);
    if (CKesmarFormView* view = GetActiveView())
        view->VisaConnect();
}

// The test's flag is not set here. While g_bInterBand is on, OnImOrder ignores the IM commands.
void CMainFrame::OnInterBandTest()
{
    CKesmarFormView* view = GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view))
        return;
    RunInterBandDialog();
    view->UpdateData(false);
}

// RefuseWhileRunning has no place here, since the same command must get through during a run to
// stop it.
void CMainFrame::OnStartStopMeas()
{
    // From its shortcut Ctrl+M the command is a press, by the menu a choice.
    if (CKesmarFormView* view = GetActiveView())
        view->OnStartStopPressed(StartPress::TakeCommandPress());
}
