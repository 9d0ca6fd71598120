#pragma once
#include <QString>

// Record ReportTexts: the labels and values of the report header (23 texts). The run start
// and the result loading fill them; the report picture translates them into the report
// language before it draws them.

constexpr int kReportTextCount = 23;
extern QString g_strReport[kReportTextCount];

void ResetReportTexts();  // every text empty
