#pragma once
#include <QString>

#include <optional>

// Record RunResults: what a run produced and where it stands (received values, the IM
// frequency axis of a sweep, the verdict, the maxima, and the hand-over flags of the run).

// The verdict and error state of a run (g_nResultStatus).
enum ResultStatus : int {
    RESULT_NONE = 0,
    RESULT_FAIL = 1,             // a value above the alarm line during the run
    RESULT_SYNTAX_ERROR = 2,     // the analyzer answered "SYNTAX ERROR"
    RESULT_OUT_OF_RANGE = 3,     // "OUT OF RANGE"
    RESULT_PLL_NOT_LOCKED = 4,   // "PLL NOT LOCKED"
    RESULT_FAIL_FINAL = 101,     // FAIL kept at the end of the run
    RESULT_PASS = 1001,
};

constexpr int kStoreDataSize = 4000;  // StoreData entries
constexpr int kSweepPoints = 2000;    // points of a sweep direction, entries of fimStd

// Received values. The upper half (2000..3999) is the same storage as g_fStoreDataDown, so
// every clear of the 4000 entries clears the down values too.
extern float StoreData[kStoreDataSize];
extern float* const g_fStoreDataDown;  // StoreData + 2000: values of the down points
extern int StoreDataPot;               // next free index of a fixed run

extern float fimStd[kSweepPoints];  // IM frequency axis in MHz; 0.0 past the axis
// For up point i the index of its IM frequency in fimStd (-1 = none). The down points'
// table follows it in storage (entries 2000..3999), as the run start treats them as one.
extern int fimSWeepStdPoint[2 * kSweepPoints];
extern int* const g_nSweepStdPointDown;  // fimSWeepStdPoint + 2000
extern float fimSize;                    // pixels per sweep step; 0.0 in a fixed run
extern int finish_swp_tms;               // finished sweeps, also the row of the sweep going on

extern int g_nResultStatus;     // ResultStatus
extern QString g_strWorstValue;  // worst value as display text; empty or "-300" = none
extern float g_fUpMax;
extern int g_nUpMaxPos;
extern float g_fDownMax;
extern int g_nDownMaxPos;
extern float g_fWorstFreq;
extern float g_fWorstLevel;
extern float g_fShownMaxUp;    // the worst level the curve display has drawn (dBm or dBc)
extern float g_fShownMaxDown;  // that point's IM frequency in MHz
extern int g_nShowSweepGroup;  // 0 all sweeps, n = sweep n only
// The sweep group the curve shows: a shown file holds one sweep, which it shows whatever group
// is ticked; a run shows the group ticked.
int ShownSweepGroup();
extern int g_bNewData;         // 1 = a value was stored since the curve display last loaded

// Hand-over between the run start, the timers and the stop.
extern unsigned char g_bFirstRunOfSeries;
extern unsigned char g_bRunEndPending;
extern int g_nStartRefused;
extern int g_nWarmUpTicks;
extern int g_nAnalyzerSweepWait;
extern int g_nPhaseSwitchTicks;
// 1: no pause between two runs or two sweeps is under way (a pause starts only then).
extern unsigned char g_bPauseIdle;
// 1: a reading failed or the analyzer was lost during the run: the run gets no PASS.
extern unsigned char g_bRunReadFailed;
// Readings the run asked for and did not get (refused, garbled, out of range, timed out);
// the curve shows the count in place of a verdict.
extern int g_nRunLostReadings;
// Why a run that cannot pass ended so, beside the count: the analyzer fell silent on a
// command, the link to it went away, it answered a command with an error reply (what it
// measured with is then not what the program set), or the run stored no reading at all.
enum class RunBreak : int {
    None = 0,
    AnalyzerSilent,
    LinkLost,
    SyntaxError,
    OutOfRange,
    PllNotLocked,
    NothingStored,
};
extern RunBreak g_nRunBreak;
// A run broken off by the link: it cannot pass, and the curve says why.
void RecordRunBreak(RunBreak why);
// The end of a run that has no reason yet: an error status (the analyzer's error reply) or a
// run that stored nothing makes it one that cannot pass, with that reason. The first reason
// recorded stands.
void RecordRunEnd(int resultStatus, bool valuesStored);
// The reason of an error reply's status; RunBreak::None for any other status.
RunBreak RunBreakOfStatus(int resultStatus);
// The error status of an error reason; RESULT_NONE for any other reason.
int StatusOfRunBreak(RunBreak why);
// The reason as a saved file names it ("OUT OF RANGE"), empty for none; and back, None for a
// word no reason has.
QByteArray RunBreakWord(RunBreak why);
RunBreak RunBreakOfWord(const QByteArray& word);
// The one place where a reading of the run is given up: it is counted and the run cannot
// pass. Every receiver path (the analyzer's level replies, an external receiver) calls it.
void RecordLostReading();
// A new run (or a shown file) starts with no reading lost.
void ClearLostReadings();
// A shown file that a run which may not pass saved: it stays so, with the count and the
// reason it carries.
void MarkShownResultUnjudged(int lostReadings, RunBreak why = RunBreak::None);
// What a saved file carries of it: the lost count of a result that may not pass, else nullopt.
std::optional<int> LostReadingsToSave();
// A value as the stores keep it: 0.0 marks a place without a value, so a reading of exactly
// 0.0 dBm is kept as the smallest positive float, which still shows as 0.0 and still fails
// against any limit below it.
float StorableLevel(float level);

