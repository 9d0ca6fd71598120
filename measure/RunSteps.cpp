#include "measure/RunSteps.h"

#include <utility>

#include <QPushButton>

#include <algorithm>
#include <cstring>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/NumberFormat.h"
#include "common/RunClock.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "measure/FormPictures.h"
#include "measure/RunReceiver.h"
#include "measure/RunRules.h"
#include "platform/LastChance.h"
#include "measure/RunValues.h"
#include "measure/StartPress.h"
#include "results/CurveMath.h"
#include "results/DataShow.h"

namespace RunSteps {
namespace {

std::int64_t g_pauseEndMs = 0;  // the run's clock at which a series' pause is over

void SetShown(CKesmarFormView& view, int id, bool shown)
{
    if (QWidget* control = view.Control(id))
        control->setHidden(!shown);
}

void SetStartPicture(CKesmarFormView& view, int picture)
{
    if (auto* button = dynamic_cast<PictureButton*>(view.m_btnStartStop))
        button->SetPicture(picture);
}

void SetScanButtonActive(CKesmarFormView& view, bool active)
{
    QPushButton* scan = view.m_btnScan;
    if (!scan)
        return;
    scan->setDefault(active);
    scan->setEnabled(active);
    scan->update();
}

float AlarmLimitDbm() { return EffectiveLimit(g_AlarmLimit, g_DbcMode == 1, g_DbcReference); }

// The values the verdict covers (RunValues): the run's, and those of the earlier runs of a
// data-replace series.
template <typename Test>
bool AnyValue(CKesmarFormView& view, Test test)
{
    const std::vector<float> values = RunValues::HighestPerSlot(Curve(view)->Store());
    return std::any_of(values.begin(), values.end(), test);
}

}  // namespace

QString OneDecimal(double value) { return QString::fromLatin1(CFormatBytes("%.1f", value)); }
QString TwoDecimals(double value) { return QString::fromLatin1(CFormatBytes("%.2f", value)); }
double NumberIn(const QString& text) { return LeadingDouble(text.toLatin1()); }
bool InternalReceiver() { return g_nReceiverPort == RECEIVER_INTERNAL; }

void Queue(const char* text, int code, float imFreq) { PushCommand(QByteArray(text), code, imFreq); }

void QueueRepeated(const char* text, int times)
{
    for (int i = 0; i < times; ++i)
        Queue(text);
}

void QueueFrequency(const char* name, float mhz, int code, float imFreq)
{
    PushCommand(Protocol::TenthsCommand(name, double(mhz)), code, imFreq);
}

void TagLastEntry(float imFreq)
{
    if (CommSendPoint <= 0)
        return;
    tagSend[CommSendPoint - 1] = Protocol::Step::kSweepUp;
    fim[CommSendPoint - 1] = imFreq;
}

void QueueFirstLevelQuery()
{
    if (!InternalReceiver() || CommSendPoint <= 0)
        return;
    const int last = CommSendPoint - 1;
    Queue(kLevelQuery, tagSend[last] + kFirstQueryOffset, fim[last]);
}

bool QueueNearlyFull() { return CommSendPoint > kQueueCapacity - kQueueHeadroom; }

DataShow* Curve(CKesmarFormView& view) { return &view.m_graph; }

void StartCurveRefresh(CKesmarFormView& view)
{
    if (DataShow* curve = Curve(view))
        curve->StartRefreshTimer();
}

void StopCurveRefresh(CKesmarFormView& view)
{
    if (DataShow* curve = Curve(view))
        curve->StopRefreshTimer();
}

void ShowWorstPoint(CKesmarFormView& view)
{
    if (g_fWorstFreq > 0.0f) {
        view.m_worstFreqText = OneDecimal(g_fWorstFreq);
        // Before the first value the worst point holds no level, and a 0.0 would read as one.
        view.m_worstLevelText = HasStoredValues(view) ? OneDecimal(g_fWorstLevel) : QString();
    }
}

QString WorstLevelReadout(const QString& worstLevelText)
{
    if (worstLevelText.isEmpty())
        return QString();
    const double worst = NumberIn(worstLevelText);
    return TagCalf1f2 ? TwoDecimals(worst + kCalibrationOffsetDb) : OneDecimal(worst);
}

void SetStartButtonText(CKesmarFormView& view, const char* text)
{
    if (!view.m_btnStartStop)
        return;
    const QString shown = QString::fromUtf8(text);
    if (view.m_btnStartStop->text() == shown)
        return;
    view.m_btnStartStop->setText(shown);
    if (std::strcmp(text, kStopText) == 0)
        StartPress::RunShown();
    else if (std::strcmp(text, kStartText) == 0)
        StartPress::RunEndShown();
}

void ShowRunningPanel(CKesmarFormView& view)
{
    SetScanButtonActive(view, false);
    SetStartButtonText(view, kStopText);
    SetStartPicture(view, kStopPicture);
    SetShown(view, IDC_LAMP_RED, true);
    SetShown(view, IDC_LAMP_UNLIT, false);
    SetShown(view, IDC_LAMP_GREEN, false);
}

void ShowIdlePanel(CKesmarFormView& view, bool lamps)
{
    SetStartButtonText(view, kStartText);
    if (lamps) {
        SetShown(view, IDC_LAMP_RED, false);
        SetShown(view, IDC_LAMP_UNLIT, false);
        SetShown(view, IDC_LAMP_GREEN, true);
    }
    SetStartPicture(view, kStartPicture);
    SetScanButtonActive(view, true);
}

namespace {
bool g_tonesOffForPause = false;
}  // namespace

bool PauseTimeUp() { return RunClock::NowMs() > g_pauseEndMs; }

bool TakeTonesOffForPause() { return std::exchange(g_tonesOffForPause, false); }

void QueueTonesOff(const char* stopCommand)
{
    Queue(stopCommand);
    Queue("#SPA0");
    Queue("#SPB0");
    g_tonesOffForPause = true;
}

void StartPause(CKesmarFormView& view, int pacingTimer, const char* stopCommand)
{
    view.Timers().KillTimer(pacingTimer);
    QueueTonesOff(stopCommand);
    g_bPauseIdle = 0;
    // The pause counts the ticks of timer 21 down from what is left of it, one more tick than
    // it counts: a tick that comes late (a stopped process, a busy machine) ends it all the same
    // once its time has passed on the clock. Half a tick keeps the last tick but one inside it.
    const int ticks = tagEndless ? EndlessInterval : g_nSweepInterval;
    g_pauseEndMs = RunClock::NowMs() + std::int64_t(std::max(ticks, 0)) * kWaitNextSweepPeriodMs +
                   kWaitNextSweepPeriodMs / 2;
    view.Timers().SetTimer(TimerId::WaitNextSweep, kWaitNextSweepPeriodMs);
}

void KillBeepTimers(CKesmarFormView& view)
{
    for (int id : {TimerId::BeepTimer1, TimerId::BeepTimer2, TimerId::BeepTimer3})
        view.Timers().KillTimer(id);
}

void KillPendingStartTimers(CKesmarFormView& view)
{
    for (int id : {TimerId::WaitQueueTimer, TimerId::AnalyzerSweepTimer, TimerId::AnalyzerSpectrumTimer})
        view.Timers().KillTimer(id);
}

bool AnyStoredValueFails(CKesmarFormView& view)
{
    if (g_bWarningOn != 0)
        return false;  // the alarm check is off
    const float limit = AlarmLimitDbm();
    return AnyValue(view, [limit](float v) { return LevelFails(v, limit); });
}

void ApplyShownFileVerdict()
{
    const float limit = AlarmLimitDbm();
    const auto fails = [limit](float v) { return LevelFails(v, limit); };
    const bool failing = g_bWarningOn == 0 && std::any_of(std::begin(StoreData), std::end(StoreData), fails);
    const bool values = std::any_of(std::begin(StoreData), std::end(StoreData), [](float v) { return v != 0.0f; });
    g_nResultStatus = RunRules::Verdict(failing ? RESULT_FAIL : RESULT_NONE, values && g_bRunReadFailed == 0);
}

bool HasStoredValues(CKesmarFormView& view)
{
    return AnyValue(view, [](float v) { return v != 0.0f; });
}

namespace {

// A failed exchange with a receiver read over VISA (a reading, or a write that set its centre
// frequency or started its sweep) leaves the run's readings in doubt. The USB sensor is read
// through its own session: the VISA errors of the analyzer commands every run writes say
// nothing of its readings.
bool VisaExchangeFailed()
{
    return !InternalReceiver() && g_nReceiverType != RX_NRPZ && g_bVisaError == 1;
}

// The run's readings are in doubt: a failed receiver exchange, or a tone's power that the
// analyzer answered without confirming it (every start sends such a power again; a tone's
// frequency answered so makes the readings after it lost by itself).
bool ReadingsInDoubt()
{
    return VisaExchangeFailed() || SetupUnconfirmed("SPWA") || SetupUnconfirmed("SPWB");
}

}  // namespace

void ApplyVerdict(CKesmarFormView& view)
{
    if (AnyStoredValueFails(view))
        g_nResultStatus = RESULT_FAIL;
    if (g_nResultStatus == RESULT_NONE)
        g_nResultStatus = RefusedSetupStatus();  // measured with settings the analyzer refused
    const bool stored = HasStoredValues(view);
    if (TagCalf1f2 == 0) {
        // What the saved files and the reload say of it.
        RecordRunEnd(g_nResultStatus, stored);
        if (ReadingsInDoubt())
            g_bRunReadFailed = 1;
    }
    const bool readingLost = g_bRunReadFailed != 0 || ReadingsInDoubt();
    g_nResultStatus = RunRules::Verdict(g_nResultStatus, !readingLost && stored);
}

bool AnalyzerReconnectDue()
{
    return g_bVisaError == 1 && !InternalReceiver() && g_nReceiverType == RX_ANALYZER;
}

void PutTonesOffOnWire() { LastChance::WriteTonesOff(); }

void PutTonesOffAheadOfTheReply(const CKesmarFormView& view)
{
    if (view.tagCommPend != 0)
        PutTonesOffOnWire();
}

bool OfferAnalyzerReconnect()
{
    PutTonesOffOnWire();  // the question may stay open for long
    return ActiveRunReceiver().AskedReconnect() != RunReceiver::Reconnect::Failed;
}

}  // namespace RunSteps
