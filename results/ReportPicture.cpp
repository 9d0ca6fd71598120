/*
 * Turns measurement data into the texts and positions that the report picture is drawn from.
 * CharIndexAtBytes walks whole characters, and the comment pieces, side lines and power columns
 * cut at the index it returns. TranslateReportTexts rewrites its array in place and reads the old
 * words of some slots to choose the new ones, so the caller must fill those slots first. Apart
 * from constant tables, no state is kept between calls.
 */
#include "results/ReportPicture.h"

#include <QFile>

#include <cmath>

#include "common/CodePage.h"
#include "common/NumberFormat.h"
#include "results/CommentText.h"
#include "results/DatScramble.h"

namespace {

// The characters (a surrogate pair counts as one) and their code-page bytes.
int CharLengthAt(const QString& text, int i)
{
    // A high surrogate at the very end counts as one, so stepping by this length never passes the
    // end of the text.
    return text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
}

// The index of the first character that no longer fits within `bytes` bytes.
int CharIndexAtBytes(const QString& text, int bytes)
{
    // The result equals text.size() when everything fits. With double-byte characters and a limit
    // of 39 the walk stops after 19 of them, at 38 bytes.
    int used = 0;
    int i = 0;
    while (i < text.size()) {
        const int n = CharLengthAt(text, i);
        const int b = CodePageLength(text.mid(i, n));
        if (used + b > bytes)
            break;
        used += b;
        i += n;
    }
    return i;
}

// The first index is the language, the second the slot in the report texts. Slot 5 is a null
// string, so translating clears that slot.
const QString kTitles[2][12] = {
    {QStringLiteral("     PIM 测量结果报告           "), QStringLiteral("频带/型号/序列号："),
     QStringLiteral("IM 阶数："), QStringLiteral("传输/反射："), QStringLiteral("测量方式："), QString(),
     QStringLiteral("输出功率："), QStringLiteral("固定频率："), QStringLiteral("扫频起始频率："),
     QStringLiteral("扫频终止频率："), QStringLiteral("最坏值："), QStringLiteral("测试日期：")},
    {QStringLiteral("      PIM Test Results"), QStringLiteral("Band/Model/SN:"), QStringLiteral("IM Order:"),
     QStringLiteral("Transmission/Reflection:"), QStringLiteral("Measuring Method:"), QString(),
     QStringLiteral("Output Power:"), QStringLiteral("Fixed Frequency:"), QStringLiteral("Sweep Start Frequency:"),
     QStringLiteral("Sweep End Frequency:"), QStringLiteral("Worst Point:"), QStringLiteral("Test Date:")},
};
const QString kSignalColumns[2] = {QStringLiteral("信号 1         信号 2"),
                                   QStringLiteral("Signal Gen 1---Signal Gen 2")};

QString PortWord(const QString& text, int lang)
{
    // Words of both languages are recognised, so a text translated earlier can be translated back.
    // A text with neither word gives an empty string, which blanks its slot.
    if (text.contains(QStringLiteral("传输")) || text.contains(QStringLiteral("Transmission")))
        return lang == 1 ? QStringLiteral("Transmission") : QStringLiteral("传输模式");
    if (text.contains(QStringLiteral("反射")) || text.contains(QStringLiteral("Reflection")))
        return lang == 1 ? QStringLiteral("Reflection") : QStringLiteral("反射模式");
    return QString();
}

QString ModeWord(const QString& text, int lang)
{
    if (text.contains(QStringLiteral("2 Tone")) || text.contains(QStringLiteral("点")))
        return lang == 1 ? QStringLiteral("2 Tone Mode") : QStringLiteral("点频模式");
    if (text.contains(QStringLiteral("Sweep")) || text.contains(QStringLiteral("扫")))
        return lang == 1 ? QStringLiteral("Sweep Mode") : QStringLiteral("扫频模式");
    return QString();
}

// The inter-band word of the IM line in the report language. The word is cut off by its
// characters: its byte width differs between the code pages of the editions.
QString ImOrderWord(const QString& text, int lang)
{
    // mid() drops the word's length from the start of the text, so the word has to come first:
    // "频带间 IM3" becomes "Inter-band IM3". A text already in the report language passes unchanged.
    const QString chinese = QStringLiteral("频带间");
    const QString english = QStringLiteral("Inter-band");
    if (lang == 1 && text.contains(chinese))
        return english + text.mid(chinese.size());
    if (lang == 0 && text.contains(english))
        return chinese + text.mid(english.size());
    return text;
}

QString PowerColumns(QString text, int lang)
{
    if (lang == 1) {
        // A 22-byte text grows to 25 bytes here, so a second translation to English leaves it
        // alone.
        if (CodePageLength(text) <= 22)
            text.insert(CharIndexAtBytes(text, 14), QStringLiteral("   "));
        return text;
    }
    // Takes the English widening back: a 25-byte text loses the three spaces at byte 14 and is at
    // 22 again.
    while (CodePageLength(text) > 22) {
        const int at = CharIndexAtBytes(text, 14);
        if (at >= text.size())
            break;
        text.remove(at, CharLengthAt(text, at));
    }
    return text;
}

constexpr int kSideX = 550;
constexpr int kSideBottom = 500;
constexpr int kLineStep = 25;
constexpr int kSideLineBytes = 39;
constexpr int kCommentPieceBytes = 40;
constexpr int kCommentHeaderReads = 10;
constexpr int kCommentTextBytes = 400;

}  // namespace

