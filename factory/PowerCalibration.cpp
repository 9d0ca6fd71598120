// The output-power calibration of the calibration panel (button 1232): for each chosen tone,
// frequency and level, a bisection of the level-control value "#RBSAL" between 0.0 and 5.0
// against the external receiver behind the attenuator; each value found is written into the
// analyzer's calibration pages. Timer 19 takes one step per tick while the link is idle,
// timer 30 ends the run once the queue has drained. The run works on the copy of the panel
// taken at its start (CalRunSetup); a point that does not converge, a level no setting gives,
// an analyzer that stops answering, or a tone or band command from anything else ends it
// without writing the point in work.
// A point counts as found only where the output crossed its target inside the bracket's window.
#include <QString>

#include <algorithm>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/ExternalReceiver.h"
#include "common/FactorySequence.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/NumberFormat.h"
#include "common/PanelTexts.h"
#include "factory/CalibrationGrid.h"
#include "factory/CalibrationRules.h"
#include "factory/FactoryView.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "link/ReceiverReading.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunReceiver.h"
#include "measure/RunSteps.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

constexpr char kChooseTone[] = "Please select f1 or/and f2 to do calibration.";
constexpr char kNoAddress[] = "This band and grid have no place in the calibration tables.";
constexpr char kReceiverError[] = "Receiver Error! \r\nCheck and do calibration again.";
constexpr char kFinished[] = "Calibration finished!";
constexpr char kNotConverged[] = "Calibration stopped: %1 MHz, %2 dBm did not converge.\r\nNothing was written for it.";
constexpr char kNotReached[] = "校准已停止：%1 MHz 处目标 %2 dBm，接收机读数 %3 dBm。\r\n没有设置能得到这个电平；该点没有写入任何值。";
constexpr char kAnalyzerLost[] = "校准已停止：分析仪不再应答。\r\n之后没有再写入任何值。";
constexpr char kWriteFailed[] = "校准已停止：%1。\r\n之后没有再写入任何值。";
constexpr char kHalfWritten[] = "%1 MHz、%2 dBm 的点可能只写入了一部分，请重新校准该点。";
constexpr char kDisturbed[] =
    "Calibration stopped: the tones or the band were changed during the calibration.\r\nNothing more was written.";

constexpr char kSweepCommand[] = "INIT;*WAI";

constexpr int kStepPeriodMs = 203;
constexpr int kDonePeriodMs = 1500;
constexpr int kSensorReads = 10;
constexpr double kHzPerMhz = 1e6;

// Readings taken for the point in work, and whether it is searched again over the whole range.
int g_pointReadings = 0;
bool g_pointWidened = false;
// Readings of the point in work that found the USB sensor at its floor.
int g_sensorFloorReads = 0;

// The point whose two writes were queued since the last step: the next step finds them
// answered, or names the point as one that may be left half-written.
struct PointInWrite {
    bool queued = false;
    int mhz = 0;
    float level = 0.0f;
};
PointInWrite g_pointInWrite;

CalTable& ToneTable(bool toneF1) { return toneF1 ? g_calTableF1 : g_calTableF2; }
const CalSetup& Run() { return CalRunSetup(); }

QByteArray FreqCommand(bool toneF1, int mhz)
{
    return Protocol::TenthsCommand(toneF1 ? Protocol::kFreqA : Protocol::kFreqB, mhz);
}

QByteArray PowerCommand(bool toneF1, int dbm)
{
    return Protocol::TenthsCommand(toneF1 ? Protocol::kPowerA : Protocol::kPowerB, dbm);
}

// A spectrum analyzer starts a single sweep at the new centre frequency.
void TuneAnalyzer(int mhz)
{
    if (g_nReceiverType != RX_ANALYZER)
        return;
    ActiveRunReceiver().Write(QString::fromLatin1(kSweepCommand));
    ActiveRunReceiver().Write(QStringLiteral("FREQUENCY:CENTER ") +
                              QString::fromLatin1(CFormatBytes("%.0f", mhz * kHzPerMhz)) + QStringLiteral("Hz"));
}

void SendSetting(const CalPoint& point)
{
    g_fCalSetting = point.low + (point.high - point.low) / 2.0f;
    PushCommand(Protocol::LevelControlCommand(g_fCalSetting));
}

// The first point of a tone: its tone on, its power range, its first frequency.
void StartTone(bool toneF1)
{
    const CalSetup& run = Run();
    PushCommand(toneF1 ? "#SPA1" : "#SPB1");
    if (run.levels.start < kCalHighRangeDbm || double(run.firmware) > 4.99)
        PushCommand(PowerCommand(toneF1, run.levels.start));
    const CalGrid& grid = run.Tone(toneF1);
    PushCommand(FreqCommand(toneF1, grid.start));
    TuneAnalyzer(grid.start);
    SendSetting(ToneTable(toneF1)[0][0]);
}

