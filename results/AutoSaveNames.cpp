#include "results/AutoSaveNames.h"

#include "common/NumberFormat.h"

#include <climits>

namespace {

constexpr qsizetype kExtensionChars = 4;  // ".dat", ".txt", ".xls", ".pdf"

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

struct DigitRun {
    qsizetype from = 0;  // where the digits start (the end position when there are none)
    qsizetype end = 0;
};

// The run of digits that ends at `end`.
DigitRun DigitsEndingAt(const QString& text, qsizetype end)
{
    qsizetype from = end;
    while (from > 0 && IsDigit(text[from - 1]))
        --from;
    return {from, end};
}

// Decimal text plus one, keeping at least its width ("009" -> "010", "99" -> "100").
QString Incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

// Decimal text minus one at its width; zero stays zero.
QString Decremented(QString digits)
{
    if (digits.count(QLatin1Char('0')) == digits.size())
        return digits;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('0')) {
            digits[i] = QChar(digits[i].unicode() - 1);
            return digits;
        }
        digits[i] = QLatin1Char('9');
    }
    return digits;
}

// The value of a digit run, capped where an int ends (only the slot number is capped; the
// name keeps every digit).
int ValueOf(const QString& digits)
{
    long long value = 0;
    for (QChar c : digits) {
        value = value * 10 + (c.unicode() - '0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

NumberedName Renumbered(const QString& name, bool advance)
{
    const qsizetype extension = qMax<qsizetype>(0, name.size() - kExtensionChars);
    const DigitRun run = DigitsEndingAt(name, extension);
    QString digits = name.mid(run.from, run.end - run.from);
    if (digits.isEmpty())
        digits = advance ? QStringLiteral("1") : QStringLiteral("0");
    else if (advance)
        digits = Incremented(digits);
    NumberedName result;
    result.name = name.left(run.from) + digits + name.mid(run.end);
    result.number = ValueOf(digits);
    return result;
}

}  // namespace

NumberedName StartNumberedName(const QString& name) { return Renumbered(name, false); }

NumberedName AdvanceNumberedName(const QString& name) { return Renumbered(name, true); }

QString StepBackTrailingNumber(const QString& text)
{
    const DigitRun run = DigitsEndingAt(text, text.size());
    if (run.from == run.end)
        return text;
    return text.left(run.from) + Decremented(text.mid(run.from));
}

QString NextDutSerial(const QString& serialText, int serialNo)
{
    return serialText + QStringLiteral(" SN ") + QString::fromStdString(CFormat("%05d", serialNo));
}

bool IsSingleFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

QString PathInFolder(const QString& folder, const QString& fileName)
{
    QString path = folder;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + fileName;
}