QString LeftBytes(const QString& text, int bytes) { return text.left(CharIndexAtBytes(text, bytes)); }

QString DropLeftBytes(const QString& text, int bytes)
{
    // A character that straddles the cut goes with the removed part.
    int used = 0;
    int i = 0;
    // With three double-byte characters and a limit of 3, the first two go and the third stays,
    // while LeftBytes keeps just the first: the straddling character is in neither part.
    while (i < text.size() && used < bytes) {
        const int n = CharLengthAt(text, i);
        used += CodePageLength(text.mid(i, n));
        i += n;
    }
    return text.mid(i);
}

void TranslateReportTexts(QString (&texts)[23], const ReportLanguageInput& in)
{
    // A value other than 1 counts as Chinese, which also keeps the index into kTitles in range.
    const int lang = in.lang == 1 ? 1 : 0;
    for (int i = 0; i <= 11; ++i)
        texts[i] = kTitles[lang][i];
    texts[16] = kSignalColumns[lang];
    // Slots 13, 14, 15 and 17 are rewritten from their own old content. Slots 12, 18, 19 and 20
    // stay as the caller filled them.
    texts[13] = ImOrderWord(texts[13], lang);
    texts[14] = PortWord(texts[14], lang);
    texts[15] = ModeWord(texts[15], lang);
    texts[17] = PowerColumns(texts[17], lang);
    texts[21] = in.worstFreq + QStringLiteral("MHz/") + in.worstLevel + (in.dbc ? QStringLiteral("dBc") : QStringLiteral("dBm"));
    if (!in.showingFile) {
        const QDate d = in.now.date();
        const QTime t = in.now.time();
        texts[22] = QString::asprintf("%.4d-%.2d-%.2d %.2d:%.2d", d.year(), d.month(), d.day(), t.hour(), t.minute());
    }
}

QString ReportCurveTitle(int lang)
{
    return lang == 1 ? QStringLiteral("- - - VELTRAND ZOL SYSTEM - - -") : QStringLiteral("- - - Veltrand无源互调分析系统 - - -");
}

QString ReportCurveXLabel(int lang, const QString& currentXLabel)
{
    // Matches the time labels returned below in both languages, so a label set by an earlier call
    // is still recognised. An empty label counts as frequency.
    const bool time = currentXLabel.contains(QStringLiteral("Time")) || currentXLabel.contains(QStringLiteral("时间"));
    if (lang == 1)
        return time ? QStringLiteral("Time: Sec.") : QStringLiteral("Freq: MHz");
    return time ? QStringLiteral("时间：秒") : QStringLiteral("频率：MHz");
}

