#include "results/ResultLoad.h"

#include "common/CodePage.h"
#include "common/NumberFormat.h"
#include "common/RunResults.h"
#include "common/SettingBounds.h"
#include "common/TextLookup.h"
#include "common/TraceOut.h"
#include "results/CommentText.h"
#include "results/ResultFields.h"
#include "results/ResultImage.h"
#include "results/ResultLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Offsets of the header with a one-digit order and a 5-character serial.
constexpr qsizetype kF1At = 3;
constexpr qsizetype kF1StartAt = 20;
constexpr qsizetype kF1StopAt = 36;
constexpr qsizetype kPower1At = 54;
constexpr qsizetype kF2At = 66;
constexpr qsizetype kF2StartAt = 83;
constexpr qsizetype kF2StopAt = 99;
constexpr qsizetype kPower2At = 117;
constexpr qsizetype kOrderAt = 131;
constexpr qsizetype kOrderSecondDigitAt = 134;  // '1' of "IM11"
constexpr qsizetype kUnitAt = 140;
constexpr qsizetype kModeAt = 144;
constexpr qsizetype kModelAt = 160;
constexpr qsizetype kSerialAt = 176;
constexpr qsizetype kSerialLineEndAt = 181;
constexpr qsizetype kDateAt = 182;
constexpr qsizetype kTimeAt = 191;
constexpr qsizetype kShortHeader = 198;
constexpr qsizetype kLongSerialShift = 6;  // an 11-character serial instead of 5
constexpr qsizetype kOrderTextLength = 4;
constexpr qsizetype kModelCodeLength = 7;

constexpr qsizetype kPointLine = 15;  // x field 6, ';', level 7, LF
constexpr qsizetype kLevelAfterX = 7;
constexpr qsizetype kFixedLevelToNextLine = 8;
// The original image ends the scans this far before its end; the image here grows with
// the file, so the same margins hold at its end.
constexpr qsizetype kPointScanMargin = 34000 - 33797;
constexpr qsizetype kLimitScanMargin = 34000 - 33988;

// What a loaded file may hold and still be shown: powers whose tenths fit the 5-digit power
// field, levels the curve can scale, times up to the longest two-tone time (its milliseconds
// fit the run's timers).
constexpr double kLargestPower = 9999.94;  // 99999 tenths
constexpr double kLargestLevel = 99999.9;
constexpr double kLargestFrequency = 1.0e6;
constexpr double kLongestTimeS = kMaxTwoToneSec;

// The most points a run of the program stores: a fixed run the 4,000 values of its store, a
// sweep 2,000 points a direction on an axis of 2,000 entries. A file with more is none of its
// runs: it is refused, never cut.
constexpr qsizetype kLongestFixedResult = kStoreDataSize;

constexpr double kFallBackMhz = 0.1;  // a lower x than this below the last ends the up sweep
constexpr double kLowestUpX = 0.1;
constexpr double kSameFrequencyMhz = 0.05;

struct OrderRow {
    const char* text;
    int imType;
    int m;
    int n;
};

constexpr OrderRow kOrders[] = {
    {"IM3", 1, 2, 1}, {"IM5", 2, 3, 2}, {"IM7", 3, 4, 3}, {"IM9", 4, 5, 4}, {"IM11", 5, 6, 5},
    // The inter-band orders that no ordinary order shares (their IM3 and IM5 are the ordinary
    // ones): no frame order, but the coefficients that place a fixed file's IM frequency and
    // scale a sweep's axis.
    {"IM2", 0, 1, -1}, {"IM4", 0, 3, 1},
};

void ReadSerialAndComment(const ResultImage& image, qsizetype start, LoadedResult& result)
{
    static const QByteArray kSerialLabel = "Ser No: ";
    result.serialLabelMet = image.indexOf(kSerialLabel.trimmed(), start) >= 0;
    const qsizetype label = image.indexOf(kSerialLabel, start);
    if (label < 0)
        return;
    const qsizetype from = label + kSerialLabel.size();
    result.serialLabelAt = label;
    result.dutSerial = image.lineFrom(from);
    result.serialLineEnded = image.at(from + result.dutSerial->size()) == '\n';
    result.comment = image.textFrom(from + result.dutSerial->size() + 1);
}

