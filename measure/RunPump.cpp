// Timer 3 around the command pump: before each send the value of the sweep point just left is
// read from an external receiver and the read-out follows the next point; on the ticks that
// send nothing the end of a pass runs its phases (tones off, verdict, settling, pass end).
#include <QString>

#include <optional>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/ShellTypes.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunReceiver.h"
#include "measure/RunSeries.h"
#include "measure/RunSteps.h"

namespace {

using namespace RunSteps;

constexpr double kReadoutStepMhz = 0.05;
constexpr int kDrainedPhase = 30;
constexpr int kSettledPhase = 29;
constexpr int kLastSettlingPhase = 5;
constexpr int kPassEndPhase = 4;
constexpr int kEndOfPassPhase = 3;
constexpr double kHzPerMhz = 1000000.0;

bool g_inPassEnd = false;  // the pass end asks questions; its own tick must not come back

void ShowPointLevel(CKesmarFormView& view, float level)
{
    g_bNewData = 1;
    const float shown = (TagCalf1f2 ? level + view.m_attenuationCell : level) -
                        (g_DbcMode == 1 ? g_DbcReference : 0.0f);
    const QString text = TagCalf1f2 ? TwoDecimals(shown) : OneDecimal(shown);
    if (view.m_resultText.contains(QLatin1Char(' ')))
        return;
    view.m_resultText = text;
    if (!TagCalf1f2 && IsNewWorstValue(text))
        g_strWorstValue = text;
}

// The point's value goes where the internal receiver's value of the same point goes.
void StorePointValue(CKesmarFormView& view, int code, float imFreq, const ReceiverReading& reading)
{
    const float level = float(reading.dbm) + g_fRunPathLoss + g_fRunRxLoss;
    const float stored =
        StorableLevel(TagCalf1f2 ? level - (kCalibrationOffsetDb - view.m_attenuationCell) : level);
    if (code == Protocol::Step::kSweepUp || code == Protocol::Step::kSweepDown) {
        const bool upPart = code == Protocol::Step::kSweepUp || (g_bWithSpectrum && finish_swp_tms == 0 && !TagCalf1f2);
        const int slot = SweepValueSlot(imFreq, upPart);
        if (slot >= 0)
            StoreData[slot] = stored;
        else
            RecordLostReading();  // no point of the curve to file it at
        if (TagCalf1f2)
            view.ShowReadBackPoint(code, imFreq);
    }
    ShowPointLevel(view, level);
}

enum class PointRead { Done, Again, Stopped };

// While an external receiver reads a sweep point (a sensor at its floor is read again and again)
// the analyzer holds the point's tones: the stepped one at the frequency its command set, the
// other at the pass's held frequency. The read-outs show them, from the pass's first point on.
// The frequency a tone command sets ("#SFA08690", or its echo "SFA08690" with `name` "SFA").
std::optional<QString> ToneOf(const QByteArray& command, const QByteArray& name)
{
    if (!command.startsWith(name))
        return std::nullopt;
    bool number = false;
    const double tenths = command.mid(name.size()).toDouble(&number);
    return number ? std::optional<QString>(OneDecimal(tenths / 10.0)) : std::nullopt;
}

void ShowTonesOfPointInFlight(CKesmarFormView& view, bool upPass)
{
    const std::optional<QString> tone = ToneOf(TagCurrentCommand, QByteArray(upPass ? Protocol::kFreqA : Protocol::kFreqB).mid(1));
    if (!tone)
        return;
    view.m_f1Text = upPass ? *tone : OneDecimal(g_fSwpFixF1);
    view.m_f2Text = upPass ? OneDecimal(swpfixf2) : *tone;
}

// With an external receiver, a sweep run's tone command goes out next: its read-out shows the
// tone from now on. The point in flight was read just before, and that reading is what moved the
// read-outs, so the down pass's held tone 1 would show the up pass's last point for the whole
// dwell of the first down point. (The analyzer's own level reply, which follows each point's
// command at once, moves them in step with the tones.)
void ShowToneGoingOut(CKesmarFormView& view)
{
    if (InternalReceiver() || g_nMeasMode != MEAS_SWEEP || TagCalf1f2 || !view.RunShown() || CommSendPoint <= 0)
        return;
    if (const std::optional<QString> tone = ToneOf(CommSendCmd[0], Protocol::kFreqA))
        view.m_f1Text = *tone;
    else if (const std::optional<QString> tone = ToneOf(CommSendCmd[0], Protocol::kFreqB))
        view.m_f2Text = *tone;
    else
        return;
    view.UpdateData(false);
}

// The command in flight carried a sweep point: its value is read before the tones move on.
// Again: the sensor is read once more on the next step; Stopped: the receiver was lost and the
// run stopped.
PointRead ReadPointInFlight(CKesmarFormView& view)
{
    const float imFreq = fim[kInFlightFimSlot];
    if (!(imFreq > 0.0f))
        return PointRead::Done;
    if (!InternalReceiver() && !view.RunShown() && !TagCalf1f2) {
        // A stopped run was judged and saved without the point still in flight, as the
        // analyzer's own reply to it is not stored: it is not read, and its tones-off goes out
        // behind it.
        ResetLostReadings();
        return PointRead::Done;
    }
    if (SweepAxisEntry(imFreq) < 0) {
        // A sweep point's reading with no place on the curve is lost, not dropped unseen;
        // other commands carry frequencies that are no points.
        const int code = tagSend[kInFlightCodeSlot];
        if (!InternalReceiver() && (code == Protocol::Step::kSweepUp || code == Protocol::Step::kSweepDown))
            RecordLostReading();
        return PointRead::Done;
    }
    if (!InternalReceiver()) {
        const int code = tagSend[kInFlightCodeSlot];
        if (!TagCalf1f2 && (code == Protocol::Step::kSweepUp || code == Protocol::Step::kSweepDown))
            ShowTonesOfPointInFlight(view, code == Protocol::Step::kSweepUp);
        const SweepPointRead read = ReadSweepPoint(g_nReceiverType);
        if (read.again) {
            view.UpdateData(false);
            return PointRead::Again;
        }
        if (!read.reading)
            RecordLostReading();  // a failed reading is not stored; the run cannot pass
        else if (!LevelLostToRefusedTone())
            StorePointValue(view, code, imFreq, *read.reading);
        // The tones are at the point whatever became of its reading: the read-out follows.
        if (!TagCalf1f2 && (code == Protocol::Step::kSweepUp || code == Protocol::Step::kSweepDown))
            view.FollowSweepReadout(code == Protocol::Step::kSweepUp);
        if (ReceiverLost(read.reading)) {
            view.StopMeasOnReceiverLoss();
            return PointRead::Stopped;
        }
    }
    view.UpdateData(false);
    return PointRead::Done;
}

void FollowNextPoint(CKesmarFormView& view)
{
    const float next = fim[0];
    if (!(next > 0.0f))
        return;
    view.m_fimText = OneDecimal(next);
    if (!InternalReceiver()) {
        const QByteArray hz = CFormatBytes("%.0f", double(next) * kHzPerMhz);
        ActiveRunReceiver().Write(QStringLiteral("FREQUENCY:CENTER ") + QString::fromLatin1(hz) + QStringLiteral("Hz"));
    }
}

void PassDrained(CKesmarFormView& view)
{
    if (finish_swp_tms + 1 == g_nSweepTimes && !tagEndless) {
        Queue("#SPA0");
        Queue("#SPB0");
        Queue("#MSWL0");
    }
    g_nSweepPhase = kDrainedPhase;
    QueueFrequency(Protocol::kFreqB, swpfixf2);
    view.UpdateData(false);
}

// The panel back to idle at a sweep run's end; `endCommands` also switches the tones off.
void EndSweepPanel(CKesmarFormView& view, bool endCommands)
{
    view.m_fimText = view.m_worstFreqText;
    Queue(Protocol::kReflection);
    if (endCommands) {
        Queue("#SPA0");
        Queue("#SPB0");
    }
    SetStartButtonText(view, kStartText);
    ArmSettingCheck(view);
    view.m_replyFlag.clear();
    KillBeepTimers(view);
    ShowIdlePanel(view, true);
    view.UpdateData(false);
    g_nSweepPhase = 0;
    StopCurveRefresh(view);
}

// A failed reconnect of the external analyzer ends the run at once, without saving.
void EndAfterReconnectFailure(CKesmarFormView& view)
{
    view.m_resultText = view.m_worstLevelText;
    EndSweepPanel(view, false);
}

void EndSweepRun(CKesmarFormView& view)
{
    if (TagCalf1f2)
        g_nResultStatus = RESULT_NONE;
    else
        ApplyVerdict(view);  // values that came after the drained pass's verdict count too
    view.m_resultText = WorstLevelReadout(view.m_worstLevelText);
    EndSweepPanel(view, true);
    view.AfterRunEnd();
    view.CalReadBackEnded();
}

void NextSweepOfRun(CKesmarFormView& view)
{
    if (TagCalf1f2) {
        view.CalReadBackNextLevel();
        return;
    }
    if (!g_bPauseIdle)
        return;  // the pause runs; timer 21 starts the next sweep
    if (g_nSweepInterval != 0) {
        StartPause(view, TimerId::SweepTimer, "#MSWL0");
        return;
    }
    ++finish_swp_tms;
    g_bFirstRunOfSeries = 0;
    view.StartMeas();
}

void PassEnd(CKesmarFormView& view)
{
    ReentryGuard guard(g_inPassEnd);
    if (!guard)
        return;
    view.m_f2Text = OneDecimal(swpfixf2);
    view.ReloadCurves();  // the curve holds the whole pass before the next one starts
    ShowWorstPoint(view);
    if (AnalyzerReconnectDue()) {
        const bool reconnected = OfferAnalyzerReconnect();
        // The question runs a nested loop: a lost analyzer may have stopped the run meanwhile,
        // and a stopped run is not taken up again.
        if (!view.RunShown())
            return;
        if (!reconnected) {
            EndAfterReconnectFailure(view);
            return;
        }
    }
    if (g_nMeasMode == MEAS_SPECTRUM && !TagCalf1f2) {
        view.StartMeasRepData();
        return;
    }
    if (RunSeries::NextRunOfSeries(view, {TimerId::SweepTimer, "#MSWL0"}))
        return;
    if (!tagEndless && finish_swp_tms + 1 < g_nSweepTimes) {
        NextSweepOfRun(view);
        return;
    }
    EndSweepRun(view);
}

void SweepPhaseTick(CKesmarFormView& view)
{
    const int phase = g_nSweepPhase;
    if (phase == kEndOfPassPhase) {
        // Every point sent and the last one answered: an analyzer late inside its reply
        // time-out would otherwise bring the last level after the pass was judged and ended.
        if (CommSendPoint == 0 && view.tagCommPend == 0)
            PassDrained(view);
    } else if (phase == kDrainedPhase) {
        if (!InternalReceiver())
            WriteToReceiver("INIT:CONT ON");
        ApplyVerdict(view);
        g_nSweepPhase = kSettledPhase;
    } else if (phase >= kLastSettlingPhase && phase <= kSettledPhase) {
        --g_nSweepPhase;
    } else if (phase == kPassEndPhase) {
        PassEnd(view);
    }
}

}  // namespace

