/*
 * Looks rows up linearly in kImOrders; the pointers lead into that static table, so callers never
 * free them.
 */
#include "mixcalc/ImOrders.h"

const ImOrderRow* FindImOrder(const QString& text)
{
    for (const ImOrderRow& row : kImOrders)
        if (text == QLatin1String(row.text))
            return &row;
    return nullptr;
}

const ImOrderRow* ImOrderOfTerms(int terms)
{
    for (const ImOrderRow& row : kImOrders)
        if (row.terms == terms)
            return &row;
    return nullptr;
}
