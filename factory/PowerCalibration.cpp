// The output-power calibration of the calibration panel (button 1232): for each chosen tone,
// frequency and level, a bisection of the level-control value "#RBSAL" between 0.0 and 5.0
// against the external receiver behind the attenuator; each value found is written into the
// analyzer's calibration pages. Timer 19 takes one step per tick while the link is idle,
// timer 30 ends the run once the queue has drained.
#include <QString>
#include <QThread>

#include <algorithm>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/ExternalReceiver.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/NumberFormat.h"
#include "factory/CalibrationGrid.h"
#include "factory/CalibrationRules.h"
#include "factory/FactoryView.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "link/ReceiverReading.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunReceiver.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr char kChooseTone[] = "Please select f1 or/and f2 to do calibration.";
constexpr char kNoAddress[] = "This band and grid have no place in the calibration tables.";
constexpr char kReceiverError[] = "Receiver Error! \r\nCheck and do calibration again.";
constexpr char kFinished[] = "Calibration finished!";
constexpr char kSweepCommand[] = "INIT;*WAI";

constexpr int kHighRangeDbm = 34;  // levels from here use the tone's high power range
constexpr int kStepPeriodMs = 203;
constexpr int kDonePeriodMs = 1500;
constexpr int kSensorReads = 10;
constexpr int kSensorPauseMs = 100;
constexpr double kHzPerMhz = 1e6;

CalTable& ToneTable(bool toneF1) { return toneF1 ? g_calTableF1 : g_calTableF2; }

// The level grid spans both power ranges: levels below 34 dBm are calibrated in the low one.
bool SpansRanges(const CKesmarFormView& view)
{
    return view.m_calLevelStart < kHighRangeDbm && view.m_calLevelStop > kHighRangeDbm - 1;
}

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
void StartTone(CKesmarFormView& view, bool toneF1)
{
    PushCommand(toneF1 ? "#SPA1" : "#SPB1");
    if (view.m_calLevelStart < kHighRangeDbm || double(FirmVersion) > 4.99)
        PushCommand(PowerCommand(toneF1, view.m_calLevelStart));
    const CalGrid grid = CalToneGrid(view, toneF1);
    PushCommand(FreqCommand(toneF1, grid.start));
    TuneAnalyzer(grid.start);
    SendSetting(ToneTable(toneF1)[0][0]);
}

// One reading of the receiver; nullopt when it failed or read nothing.
std::optional<double> ReadOutput()
{
    std::optional<ReceiverReading> reading = ActiveRunReceiver().Read(AnalyzerReadOrder::MarkerThenSweep);
    if (g_nReceiverType == RX_NRPZ) {
        for (int i = 1; i < kSensorReads && reading && reading->text == QLatin1String(kSensorFloorText); ++i) {
            QThread::msleep(kSensorPauseMs);
            reading = ActiveRunReceiver().Read(AnalyzerReadOrder::MarkerThenSweep);
        }
        if (reading && reading->text == QLatin1String(kSensorFloorText))
            return std::nullopt;
    }
    if (!reading)
        return std::nullopt;
    return reading->dbm;
}

// The calibration ends without success: no more steps, the end step switches the tones off.
void BreakOff(CKesmarFormView& view)
{
    g_bCalStopped = 1;
    view.Timers().KillTimer(TimerId::CalStepTimer);
    view.Timers().SetTimer(TimerId::CalDoneTimer, kDonePeriodMs);
}

// Seeds rows 1 .. last from row 0: the neighbours' values lie close to the first frequency's.
void SeedRows(CalTable& table, int fromRow, int toRow, int levels)
{
    for (int k = fromRow; k <= toRow && k < kCalTableRows; ++k) {
        for (int j = 0; j < levels && j < kCalTableColumns; ++j) {
            const CalPoint& first = table[0][j];
            table[k][j].level = first.level;
            table[k][j].low = std::max(first.low - 0.2f, kCalSettingLow);
            table[k][j].high = std::min(first.high + 0.2f, kCalSettingHigh);
        }
    }
}

void QueuePointWrite(const CalPages& pages, int address, const CalValue& value)
{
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

}  // namespace

void CKesmarFormView::OnCal()
{
    if (!CalReceiverAccepted())
        return;
    if (FactoryView::PowerCalibrationRunning(*this)) {
        BreakOff(*this);
        return;
    }
    if (!CalPanelAccepted(*this, kChooseTone))
        return;
    const CalModel model = CalModelOf(m_devType);
    if (model != CalModel::Other) {
        AlignStarts(model, SelectedBand(), m_calF1Start, m_calF2Start);
        UpdateData(false);
    }
    if (!CalGridSizesAccepted(*this) || !CalGridPlacesAccepted(*this))
        return;

    FactoryView::SetCaption(*this, IDC_CAL_START, FactoryView::kCalRunning);
    TagSettingcheck = 0;
    g_bHwInitRunning = 0;
    g_nCalFreqIndex = 0;
    g_nCalLevelIndex = 0;
    TagCalf1f2 = 0;
    g_bCalStopped = 0;
    g_bCalStopPointPending = 0;
    g_bCalToneF1 = m_bCalF1 ? 1 : 0;
    const CalGrid levels = CalLevelGrid(*this);
    for (CalTable* table : {&g_calTableF1, &g_calTableF2}) {
        for (int j = 0; j < levels.Count() && j < kCalTableColumns; ++j)
            (*table)[0][j] = CalPoint{float(levels.At(j)), kCalSettingLow, kCalSettingHigh};
    }
    m_hwInitLog.clear();
    StartTone(*this, g_bCalToneF1 != 0);
    Timers().SetTimer(TimerId::CalStepTimer, kStepPeriodMs);
}

