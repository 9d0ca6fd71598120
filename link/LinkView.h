#pragma once
#include <QString>

class CKesmarFormView;
struct FrameChoice;

// Small steps on the measurement form that the link's members share: the connection lamps,
// the connect button's three states, the port list, the run-state caption and reopening the
// port in another input mode.
#include "common/PendingSetup.h"

namespace LinkView {

inline constexpr char kNoBandText[] = "没有选择频带";
inline constexpr char kScanText[] = "扫描设备";
inline constexpr char kConnectText[] = "连接设备";
inline constexpr char kDisconnectText[] = "断开连接";
inline constexpr char kIdleStartText[] = "启动测量";

// Periods of the link's timers.
inline constexpr int kSenderPeriodMs = 10;      // timer 3, the command pump
inline constexpr int kReplyTimerMs = 1000;      // timer 10
inline constexpr int kConnectWaitMs = 100;      // timer 6
inline constexpr int kSettingCheckMs = 2000;    // timer 18
inline constexpr int kBandInitPeriodMs = 10;    // timer 24
inline constexpr int kScanPeriodMs = 2000;      // timer 25
inline constexpr int kRepowerPeriodMs = 2000;   // timer 31
// Reply-timer ticks after which a silent analyzer is given up (the fifth tick); a scan that
// finds CommPendCt above this follows such a give-up.
inline constexpr int kSilentTicks = 4;

// Milliseconds of a monotonic clock, as the tick count the reply time was measured with.
qint64 TickCount();

// "not connected": the unlit lamp alone; ready: the green lamp alone.
void ShowLampsNotConnected(CKesmarFormView& view);
void ShowGreenLamp(CKesmarFormView& view);

enum class ConnectState { Scan, Connect, Disconnect };
void SetConnectButton(CKesmarFormView& view, ConnectState state);
QString ConnectButtonText(const CKesmarFormView& view);
void SetConnectButtonShown(CKesmarFormView& view, bool shown);

// The port list 1080 with its label 1081: enabled and shown, or disabled and hidden.
void ShowPortList(CKesmarFormView& view, bool shown);

// The port is open and the start-up dialogue's status reply has not come yet: that reply
// empties the queue, so a command queued meanwhile would never reach the analyzer while the
// panel showed it in force (an analyzer slow to answer keeps the window open for many
// seconds). With the port closed the next dialogue starts from what the program holds.
bool DialogueStatusAwaited(const CKesmarFormView& view);
// The one refusal of every operator command that would queue analyzer commands in that
// window: "正在初始化，请稍等!", and true.
bool RefuseUntilDialogueEnds(const CKesmarFormView& view);

// A band whose path has no sweep (TD-SCDMA-A) forces IM3 in fixed mode: the frame's order (when
// there is a frame), the view's IM, mode and repetition texts as the mode commands show them.
void ForceIm3Fixed(FrameChoice* choice, CKesmarFormView& view);

// A start that waits for the connection or the end of the start-up dialogue is dropped.
void DropWaitingStart(CKesmarFormView& view);

// Button 1023 does not read "启动测量": a run is going.
bool RunGoing(const CKesmarFormView& view);

// A run's level query in flight (a fixed value or a sweep point the run keeps): its reply
// must bring a level. AwaitLevel marks the query just sent, LevelArrived takes the mark off,
// and EndLevelWait, at every end of the wait (a complete reply, a cut one, silence), counts
// the reading lost when no level arrived while the run still takes levels. A sweep point's
// wait moves the frequency read-out on at its end, whatever became of the reading: the
// analyzer transmits at that point either way.
void AwaitLevel(const CKesmarFormView& view, int inFlightCode);
void LevelArrived();
void EndLevelWait(CKesmarFormView& view);

// Switches the input mode. The port is closed and opened again only when it was open: a
// closed port takes the mode at its next open, it is never opened behind the link's back.
void ReopenPortIfOpen(CKesmarFormView& view, long inputMode);

// The analyzer stopped answering: a power calibration or a hardware initialisation that runs
// sends nothing more of what it queued. The calibration breaks off at its next step; the
// initialisation keeps its end marker, which ends it with the loss.
void DropSequenceOfLostAnalyzer();

// The tones as the analyzer was last heard (g_byTonesOnWire): a tone counts as on from the
// moment its on command is written, and as off only once the analyzer has echoed the off
// command. An off that got no answer is switched off again by every later release.
void NoteToneWritten(const QByteArray& text);
void NoteToneAnswered(const QByteArray& echo);
// Queues the tones off: "#M2T0" while the two-tone measurement may be on, then tone 1 before
// tone 2 (tone 1 is the tone on in every calibration of f1).
void QueueTonesOff();
// The same, "#M2T0" included whatever this program run last sent: for an analyzer whose tones
// another run may have left on.
void QueueAllTonesOff();

// The wait for the command in flight is over: reply timer off, nothing pending.
void EndReplyWait(CKesmarFormView& view);

// The factory tools' commands that count only when the analyzer echoes them (a point write of
// the power calibration, a detector write, the EEPROM byte, any command of the hardware
// initialisation): the command in flight is one of them.
bool FactoryEchoAwaited(int inFlightCode);
// The sender sent such a command: `sent` as it went out, data bytes included.
void BeginFactoryReply(const QByteArray& sent);
// A piece of its reply arrived: the exchange ends once the echo and the byte after it are
// there, or at once on a refusal; anything else waits for the reply timer.
void TakeFactoryReplyPiece(CKesmarFormView& view);
// The reply timer's collecting tick: what came is all there is.
void EndFactoryReplyWait(CKesmarFormView& view);
// The analyzer was given up: a detector reading still awaited will not come, and is told.
void EndDetectorReadingsOnLoss();
// A detector query of a reading button is in flight.
bool DetectorReadingInFlight();
// The reply to a detector query: `digits` (the text after its "C") is the reading of the level
// whose button asked for it, or of the -50 dBm one while that waits. It counts only with its
// five digits whole and the reading's tones taken; anything else is no reading, and is told.
void TakeDetectorReading(CKesmarFormView& view, const QByteArray& reply, const QByteArray& digits);
// The reply to a plain command is complete. While a power calibration runs, its tone, power,
// frequency and level-control commands count only when echoed: one refused or answered
// otherwise stops the calibration before its next reading, which would be of an output the
// analyzer was not set to and be written as the point's value.
void JudgeCalibrationReply(const QByteArray& reply);

// The analyzer's answer to the set-up command in flight settles the value a Set put in force
// with it; what was put back is shown, and the operator told of it once, when control is back
// at the event loop (never inside the reply's handling).
void SettleSetup(CKesmarFormView& view, SetupAnswer answer);

}  // namespace LinkView