QStringList CommentPieces(const QString& comment)
{
    QStringList pieces;
    int i = 0;
    while (i < comment.size()) {
        const int end = i + CharIndexAtBytes(comment.mid(i), kCommentPieceBytes);
        const QString run = comment.mid(i, end - i);
        // A piece is complete at 40 bytes, or at 39 when a double-byte character follows that
        // belongs to the next one; the last run that does not fill a piece is not drawn.
        const int bytes = CodePageLength(run);
        // 100 single-byte characters give two pieces, and the remaining 20 bytes end the loop.
        if (run.isEmpty() || (bytes < kCommentPieceBytes && !(bytes == kCommentPieceBytes - 1 && end < comment.size())))
            break;
        // Line ends are removed only after measuring, so a 40-byte run holding one CR LF is drawn
        // as 38 bytes.
        QString piece = run;
        piece.remove(QLatin1Char('\r'));
        piece.remove(QLatin1Char('\n'));
        pieces.append(piece);
        i = end;
    }
    return pieces;
}

ReportComment ReadReportComment(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))  // created when missing, never truncated
        return {};
    // Reads up to 4 * (20 + 400) = 1680 raw bytes. The header and text limits below apply to the
    // bytes after line-end conversion.
    const QByteArray bytes = FromTextModeLineEnds(file.read(4 * (2 * kCommentHeaderReads + kCommentTextBytes)));
    if (bytes.isEmpty())
        return {};
    const int headerBytes = 2 * kCommentHeaderReads;
    // 2 to 19 bytes clear the comment, whereas a single byte leaves the current one in place.
    if (bytes.size() < headerBytes)
        return bytes.size() >= 2 ? ReportComment{true, QString()} : ReportComment{};
    const QString text = FromCodePage(bytes.mid(headerBytes));
    // The 400-byte cut comes first, so changes WithCommentLineEnds makes do not count against the
    // limit.
    return {true, WithCommentLineEnds(LeftBytes(text, kCommentTextBytes))};
}

std::vector<ReportLine> ReportSideLines(const ReportViewTexts& view, bool showSerial, bool alarmOn, int lang)
{
    const bool english = lang == 1;
    QStringList lines;
    if (showSerial)
        lines.append((english ? QStringLiteral("Ser No. ") : QStringLiteral("序列号：")) + QStringLiteral("    ") + view.dutSerial);
    if (alarmOn)
        lines.append((english ? QStringLiteral("Alarm Limit: ") : QStringLiteral("报警限值："))
                     + QString::fromStdString(CFormat("%.1f", double(view.alarmLevel))) + view.alarmUnit);
    // The stack grows upwards, so going from marker 3 down to 1 puts marker 1 on top.
    for (int m = 2; m >= 0; --m) {
        if (view.markerLevel[m].isEmpty())
            continue;
        QString unit = view.markerFreqUnit[m];
        if (english && unit.trimmed() == QStringLiteral("秒"))
            unit = QStringLiteral("Sec.");
        lines.append(QStringLiteral("Marker%1: ").arg(m + 1) + view.markerFreq[m] + unit + QStringLiteral("  ")
                     + view.markerLevel[m] + view.markerLevelUnit[m]);
    }
    std::vector<ReportLine> out;
    // Heights follow the list index, so a skipped line leaves no gap: with all five present, y
    // runs 500, 475, 450, 425, 400.
    for (int n = 0; n < lines.size(); ++n)
        out.push_back({kSideBottom - kLineStep * n, LeftBytes(lines[n], kSideLineBytes)});
    return out;
}

QRect LogoPlacement(int w, int h)
{
    constexpr double kMaxW = 400.0;
    constexpr double kMaxH = 97.0;
    constexpr int kTop = 15;
    if (w <= 0 || h <= 0)
        return {};
    // The left edge uses the unscaled width: a 240 x 60 logo is placed at x 716 with 200 x 50
    // pixels, ending 40 pixels before the right edge.
    if (w <= kMaxW && h <= kMaxH)
        return QRect(kPictureWidth - w, kTop, int(w / 1.2), int(h / 1.2));
    // The side that exceeds its limit by the larger ratio sets the divisor: 800 x 97 gives f = 2,
    // a 400 x 48 logo at x 548.
    const double f = double(w) / h > kMaxW / kMaxH ? w / kMaxW : h / kMaxH;
    // The small addend keeps a quotient just below a whole number from losing a pixel to
    // truncation.
    const int dw = int(w / f + 1e-9);
    const int dh = int(h / f + 1e-9);
    return QRect(int(kPictureWidth - w / f - 8 + 1e-9), kTop, dw, dh);
}
