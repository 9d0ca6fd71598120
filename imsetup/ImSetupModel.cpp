/*
 * Decides what an IM setup page may do with its nine values, without touching a widget or a file.
 * Values come from the band's row or the fallback; the checks first round them to tenths, then
 * test carriers, step and resulting IM frequencies, and last the hardware sub-ranges. The read-out
 * shares the step test and the IM calculation with those checks but tests carriers against its own
 * range. Values that pass can be turned into file text and device commands. The functions keep no
 * state; band, order and hardware variant are passed in.
 */
#include "imsetup/ImSetupModel.h"

#include <algorithm>

#include "common/NumberFormat.h"
#include "common/ShellTypes.h"
#include "common/SweepBounds.h"
#include "link/Protocol.h"

namespace {

// Not the file order: the step is read before the two stops here. If the step's edit holds no
// number, both stops and both held tones keep their old values.
constexpr std::array<ImSetupField, kImSetupFields> kDeclaredOrder = {
    kImFixF1, kImFixF2, kImSweepStartF1, kImSweepStartF2, kImStep,
    kImSweepStopF1, kImSweepStopF2, kImSwpFixF1, kImSwpFixF2,
};
// The fixed pair is read last, so an unreadable sweep field also leaves the fixed tones as they
// were.
constexpr std::array<ImSetupField, kImSetupFields> kIm9Order = {
    kImSweepStartF1, kImSweepStartF2, kImStep, kImSweepStopF1, kImSweepStopF2,
    kImSwpFixF1, kImSwpFixF2, kImFixF1, kImFixF2,
};

// The third column is k = (order + 1) / 2, so IM7 has 4 and gives 4·f1 − 3·f2. The rows are filled
// by position; the three flags at the end would compile in any order.
constexpr ImOrderRecord kOrders[] = {
    {3, IMTYPE_IM3, 2, 156, "IM3", kDeclaredOrder, false, true, true},
    {5, IMTYPE_IM5, 3, 157, "IM5", kDeclaredOrder, true, false, true},
    {7, IMTYPE_IM7, 4, 158, "IM7", kDeclaredOrder, true, false, false},
    {9, IMTYPE_IM9, 5, 159, "IM9", kIm9Order, true, false, false},
    {11, IMTYPE_IM11, 6, 251, "IM11", kDeclaredOrder, true, false, false},
};

// The edit of each field, in field (file) order.
constexpr int kFieldControls[kImSetupFields] = {1090, 1091, 1092, 1095, 1093, 1096, 1098, 1094, 1097};

constexpr double kMinStepMhz = 0.1;  // compared in double: a step typed as 0.1 passes
// Equals 9999.9 MHz.
constexpr int kLargestFieldTenths = 99999;  // what five digits hold

bool IsTetra(int band) { return band == BAND_TETRA390 || band == BAND_TETRA392; }

// The IM frequencies at the two ends of each sweep and of the fixed pair, each sweep's
// lower end first when its fields are in order.
struct ImLines {
    double up[2];
    double down[2];
    double fixed;
};

// An IM frequency of carriers in tenths is itself in tenths: taken so, a line on a band's edge
// is on it, not a float's error beyond it.
double InTenths(double mhz) { return TenthsRoundedHalfUp(mhz) / 10.0; }

// Both sweeps should run from the lower IM frequency to the higher. Normally f1 rises and f2
// falls, and each raises the line, so start comes before stop. In a reversed band rising f1 lowers
// the line, so the stops come first: DIG-DIV on IM3 gives 2·821 − 810 = 832, then 2·821 − 791 =
// 851.
ImLines LinesOf(int k, bool reversed, const ImSetupValues& values)
{
    const auto& v = values.mhz;
    const auto p = [k](float x, float y) { return InTenths(k * double(x) - (k - 1) * double(y)); };
    if (reversed)
        return {{p(v[kImSwpFixF2], v[kImSweepStopF1]), p(v[kImSwpFixF2], v[kImSweepStartF1])},
                {p(v[kImSweepStopF2], v[kImSwpFixF1]), p(v[kImSweepStartF2], v[kImSwpFixF1])},
                p(v[kImFixF2], v[kImFixF1])};
    return {{p(v[kImSweepStartF1], v[kImSwpFixF2]), p(v[kImSweepStopF1], v[kImSwpFixF2])},
            {p(v[kImSwpFixF1], v[kImSweepStartF2]), p(v[kImSwpFixF1], v[kImSweepStopF2])},
            p(v[kImFixF1], v[kImFixF2])};
}

QString OneDecimal(double value) { return QString::fromStdString(CFormat("%.1f", value)); }

// The step moves the tones within the smaller sweep, and the sweep it gives is one the run
// start takes: at most its number of points over both passes.
bool StepFits(const ImSetupValues& values)
{
    const auto& v = values.mhz;
    const float step = v[kImStep];
    // Has to come before the point count: past it the step is positive and neither sweep runs
    // backwards. Written as a negation so that a NaN step, for which both comparisons are false,
    // is refused too.
    if (!(step >= kMinStepMhz && step <= SweepSpan(values)))
        return false;
    const int points = SweepPassPoints(v[kImSweepStartF1], v[kImSweepStopF1], step) +
                       SweepPassPoints(v[kImSweepStartF2], v[kImSweepStopF2], step);
    return SweepSizeFits(step, points);
}

// The order of the tests fixes the answer: no row comes before any judgement, and the hardware
// warning is given only for values that passed the limits. On IM3, EGSM with stop f2 at 935
// reaches 2·925 − 935 = 915, still in the receive band, but 935 lies below the sub-range 946 to
// 960, so variant 0 warns and variant 1 does not.
ImCheck Check(const ImOrderRecord& order, const std::optional<ImBandData>& row, const ImSetupValues& typed,
              int hwVariant)
{
    const ImSetupValues v = AsStored(typed);
    if (!row || !row->limits)
        return ImCheck::NoRow;
    if (!PassesLimits(order.k, *row, v))
        return ImCheck::Invalid;
    return !InsideSubRanges(*row, v) && hwVariant == 0 ? ImCheck::ValidWarn : ImCheck::Valid;
}

}  // namespace

