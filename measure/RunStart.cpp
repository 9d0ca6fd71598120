// The start/stop button and the common part of a run start: the checks, the report header,
// the band's plan, tone powers, IM order and losses. The measuring modes' parts follow in
// RunStartModes.cpp.
#include <QPushButton>
#include <QString>

#include "common/AlarmLimitFile.h"
#include "common/BandTable.h"
#include "common/Calibration.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/FactorySequence.h"
#include "common/FilesAndPaths.h"
#include "common/FrameSeam.h"
#include "common/ImSetupFile.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/InterBandSetup.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/PanelTexts.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"
#include "common/TraceOut.h"
#include "factory/FactoryView.h"
#include "link/LinkView.h"
#include "measure/CKesmarFormView.h"
#include "measure/PanelState.h"
#include "measure/RunPlan.h"
#include "measure/RunReceiver.h"
#include "measure/RunStartSteps.h"
#include "measure/RunSteps.h"
#include "measure/SettingFileChecks.h"
#include "measure/StartPress.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

using namespace RunSteps;

constexpr char kConnectQuestion[] = "设备未连接。现在连接？";
constexpr char kConnectCaption[] = "请先连接设备";
constexpr char kChoosePortMode[] = "请选择传输模式或反射模式";
constexpr char kChooseIm[] = "请选择 IM";
constexpr char kNotSupported[] = "Does not support the current selection!";
constexpr char kPowerUnit[] = "dBm";
constexpr char kNoReplyFlag[] = "0";
constexpr float kWaitQueueBelowFirmware = 4.29f;  // older analyzers take a run only on an empty queue
constexpr int kReportColumnWidth = 15;

// Beep counters at their limits: the beep timers stay silent until the read-out's colouring
// sets a counter back to 0.
constexpr int kIdleBeepCount16 = 3;
constexpr int kIdleBeepCount17 = 7;
constexpr int kIdleBeepCount28 = 1;

constexpr int kReportBandLine = 12;
constexpr int kReportImLine = 13;
constexpr int kReportPortLine = 14;
constexpr int kReportPowerLine = 17;
constexpr int kTdaIm3Order = 3;

void ClearMarkerTexts()
{
    for (QString* text : {&g_strMarkerText1, &g_strMarkerText2, &g_strMarkerText3, &g_strMarkerValue1,
                          &g_strMarkerValue2, &g_strMarkerValue3, &g_strMarkerName1, &g_strMarkerName2,
                          &g_strMarkerName3})
        text->clear();
}

// Nothing of a loaded file or the previous run stays on the display.
void ResetPreviousRun(CKesmarFormView& view)
{
    if (g_bFileStripShown)
        view.ToggleFileStrip();
    ClearMarkerTexts();
    ClearLoadedFiles();
    ClearRunProgress();
    g_bFirstRunOfSeries = 1;
    view.ClearStoredCurves();
    view.LetReadBackCurveGo();
}

void ArmSilentBeeps(CKesmarFormView& view)
{
    g_nBeepCount16 = kIdleBeepCount16;
    g_nBeepCount17 = kIdleBeepCount17;
    g_nBeepCount28 = kIdleBeepCount28;
    view.Timers().SetTimer(TimerId::BeepTimer1, kBeepTimer1PeriodMs);
    view.Timers().SetTimer(TimerId::BeepTimer2, kBeepTimer2PeriodMs);
    view.Timers().SetTimer(TimerId::BeepTimer3, kBeepTimer3PeriodMs);
}

// The port is closed: with the operator's Yes the analyzer is connected, and the run starts
// once its start-up dialogue has ended (timer 34).
void ConnectFirst(CKesmarFormView& view)
{
    g_nStartRefused = 2;
    const int answer = MessageBoxWithCaption(&view, QString::fromUtf8(kConnectQuestion),
                                             QString::fromUtf8(kConnectCaption), MB_YESNO);
    if (answer == IDYES && view.ConnectDev() == 1) {
        g_bStartAfterConnect = 1;
        g_nStartRefused = 0;
        RestartStartWait();
        view.Timers().SetTimer(TimerId::WaitQueueTimer, kWaitQueuePeriodMs);
        return;
    }
    g_nStartRefused = 1;
}

