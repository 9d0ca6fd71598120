/*
 * AlarmLimitStorable alone decides; a storable limit returns false without a box, so callers stop
 * on true.
 */
#include "settings/AlarmLimitBounds.h"

#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

bool RefuseLimitOutsideBounds(float limit, const char* unit, const char* message)
{
    if (AlarmLimitStorable(limit))
        return false;
    AfxMessageBox(Tr(message).arg(LimitWithUnit(limit, unit)));
    return true;
}