// A typed 869.54 becomes 869.5, and a step of 0.04 becomes 0 and then fails the step test.
// Applying it again changes nothing, so values already rounded may pass through it.
ImSetupValues AsStored(const ImSetupValues& values)
{
    ImSetupValues stored = values;
    for (float& mhz : stored.mhz)
        mhz = static_cast<float>(TenthsRoundedHalfUp(double(mhz)) / 10.0);
    return stored;
}

const ImOrderRecord* FindImOrder(int imOrder)
{
    for (const ImOrderRecord& order : kOrders)
        if (order.imOrder == imOrder)
            return &order;
    return nullptr;
}

std::span<const ImOrderRecord> ImOrders() { return kOrders; }

int ControlOfField(ImSetupField field) { return kFieldControls[field]; }

// The variant terms are multiplied by hwVariant, so 0 leaves the row as it is; 1 moves EGSM's stop
// f2 on IM3 from 946 to 935. forDefault matters only for a band without a row.
ImSetupValues BuiltInValues(int imOrder, int band, int hwVariant, bool forDefault)
{
    const std::optional<ImBandData> row = FindImBand(imOrder, band);
    if (!row)
        return FallbackValues(forDefault);
    ImSetupValues values;
    values.mhz = row->defaults;
    values.mhz[kImSweepStopF1] += row->stopF1PerVariant * static_cast<float>(hwVariant);
    values.mhz[kImSweepStopF2] += row->stopF2PerVariant * static_cast<float>(hwVariant);
    values.fieldsRead = kImSetupFields;
    return values;
}

QString BandTextFor(int imOrder, int band)
{
    const std::optional<ImBandData> row = FindImBand(imOrder, band);
    return QString::fromUtf8(row ? row->bandText : FallbackBandText());
}

// AMPS on IM3 gives "amps_im3_setup.ccz". The number is the IM order, not k. The caller has to
// take an empty name as no file.
QString SetupFileFor(int imOrder, int band)
{
    const std::optional<ImBandData> row = FindImBand(imOrder, band);
    if (!row)
        return {};
    return QString::fromLatin1(row->fileWord) + QStringLiteral("_im%1_setup.ccz").arg(imOrder);
}

QString DefaultFileFor(int imOrder, int band)
{
    const std::optional<ImBandData> row = FindImBand(imOrder, band);
    if (!row)
        return {};
    return QString::fromLatin1(row->fileWord) + QStringLiteral("_im%1_setup_default.ccz").arg(imOrder);
}

// f1 sweeps up and f2 down, hence the opposite subtractions. A sweep with its ends crossed has a
// negative width, which becomes the result and lets no valid step fit. The AMPS row of IM3 has
// widths 2 and 5 and so gives 2.
float SweepSpan(const ImSetupValues& values)
{
    const auto& v = values.mhz;
    const float f1Width = v[kImSweepStopF1] - v[kImSweepStartF1];
    const float f2Width = v[kImSweepStartF2] - v[kImSweepStopF2];
    return f2Width < f1Width ? f2Width : f1Width;
}

// Not rounded to tenths, unlike the lines used by the checks. The two formulas must stay alike:
// for DIG-DIV on IM3, f1 = 791 and f2 = 821 give 851.
double ImOf(int k, bool reversed, float f1, float f2)
{
    return reversed ? k * double(f2) - (k - 1) * double(f1) : k * double(f1) - (k - 1) * double(f2);
}