// One reading of the receiver: its level; none when it failed or read nothing; or `again`
// while the USB sensor reads its floor: it is read again at the next step, the window's events
// handled between, so that a stop is taken while the tone is on. Ten floor readings are none.
struct OutputReading {
    bool again = false;
    std::optional<double> dbm;
};

OutputReading ReadOutput()
{
    const std::optional<ReceiverReading> reading = ActiveRunReceiver().Read(AnalyzerReadOrder::MarkerThenSweep);
    if (g_nReceiverType == RX_NRPZ && reading && reading->text == QLatin1String(kSensorFloorText)) {
        if (++g_sensorFloorReads < kSensorReads)
            return {true, std::nullopt};
        g_sensorFloorReads = 0;
        return {};
    }
    g_sensorFloorReads = 0;
    if (!reading)
        return {};
    return {false, reading->dbm};
}

// The calibration ends without success: no more steps, and its tone goes off at once, behind
// only what is queued already (a point's writes); the end step then closes the sequence.
void BreakOff(CKesmarFormView& view)
{
    g_pointReadings = 0;
    g_pointWidened = false;
    g_sensorFloorReads = 0;
    g_bCalStopped = 1;
    view.Timers().KillTimer(TimerId::CalStepTimer);
    FactoryView::SwitchOffTonesOnWire();
    RunSteps::PutTonesOffAheadOfTheReply(view);
    view.Timers().SetTimer(TimerId::CalDoneTimer, kDonePeriodMs);
}

// Seeds rows 1 .. last from row 0.
void SeedRows(CalTable& table, int fromRow, int toRow, int levels)
{
    for (int k = fromRow; k <= toRow && k < kCalTableRows; ++k) {
        for (int j = 0; j < levels && j < kCalTableColumns; ++j)
            table[k][j] = SeededPoint(table[0][j]);
    }
}

void QueuePointWrite(const CalPages& pages, int address, const CalValue& value, int mhz, float level)
{
    g_pointInWrite = {true, mhz, level};
    g_byCalTable[4] = static_cast<unsigned char>(pages.high);
    g_byCalTable[5] = static_cast<unsigned char>(address);
    g_byCalTable[6] = static_cast<unsigned char>(value.high);
    g_byCalTable[8] = static_cast<unsigned char>(pages.low);
    g_byCalTable[9] = static_cast<unsigned char>(address);
    g_byCalTable[10] = static_cast<unsigned char>(value.low);
    PushCommand(Protocol::kWaitBinary);
    PushCommand(Protocol::kWait);
    PushCommand(Protocol::kMemoryWrite, Protocol::Step::kCalWriteX);
    PushCommand(Protocol::kWait);
    PushCommand(Protocol::kMemoryWrite, Protocol::Step::kCalWriteY);
    PushCommand(Protocol::kWaitText);
    PushCommand(Protocol::kWait);
}

// The end step runs in the message's own loop: the tones go off while the operator reads why.
void BreakOffWith(CKesmarFormView& view, const QString& message)
{
    BreakOff(view);
    AfxMessageBox(message);
}

// Why the analyzer took nothing more: it stopped answering, or a write of it failed; and the
// point whose writes were on their way then.
QString AnalyzerStoppedMessage()
{
    const QString failure = FactorySequenceFailure();
    QString text = failure.isEmpty() ? Tr(kAnalyzerLost) : Tr(kWriteFailed).arg(failure);
    if (g_pointInWrite.queued && !FactorySequenceSettingFailed())
        text += QStringLiteral("\r\n") + Tr(kHalfWritten).arg(g_pointInWrite.mhz).arg(double(g_pointInWrite.level), 0, 'f', 1);
    return text;
}

// The message of a point that is not written: its logged frequency and level.
QString PointMessage(const char* text, int mhz, float level, double out = 0.0)
{
    return Tr(text).arg(mhz).arg(double(level), 0, 'f', 1).arg(out, 0, 'f', 2);
}

// The panel checked and copied; false after the message of the check that failed.
bool TakeRunSetup(CKesmarFormView& view)
{
    if (!CalPanelAccepted(view, kChooseTone))
        return false;
    const CalModel model = CalModelOf(view.m_devType);
    if (model != CalModel::Other) {
        AlignStarts(model, view.SelectedBand(), view.m_calF1Start, view.m_calF2Start);
        view.UpdateData(false);
    }
    const CalSetup setup = CalSetupOf(view);
    if (!CalGridSizesAccepted(setup) || !CalGridPlacesAccepted(setup))
        return false;
    CalRunSetup() = setup;
    return true;
}

}  // namespace

