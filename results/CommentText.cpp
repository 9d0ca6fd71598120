/*
 * Converts the result comment between its file form, the wrapped form in the edit and the padded
 * form that is saved. Loading normalises line ends, breaks long lines and strips the fill blanks
 * that saving had added. Typing removes the soft breaks and wraps again from the start, carrying
 * the cursor along. Apart from the first loading step, the helpers recognise a line end by its CR,
 * so text must have CR LF ends before it reaches them.
 */
#include "results/CommentText.h"

#include "common/CodePage.h"
#include "common/SettingFiles.h"
#include "results/CommentsFile.h"

namespace {

constexpr QChar kCr = QLatin1Char('\r');
constexpr QChar kLf = QLatin1Char('\n');
const QString kHardBreak = QStringLiteral("\r\n");
const QString kSoftBreak = QStringLiteral("\r\r\n");
constexpr int kBrokenColumns = 2;  // a long line read from a file gives these to its break

int Columns(QChar c) { return CodePageLength(QString(c)); }

// Steps over the line end at i (CR, and the LF after it).
qsizetype AfterLineEnd(const QString& text, qsizetype i)
{
    return i + 1 < text.size() && text[i + 1] == kLf ? i + 2 : i + 1;
}

QString DropTrailingBreaksAndBlanks(QString text)
{
    while (!text.isEmpty() && (text.back() == kCr || text.back() == kLf || text.back() == QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// A line that goes on past 38 columns gives its 39th and 40th columns to a line break.
QString BreakLongLines(QString text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size();) {
        // The line end is tested before the width, so a line of exactly 38 columns followed by its
        // own break gets no second one.
        if (text[i] == kCr) {
            i = AfterLineEnd(text, i);
            n = 0;
        } else if (n >= kCommentLineColumns) {
            int taken = 0;
            qsizetype end = i;
            // Whole characters are taken until two columns are covered: two narrow ones, one wide
            // one, or a narrow and a wide one, which make three. A line of 45 narrow characters
            // keeps 1 to 38, loses 39 and 40, and goes on with 41 to 45.
            while (end < text.size() && taken < kBrokenColumns && text[end] != kCr)
                taken += Columns(text[end++]);
            text.replace(i, end - i, kHardBreak);
            i += kHardBreak.size();
            n = 0;
        } else {
            n += Columns(text[i++]);
        }
    }
    return text;
}

QString DropBlanksBeforeBreaks(QString text)
{
    // Running backwards means a removal shifts only text already handled. Blanks after the last
    // break are left alone.
    for (qsizetype i = text.size() - 1; i > 0; --i) {
        if (text[i] != kCr)
            continue;
        qsizetype from = i;
        while (from > 0 && text[from - 1] == QLatin1Char(' '))
            --from;
        text.remove(from, i - from);
        i = from;
    }
    return text;
}

struct Unwrapped {
    QString text;
    int cursor = 0;
};

Unwrapped WithoutSoftBreaks(const QString& text, int cursor)
{
    Unwrapped out;
    out.cursor = cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.mid(i, kSoftBreak.size()) == kSoftBreak) {
            // Positions are compared in the original text. For a break at 38, a cursor at 45 moves
            // to 42, and a cursor at 40, inside the break, moves to its start at 38.
            if (cursor > i)
                out.cursor -= static_cast<int>(qMin<qsizetype>(kSoftBreak.size(), cursor - i));
            i += kSoftBreak.size() - 1;
            continue;
        }
        out.text += text[i];
    }
    return out;
}

QString FilledLines(const QString& text)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype cr = text.indexOf(kCr, i);
        const qsizetype end = cr < 0 ? text.size() : cr;
        const QString line = text.mid(i, end - i);
        out += line;
        // A line already wider than 38 columns gets no blanks; the lower bound keeps the count
        // from going negative.
        out += QString(qMax(0, kCommentLineColumns - CodePageLength(line)), QLatin1Char(' '));
        if (cr < 0)
            break;
        const qsizetype next = AfterLineEnd(text, cr);
        out += text.mid(cr, next - cr);
        i = next;
    }
    return out;
}

}  // namespace

QString WithCommentLineEnds(QString text)
{
    // Going from the end, an inserted CR does not move the positions still to be checked.
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (text[i] == kLf && (i == 0 || text[i - 1] != kCr))
            text.insert(i, kCr);
    return text;
}

std::optional<QByteArray> ReadCommentsFile(const char* name)
{
    return ReadSettingFile(QString::fromLatin1(name), kCommentsReadBytes);
}

bool WriteCommentsFile(const char* name, const QString& comment)
{
    return WriteSettingText(QString::fromLatin1(name), CommentsFileBytes(ToCodePage(comment)));
}

CommentForEdit CommentFromFileText(const QByteArray& fileText)
{
    CommentForEdit result;
    result.comment = FromCodePage(CommentOfCommentsFile(fileText));
    if (result.comment.isEmpty())
        return result;
    result.shown = DropBlanksBeforeBreaks(
        BreakLongLines(DropTrailingBreaksAndBlanks(WithCommentLineEnds(result.comment))));
    return result;
}

WrappedComment WrapCommentWhileTyping(const QString& text, int cursor)
{
    const Unwrapped plain = WithoutSoftBreaks(text, cursor);
    WrappedComment out;
    out.cursor = plain.cursor;
    int n = 0;
    for (qsizetype i = 0; i < plain.text.size();) {
        const QChar c = plain.text[i];
        if (c == kCr) {
            const qsizetype next = AfterLineEnd(plain.text, i);
            out.text += plain.text.mid(i, next - i);
            i = next;
            n = 0;
            continue;
        }
        // A wide character that would start in column 38 goes to the next line whole, since 37 + 2
        // exceeds 38. Unlike the break made on loading, no character is lost here.
        if (n + Columns(c) > kCommentLineColumns) {
            // The test uses the unwrapped cursor because i counts in the unwrapped text. With 39
            // narrow characters, a cursor at 39 becomes 42, while one at 38 stays before the
            // break.
            if (i < plain.cursor)
                out.cursor += static_cast<int>(kSoftBreak.size());
            out.text += kSoftBreak;
            n = 0;
        }
        out.text += c;
        n += Columns(c);
        ++i;
    }
    return out;
}

QString CommentTextToSave(const QString& editText)
{
    QString text = editText;
    // This must come before the filling: FilledLines would take the first CR of a soft break as a
    // line end of its own and add an extra blank line.
    text.replace(kSoftBreak, kHardBreak);
    text = FilledLines(text);
    if (text.isEmpty() || text.back() != kCr)
        text += kHardBreak;
    // Cutting by characters keeps a two-byte character whole. Eight full lines with their breaks
    // make 320 bytes; the break added above makes 322, and two chops bring it back to 320.
    while (CodePageLength(text) > kCommentMaxBytes)
        text.chop(1);
    return text;
}