bool PassesLimits(int k, const ImBandData& row, const ImSetupValues& values)
{
    if (!row.limits)
        return false;
    const ImBandLimits& l = *row.limits;
    const auto& v = values.mhz;
    // Each sweep needs only three comparisons: the lower end against the lower bound, the upper
    // end against the upper bound, and the ends in order. Together they keep the whole sweep
    // inside.
    const bool carriers = l.fixF1.Holds(v[kImFixF1]) && l.fixF2.Holds(v[kImFixF2]) &&
                          v[kImSweepStartF1] >= l.sweepF1.lo && v[kImSweepStartF1] <= v[kImSweepStopF1] &&
                          v[kImSweepStopF1] <= l.sweepF1.hi && v[kImSweepStartF2] <= l.sweepF2.hi &&
                          v[kImSweepStartF2] >= v[kImSweepStopF2] && v[kImSweepStopF2] >= l.sweepF2.lo &&
                          l.heldF1.Holds(v[kImSwpFixF1]) && l.heldF2.Holds(v[kImSwpFixF2]);
    if (!carriers || !StepFits(values))
        return false;
    const ImLines lines = LinesOf(k, row.reversed, values);
    // Testing the two ends is enough, since the line moves in proportion to the swept tone. This
    // can refuse carriers that are in the Tx range: AMPS on IM3 with stop f1 at 872 gives 2·872 −
    // 894 = 850, above 849.
    return l.rx.Holds(lines.fixed) && l.rx.Holds(lines.up[0]) && l.rx.Holds(lines.up[1]) &&
           l.rx.Holds(lines.down[0]) && l.rx.Holds(lines.down[1]);
}

bool InsideSubRanges(const ImBandData& row, const ImSetupValues& values)
{
    if (!row.limits || !row.limits->subF1 || !row.limits->subF2)
        return true;
    const FreqRange& f1 = *row.limits->subF1;
    const FreqRange& f2 = *row.limits->subF2;
    const auto& v = values.mhz;
    return f1.Holds(v[kImFixF1]) && f1.Holds(v[kImSweepStartF1]) && f1.Holds(v[kImSweepStopF1]) &&
           f1.Holds(v[kImSwpFixF1]) && f2.Holds(v[kImFixF2]) && f2.Holds(v[kImSweepStartF2]) &&
           f2.Holds(v[kImSweepStopF2]) && f2.Holds(v[kImSwpFixF2]);
}

ImCheck CheckForSet(const ImOrderRecord& order, int band, const ImSetupValues& v, int hwVariant)
{
    return Check(order, FindImBand(order.imOrder, band), v, hwVariant);
}

ImCheck CheckForSaveDefault(const ImOrderRecord& order, int band, const ImSetupValues& v, int hwVariant)
{
    // The IM7 and IM9 pages apply the TETRA bands but keep no defaults of their own for them.
    if (IsTetra(band) && !order.savesTetraDefaults)
        return ImCheck::NoRow;
    return Check(order, FindImBand(order.imOrder, band), v, hwVariant);
}

bool ImSetupFileAccepted(int imOrder, int band, const ImSetupValues& values, int hwVariant)
{
    if (const ImOrderRecord* order = FindImOrder(imOrder)) {
        const ImCheck check = CheckForSet(*order, band, values, hwVariant);
        // A result with the hardware warning counts as accepted. Only NoRow goes on to the plain
        // field test below, as does an order without a page.
        if (check != ImCheck::NoRow)
            return check != ImCheck::Invalid;
    }
    const auto fits = [](float mhz) {
        // Rounded before the comparison because the command carries the rounded number: 9999.96
        // becomes 100000 tenths, six digits, and is refused.
        const int tenths = TenthsRoundedHalfUp(double(mhz));
        return tenths >= 0 && tenths <= kLargestFieldTenths;
    };
    return std::all_of(values.mhz.begin(), values.mhz.end(), fits) && values.mhz[kImStep] >= kMinStepMhz;
}