// The mark of a result that may not pass, between the points and the serial line (a comment
// that holds the same words marks nothing). A count that does not read whole still marks it.
void ReadLostReadings(const ResultImage& image, qsizetype start, LoadedResult& result)
{
    static const QByteArray kLabel = '\n' + QByteArray(kLostReadingsLabel) + ' ';
    const qsizetype label = image.indexOf(kLabel, start);
    if (label < 0 || (result.serialLabelAt >= 0 && label > result.serialLabelAt))
        return;
    bool whole = false;
    const QByteArray countText = image.lineFrom(label + kLabel.size());
    const int count = countText.toInt(&whole);
    result.lostReadings = whole && count >= 0 ? count : 0;
    static const QByteArray kBreakLine = '\n' + QByteArray(kRunBreakLabel) + ' ';
    const qsizetype next = label + kLabel.size() + countText.size();
    if (image.indexOf(kBreakLine, next) == next)
        result.runBreak = image.lineFrom(next + kBreakLine.size());
}

void ReadLimit(const ResultImage& image, qsizetype start, LoadedResult& result)
{
    for (qsizetype k = start; k < image.size() - kLimitScanMargin; ++k) {
        if (image.at(k) != 'L')
            continue;
        if (image.tokenIs(k, "Limit") && image.tokenIs(k + 5, "") && image.tokenIs(k + 6, "Line:")
            && image.tokenIs(k + 11, "")) {
            result.limit = image.value(k + 12);
            result.limitWhole = WholeNumber(image.token(k + 12)).has_value();
            return;
        }
    }
}

struct Pairs {
    QList<float> x;
    QList<float> level;
    float xAt(qsizetype i) const { return i < x.size() ? x[i] : 0.0f; }
    float levelAt(qsizetype i) const { return i < level.size() ? level[i] : 0.0f; }
};

Pairs ReadPairs(const ResultImage& image, qsizetype start)
{
    Pairs pairs;
    // The list ends at the first level that reads 0 (an empty or non-numeric token: the empty
    // line before the tail). A level above 0 dBm is a level like any other: a run that read
    // one has saved it, and it fails against the limit.
    for (qsizetype k = start; k < image.size() - kPointScanMargin; k += kPointLine) {
        const float level = image.value(k + kLevelAfterX);
        if (level == 0.0f)
            break;
        if (pairs.x.size() == kStoreDataSize) {
            TraceOut("loaded result cut to %d points", kStoreDataSize);
            break;
        }
        pairs.x.append(image.value(k));
        pairs.level.append(level);
    }
    return pairs;
}

// The table entry of a sweep frequency: an entry within 0.05 MHz, or one inserted before the
// first entry at least 0.05 MHz above it (the slots at or past it move up by one), or appended:
// the table rises whatever the direction of either sweep, as the run's own axis does. -1 when
// the table is full.
int MergeFrequency(LoadedResult& result, float x)
{
    QList<float>& table = result.fimStd;
    qsizetype b = 0;
    while (b < table.size() && static_cast<double>(x) - static_cast<double>(table[b]) >= kSameFrequencyMhz)
        ++b;
    if (b < table.size() && static_cast<double>(table[b]) - static_cast<double>(x) < kSameFrequencyMhz)
        return static_cast<int>(b);
    if (table.size() == kSweepPoints) {
        TraceOut("sweep frequency table full at %.1f MHz", static_cast<double>(x));
        return -1;  // an up slot of -1 ends the up list there
    }
    table.insert(b, x);
    for (QList<int>* list : {&result.upSlots, &result.downSlots})
        for (int& index : *list)
            if (index >= b)
                ++index;
    return static_cast<int>(b);
}

// The IM frequencies of a sweep's first and last tone as the header's plan gives them.
struct PlannedSweep {
    double first = 0.0;
    double last = 0.0;
};
struct PlannedSweeps {
    PlannedSweep up;
    PlannedSweep down;
};

// The plan in the header: tone 1 stepped up from its start to its stop with tone 2 held, then
// tone 2 stepped down from its start to its stop with tone 1 held; in a band whose product is
// m·f2 − n·f1, tone 2 up from its stop to its start, then tone 1 down from its stop to its start.
PlannedSweeps PlanOf(const LoadedResult& r, bool reversed)
{
    const double m = r.coefM;
    const double n = r.coefN;
    const double f1 = r.f1;
    const double f2 = r.f2;
    const double start1 = r.f1StartText.toDouble();
    const double stop1 = r.f1StopText.toDouble();
    const double start2 = r.f2StartText.toDouble();
    const double stop2 = r.f2StopText.toDouble();
    if (!reversed)
        return {{m * start1 - n * f2, m * stop1 - n * f2}, {m * f1 - n * start2, m * f1 - n * stop2}};
    return {{m * stop2 - n * f1, m * start2 - n * f1}, {m * f2 - n * stop1, m * f2 - n * start1}};
}

