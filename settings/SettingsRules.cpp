/*
 * Holds the checks and conversions behind the settings dialogs as free functions that keep no
 * state of their own. An entry that cannot be taken comes back as nullopt or a check value, so the
 * caller can leave its setting alone. The sweep functions instead change a SweeptimesForm in
 * place: InitSweeptimes fills it, the click and edit functions update it, and SweeptimesResult
 * works from the last texts because the visible edits may be blank. The converter functions go
 * through milliwatts and drop results that are not finite.
 */
#include "settings/SettingsRules.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

#include "common/Compensation.h"
#include "common/ImSetupFile.h"
#include "common/NumberFormat.h"
#include "common/TextLookup.h"
#include "common/SettingBounds.h"
#include "common/SettingFiles.h"
#include "platform/DataExchange.h"
#include "platform/Translate.h"

namespace {

constexpr float kMinAxisSpanDb = 2.0f;
constexpr float kAxisFloorDbm = -200.0f;
constexpr float kLevelBelow = -0.1f;  // a text at or above this holds no level
constexpr int kReportPowerWidth = 15;
constexpr int kCustomFieldWidth = 4;


void EmptyInterval(SweeptimesForm& form)
{
    form.intervalLabel = false;
    form.interval.clear();
    form.intervalEdit = false;
    form.intervalUnit = false;
}

// Blanks just the visible count; lastSweepTimes keeps its text, and that is what SweeptimesResult
// is given.
void EmptyCount(SweeptimesForm& form)
{
    form.sweepTimes.clear();
    form.countEdit = false;
}

// The count back to one sweep, editable, as unticking continuous or spectrum leaves it.
void SingleSweep(SweeptimesForm& form)
{
    form.lastSweepTimes = QStringLiteral("1");
    form.countLabel = true;
    form.sweepTimes = QStringLiteral("1");
    form.countEdit = true;
    EmptyInterval(form);
}

int TextInt(const QString& text) { return LeadingInt(text.toLatin1()); }

std::optional<PowerValues> Finite(const PowerValues& v)
{
    if (!std::isfinite(v.mw) || !std::isfinite(v.dbm) || !std::isfinite(v.mv))
        return std::nullopt;
    return v;
}

double DbmOf(double mw) { return std::log(mw) / std::log(10.0) * 10.0; }

}  // namespace

AlarmEntryCheck CheckAlarmEntry(const QString& text)
{
    if (text.isEmpty())
        return {AlarmEntry::Empty, 0.0f};
    const std::optional<double> value = ParseNumberField(text);
    if (!value)
        return {AlarmEntry::NotNumber, 0.0f};
    // Compared as double, before the narrowing to float could round a value onto a limit.
    if (*value > kAlarmEntryMax || *value < kAlarmEntryMin)
        return {AlarmEntry::OutOfRange, 0.0f};
    return {AlarmEntry::Accepted, float(*value)};
}

bool YAxisRangeAccepted(float top, float bottom, float reference)
{
    // A shown value plus the reference is its dBm value. With a reference of 43 the top may reach
    // -43 and the bottom -243; the span needs no correction, as the reference cancels out.
    return top <= -reference && top - bottom >= kMinAxisSpanDb &&
           bottom >= kAxisFloorDbm - reference;
}

QByteArray DbmSetText(float bottomDbm, float topDbm)
{
    return CFormatBytes("%.1f\r\n%.1f", double(bottomDbm), double(topDbm));
}

// The last texts are filled before any edit is blanked, so OK without a change gives back the
// stored numbers. Continuous wins when both boxes are set. With neither set, a count of 1 blanks
// the interval, while 2 or more shows it.
void InitSweeptimes(SweeptimesForm& form, int sweepTimes, int intervalSet)
{
    form.sweepTimes = QString::number(sweepTimes);
    form.interval = QString::number(intervalSet);
    form.lastSweepTimes = form.sweepTimes;
    form.lastInterval = form.interval;
    if (form.continuous) {
        form.spectrum = 0;
        form.setupButton = true;
        EmptyCount(form);
        form.interval.clear();
        form.intervalEdit = false;
    } else if (form.spectrum) {
        EmptyCount(form);
        form.interval.clear();
        form.intervalEdit = false;
    } else {
        form.countLabel = true;
        if (sweepTimes < 2) {
            form.interval.clear();
            form.intervalEdit = false;
        } else {
            form.intervalLabel = true;
            form.intervalUnit = true;
        }
    }
}

// Ticking leaves the last texts alone: a count of 5 typed earlier still counts as 5. Unticking
// resets the count to 1 through SingleSweep, but lastInterval survives.
void ContinuousClicked(SweeptimesForm& form)
{
    if (form.continuous) {
        form.spectrum = 0;
        form.setupButton = true;
        form.countLabel = false;
        EmptyCount(form);
        EmptyInterval(form);
    } else {
        form.setupButton = false;
        SingleSweep(form);
    }
}

