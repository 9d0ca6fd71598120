/*
 * Finds a band's row by exact, case-sensitive text, or returns null.
 */
#include "mixcalc/CalcBandTable.h"

const CalcBandRow* FindCalcBand(const QString& text)
{
    for (const CalcBandRow& row : kCalcBands)
        if (text == QLatin1String(row.text))
            return &row;
    return nullptr;
}