// The set-up commands the analyzer answered with an error reply and has not taken since, by
// name ("SPWA"), with the result status of that reply: what it measures with is then not what
// the program set, so no run passes while one stands.
void NoteSetupRefused(const QByteArray& name, int status);
void NoteSetupTaken(const QByteArray& name);
// A set-up command the analyzer answered with neither its echo nor an error reply (garbled on
// the line): it is not known to have taken it, so it stands as refused until it takes the same
// command again, with no error of its own to show.
void NoteSetupUnconfirmed(const QByteArray& name);
// Such a command stands (of that name, any when empty): a run measures with a setting the
// analyzer never confirmed.
bool SetupUnconfirmed(const QByteArray& name = {});
// The status of a standing refusal with an error reply (the latest), RESULT_NONE when none stands.
int RefusedSetupStatus();
// A tone's frequency stands refused: a level read now is not the level of the frequency the
// run asked for.
bool ToneFrequencyRefused();
// The one place where every receiver path (the analyzer's level replies, an external receiver's
// readings) gives up a level read while a tone's frequency stands refused: it is a lost reading,
// never the refused frequency's level. True when the level was given up.
bool LevelLostToRefusedTone();

// Clearing a sweep's tables: both point tables to -1, the axis to 0.0, all 4000 values to 0.0.
void ClearSweepTables();

// A sweep value is filed by its IM frequency: the fimStd entry nearest to it within 0.05 MHz,
// then the up point (upPart) or the down point whose entry that is (points without an entry,
// -1, are passed over). Returns the StoreData index
// (an up point i at i, a down point j at 2000 + j, that is g_fStoreDataDown[j]), or -1 when
// the frequency matches no axis entry or no point of that part.
int SweepValueSlot(float imFreq, bool upPart);
// The fimStd entry nearest to the frequency within 0.05 MHz, searched up to the axis end; -1
// for none.
int SweepAxisEntry(float imFreq);

// Whether a level's display text is the new worst value. An empty g_strWorstValue (as the
// start leaves it) and "-300" hold none yet, so the first level always replaces them.
bool IsNewWorstValue(const QString& displayText);

// What a band change or a run start clears of the previous run: the series' file number and
// run count, the finished sweeps, the maxima, a loaded file's tick, shown flag and tones, the
// worst value.
void ClearRunProgress();

// The tones of the result shown, as its run sent them or its file holds them: what its saved
// header names, whatever a dialog, an IM page or a band's power dialog has set up for the next
// run since (the inter-band dialog sets the tones in force). nullopt when none were taken: the
// band's setup files stand.
struct ShownTones {
    float fixF1 = 0.0f;
    float fixF2 = 0.0f;
    float startF1 = 0.0f;
    float stopF1 = 0.0f;
    float startF2 = 0.0f;
    float stopF2 = 0.0f;
    float heldF1 = 0.0f;  // tone 1 held while tone 2 sweeps
    float heldF2 = 0.0f;  // tone 2 held while tone 1 sweeps
    // The tone powers in dBm before the shown line loss comes off: a run's band powers, a
    // file's own (a shown file takes no line loss off).
    float power1 = 43.0f;
    float power2 = 43.0f;
};
extern std::optional<ShownTones> g_shownTones;
// The tones and band powers in force (MeasurementSetup) as the shown result's: a run's start
// takes them, once it has read the band's powers.
void TakeRunTones();

void ResetRunResults();  // back to the initial values