void CKesmarFormView::OnCalStepTimer()
{
    if (tagCommPend == 0 && CommSendPoint == 0)
        CalibrationStep();
}

void CKesmarFormView::CalibrationStep()
{
    if (TagCalf1f2 == 0) {
        TagCalf1f2 = 1;  // the start's commands are answered; the first reading is next
        return;
    }
    const std::optional<double> reading = ReadOutput();
    if (!reading) {
        // A point without a reading is never written.
        AfxMessageBox(QString::fromLatin1(kReceiverError));
        BreakOff(*this);
        return;
    }
    const bool toneF1 = g_bCalToneF1 != 0;
    CalTable& table = ToneTable(toneF1);
    const int i = g_nCalFreqIndex;
    const int j0 = g_nCalLevelIndex;
    const int levels = CalLevelGrid(*this).Count();
    int lastLevel = levels - 1;
    if (SpansRanges(*this) && m_calLevelStart + j0 < kHighRangeDbm)
        lastLevel = std::min(lastLevel, (kHighRangeDbm - 1 - m_calLevelStart) / m_calLevelDelta);
    const double out = *reading + double(m_attenuationCell);
    for (int j = j0; j <= lastLevel && j < kCalTableColumns; ++j)
        NarrowBracket(table[i][j].low, table[i][j].high, out, table[i][j].level, g_fCalSetting);

    CalPoint& point = table[i][j0];
    if (!BracketFound(point.low, point.high)) {
        SendSetting(point);
        return;
    }

    const CalModel model = CalModelOf(m_devType);
    const CalGrid grid = CalToneGrid(*this, toneF1);
    const int logged = LoggedFrequency(model, grid, i);
    m_hwInitLog.prepend(QString::fromLatin1(CFormatBytes("%d, %.1f, %.3f", logged, double(point.level),
                                                         double(g_fCalSetting))) +
                        QStringLiteral("\r\n"));
    UpdateData(false);
    const std::optional<int> address = CalAddressOf(*this, logged);
    const CalPages pages = PagesFor(toneF1, FirmVersion, point.level);
    if (!address || !IsByte(*address) || !IsByte(pages.high) || !IsByte(pages.low)) {
        AfxMessageBox(QString::fromUtf8(kNoAddress));
        BreakOff(*this);
        return;
    }
    QueuePointWrite(pages, *address, ValueOf(point.low, point.high));
    AdvanceCalibration();
}

void CKesmarFormView::AdvanceCalibration()
{
    const bool toneF1 = g_bCalToneF1 != 0;
    CalTable& table = ToneTable(toneF1);
    const CalGrid grid = CalToneGrid(*this, toneF1);
    const int n = grid.Count();
    const int levels = CalLevelGrid(*this).Count();

    ++g_nCalLevelIndex;
    if (g_nCalLevelIndex < levels) {
        if (m_calLevelStart + g_nCalLevelIndex * m_calLevelDelta == kHighRangeDbm)
            PushCommand(PowerCommand(toneF1, kHighRangeDbm));
        SendSetting(table[g_nCalFreqIndex][g_nCalLevelIndex]);
        return;
    }
    if (g_nCalFreqIndex == 0) {
        SeedRows(table, 1, n - 1, levels);
        if (CalToneRows(*this, toneF1) > n) {
            SeedRows(table, n, n, levels);
            g_bCalStopPointPending = 1;
        }
    }
    g_nCalLevelIndex = 0;
    if (SpansRanges(*this))
        PushCommand(PowerCommand(toneF1, m_calLevelStart));
    ++g_nCalFreqIndex;
    if (g_nCalFreqIndex < n) {
        PushCommand(FreqCommand(toneF1, grid.At(g_nCalFreqIndex)));
        TuneAnalyzer(grid.At(g_nCalFreqIndex));
        if (m_calLevelStart == kHighRangeDbm)
            PushCommand(PowerCommand(toneF1, kHighRangeDbm));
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
    if (toneF1 && m_bCalF2) {
        g_bCalToneF1 = 0;
        g_nCalFreqIndex = 0;
        g_nCalLevelIndex = 0;
        m_hwInitLog = QStringLiteral("\r\n\r\n");
        PushCommand("#SPA0");
        StartTone(*this, false);
        return;
    }
    Timers().KillTimer(TimerId::CalStepTimer);
    TagCalf1f2 = 0;
    Timers().SetTimer(TimerId::CalDoneTimer, kDonePeriodMs);
}

// Closing the panel during a calibration ends it as a stop does.
void CKesmarFormView::StopPowerCalibrationOnClose()
{
    FactoryView::SetCaption(*this, IDC_CAL_START, FactoryView::kCalIdle);
    BreakOff(*this);
}

void CKesmarFormView::OnCalDoneTimer()
{
    if (CommSendPoint != 0 || tagCommPend != 0)
        return;  // the table writes still queued go out first
    Timers().KillTimer(TimerId::CalDoneTimer);
    m_MSComm.GetInput();
    m_revdatastr.clear();
    LinkView::ReopenPortIfOpen(*this, CMSComm::kInputModeText);
    FactoryView::SetCaption(*this, IDC_CAL_START, FactoryView::kCalIdle);
    PushCommand("#SPB0");
    PushCommand("#SPA0");
    const bool finished = g_bCalStopped == 0;
    TagCalf1f2 = 0;
    g_bCalStopped = 0;
    if (finished)
        AfxMessageBox(QString::fromLatin1(kFinished));
}
