#pragma once
#include <QString>

#include "common/RunResults.h"

// The curve display's own texts.

extern QString g_strPowerText;  // the carrier power line drawn in the plot; empty at start

void ResetCurveTexts();  // back to what a program starts with

inline const QString kCurveTitle = QStringLiteral("- - - Veltrand无源互调分析系统 - - -");
inline const QString kXLabelSweep = QStringLiteral("频率：MHz");
inline const QString kXLabelFixed = QStringLiteral("时间：秒");
inline const QString kUnitDbm = QStringLiteral("dBm    ");
inline const QString kUnitDbc = QStringLiteral("dBc    ");
inline const QString kWorstValuePrefix = QStringLiteral("最坏值：");
// What follows the name of a shown result that is not from a .dat file on the worst-value line.
inline const QString kNotFromDatNote = QStringLiteral(" <不能基于此图像生成正式报告，因为不是由DAT文件导入的>");

// Stamp texts: PASS and FAIL in the compact and the normal layout, and the analyzer errors
// of result status 2, 3 and 4.
QString PassStampText(bool compact);
QString FailStampText(bool compact);
QString ErrorStampText(int resultStatus);  // empty for any other status
bool IsVerdictStamp(const QString& stamp);  // one of the four PASS/FAIL texts
// What a run without a verdict shows in the stamp's place when it lost readings, in the
// edition's language; empty for no lost reading.
QString LostReadingsText(int lostReadings);
// What a result that may not pass shows in the stamp's place: why its run broke off, else how
// many readings it lost, else that it has no verdict; empty when it may be judged.
QString UnjudgedText(bool unjudged, int lostReadings, RunBreak why);

// The worst-value line as the drawing shows it: empty for no worst value (empty or "-300"); in
// a series of runs a negative worst value follows "最坏值：" and a blank; a shown file's name
// as it stands with its note in the shown language; otherwise the text as it stands. The
// program's words are looked up before they are joined to the value or the name.
QString WorstValueLine(const QString& worstValue, bool series);

// The carrier power line from the two tone-power fields (five digits in tenths of a dBm):
// empty unless a band is selected and one of the powers is at least 0.1 dBm.
QString PowerText(const QString& power1Field, const QString& power2Field, bool bandSelected,
                  bool english);
