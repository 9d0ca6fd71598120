#include "settings/AlarmLimitBounds.h"

#include "common/AlarmLimitFile.h"
#include "common/NumberFormat.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

bool RefuseLimitOutsideBounds(float limit, const char* unit, const char* message)
{
    if (AlarmLimitStorable(limit))
        return false;
    const QString shown = QString::fromStdString(CFormat("%.1f ", double(limit))) + QLatin1String(unit);
    AfxMessageBox(Tr(message).arg(shown));
    return true;
}
