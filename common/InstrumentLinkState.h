#pragma once
#include <QByteArray>
#include <QString>

// Record InstrumentLinkState: the state of the analyzer link (reply in flight, start-up
// dialogue, measured reply time) and of the serial-port discovery.

extern int g_init;               // stage of the start-up dialogue 0..6; each later band set-up adds 1
extern int g_nInitialization;    // 0 not ready, 1 after "SST", 2 "RECUT" came first, 3 after "SPWA"
extern unsigned char g_isSWStart;  // 1: the first connection of this program run is still to come
extern QByteArray TagCurrentCommand;  // echo expected in the reply of the command in flight
extern int tagtemp;              // characters or bytes of the current reply received so far
extern unsigned char TagWaitTimerIsKilled;  // 1 while the reply timer is not running
extern int CommPendCt;           // reply-timer ticks since the last send
extern int RealReceiveTime;      // the analyzer's reply time in ms; 0 until measured
extern qint64 g_nSendTick;       // 1: take the tick count at the next send; else that tick count
extern unsigned char g_bResetOnSst;  // the next "SST" reply empties the queue and the run's arrays
extern unsigned char TagSettingcheck;  // the settings check (timer 18) is armed
extern unsigned char g_bShowRawReply;  // the factory console or EEPROM page wants every piece
extern unsigned char g_bStepValuePending;  // a sweep step was just queued
extern QByteArray g_strSabCommand;  // band-path command of the selected band ("#SAB" + n)
// The band the analyzer's path (g_strSabCommand) stands for: the one the operator chose, or the
// one the analyzer reported when nothing was chosen; BAND_NONE when neither. An echo of that
// path confirms it, even where the model's path table names another band for the path, and a
// shown result never changes it: every run start, panel and power dialog reads it.
extern int g_nAnalyzerBand;
// The model the analyzer reported when g_nAnalyzerBand was taken: another model's report of
// the same path names that model's band.
extern QString g_strAnalyzerBandModel;
extern unsigned char g_bySstStatus;  // settings status: 0x20 reflection, 0x04 the analyzer sweeps
extern unsigned char g_bPcsPathIsAws;  // the 1900 MHz band path serves as AWS (1) or PCS (0)
// The tones the sender last switched on and has not switched off since (kTone* bits): what
// letting go of the analyzer must switch off.
extern unsigned char g_byTonesOnWire;
// A calibration, a read-back or an initialisation has told the analyzer other tone powers
// (or raw level values): the next run start sends the band's powers before its tones go on.
extern unsigned char g_bTonePowersDue;
// The last tone-power command written for tone 1 and tone 2 ("#SPWA…", "#SPWB…"; empty while
// none was): a run start that finds another than the band's own sends the band's powers.
inline constexpr int kTonePowerSlots = 2;
extern QByteArray g_strTonePowerWritten[kTonePowerSlots];
// A hardware initialisation has ended and waits for the analyzer to be powered again: no run
// starts until a new start-up dialogue begins.
extern unsigned char g_bAwaitingRepower;

inline constexpr unsigned char kSstStartStatus = 0x64;  // "d": reflection, bit 0x40
inline constexpr unsigned char kSstSelfSweep = 0x04;
inline constexpr unsigned char kSstReflection = 0x20;
// A settings status with the reflection bit of the port mode: set in reflection, cleared in
// transmission, so the status the program holds and sends names the mode it put the analyzer in.
constexpr unsigned char SstStatusForPortMode(unsigned char status, bool transmission)
{
    return transmission ? static_cast<unsigned char>(status & ~kSstReflection)
                        : static_cast<unsigned char>(status | kSstReflection);
}
inline constexpr unsigned char kToneTwoTone = 0x01;  // "#M2T1"
inline constexpr unsigned char kToneA = 0x02;        // "#SPA1"
inline constexpr unsigned char kToneB = 0x04;        // "#SPB1"

// Serial-port discovery.
inline constexpr int kPortListSize = 16;
extern QString g_portList[kPortListSize];  // port names ("COM3") found by the last scan
extern int g_nPortCount;                   // names of the last scan in g_portList
extern int g_nOpenedPort;        // number of the COM port last opened
extern int g_nFailedScans;       // scans that followed a reply time-out
extern int g_nConnectWaitTicks;  // connect-watchdog ticks spent waiting for the model code
extern int g_bStartAfterConnect; // 1: a run starts once the analyzer has identified itself

void ResetInstrumentLinkState();  // back to the initial values