void SpectrumClicked(SweeptimesForm& form)
{
    if (form.spectrum) {
        // A sweep with spectrum is two sweeps without a pause.
        form.lastSweepTimes = QStringLiteral("2");
        form.lastInterval = QStringLiteral("0");
        form.continuous = 0;
        form.setupButton = false;
        form.countLabel = false;
        EmptyCount(form);
        EmptyInterval(form);
    } else {
        SingleSweep(form);  // the continuous settings button keeps its state
    }
}

void SweepTimesEdited(SweeptimesForm& form)
{
    if (!form.sweepTimes.isEmpty())
        form.lastSweepTimes = form.sweepTimes;
    // Going from 5 to 1 blanks the interval, and going on to 3 brings it back from lastInterval. A
    // count of 0 or below leaves the interval controls as they are.
    const int n = TextInt(form.sweepTimes);
    if (n >= 2) {
        form.intervalLabel = true;
        form.interval = form.lastInterval;
        form.intervalEdit = true;
        form.intervalUnit = true;
    } else if (n == 1) {
        EmptyInterval(form);
    }
}

void IntervalEdited(SweeptimesForm& form)
{
    if (!form.interval.isEmpty())
        form.lastInterval = form.interval;
}

std::optional<SweeptimesValues> SweeptimesResult(const QString& lastSweepTimes,
                                                 const QString& lastInterval)
{
    // A count below 1 is raised to 1 rather than refused: "0" with interval "5" gives 1 and 5.
    const int count = TextInt(lastSweepTimes);
    const int interval = TextInt(lastInterval);
    if (count > kMaxSweepTimes || interval < 0)
        return std::nullopt;
    return SweeptimesValues{count < 1 ? 1 : count, interval};
}

// The precision counts digits without the sign: 42 becomes "0000042" and -42 becomes "-0000042",
// eight characters.
QByteArray SevenDigits(int value) { return CFormatBytes("%.7d", value); }

std::optional<int> TwoToneSecondsFromFile(const QByteArray& text)
{
    // Whole seconds within the dialog's range and nothing else, as OK writes them: the start-up
    // refuses any other text and keeps the time in force.
    const std::optional<long long> seconds = ParseIntegerField(QString::fromLatin1(text));
    // The range is tested on the long long, so the cast to int below cannot cut off a larger
    // number.
    if (!seconds || *seconds < kMinTwoToneSec || *seconds > kMaxTwoToneSec)
        return std::nullopt;
    return int(*seconds);
}

// The clicked flag must still hold its state from before the click. Afterwards exactly one flag is
// set, whatever they held: clicking a set box moves the mark to the other one.
void FlipReplaceClear(int& replace, int& clear, bool replaceClicked)
{
    int& clicked = replaceClicked ? replace : clear;
    int& other = replaceClicked ? clear : replace;
    const bool wasSet = clicked != 0;
    clicked = wasSet ? 0 : 1;
    other = wasSet ? 1 : 0;
}

std::optional<int> MarkerGroupChoice(int selectedIndex, int sweepTimes)
{
    // With 5 sweeps the indices 0 to 4 pass.
    if (selectedIndex < 0 || selectedIndex >= sweepTimes || selectedIndex >= kCurveStoreRows)
        return std::nullopt;
    return selectedIndex;
}

std::optional<int> ShownSweepGroupChoice(int value, int sweepTimes)
{
    // Counted from 1, unlike a marker's group, so the sweep count itself is allowed: with 5
    // sweeps, 5 is the last one.
    if (value < 0 || value > sweepTimes || value > kCurveStoreRows)
        return std::nullopt;
    return value;
}

QString ShiftedLevelText(const QString& text, float shift)
{
    const float level = float(LeadingDouble(text.toLatin1()));
    // Written as a negation so that NaN also returns the text untouched. "-110.0" shifted by 3
    // becomes "-107.0", while "0.0" stays.
    if (!(level < kLevelBelow))
        return text;
    return QString::fromLatin1(CFormatBytes("%.1f", double(level + shift)));
}

float ToneOnePower(const QByteArray& powerFile)
{
    bool refused = false;
    return float(LeadingInt(CheckedTonePowers(powerFile, refused).tone1.toLatin1())) / 10.0f;
}

QString PowerCompMessage(CompCheck check)
{
    return CompCheckMessage(check, [](const char* text) { return Tr(text); }, NumberPrompt());
}

