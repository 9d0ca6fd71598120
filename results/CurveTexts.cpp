/*
 * Builds the strings the curve display shows: PASS, FAIL and error stamps, the reason a result has
 * no verdict, the worst-value line and the carrier power line. Apart from resetting the shared
 * power line, the functions work from their arguments, and an empty string tells the caller there
 * is nothing to show. Error stamps come back as Chinese source text, while the unjudged texts pass
 * through ShownText or ShownCountText and so follow the language in force at the call.
 */
#include "results/CurveTexts.h"

#include "common/CodePage.h"
#include "common/NumberFormat.h"
#include "common/SettingFiles.h"
#include "results/GdiPaint.h"

QString g_strPowerText;

namespace {

constexpr double kMinShownPower = 0.1;

const QString kPassCompact = QStringLiteral(" PASS");
const QString kPassNormal = QStringLiteral("  P A S S");
const QString kFailCompact = QStringLiteral(" FAIL");
const QString kFailNormal = QStringLiteral("  F A I L");

struct ErrorStamp {
    int status;
    const char* text;
};
constexpr ErrorStamp kErrorStamps[] = {
    {2, "错误0 - 语法错误：命令无法识别"},
    {3, "错误1 - 超出范围：参数超出了定义范围"},
    {4, "错误2 - 频率改变后 PLL 没有锁定"},
};

// The field counts tenths of a dBm: "00430" gives 43.0.
double PowerOf(const QString& field) { return LeadingDouble(field.toLatin1()) / 10; }

}  // namespace

void ResetCurveTexts() { g_strPowerText.clear(); }

QString PassStampText(bool compact) { return compact ? kPassCompact : kPassNormal; }

QString FailStampText(bool compact) { return compact ? kFailCompact : kFailNormal; }

QString ErrorStampText(int resultStatus)
{
    for (const ErrorStamp& e : kErrorStamps)
        if (e.status == resultStatus)
            return QString::fromUtf8(e.text);
    return QString();
}

// Compares the whole text, leading blanks included, so a trimmed or translated stamp does not
// match.
bool IsVerdictStamp(const QString& stamp)
{
    return stamp == kPassCompact || stamp == kPassNormal || stamp == kFailCompact ||
           stamp == kFailNormal;
}

QString LostReadingsText(int lostReadings)
{
    if (lostReadings <= 0)
        return QString();
    return ShownCountText("未判定：%n 个读数丢失", lostReadings);  // "1 reading", "2 readings"
}

QString UnjudgedText(bool unjudged, int lostReadings, RunBreak why)
{
    if (!unjudged)
        return QString();
    switch (why) {
    case RunBreak::AnalyzerSilent: return ShownText(QString::fromUtf8("未判定：分析仪没有回答"));
    case RunBreak::LinkLost: return ShownText(QString::fromUtf8("未判定：与分析仪的连接中断"));
    case RunBreak::NothingStored: return ShownText(QString::fromUtf8("未判定：没有读数"));
    case RunBreak::SyntaxError:
    case RunBreak::OutOfRange:
    case RunBreak::PllNotLocked:
        // Frame and error text are looked up separately and joined afterwards; a joined string
        // would not match either source text.
        return ShownText(QString::fromUtf8("未判定：%1")).arg(ShownText(ErrorStampText(StatusOfRunBreak(why))));
    case RunBreak::None: break;
    }
    return lostReadings > 0 ? LostReadingsText(lostReadings) : ShownText(QString::fromUtf8("未判定"));
}

QString WorstValueLine(const QString& worstValue, bool series)
{
    if (worstValue.isEmpty() || worstValue == QLatin1String("-300"))
        return QString();
    // Tested before the number below, so that a file name beginning with a minus sign is not taken
    // for a negative level.
    if (worstValue.endsWith(kNotFromDatNote))
        return worstValue.chopped(kNotFromDatNote.size()) + ShownText(kNotFromDatNote);
    if (series && LeadingDouble(ToCodePage(worstValue)) < 0)
        return ShownText(kWorstValuePrefix) + QLatin1Char(' ') + worstValue;
    return worstValue;
}

QString PowerText(const QString& power1Field, const QString& power2Field, bool bandSelected,
                  bool english)
{
    const double p1 = PowerOf(power1Field);
    const double p2 = PowerOf(power2Field);
    if (!((p1 >= kMinShownPower || p2 >= kMinShownPower) && bandSelected))
        return QString();
    if (english)
        return QString::fromStdString(CFormat("Power 1: %.1fdBm  Power 2: %.1fdBm", p1, p2));
    // The Chinese line as the drawing shows it: its two numbers go where its format has them.
    QString line = ShownText(QString::fromUtf8("功率1: %.1fdBm  功率2: %.1fdBm"));
    qsizetype at = 0;
    for (double power : {p1, p2}) {
        // The search resumes behind the inserted number, so the second power fills the second
        // placeholder. A translation with fewer placeholders ends the loop early.
        at = line.indexOf(QLatin1String("%.1f"), at);
        if (at < 0)
            break;
        const QString number = QString::fromStdString(CFormat("%.1f", power));
        line.replace(at, 4, number);
        at += number.size();
    }
    return line;
}