QString ReadoutText(const ImOrderRecord& order, int band, const ImSetupValues& typed, ReadoutTextOf shown)
{
    // Without a translator the text passes through unchanged, so the calls below need no null
    // test.
    const auto as = [shown](const QString& text) { return shown ? shown(text) : text; };
    const std::optional<ImBandData> row = FindImBand(order.imOrder, band);
    const ImSetupValues values = AsStored(typed);
    const auto& v = values.mhz;
    QString text;
    // False both for a band without a row and for TETRA. The carrier and IM tests are then
    // skipped, but the step is still judged and the IM lines are still shown.
    const bool tests = row && row->readoutTx;
    if (tests) {
        // Can be wider than what Set accepts: a DIG-DIV carrier at 790.5 passes here (790 to 822)
        // and fails the limits (791 to 821). A read-out without messages is therefore no promise
        // that Set succeeds.
        const FreqRange tx = *row->readoutTx;
        if (!tx.Holds(v[kImFixF1]))
            text += as(QStringLiteral("固定 f1 超出范围！！！\r\n"));
        if (!tx.Holds(v[kImFixF2]))
            text += as(QStringLiteral("固定 f2 超出范围！！！\r\n"));
        if (v[kImSweepStartF1] < tx.lo || v[kImSweepStartF1] > v[kImSweepStopF1] || v[kImSweepStopF1] > tx.hi)
            text += as(QStringLiteral("起始/终止 f1 超出范围！！！\r\n"));
        if (v[kImSweepStartF2] > tx.hi || v[kImSweepStartF2] < v[kImSweepStopF2] || v[kImSweepStopF2] < tx.lo)
            text += as(QStringLiteral("起始/终止 f2 超出范围！！！\r\n"));
        if (!tx.Holds(v[kImSwpFixF1]))
            text += as(QStringLiteral("扫频固定 f1 超出范围！！！\r\n"));
        if (!tx.Holds(v[kImSwpFixF2]))
            text += as(QStringLiteral("扫频固定 f2 超出范围！！！\r\n"));
    }
    if (!StepFits(values))
        text += as(QStringLiteral("步进超出范围！！！\r\n"));

    const ImLines lines = LinesOf(order.k, row && row->reversed, values);
    // The empty range for a missing row is never compared, since each use below is guarded by
    // tests.
    const FreqRange rx = row ? row->readoutRx : FreqRange{};
    const QString note = as(QStringLiteral("超出范围！！！\r\n"));
    text += QStringLiteral("-------------fIM-------------\r\n");
    text += as(QStringLiteral("-上扫频- ")) + OneDecimal(lines.up[0]) + QStringLiteral(" - ") + OneDecimal(lines.up[1]) +
            QStringLiteral("\r\n");
    // Looks at one side for each end, which relies on the lower end coming first. Crossed ends
    // break that order, but the start/stop tests above have reported them by then.
    if (tests && (lines.up[0] < rx.lo || lines.up[1] > rx.hi))
        text += note;
    text += as(QStringLiteral("-下扫频- ")) + OneDecimal(lines.down[0]) + QStringLiteral(" - ") +
            OneDecimal(lines.down[1]) + QStringLiteral("\r\n");
    if (tests && (lines.down[0] < rx.lo || lines.down[1] > rx.hi))
        text += note;
    text += as(QStringLiteral("--点频-- ")) + OneDecimal(lines.fixed);
    if (tests && !rx.Holds(lines.fixed))
        text += QStringLiteral("\r\n") + note;
    return text;
}

// Searches the text itself, so the message wording is part of the logic: each message, also as the
// translator returns it, must keep three exclamation marks in a row, plain or full-width.
bool ReadoutFlagsError(const QString& readout)
{
    return readout.contains(QStringLiteral("!!!")) || readout.contains(QStringLiteral("！！！"));
}

// The fields follow each other without separators, so a reader can tell them apart only by
// position and width.
QByteArray ImSetupFileText(const ImSetupValues& values)
{
    QByteArray text;
    for (float mhz : values.mhz)
        text += QByteArray::fromStdString(FormatTenths5(mhz));
    return text;
}

QList<QByteArray> ImSetCommands(const ImSetupValues& values, bool bandCurrent, bool orderCurrent)
{
    struct Command {
        const char* name;
        ImSetupField field;
        bool sweep;
    };
    // Must stay in field order, with the fixed pair first. Leaving out the sweep commands then
    // only cuts off the end of the list, and index i still stands for field i. The two held tones
    // have no command here.
    static constexpr Command kCommands[] = {
        {Protocol::kFreqA, kImFixF1, false},         {Protocol::kFreqB, kImFixF2, false},
        {Protocol::kSweepStartA, kImSweepStartF1, true}, {Protocol::kSweepStartB, kImSweepStartF2, true},
        {Protocol::kSweepStopA, kImSweepStopF1, true},   {Protocol::kSweepStopB, kImSweepStopF2, true},
        {Protocol::kSweepStep, kImStep, true},
    };
    // Gives no command, two or seven: none when the band is not current, whatever orderCurrent
    // says.
    QList<QByteArray> commands;
    if (!bandCurrent)
        return commands;
    for (const Command& c : kCommands)
        if (!c.sweep || orderCurrent)
            commands.append(Protocol::TenthsCommand(c.name, values.mhz[c.field]));
    return commands;
}