// A press while a start waits (for the queue or for a connection) takes the start back.
bool CancelPendingStart(CKesmarFormView& view)
{
    if (g_bStartAfterConnect != 1 && !view.Timers().IsRunning(TimerId::WaitQueueTimer))
        return false;
    g_bStartAfterConnect = 0;
    view.Timers().KillTimer(TimerId::WaitQueueTimer);
    return true;
}

QString PowerText(const QString& field)
{
    return QString::fromLatin1(CFormatBytes("%.1f", NumberIn(field) / 10.0 - double(g_PathLoss))) +
           QLatin1String(kPowerUnit);
}

// A run measures the band the analyzer is on: a shown result of another band gives way to it,
// on the panel too, before its plan and powers are read. With the analyzer on no band known, a
// shown result's band is not one to transmit in: no band path was ever sent for it.
bool TakeAnalyzerBand(FrameChoice& choice, CKesmarFormView& view)
{
    if (!choice.m_bandOfShownFile)
        return true;
    if (g_nAnalyzerBand == BAND_NONE) {
        RefuseStart(kChooseBandText);
        return false;
    }
    choice.SelectBand(g_nAnalyzerBand);
    view.m_Band_sel = BandTextOf(g_nAnalyzerBand);
    return true;
}

}  // namespace

const FrameChoice* BeginRunStart(CKesmarFormView& view)
{
    FrameSeam* seam = Frame();
    if (!seam) {
        g_nStartRefused = 1;
        return nullptr;
    }
    if (!TakeAnalyzerBand(seam->Choice(), view))
        return nullptr;
    SetReportLabels();
    if (!TakePortMode(seam->Choice().m_reflTrans))
        return nullptr;
    return &seam->Choice();
}

bool StartRefusedForRelease(const CKesmarFormView& view)
{
    if (!view.LettingGo() && !g_bAwaitingRepower)
        return false;
    g_nStartRefused = 1;
    return true;
}

bool TakePortMode(int portMode)
{
    if (portMode != PORT_TRANSMISSION && portMode != PORT_REFLECTION) {
        RefuseStart(kChoosePortMode);
        return false;
    }
    // Both port modes receive through port 2.
    g_fRunPathLoss = g_PathLoss2;
    g_strReport[kReportPortLine] =
        QString::fromUtf8(portMode == PORT_TRANSMISSION ? kTransmissionText : kReflectionText);
    return true;
}

void TakeBandReport(CKesmarFormView& view, const RunBand& row)
{
    g_strReport[kReportBandLine] = QString::fromUtf8(row.reportText);
    g_fRunRxLoss = view.RxLoss(row.rxLossSlot);
}

void AppendModelToReport()
{
    g_strReport[kReportBandLine] += QLatin1Char('/') + g_strModelDesc + QLatin1Char('/');
}

bool ReadRunTonePowers(CKesmarFormView& view, const QString& word)
{
    const TonePowerTexts powers = ReadCheckedTonePowers(word);
    strpow1 = powers.tone1;
    strpow2 = powers.tone2;
    g_strReport[kReportPowerLine] = PowerText(strpow1).leftJustified(kReportColumnWidth) + PowerText(strpow2);
    // A file shown before held its levels against its own powers without the line loss, and
    // may have named another band than the one the run takes from the analyzer.
    if (view.TakeDbcReferenceOfTones())
        return true;
    // The run's result could not be saved with that limit and loaded back.
    g_nStartRefused = 1;
    const float limit = DbcLimitAfterReference(CKesmarFormView::DbcReferenceOfTones());
    AfxMessageBox(Tr(kLimitWouldLeaveBoundsText).arg(LimitWithUnit(limit, "dBc")));
    return false;
}

