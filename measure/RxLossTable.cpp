#include "measure/RxLossTable.h"

#include "common/NumberFormat.h"

std::optional<RxLossArray> ParseRxLossTable(const QByteArray& text)
{
    // A text shorter than nine whole fields is no table; a longer one fills the fields it
    // holds, and fields beyond its end read as 0.
    if (text.size() < kRxLossMinReadChars)
        return std::nullopt;
    RxLossArray losses{};
    for (int field = 0; field < kRxLossRowCount; ++field) {
        // A zero byte ends a field's text, as it ends a C string.
        QByteArray digits = text.mid(field * kRxLossFieldChars, kRxLossFieldChars);
        if (const qsizetype zero = digits.indexOf('\0'); zero >= 0)
            digits.truncate(zero);
        const double value = LeadingDouble(digits);
        const bool inRange = value >= kRxLossMinDb && value <= kRxLossMaxDb;
        losses[kRxLossRows[field].slot] = inRange ? static_cast<float>(value) : 0.0f;
    }
    return losses;
}

bool RxLossTableSound(const QByteArray& text)
{
    if (text.isEmpty())
        return true;
    if (text.size() < kRxLossMinReadChars)
        return false;
    for (int field = 0; field < kRxLossRowCount; ++field) {
        const QByteArray digits = text.mid(field * kRxLossFieldChars, kRxLossFieldChars);
        bool number = false;
        const double value = digits.trimmed().toDouble(&number);
        if (!digits.isEmpty() && !(number && value >= kRxLossMinDb && value <= kRxLossMaxDb))
            return false;
    }
    return true;
}

std::optional<QByteArray> FormatRxLossTable(const RxLossArray& losses)
{
    QByteArray table;
    for (const RxLossRow& row : kRxLossRows) {
        QByteArray field = CFormatBytes("%.1f", static_cast<double>(losses[row.slot]));
        const int at = field.startsWith('-') ? 1 : 0;
        while (field.size() < kRxLossFieldChars)
            field.insert(at, '0');
        if (field.size() != kRxLossFieldChars)
            return std::nullopt;
        table += field;
    }
    return table;
}
