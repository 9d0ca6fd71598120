/*
 * Turns MHz fields into whole tenths and gathers the messages that keep a run from starting.
 * Carriers, band and IM range are compared as integers in that one unit, so equality and limit
 * tests are exact. An empty result means no check objected.
 */
#include "mixcalc/RunChecks.h"

#include <cmath>
#include <limits>

#include "common/TextLookup.h"
#include "mixcalc/CalcLimits.h"

namespace {

constexpr int kMinCount = 2;
constexpr int32_t kLowestIm = 0;
constexpr int32_t kHighestIm = 1000000;  // 100000 MHz

int32_t Tenths(float mhz, bool upAtHalf)
{
    const double scaled = static_cast<double>(mhz) * 10.0;
    const double whole = std::trunc(scaled);
    // The negated test also catches NaN, which fails both comparisons and must not reach the cast.
    if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::min();
    int32_t value = static_cast<int32_t>(whole);
    const double rest = scaled - value;
    // 935.25 MHz scales to 9352.5: a carrier stays 9352, a range end becomes 9353. A negative
    // value's rest is never above zero, so it stays truncated.
    if ((upAtHalf ? rest >= 0.5 : rest > 0.5) && value < std::numeric_limits<int32_t>::max())
        ++value;
    return value;
}

bool CountValid(int count) { return count >= kMinCount && count <= kMaxCarriers; }

QString DuplicateMessage(const RunCheckInput& in)
{
    for (int i = 0; i < in.count; ++i)
        for (int j = i + 1; j < in.count; ++j)
            if (in.carriers[i] == in.carriers[j])
                return LookUpText("错误：相同值：载波 %1，载波 %2\r\n").arg(i + 1).arg(j + 1);
    return {};
}

QString BandMessages(const RunCheckInput& in)
{
    QString lines;
    for (int k = 0; k < in.count; ++k)
        if (in.carriers[k] > in.bandHigh || in.carriers[k] < in.bandLow)
            lines += LookUpText("错误：载波 %1\r\n").arg(k + 1);
    return lines;
}

}  // namespace

int32_t CarrierTenths(float mhz) { return Tenths(mhz, false); }

int32_t RangeTenths(float mhz) { return Tenths(mhz, true); }

QString RunCheckMessages(const RunCheckInput& in)
{
    // Both carrier helpers index the span up to count, so they run only when it holds that many.
    const bool countValid = CountValid(in.count) && static_cast<int>(in.carriers.size()) >= in.count;
    QString status;
    if (countValid)
        status += DuplicateMessage(in);
    if (!in.orderKnown)
        status += LookUpText("没有选择阶数\r\n");
    if (in.checkRange && (in.imFrom < kLowestIm || in.imTo > kHighestIm))
        status += LookUpText("fIM 超出可计算范围");
    if (countValid)
        status.prepend(BandMessages(in));
    else
        status += LookUpText("没有选择载波\r\n");
    return status;
}