// A point lies on a planned sweep when it lies between the sweep's ends (within `slack`) and,
// after the sweep's point before it, a step further on in the sweep's direction.
bool OnPlannedSweep(const PlannedSweep& sweep, double x, const std::optional<double>& before, double slack)
{
    const double low = std::min(sweep.first, sweep.last) - slack;
    const double high = std::max(sweep.first, sweep.last) + slack;
    if (x < low || x > high)
        return false;
    if (!before)
        return true;
    const double direction = sweep.last > sweep.first ? 1.0 : (sweep.last < sweep.first ? -1.0 : 0.0);
    return (x - *before) * direction >= kSameFrequencyMhz;
}

// The number of up points when every point lies on the sweep of the header's plan: the up
// points first, then the down points, each sweep in its own direction. A down sweep may begin
// anywhere, above the up sweep's end too; only the plan tells where it begins. nullopt when the
// points do not follow the plan (files whose header holds other frequencies than the run used).
std::optional<qsizetype> PlannedSplit(const Pairs& pairs, const LoadedResult& r)
{
    if (r.coefM == 0 || pairs.x.isEmpty())
        return std::nullopt;
    // The points lie on the receive grid within 0.05 MHz and are written to 0.1 MHz; the last
    // tone may pass its stop by 0.05 MHz, the header's tones are written to 0.1 MHz.
    const double slack = kSameFrequencyMhz * (2 + std::abs(r.coefM) + std::abs(r.coefN));
    for (const bool reversed : {false, true}) {
        const PlannedSweeps plan = PlanOf(r, reversed);
        const qsizetype count = pairs.x.size();
        qsizetype up = 0;
        while (up < std::min<qsizetype>(count, kSweepPoints)
               && OnPlannedSweep(plan.up, pairs.x[up], up > 0 ? std::optional<double>(pairs.x[up - 1]) : std::nullopt,
                                 slack))
            ++up;
        bool downOnPlan = true;
        for (qsizetype j = up; j < count && downOnPlan; ++j)
            downOnPlan = OnPlannedSweep(plan.down, pairs.x[j],
                                        j > up ? std::optional<double>(pairs.x[j - 1]) : std::nullopt, slack);
        if (downOnPlan)
            return up;
    }
    return std::nullopt;
}

// Without a plan that the points follow: the up sweep runs while the frequency does not fall
// back; the rest is the down sweep. A frequency that repeats the one before it cannot be the up
// sweep's (each up point lies a step above the last): it is a down sweep that starts where the
// up sweep ended, as the inter-band f1 + f2 sweeps do.
qsizetype RisingSplit(const Pairs& pairs)
{
    qsizetype up = 1;
    while (up < kSweepPoints) {
        const double x = pairs.xAt(up);
        const double before = pairs.xAt(up - 1);
        if (x < before - kFallBackMhz || std::fabs(x - before) < kSameFrequencyMhz || x <= kLowestUpX)
            break;
        ++up;
    }
    return up;
}

// The up points come first, then the down points. A file that says where its down sweep
// begins (a spreadsheet with the two sweeps in columns of their own) is split there; else the
// header's plan decides, else the rising of the frequencies.
void SplitSweeps(const Pairs& pairs, LoadedResult& result, std::optional<qsizetype> upPoints)
{
    if (upPoints)
        upPoints = std::clamp<qsizetype>(*upPoints, 0, std::min<qsizetype>(pairs.x.size(), kSweepPoints));
    const qsizetype up = upPoints ? *upPoints : PlannedSplit(pairs, result).value_or(RisingSplit(pairs));
    const qsizetype down = std::clamp<qsizetype>(pairs.x.size() - up, 0, kSweepPoints);
    result.pointsPastBound = pairs.x.size() - up > kSweepPoints;
    result.downSlots = QList<int>(down, -1);
    for (qsizetype j = 0; j < down; ++j) {
        result.downSlots[j] = MergeFrequency(result, pairs.x[up + j]);
        result.downLevels.append(pairs.level[up + j]);
    }
    result.upSlots = QList<int>(up, -1);
    for (qsizetype a = 0; a < up; ++a) {
        result.upLevels.append(pairs.levelAt(a));
        result.upSlots[a] = MergeFrequency(result, pairs.xAt(a));
    }
    const auto unplaced = [](const QList<int>& pointSlots) { return pointSlots.contains(-1); };
    if (!pairs.x.isEmpty() && (unplaced(result.upSlots) || unplaced(result.downSlots)))
        result.pointsPastBound = true;  // more frequencies than the axis holds
}

