/*
 * Keeps the report header's labels and values together in one array indexed by slot, with separate
 * functions to set the labels, empty the values or empty it all.
 */
#include "common/ReportTexts.h"

QString g_strReport[kReportTextCount];
QString g_strComment;
QString g_strShownDeviceSN;
QString g_strShownModelCode;

namespace {

struct ReportLabel {
    int slot;
    const char* text;
};
constexpr ReportLabel kReportLabels[] = {
    {0, "     PIM 测量结果报告           "},
    {1, "频带/型号/序列号："},
    {2, "IM 阶数："},
    {3, "传输/反射："},
    {4, "测量方式："},
    {5, ""},
    {6, "输出功率："},
    {7, "固定频率："},
    {8, "扫频起始频率："},
    {9, "扫频终止频率："},
    {10, "最坏值："},
    {16, "信号 1         信号 2"},
};

}  // namespace

void SetReportLabels()
{
    // Slots the table doesn't name, 11 to 15 and 17 to 22, keep what they hold.
    for (const ReportLabel& label : kReportLabels)
        g_strReport[label.slot] = QString::fromUtf8(label.text);
}

void ClearReportValues()
{
    constexpr int kFirstValue = 12;
    constexpr int kSignalLabel = 16;
    // Slot 16 is a label lying among the values, so the loop has to step over it.
    for (int slot = kFirstValue; slot < kReportTextCount; ++slot)
        if (slot != kSignalLabel)
            g_strReport[slot].clear();
    g_strShownDeviceSN.clear();
    g_strShownModelCode.clear();
}

void ResetReportTexts()
{
    for (QString& text : g_strReport)
        text.clear();
    g_strComment.clear();
    g_strShownDeviceSN.clear();
    g_strShownModelCode.clear();
}