QString OutputPowerReportText(double p1, double p2, double pathLoss)
{
    // The loss comes off tone 1 alone: 43.0 with a loss of 0.5 gives "42.5dBm" and eight blanks.
    // Padding never shortens a longer text.
    const QString tone1 = QString::fromLatin1(CFormatBytes("%.1fdBm", p1 - pathLoss));
    return tone1.leftJustified(kReportPowerWidth, QLatin1Char(' ')) +
           QString::fromLatin1(CFormatBytes("%.1fdBm", p2));
}

std::optional<double> MvAcross(double mw, unsigned zo)
{
    if (zo == 0 || !(mw > 0.0))
        return std::nullopt;
    // This is the root of power times impedance, with mW and mV scaled by the root of 1000: 1 mW
    // across 50 ohms gives about 223.6 mV.
    const double mv = std::sqrt(mw * zo) * std::sqrt(1000.0);
    return std::isfinite(mv) ? std::optional<double>(mv) : std::nullopt;
}

std::optional<PowerValues> FromDbm(double dbm, unsigned zo)
{
    // A very low dBm value can underflow to 0 mW here; MvAcross then refuses it, as it does an
    // overflow to infinity.
    const double mw = std::pow(10.0, dbm / 10.0);
    const std::optional<double> mv = MvAcross(mw, zo);
    if (!mv)
        return std::nullopt;
    return Finite({mw, dbm, *mv});
}

std::optional<PowerValues> FromMw(double mw, unsigned zo)
{
    const std::optional<double> mv = MvAcross(mw, zo);  // no logarithm without a power
    if (!mv)
        return std::nullopt;
    return Finite({mw, DbmOf(mw), *mv});
}

std::optional<PowerValues> FromMv(double mv, unsigned zo)
{
    if (zo == 0 || mv == 0.0)
        return std::nullopt;
    // The inverse of MvAcross: 223.6 mV across 50 ohms is about 1 mW. A negative voltage gives a
    // positive power and keeps its sign in the result; a square that underflows to 0 is refused
    // before the logarithm.
    const double mw = mv * (mv / 1000.0) / zo;
    if (!(mw > 0.0))
        return std::nullopt;
    return Finite({mw, DbmOf(mw), mv});
}

QString ConverterText(double value) { return QString::fromLatin1(CFormatBytes("%f", value)); }

// The fields are split by position, with no separator: "12801024" reads as 1280 by 1024.
CustomSize CustomSizeFromFile(const QByteArray& text)
{
    return {LeadingInt(text.left(kCustomFieldWidth)),
            LeadingInt(text.mid(kCustomFieldWidth, kCustomFieldWidth))};
}

// The format pads but does not cut, so both numbers must fit four characters for
// CustomSizeFromFile to split them correctly.
QByteArray CustomSizeText(int width, int height) { return CFormatBytes("%4d%4d", width, height); }

bool MakeFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(path);
    // The folder's presence decides, not mkpath's result; a plain file of that name gives false.
    return QFileInfo(path).isDir();
}

bool IsDutStartNumber(const QString& text)
{
    for (const QChar c : text) {
        // Compares against ASCII digits, so digits of other scripts, signs and blanks are refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<QString> FileNamePartFault(const QString& part, bool cellSeparator)
{
    // Single characters are checked before "..", so "../a" reports "/". One dot passes, as in
    // "v1.0".
    for (const QChar c : part) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f
            || (cellSeparator && c == QLatin1Char(';')))
            return QString(c);
    }
    // ".." climbs out of the folder the part is meant to stay in.
    if (part.contains(QLatin1String("..")))
        return QStringLiteral("..");
    return std::nullopt;
}

QString FileNamePartRefusal(const char* field, const QString& fault)
{
    const ushort first = fault.isEmpty() ? 0 : fault.front().unicode();
    // A control character would be invisible in the message, so a tab is shown as "0x09".
    const QString shown = fault.size() == 1 && (first < 0x20 || first == 0x7f)
        ? QStringLiteral("0x%1").arg(first, 2, 16, QLatin1Char('0'))
        : fault;
    // Both texts go in with one arg call, so a "%2" inside the first is not taken for a
    // placeholder.
    return LookUpText("%1不能含有字符“%2”").arg(LookUpText(field), shown);
}

QString DutSerialText(const QString& prefix, int year, int month, int day)
{
    return prefix + QString::fromLatin1(CFormatBytes(" %.4d-%.2d-%.2d ", year, month, day));
}

QString DataFolderPath(const QString& autoSaveDir, const QString& folderName)
{
    QString dir = autoSaveDir;
    // Trailing separators go so that the join does not double them; a path of one character is
    // kept whole. Backslashes inside the folder path stay, while those in the name become "/".
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    QString name = folderName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return dir + QLatin1Char('/') + name;
}
