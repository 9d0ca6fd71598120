#include "measure/RxLossTable.h"

std::optional<RxLossArray> ParseRxLossTable(const QByteArray& text)
{
    // A table cut short would fill the missing bands with 0 dB without a word; only a whole
    // table of thirteen fields is taken.
    if (text.size() < kRxLossFileChars)
        return std::nullopt;
    RxLossArray losses{};
    for (int field = 0; field < kRxLossRowCount; ++field) {
        const double value = LeadingDouble(text.mid(field * kRxLossFieldChars, kRxLossFieldChars));
        const float stored = static_cast<float>(value);
        const bool inRange = stored >= static_cast<float>(kRxLossMinDb)
                             && stored <= static_cast<float>(kRxLossMaxDb);
        losses[kRxLossRows[field].slot] = inRange ? stored : 0.0f;
    }
    return losses;
}