void CKesmarFormView::OnCal()
{
    if (!CalReceiverAccepted())
        return;
    FactorySequenceStep own;
    if (FactoryView::PowerCalibrationRunning(*this)) {
        BreakOff(*this);
        return;
    }
    if (FactorySequenceActive() || !FactoryView::MeasurementIdle(*this)) {
        AfxMessageBox(QString::fromUtf8(FactorySequenceActive() ? FactorySequenceRefusal() : kStopFirstText));
        return;
    }
    if (LinkView::RefuseUntilDialogueEnds(*this))
        return;
    if (!TakeRunSetup(*this))
        return;

    BeginFactorySequence(FactorySequence::PowerCalibration);
    FactoryView::SetCaption(*this, IDC_CAL_START, FactoryView::kCalRunning);
    TagSettingcheck = 0;
    g_bHwInitRunning = 0;
    g_nCalFreqIndex = 0;
    g_nCalLevelIndex = 0;
    TagCalf1f2 = 0;
    g_bCalStopped = 0;
    g_bCalStopPointPending = 0;
    g_pointReadings = 0;
    g_pointWidened = false;
    g_sensorFloorReads = 0;
    g_pointInWrite = {};
    g_bCalToneF1 = Run().useF1 ? 1 : 0;
    const CalGrid& levels = Run().levels;
    for (CalTable* table : {&g_calTableF1, &g_calTableF2}) {
        for (int j = 0; j < levels.Count() && j < kCalTableColumns; ++j) {
            CalPoint& first = (*table)[0][j];
            first = CalPoint{float(levels.At(j))};
            WidenToWholeRange(first);
        }
    }
    m_hwInitLog.clear();
    StartTone(g_bCalToneF1 != 0);
    Timers().SetTimer(TimerId::CalStepTimer, kStepPeriodMs);
}

void CKesmarFormView::OnCalStepTimer()
{
    FactorySequenceStep own;
    if (tagCommPend == 0 && CommSendPoint == 0)
        CalibrationStep();
}

void CKesmarFormView::CalibrationStep()
{
    // The link sent nothing more once the analyzer stopped answering; a reading now would be
    // of a setting the analyzer may never have taken.
    if (FactorySequenceLostAnalyzer() || !FactorySequenceFailure().isEmpty() || !m_MSComm.GetPortOpen()) {
        BreakOffWith(*this, AnalyzerStoppedMessage());
        return;
    }
    g_pointInWrite = {};  // the last point's writes were answered
    if (TagCalf1f2 == 0) {
        TagCalf1f2 = 1;  // the start's commands are answered; the first reading is next
        return;
    }
    if (FactorySequenceDisturbed()) {
        BreakOffWith(*this, QString::fromLatin1(kDisturbed));
        return;
    }
    const OutputReading output = ReadOutput();
    if (output.again)
        return;
    if (!output.dbm) {
        // A point without a reading is never written.
        BreakOffWith(*this, QString::fromLatin1(kReceiverError));
        return;
    }
    const std::optional<double>& reading = output.dbm;
    const CalSetup& run = Run();
    const bool toneF1 = g_bCalToneF1 != 0;
    CalTable& table = ToneTable(toneF1);
    const int i = g_nCalFreqIndex;
    const int j0 = g_nCalLevelIndex;
    const double out = *reading + double(run.attenuation);
    const int lastLevel = std::min(LastLevelInRange(run.levels, j0), kCalTableColumns - 1);
    for (int j = j0; j <= lastLevel; ++j)
        TakeReading(table[i][j], out, g_fCalSetting);

    CalPoint& point = table[i][j0];
    const int logged = LoggedFrequency(run.model, run.Tone(toneF1), i);
    if (!BracketFound(point.low, point.high)) {
        if (++g_pointReadings >= kCalMaxReadingsPerPoint) {
            BreakOffWith(*this, PointMessage(kNotConverged, logged, point.level));
            return;
        }
        SendSetting(point);
        return;
    }
    if (!PointReached(point)) {
        // A seeded window the setting lies outside of: once more over the whole range.
        if (!g_pointWidened && !WindowIsWholeRange(point)) {
            g_pointWidened = true;
            WidenToWholeRange(point);
            SendSetting(point);
            return;
        }
        BreakOffWith(*this, PointMessage(kNotReached, logged, point.level, out));
        return;
    }

    m_hwInitLog.prepend(QString::fromLatin1(CFormatBytes("%d, %.1f, %.3f", logged, double(point.level),
                                                         double(g_fCalSetting))) +
                        QStringLiteral("\r\n"));
    UpdateData(false);
    const std::optional<int> address = CalAddressOf(run, logged);
    const CalPages pages = PagesFor(toneF1, run.firmware, point.level);
    if (!address || !IsByte(*address) || !IsByte(pages.high) || !IsByte(pages.low)) {
        BreakOffWith(*this, QString::fromUtf8(kNoAddress));
        return;
    }
    QueuePointWrite(pages, *address, ValueOf(point.low, point.high), logged, point.level);
    AdvanceCalibration();
}