namespace {

// The IM order's coefficients, report line and setup file; false (refused) for no order.
bool TakeImOrder(int imType, int band)
{
    const int order = ImOrderOf(imType);
    if (order == 0) {
        RefuseStart(kChooseIm);
        return false;
    }
    g_nImCoefF1 = imType + 1;
    g_nImCoefF2 = imType;
    g_strReport[kReportImLine] = QStringLiteral("IM") + QString::number(order);
    if (band == BAND_TDA && order == kTdaIm3Order)
        return true;  // TD-SCDMA-A's IM3 tones are its fixed pair
    if (const std::optional<ImSetupValues> values = ReadCheckedImSetup(band, order, false))
        StoreImSetup(*values);
    return true;
}

// The band's report text, receive loss and plan; false when the start ends here.
bool TakeBand(CKesmarFormView& view, int band, int imType)
{
    const RunBand* row = FindRunBand(band);
    if (!row) {
        g_fRunRxLoss = 0.0f;
        RefuseStart(kChooseBandText);
        return false;
    }
    TakeBandReport(view, *row);
    if (!LoadRunPlan(band, imType) && row->needsPlanRow) {
        AfxMessageBox(QString::fromLatin1(kNotSupported));
        return false;
    }
    AppendModelToReport();
    return true;
}

}  // namespace

void CKesmarFormView::LetReadBackCurveGo()
{
    if (!TagCalf1f2)
        return;
    CalReadBackEnded();  // a read-back not ended yet gives the operator's settings back
    FactoryView::GiveOperatorPanelBack(*this);
    TagCalf1f2 = 0;
}

bool CKesmarFormView::RunShown() const
{
    return !m_btnStartStop || m_btnStartStop->text() != QString::fromUtf8(kStartText);
}

namespace {

// Set while the start button's handler runs (outside every timer branch the dialog may open
// there), and when the inter-band dialog sent the start back to the handler's first step.
bool g_inStartButton = false;
bool g_startAgain = false;

}  // namespace

bool InterBandDialogMayOpen(const CKesmarFormView& view) { return g_inStartButton && !view.InTimerBranch(); }

void StartAgainAfterDialog() { g_startAgain = true; }

void CKesmarFormView::OnStartStopPressed(std::uint64_t pressStamp)
{
    if (!RunShown() && StartPress::MadeWhileRunShown(pressStamp)) {
        TraceOut("start: a press made while the run still showed is no start\n");
        return;
    }
    OnStartStopMeas();
}

void CKesmarFormView::OnStartStopMeas()
{
    // The start runs again here, never from inside itself, for as long as the dialog sends it
    // back. A start button pressed inside a timer branch's message loop keeps its own flags.
    const bool outerInButton = g_inStartButton;
    const bool outerAgain = g_startAgain;
    g_inStartButton = true;
    do {
        g_startAgain = false;
        StartStopOnce();
    } while (g_startAgain);
    g_inStartButton = outerInButton;
    g_startAgain = outerAgain;
}

