/*
 * Keeps the state of a measurement run in globals: its readings, the frequency axis they are filed
 * under, the worst value, why it broke off, and the set-up commands that stand refused. A sweep
 * reading is led from its frequency to an axis entry and from there to a point's slot, so the axis
 * and point tables must be filled before a slot is looked up. Lost readings and breaks both raise
 * g_bRunReadFailed, which decides whether a save carries a lost count. ClearRunProgress clears
 * only part of this state, while ResetRunResults restores everything defined here.
 */
#include "common/RunResults.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QList>

#include "common/Calibration.h"
#include "common/DisplaySettings.h"
#include "common/MeasurementSetup.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/TraceOut.h"

namespace {

constexpr float kAxisEnd = 0.1f;       // an axis entry below this ends the axis
constexpr double kSameFreqMhz = 0.05;  // a frequency this close belongs to the axis entry
constexpr char kNoWorstValue[] = "-300";

}  // namespace

int SweepAxisEntry(float imFreq)
{
    int nearest = -1;
    // Starting at the tolerance makes it the bound of the search, and a tie keeps the lower entry.
    // With entries 1730.00 and 1730.04, a reading at 1730.03 first takes entry 0 (0.03 away), then
    // entry 1 (0.01 away).
    double nearestDistance = kSameFreqMhz;
    for (int i = 0; i < kSweepPoints; ++i) {
        if (fimStd[i] < kAxisEnd)
            break;
        const double distance = std::fabs(double(fimStd[i]) - double(imFreq));
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

float StoreData[kStoreDataSize] = {};
float* const g_fStoreDataDown = StoreData + kSweepPoints;
int StoreDataPot = 0;

float fimStd[kSweepPoints] = {};
int fimSWeepStdPoint[2 * kSweepPoints] = {};
int* const g_nSweepStdPointDown = fimSWeepStdPoint + kSweepPoints;
float fimSize = 0.0f;
int finish_swp_tms = 0;

int g_nResultStatus = RESULT_NONE;
QString g_strWorstValue;
float g_fUpMax = 0.0f;
int g_nUpMaxPos = 0;
float g_fDownMax = 0.0f;
int g_nDownMaxPos = 0;
float g_fWorstFreq = 0.0f;
float g_fWorstLevel = 0.0f;
float g_fShownMaxUp = 0.0f;
float g_fShownMaxDown = 0.0f;
int g_nShowSweepGroup = 0;
int g_bNewData = 0;

unsigned char g_bFirstRunOfSeries = 1;
unsigned char g_bRunEndPending = 1;
int g_nStartRefused = 0;
int g_nWarmUpTicks = 0;
int g_nAnalyzerSweepWait = 0;
int g_nPhaseSwitchTicks = 0;
unsigned char g_bPauseIdle = 1;
unsigned char g_bRunReadFailed = 0;
int g_nRunLostReadings = 0;
RunBreak g_nRunBreak = RunBreak::None;

// Replaces a reason already recorded; RecordRunEnd checks for one before it calls this.
void RecordRunBreak(RunBreak why)
{
    g_nRunBreak = why;
    g_bRunReadFailed = 1;
}

namespace {

struct BreakWord {
    RunBreak why;
    int status;
    const char* word;
};
// Read in both directions, between reason, status and word. The words are what saved files hold,
// so a file with a word no longer listed here loads with no reason.
constexpr BreakWord kBreakWords[] = {
    {RunBreak::AnalyzerSilent, RESULT_NONE, "ANALYZER SILENT"},
    {RunBreak::LinkLost, RESULT_NONE, "LINK LOST"},
    {RunBreak::SyntaxError, RESULT_SYNTAX_ERROR, "SYNTAX ERROR"},
    {RunBreak::OutOfRange, RESULT_OUT_OF_RANGE, "OUT OF RANGE"},
    {RunBreak::PllNotLocked, RESULT_PLL_NOT_LOCKED, "PLL NOT LOCKED"},
    {RunBreak::NothingStored, RESULT_NONE, "NO READINGS"},
};

}  // namespace

RunBreak RunBreakOfStatus(int resultStatus)
{
    // Three rows carry RESULT_NONE because they have no error status; without the first test,
    // RESULT_NONE would come back as AnalyzerSilent.
    for (const BreakWord& b : kBreakWords)
        if (b.status != RESULT_NONE && b.status == resultStatus)
            return b.why;
    return RunBreak::None;
}

int StatusOfRunBreak(RunBreak why)
{
    for (const BreakWord& b : kBreakWords)
        if (b.why == why)
            return b.status;
    return RESULT_NONE;
}

QByteArray RunBreakWord(RunBreak why)
{
    for (const BreakWord& b : kBreakWords)
        if (b.why == why)
            return b.word;
    return QByteArray();
}

RunBreak RunBreakOfWord(const QByteArray& word)
{
    for (const BreakWord& b : kBreakWords)
        if (word == b.word)
            return b.why;
    return RunBreak::None;
}

void RecordRunEnd(int resultStatus, bool valuesStored)
{
    if (g_nRunBreak != RunBreak::None)
        return;
    // An error status goes before an empty store: a run that ended with RESULT_SYNTAX_ERROR and
    // stored nothing gets SyntaxError, not NothingStored.
    if (const RunBreak error = RunBreakOfStatus(resultStatus); error != RunBreak::None)
        RecordRunBreak(error);
    else if (!valuesStored)
        RecordRunBreak(RunBreak::NothingStored);
}

void RecordLostReading()
{
    ++g_nRunLostReadings;
    g_bRunReadFailed = 1;
}

float StorableLevel(float level)
{
    // A result file holds a level to its hundredths, so the run keeps that value: the run, its
    // verdict and its file, loaded again, judge the same level. It is taken up to the next
    // hundredth, never down, so that a reading over the limit stays over it; a reading that
    // lies on a hundredth but for the rounding of the sum that made it stays on it.
    constexpr double kFileHundredths = 100.0;
    constexpr double kSumRounding = 0.005;  // of a hundredth
    // For example, -110.126 becomes -110.12. A sum that came out as -97.11999 is -9711.999
    // hundredths; less 0.005 that is -9712.004, whose ceiling keeps it at -97.12 instead of
    // lifting it to -97.11. Infinities and NaN pass through unchanged.
    const float kept =
        std::isfinite(level)
            ? static_cast<float>(std::ceil(double(level) * kFileHundredths - kSumRounding) / kFileHundredths)
            : level;
    // The ceiling turns a level such as -0.004 into -0.0, which also equals 0.0f, so it too must
    // be replaced or it would read as an empty place.
    return kept == 0.0f ? std::numeric_limits<float>::min() : kept;
}

void MarkShownResultUnjudged(int lostReadings, RunBreak why)
{
    // A negative count is taken as 0, and the result still stays unjudged because the flag is set
    // whatever the count.
    g_nRunLostReadings = std::max(lostReadings, 0);
    g_bRunReadFailed = 1;
    g_nRunBreak = why;
}

std::optional<int> LostReadingsToSave()
{
    // A calibration's curve (output powers) is no PIM run: saved, it is never judged either.
    if (g_bRunReadFailed == 0 && TagCalf1f2 == 0)
        return std::nullopt;
    // This can be 0, for a run broken off without a lost reading; callers must tell that apart
    // from nullopt.
    return g_nRunLostReadings;
}

void ClearLostReadings()
{
    g_nRunLostReadings = 0;
    g_bRunReadFailed = 0;
    g_nRunBreak = RunBreak::None;
}

namespace {

struct Refusal {
    QByteArray name;
    int status;
};
QList<Refusal> g_refusedSetup;  // the latest last

}  // namespace

void NoteSetupTaken(const QByteArray& name)
{
    g_refusedSetup.removeIf([&name](const Refusal& r) { return r.name == name; });
}

void NoteSetupRefused(const QByteArray& name, int status)
{
    // Dropping the older entry first keeps one entry per name and moves a repeated refusal to the
    // end, where RefusedSetupStatus looks first.
    NoteSetupTaken(name);
    g_refusedSetup.append({name, status});
}

// RESULT_NONE as the status is what marks an entry as unconfirmed rather than answered with an
// error.
void NoteSetupUnconfirmed(const QByteArray& name) { NoteSetupRefused(name, RESULT_NONE); }

bool SetupUnconfirmed(const QByteArray& name)
{
    return std::any_of(g_refusedSetup.begin(), g_refusedSetup.end(), [&name](const Refusal& r) {
        return r.status == RESULT_NONE && (name.isEmpty() || r.name == name);
    });
}

int RefusedSetupStatus()
{
    // Unconfirmed entries are passed over: SPWA refused with RESULT_OUT_OF_RANGE and then SFA
    // unconfirmed still gives RESULT_OUT_OF_RANGE.
    for (auto it = g_refusedSetup.crbegin(); it != g_refusedSetup.crend(); ++it)
        if (it->status != RESULT_NONE)
            return it->status;
    return RESULT_NONE;
}

bool ToneFrequencyRefused()
{
    // The status is not looked at, so a tone frequency that is merely unconfirmed counts as
    // refused too.
    return std::any_of(g_refusedSetup.begin(), g_refusedSetup.end(),
                       [](const Refusal& r) { return r.name == "SFA" || r.name == "SFB"; });
}

void ClearSweepTables()
{
    // 0 is a valid axis index, so a point without an entry needs -1.
    std::fill(std::begin(fimSWeepStdPoint), std::end(fimSWeepStdPoint), -1);
    std::fill(std::begin(fimStd), std::end(fimStd), 0.0f);
    std::fill(std::begin(StoreData), std::end(StoreData), 0.0f);
}

int SweepValueSlot(float imFreq, bool upPart)
{
    const int entry = SweepAxisEntry(imFreq);
    if (entry < 0)
        return -1;
    // A point that lies on no axis entry holds -1 and is passed over: the points behind it
    // are still found.
    const int first = upPart ? 0 : kSweepPoints;
    // When several points share an entry, the lowest slot wins: with down points 5 and 9 both on
    // entry 3, the result is 2005.
    for (int slot = first; slot < first + kSweepPoints; ++slot) {
        if (fimSWeepStdPoint[slot] == entry)
            return slot;
    }
    return -1;
}

int ShownSweepGroup() { return g_bShowingFile != 0 ? 0 : g_nShowSweepGroup; }

bool IsNewWorstValue(const QString& displayText)
{
    if (g_strWorstValue.isEmpty() || g_strWorstValue == QLatin1String(kNoWorstValue))
        return true;
    // Compared as numbers, since as text "-97.1" would rank above "-85.0". An equal level is not a
    // new worst value.
    return LeadingDouble(displayText.toLatin1()) > LeadingDouble(g_strWorstValue.toLatin1());
}

std::optional<ShownTones> g_shownTones;

void TakeRunTones()
{
    // The power strings count tenths of a dBm: "430" gives 43.0.
    const auto dbm = [](const QString& tenths) { return static_cast<float>(LeadingInt(tenths.toLatin1()) / 10.0); };
    g_shownTones = ShownTones{fix_f1,          g_fFixF2,       g_fSweepStartF1, g_fSweepStopF1,
                              g_fSweepStartF2, g_fSweepStopF2, g_fSwpFixF1,     swpfixf2,
                              dbm(strpow1),    dbm(strpow2)};
}

// Leaves the stored readings, the axis, the lost count and the standing refusals as they are.
void ClearRunProgress()
{
    g_shownTones.reset();
    g_nRunFileNo = 0;
    FinishedEndlessTimes = 0;
    finish_swp_tms = 0;
    g_fDownMax = g_fUpMax = 0.0f;
    g_nDownMaxPos = g_nUpMaxPos = 0;
    // With both ticks at 0, HeldTwoToneTimeMs goes back to the time set for the next run.
    g_nFixedTickMs = 0;
    g_nRunTickMs = 0;
    g_bShowingFile = 0;
    g_strWorstValue.clear();
}

void ResetRunResults()
{
    g_shownTones.reset();
    g_refusedSetup.clear();
    std::fill(std::begin(StoreData), std::end(StoreData), 0.0f);
    StoreDataPot = 0;
    std::fill(std::begin(fimStd), std::end(fimStd), 0.0f);
    // 0 names axis entry 0, but with the axis zeroed as well SweepAxisEntry finds nothing, so no
    // slot matches.
    std::fill(std::begin(fimSWeepStdPoint), std::end(fimSWeepStdPoint), 0);
    fimSize = 0.0f;
    finish_swp_tms = 0;
    g_nResultStatus = RESULT_NONE;
    g_strWorstValue.clear();
    g_fUpMax = 0.0f;
    g_nUpMaxPos = 0;
    g_fDownMax = 0.0f;
    g_nDownMaxPos = 0;
    g_fWorstFreq = 0.0f;
    g_fWorstLevel = 0.0f;
    g_fShownMaxUp = 0.0f;
    g_fShownMaxDown = 0.0f;
    g_nShowSweepGroup = 0;
    g_bNewData = 0;
    g_bFirstRunOfSeries = 1;
    g_bRunEndPending = 1;
    g_nStartRefused = 0;
    g_nWarmUpTicks = 0;
    g_nAnalyzerSweepWait = 0;
    g_nPhaseSwitchTicks = 0;
    g_bPauseIdle = 1;
    g_bRunReadFailed = 0;
    g_nRunLostReadings = 0;
    g_nRunBreak = RunBreak::None;
}

// Each true answer also adds one to the lost count, so it is to be asked once per level, before
// the level is stored.
bool LevelLostToRefusedTone()
{
    if (!ToneFrequencyRefused())
        return false;
    // The analyzer still sends the frequency before the refused one.
    TraceOut("level after a refused tone frequency dropped\n");
    RecordLostReading();
    return true;
}
