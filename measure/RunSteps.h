#pragma once
#include <QString>

class CKesmarFormView;
class DataShow;

// Steps that the run start, the run timers and the stop share: queuing, the panel's run and
// idle faces, the settings check, the curve refresh and the one verdict rule.
namespace RunSteps {

inline constexpr char kStartText[] = "启动测量";
inline constexpr char kStopText[] = "停止测量";
inline constexpr int kStartPicture = 179;
inline constexpr int kStopPicture = 192;
inline constexpr char kLevelQuery[] = "#IMP?";
inline constexpr int kFirstQueryOffset = 20;  // "#IMP?" after a tagged start entry: its code + 20
inline constexpr int kStepQueryOffset = 10;   // "#IMP?" after a sweep step: its code + 10
inline constexpr int kQueueHeadroom = 8;      // commands one sweep tick queues at most
inline constexpr float kCalibrationOffsetDb = 150.0f;  // the read-back stores levels below the cell

QString OneDecimal(double value);
QString TwoDecimals(double value);
double NumberIn(const QString& text);
bool InternalReceiver();

void Queue(const char* text, int code = 0, float imFreq = 0.0f);
void QueueRepeated(const char* text, int times);
// name + "%.5d" of the frequency in tenths of a MHz, rounded half up.
void QueueFrequency(const char* name, float mhz, int code = 0, float imFreq = 0.0f);
// The entry just queued becomes a sweep step (code 2) of the IM frequency.
void TagLastEntry(float imFreq);
// With the internal receiver: "#IMP?" with the last entry's code + 20 and its IM frequency.
void QueueFirstLevelQuery();
// A sweep timer leaves its tick while the queue could not take what the tick queues.
bool QueueNearlyFull();

DataShow* Curve(CKesmarFormView& view);
void StartCurveRefresh(CKesmarFormView& view);
void StopCurveRefresh(CKesmarFormView& view);

// The worst point of the curve into the view's worst-point texts, while it has a frequency;
// the level text stays empty until the run has a value.
void ShowWorstPoint(CKesmarFormView& view);
// The large read-out of the worst level when a run ends: "%.1f" of it ("%.2f" of it plus the
// cell's 150 dB in a calibration read-back); empty when no value was measured.
QString WorstLevelReadout(const QString& worstLevelText);

// Button 1023 "停止测量" with its red face, the scan button disabled, the red lamp alone.
void ShowRunningPanel(CKesmarFormView& view);
// Button 1023 "启动测量" with picture 179, the scan button enabled again; with `lamps` the
// green lamp alone.
void ShowIdlePanel(CKesmarFormView& view, bool lamps);
void SetStartButtonText(CKesmarFormView& view, const char* text);

// The tones off on the wire at once, before a run's saving writes a file or anything after a
// run asks: written straight to the port while a tone may be on (the queued end commands
// follow in their turn, and their answers count the tones off).
void PutTonesOffOnWire();
// A stop's queued tones-off waits for the reply in flight, which an analyzer late inside its
// reply time-out gives only seconds later: while a reply is awaited the tones go off on the wire
// at once, and the queued commands follow in their turn.
void PutTonesOffAheadOfTheReply(const CKesmarFormView& view);
// `stopCommand` (the mode's measurement off) and both tones off are queued.
void QueueTonesOff(const char* stopCommand);
// The pause before the next run or sweep: the pacing timer stops, the tones go off, and
// timer 21 counts the pause.
void StartPause(CKesmarFormView& view, int pacingTimer, const char* stopCommand);
// The pause's time has passed on the run's clock, whatever ticks of timer 21 came.
bool PauseTimeUp();
// A pause switches the tones (and the fixed or sweep measurement) off. A repeated-data run
// after it sends no set-up of its own, so it takes this once to switch them on again.
bool TakeTonesOffForPause();

// Starts the settings check (timer 18) unless it is armed already.
void ArmSettingCheck(CKesmarFormView& view);
void KillBeepTimers(CKesmarFormView& view);
// Timers of an earlier start that must not outlive a new start or a stop: the pending start
// (34) and the external analyzer's set-up timers (11, 32).
void KillPendingStartTimers(CKesmarFormView& view);

// The one verdict rule: every stored value of the run is tested against the alarm line
// (as the curve tests the values it shows), then 1 and 101 give FAIL, the analyzer's errors
// stay, and anything else gives PASS when the run has values and lost no reading, else no
// verdict.
void ApplyVerdict(CKesmarFormView& view);
bool AnyStoredValueFails(CKesmarFormView& view);
// The same rule for a shown result file, on the values it put into StoreData against the
// alarm line it brought: FAIL when one lies above it, PASS when it has values, else none.
void ApplyShownFileVerdict();
bool HasStoredValues(CKesmarFormView& view);

// The asked reconnect of the external spectrum analyzer after a failed exchange; false only
// when a reconnect attempt failed.
bool OfferAnalyzerReconnect();
bool AnalyzerReconnectDue();

}  // namespace RunSteps
