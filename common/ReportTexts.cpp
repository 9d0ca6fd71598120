#include "common/ReportTexts.h"

QString g_strReport[kReportTextCount];

void ResetReportTexts()
{
    for (QString& text : g_strReport)
        text.clear();
}
