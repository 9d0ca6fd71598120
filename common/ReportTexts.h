#pragma once
#include <QString>

// Record ReportTexts: the labels and values of the report header (23 texts). The run start
// and the result loading fill them; the report picture translates them into the report
// language before it draws them.

constexpr int kReportTextCount = 23;
extern QString g_strReport[kReportTextCount];

// The comment of the current result, as the comments file holds it after its header (line
// ends "\r\n"): the result files carry it and the report picture draws it.
extern QString g_strComment;

// The analyzer serial the shown result file holds: its reports and a save of it carry this
// one, while DeviceSN stays the serial of the connected analyzer for live runs.
extern QString g_strShownDeviceSN;
// The same for the analyzer's model code: the connected analyzer's (the view's m_devType, which
// also picks hardware rules) is never the shown file's.
extern QString g_strShownModelCode;

// The header's labels (slots 0 to 10 and 16), as a run start and a shown result file set them.
void SetReportLabels();

void ResetReportTexts();  // every text empty, the comment and the shown serial too
// The header's values (slots 12 to 22 but the label 16) and the shown serial empty, the labels
// kept: what a shown result filled belongs to it alone.
void ClearReportValues();