void CKesmarFormView::AdvanceCalibration()
{
    const CalSetup& run = Run();
    const bool toneF1 = g_bCalToneF1 != 0;
    CalTable& table = ToneTable(toneF1);
    const CalGrid& grid = run.Tone(toneF1);
    const int n = grid.Count();
    const int levels = run.levels.Count();

    g_pointReadings = 0;
    g_pointWidened = false;
    ++g_nCalLevelIndex;
    if (g_nCalLevelIndex < levels) {
        if (EntersHighRange(run.levels, g_nCalLevelIndex))
            PushCommand(PowerCommand(toneF1, kCalHighRangeDbm));
        SendSetting(table[g_nCalFreqIndex][g_nCalLevelIndex]);
        return;
    }
    if (g_nCalFreqIndex == 0) {
        SeedRows(table, 1, n - 1, levels);
        if (CalToneRows(run, toneF1) > n) {
            SeedRows(table, n, n, levels);
            g_bCalStopPointPending = 1;
        }
    }
    g_nCalLevelIndex = 0;
    if (SpansPowerRanges(run.levels))
        PushCommand(PowerCommand(toneF1, run.levels.start));
    ++g_nCalFreqIndex;
    if (g_nCalFreqIndex < n) {
        PushCommand(FreqCommand(toneF1, grid.At(g_nCalFreqIndex)));
        TuneAnalyzer(grid.At(g_nCalFreqIndex));
        if (run.levels.start == kCalHighRangeDbm)
            PushCommand(PowerCommand(toneF1, kCalHighRangeDbm));
        SendSetting(table[g_nCalFreqIndex][0]);
        return;
    }
    if (g_bCalStopPointPending) {
        g_bCalStopPointPending = 0;
        PushCommand(FreqCommand(toneF1, grid.stop));
        TuneAnalyzer(grid.stop);
        SendSetting(table[n][0]);
        return;
    }
    if (toneF1 && run.useF2) {
        g_bCalToneF1 = 0;
        g_nCalFreqIndex = 0;
        g_nCalLevelIndex = 0;
        m_hwInitLog = QStringLiteral("\r\n\r\n");
        PushCommand("#SPA0");
        StartTone(false);
        return;
    }
    Timers().KillTimer(TimerId::CalStepTimer);
    TagCalf1f2 = 0;
    Timers().SetTimer(TimerId::CalDoneTimer, kDonePeriodMs);
}

// Closing the panel during a calibration ends it as a stop does.
void CKesmarFormView::StopPowerCalibrationOnClose()
{
    FactorySequenceStep own;
    FactoryView::SetCaption(*this, IDC_CAL_START, FactoryView::kCalIdle);
    BreakOff(*this);
}

void CKesmarFormView::OnCalDoneTimer()
{
    FactorySequenceStep own;
    if (CommSendPoint != 0 || tagCommPend != 0)
        return;  // the table writes still queued go out first
    Timers().KillTimer(TimerId::CalDoneTimer);
    m_MSComm.GetInput();
    m_revdatastr.clear();
    LinkView::ReopenPortIfOpen(*this, CMSComm::kInputModeText);
    FactoryView::SetCaption(*this, IDC_CAL_START, FactoryView::kCalIdle);
    PushCommand("#SPB0");
    PushCommand("#SPA0");
    // The last point's writes have no step after them: their answer is judged here.
    const bool writesFailed = FactorySequenceLostAnalyzer() || !FactorySequenceFailure().isEmpty();
    const bool finished = g_bCalStopped == 0 && !writesFailed;
    const QString stopped = g_bCalStopped == 0 && writesFailed ? AnalyzerStoppedMessage() : QString();
    EndFactorySequence(FactorySequence::PowerCalibration);
    TagCalf1f2 = 0;
    g_bCalStopped = 0;
    g_pointInWrite = {};
    if (finished)
        AfxMessageBox(QString::fromLatin1(kFinished));
    else if (!stopped.isEmpty())
        AfxMessageBox(stopped);
}