void ReadFixedPoints(const ResultImage& image, qsizetype start, LoadedResult& result)
{
    result.upLevels.clear();
    float previous = -std::numeric_limits<float>::infinity();
    for (qsizetype k = start; k < image.size() - kPointScanMargin;) {
        const float time = image.value(k);
        if (!(time > previous) || result.times.size() == kStoreDataSize)
            break;
        const int width = FixedLevelOffset(time);
        result.times.append(time);
        result.upLevels.append(image.value(k + width));
        previous = time;
        k += width + kFixedLevelToNextLine;
    }
}

float FixedImFrequency(const LoadedResult& r)
{
    const auto inLte = [](float f) { return 744.9f < f && f < 793.1f; };
    if (r.f1 > 868.9f || (inLte(r.f1) && inLte(r.f2)))
        return static_cast<float>(r.coefM) * r.f1 - static_cast<float>(r.coefN) * r.f2;
    return static_cast<float>(r.coefM) * r.f2 - static_cast<float>(r.coefN) * r.f1;
}

void ReadHeader(const ResultImage& image, LoadedResult& r)
{
    r.f1Text = image.token(kF1At);
    r.f1StartText = image.token(kF1StartAt);
    r.f1StopText = image.token(kF1StopAt);
    r.power1Text = image.token(kPower1At);
    r.f2Text = image.token(kF2At);
    r.f2StartText = image.token(kF2StartAt);
    r.f2StopText = image.token(kF2StopAt);
    r.power2Text = image.token(kPower2At);
    r.f1 = image.value(kF1At);
    r.f2 = image.value(kF2At);
    r.power1 = image.value(kPower1At);
    r.power2 = image.value(kPower2At);
    r.dbcFile = image.token(kUnitAt).contains('c');
    r.fixedMode = image.tokenIs(kModeAt, "2-TON");
    r.imText = image.token(kOrderAt).left(kOrderTextLength);
    for (const OrderRow& order : kOrders) {
        if (r.imText == order.text) {
            r.imType = order.imType;
            r.coefM = order.m;
            r.coefN = order.n;
        }
    }
    r.modelToken = image.token(kModelAt);
    const qsizetype shift = r.longHeader ? kLongSerialShift : 0;
    r.deviceSerial = image.token(kSerialAt);
    if (r.longHeader && r.deviceSerial.isEmpty())
        r.deviceSerial = image.token(kDateAt);
    if (r.longHeader && r.deviceSerial.isEmpty())
        r.deviceSerial = image.token(kDateAt + 1);
    QByteArray date = image.token(kDateAt + shift) + image.token(kTimeAt + shift);
    for (const auto& [at, mark] : {std::pair{4, '-'}, std::pair{7, '-'}, std::pair{10, ' '}})
        date.insert(std::min<qsizetype>(at, date.size()), mark);
    r.dateText = date;
}