void CKesmarFormView::StartStopOnce()
{
    if (!g_bShowSerialNo)
        m_dutSerial.clear();
    g_nPhaseSwitchTicks = 0;
    if (!Frame()) {
        g_nStartRefused = 1;
        return;
    }
    if (BatchReportRunning() && !RunShown()) {
        g_nStartRefused = 1;  // a batch report shows the loaded files one after another
        return;
    }
    g_bDutSerialEntered = 0;
    if (CancelPendingStart(*this))
        return;
    if (RunShown()) {
        StopMeas();
        return;
    }
    // A compensation typed and not yet taken is the one the operator means to run with.
    if (!TakePanelEntries())
        return;
    // The analyzer is being let go (the exit, a hand-over): nothing switches its tones on.
    if (LettingGo()) {
        g_nStartRefused = 1;
        return;
    }
    // A factory sequence drives the tones itself: only its own starts go on. The refusal
    // leaves g_nStartRefused alone: the fatigue test reads it as the end of its own start.
    if (FactorySequenceActive() && !InFactorySequenceStep()) {
        AfxMessageBox(QString::fromUtf8(FactorySequenceRefusal()));
        return;
    }
    // An initialised analyzer takes nothing until it has been powered again and found.
    if (g_bAwaitingRepower) {
        RefuseStart(kRepowerFirstText);
        return;
    }
    // A factory panel hides the curve and the start button: no run goes on unseen behind it.
    if (FactoryPanelShown() && !InFactorySequenceStep()) {
        g_nStartRefused = 1;
        AfxMessageBox(QString::fromUtf8(kCannotSetText));
        return;
    }
    ResetPreviousRun(*this);
    if (!m_MSComm.GetPortOpen()) {
        ConnectFirst(*this);
        return;
    }
    // The band set-up's answers mark the analyzer ready before the dialogue's status, whose
    // reply would drop the run's commands.
    if (g_nInitialization < 1 || LinkView::DialogueStatusAwaited(*this)) {
        AfxMessageBox(QString::fromUtf8(kInitialisingText));
        return;
    }
    // A run transmits in the band the panel shows. With none shown (a start-up whose band path
    // query went unanswered), a band the frame still holds from before is not one the analyzer
    // was set to: it may have been chosen while the analyzer was off.
    if (m_Band_sel == QString::fromUtf8(LinkView::kNoBandText)) {
        RefuseStart(kChooseBandText);
        return;
    }
    g_nResultStatus = RefusedSetupStatus();  // a refused set-up stays shown
    ClearLostReadings();
    m_resultText.clear();
    m_worstLevelText.clear();  // nothing of the run before stays on a read-out
    m_worstFreqText.clear();
    m_consoleReply.clear();
    ArmSilentBeeps(*this);
    TagSettingcheck = 0;
    Timers().KillTimer(TimerId::SettingCheck);
    m_replyFlag = QString::fromLatin1(kNoReplyFlag);
    g_nShowSweepGroup = 0;
    if (CommSendPoint == 0 || FirmVersion > kWaitQueueBelowFirmware)
        StartMeas();
    else
        Timers().SetTimer(TimerId::WaitQueueTimer, kWaitQueuePeriodMs);
}

void CKesmarFormView::StartAfterConnect()
{
    if (g_bStartAfterConnect == 1)
        Timers().SetTimer(TimerId::WaitQueueTimer, kWaitQueuePeriodMs);
}

void CKesmarFormView::StartMeas()
{
    if (StartRefusedForRelease(*this))
        return;
    g_bRunEndPending = 1;
    KillPendingStartTimers(*this);
    // A loaded file's read-outs no longer wait for its worst point once a run starts.
    RestartShowValuesWait();
    // A pause that a stop cut short does not shorten the next one.
    g_nSweepInterval = g_nSweepIntervalSet;
    EndlessInterval = g_nEndlessIntervalSet;
    g_bPauseIdle = 1;
    TakeTonesOffForPause();  // a full start switches the tones on itself
    ResetLostReadings();
    if (g_bInterBand) {
        StartMeasInterBand();
        return;
    }
    const FrameChoice* choice = BeginRunStart(*this);
    if (!choice)
        return;
    const FrameChoice& frame = *choice;
    step = 1.0f;
    g_nRunBand = frame.m_bandIndex;
    if (!TakeBand(*this, g_nRunBand, frame.m_imType))
        return;
    const QString word = BandFileWord(g_nRunBand);
    if (!ReadRunTonePowers(*this, word))
        return;
    if (!TakeImOrder(frame.m_imType, g_nRunBand))
        return;
    if (!QueueDueTonePowers(*this))
        return;
    StartModePart(*this);
}