void CKesmarFormView::FollowSweepReadout(bool upPass)
{
    if (!upPass)
        m_f1Text = OneDecimal(g_fSwpFixF1);
    if (g_bStepValuePending) {
        if (!upPass)
            m_f2Text = OneDecimal(g_fSweepStartF2);
        g_bStepValuePending = 0;
        return;
    }
    const double shown = NumberIn(upPass ? m_f1Text : m_f2Text);
    if (upPass && double(g_fSweepStopF1) - shown > kReadoutStepMhz)
        m_f1Text = OneDecimal(shown + double(step));
    else if (!upPass && shown - double(g_fSweepStopF2) > kReadoutStepMhz)
        m_f2Text = OneDecimal(shown - double(step));
}

void CKesmarFormView::OnCommSendTimer()
{
    // The calibration read-back holds the points while it probes the power sensor.
    if (fim[kInFlightFimSlot] > 0.0f && SensorProbing())
        return;
    if (tagCommPend == 0 && CommSendPoint > 0) {
        m_consoleReply.clear();
        const PointRead read = ReadPointInFlight(*this);
        if (read == PointRead::Again)
            return;  // the point stays in flight; nothing is sent meanwhile
        if (read == PointRead::Done)
            FollowNextPoint(*this);
        ShowToneGoingOut(*this);
        CommandPumpTick();
        return;
    }
    SweepPhaseTick(*this);
}