bool AllDigits(const QByteArray& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "IM3"; a two-digit order has lost its blank before "UNIT" (see ParseResultText).
bool OrderInLayout(const QByteArray& token)
{
    if (token.size() == 3)
        return token.startsWith("IM") && AllDigits(token.mid(2));
    return token.size() == 8 && token.startsWith("IM1") && AllDigits(token.mid(3, 1)) && token.endsWith("UNIT");
}

bool ClockInLayout(const QByteArray& token)
{
    return token.size() == 5 && token[2] == ':' && AllDigits(token.left(2)) && AllDigits(token.mid(3));
}

// The offset of the first header field the offsets do not find in its form, in the raw text
// (before Tokenize) and in the tokenized image.
std::optional<qsizetype> HeaderFaultAt(const QByteArray& raw, const ResultImage& image, qsizetype start,
                                       bool longHeader)
{
    for (qsizetype at : {kF1At, kF1StartAt, kF1StopAt, kPower1At, kF2At, kF2StartAt, kF2StopAt, kPower2At})
        if (!WholeNumber(image.token(at)))
            return at;
    if (!OrderInLayout(image.token(kOrderAt)))
        return kOrderAt;
    if (!image.tokenIs(kUnitAt, "dBm") && !image.tokenIs(kUnitAt, "dBc"))
        return kUnitAt;
    if (!image.tokenIs(kModeAt, "2-TON") && !image.tokenIs(kModeAt, "SWEEP"))
        return kModeAt;
    const qsizetype shift = longHeader ? kLongSerialShift : 0;
    const QByteArray day = image.token(kDateAt + shift);
    if (day.size() != 8 || !AllDigits(day))
        return kDateAt + shift;
    if (!ClockInLayout(image.token(kTimeAt + shift)))
        return kTimeAt + shift;
    // The header ends with an empty line right before the first point line.
    if (raw.size() < start || raw[start - 1] != '\n' || raw[start - 2] != '\n')
        return std::min(raw.size(), start - 1);
    return std::nullopt;
}

std::optional<int> LayoutFaultLine(const QByteArray& raw, const ResultImage& image, qsizetype start,
                                   const LoadedResult& r, qsizetype pairsRead)
{
    if (const std::optional<qsizetype> at = HeaderFaultAt(raw, image, start, r.longHeader))
        return LineNumberAt(raw, *at);
    const PointLineScan scan = ScanPointLines(raw, start, r.fixedMode);
    if (scan.faultAt)
        return LineNumberAt(raw, *scan.faultAt);
    // Every point line must be in the lists: a sweep level that reads 0 or a fixed time that
    // does not go on would end them early and leave the lines behind unread.
    const qsizetype read = r.fixedMode ? r.times.size() : pairsRead;
    if (read < scan.lines)
        return LineNumberAt(raw, start) + static_cast<int>(read);
    return std::nullopt;
}

QString Text(const QByteArray& bytes) { return FromCodePage(bytes); }

}  // namespace

LoadedResult ParseResultText(const QByteArray& text, std::optional<qsizetype> upPoints)
{
    LoadedResult result;
    ResultImage image(text);
    if (image.at(kOrderSecondDigitAt) == '1')
        image.removeAt(kOrderSecondDigitAt + 1);  // "IM11": the later offsets are IM3's again
    result.longHeader = image.at(kSerialAt) == ' '
        || (image.at(kSerialLineEndAt) != '\r' && image.at(kSerialLineEndAt) != '\n');
    const qsizetype start = kShortHeader + (result.longHeader ? kLongSerialShift : 0);

    const QByteArray raw = image.textFrom(0);  // as the offsets see it, separators still there

    ReadSerialAndComment(image, start, result);
    ReadLostReadings(image, start, result);
    image.Tokenize();
    ReadLimit(image, start, result);
    const Pairs pairs = ReadPairs(image, start);
    ReadHeader(image, result);
    SplitSweeps(pairs, result, upPoints);
    if (result.fixedMode) {
        ReadFixedPoints(image, start, result);
        result.downLevels.clear();
        result.fixedFim = FixedImFrequency(result);
    }
    const qsizetype pointLines = ScanPointLines(raw, start, result.fixedMode).lines;
    if (result.fixedMode)
        result.pointsPastBound = pointLines > kLongestFixedResult;
    else if (pointLines > pairs.x.size() && pairs.x.size() == kStoreDataSize)
        result.pointsPastBound = true;  // more lines than both sweeps hold
    result.faultLine = LayoutFaultLine(raw, image, start, result, pairs.x.size());
    return result;
}

int LoadedTwoToneTimeMs(const LoadedResult& result)
{
    const int ms = result.times.isEmpty() ? 0 : SaturatedInt(result.times.last() * 1000.0f);
    return ms == 0 ? 1000 : ms;
}

int LoadedFixedTickMs(const LoadedResult& result)
{
    const auto ms = [&](qsizetype i) { return result.times.value(i) * 1000.0f; };
    const int tick = SaturatedInt(ms(1) - ms(0));
    return tick != 0 ? tick : SaturatedInt(ms(2) - ms(1));
}

std::optional<QString> UnrepresentableField(const LoadedResult& r)
{
    const auto within = [](float value, double bound) {
        return std::isfinite(value) && std::fabs(static_cast<double>(value)) <= bound;
    };
    const auto allWithin = [&](const QList<float>& values, double bound) {
        return std::all_of(values.begin(), values.end(), [&](float v) { return within(v, bound); });
    };
    if (!within(r.power1, kLargestPower) || !within(r.power2, kLargestPower))
        return QStringLiteral("POWER");
    if (!within(r.f1, kLargestFrequency) || !within(r.f2, kLargestFrequency)
        || !allWithin(r.fimStd, kLargestFrequency) || !within(r.fixedFim, kLargestFrequency))
        return QStringLiteral("frequency");
    if (!allWithin(r.upLevels, kLargestLevel) || !allWithin(r.downLevels, kLargestLevel)
        || (r.limit && !within(*r.limit, kLargestLevel)))
        return QStringLiteral("level");
    if (!allWithin(r.times, kLongestTimeS))
        return QStringLiteral("time");
    return std::nullopt;
}

std::optional<QString> LoadRefusal(const LoadedResult& result, const QString& path)
{
    // A file cut before its "Ser No:" line says so; one that holds the label where its lines
    // ran out of step (a cell missing from a workbook) names the first line out of step.
    const QString lineFault = LookUpText("无法读取 %1：第 %2 行不合结果文件的格式");
    if (result.pointsPastBound && result.serialLabelMet)
        return LookUpText("无法读取 %1：其点多于一次测量所存的点数（点频 %2 个，扫频每个方向 %3 个）")
            .arg(path)
            .arg(kLongestFixedResult)
            .arg(kSweepPoints);
    if (result.faultLine && result.serialLabelMet)
        return lineFault.arg(path).arg(*result.faultLine);
    if (!result.dutSerial || !result.serialLineEnded)
        return LookUpText("无法读取 %1：文件在其结尾的“Ser No:”行之前结束").arg(path);
    if (result.faultLine)
        return lineFault.arg(path).arg(*result.faultLine);
    if (result.limit && (!result.limitWhole || *result.limit > kLoadedLimitMax || *result.limit < kLoadedLimitMin))
        return LookUpText("无法读取 %1：其“Limit Line:”不是 0 ~ -200 之间的数").arg(path);
    if (const std::optional<QString> field = UnrepresentableField(result))
        return LookUpText("无法读取 %1：其 %2 字段的值超出范围").arg(path, *field);
    // The comment comes back with its line ends as the comments dialog saves them (CR LF): one
    // larger than the dialog ever saves would be cut at the next save.
    if (result.comment.size() + result.comment.count('\n') > kCommentMaxBytes)
        return LookUpText("无法读取 %1：其注释长于 %2 字节").arg(path).arg(kCommentMaxBytes);
    return std::nullopt;
}

std::optional<LoadedScale> LoadedSweepScale(const LoadedResult& result, int plotWidth)
{
    // The first step of the up sweep, of the down sweep where the up sweep has no two points;
    // the down sweep's product moves by n steps a tone step.
    const bool byDown = result.upSlots.size() < 2 && result.downSlots.size() >= 2 && result.coefN != 0;
    const QList<int>& pointSlots = byDown ? result.downSlots : result.upSlots;
    const int coefficient = byDown ? std::abs(result.coefN) : result.coefM;
    if (pointSlots.size() < 2 || coefficient == 0 || result.fimStd.isEmpty())
        return std::nullopt;
    const int first = pointSlots[0];
    const int second = pointSlots[1];
    if (first < 0 || second < 0)
        return std::nullopt;
    const float step = std::fabs(result.fimStd[second] - result.fimStd[first]) / static_cast<float>(coefficient);
    if (step == 0.0f || !std::isfinite(step))
        return std::nullopt;
    const float steps = (result.fimStd.last() - result.fimStd.first()) / step;
    const float fimSize = steps > 0.0f ? static_cast<float>(plotWidth) / steps : 1.0f;
    return LoadedScale{step, std::max(1.0f, fimSize)};
}

QString LoadedModelCode(const LoadedResult& result, const QString& previousCode)
{
    return (Text(result.modelToken) + previousCode).left(kModelCodeLength);
}

QString ReportColumns(const QString& tone1, const QString& tone2)
{
    return tone1.leftJustified(15, QLatin1Char(' ')) + tone2;
}

LoadedReportTexts ReportTextsOf(const LoadedResult& r)
{
    const auto pair = [](const QByteArray& a, const QByteArray& b, const char* unit) {
        return ReportColumns(Text(a) + QLatin1String(unit), Text(b) + QLatin1String(unit));
    };
    LoadedReportTexts texts;
    texts.imOrder = Text(r.imText);
    texts.mode = r.fixedMode ? QStringLiteral("点频模式") : QStringLiteral("扫频模式");
    texts.powers = pair(r.power1Text, r.power2Text, "dBm");
    texts.frequencies = pair(r.f1Text, r.f2Text, "MHz");
    if (!r.fixedMode) {
        texts.starts = pair(r.f1StartText, r.f2StartText, "MHz");
        texts.stops = pair(r.f1StopText, r.f2StopText, "MHz");
    }
    texts.date = Text(r.dateText);
    return texts;
}
