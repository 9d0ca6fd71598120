#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <span>

#include "common/ImSetupFile.h"
#include "imsetup/ImBandTables.h"

// The IM setup page without its widgets: one record per IM order, and the page's rules
// (built-in values, limit and sub-range tests, read-out, file text, commands) as plain
// functions of the order, the band and the nine values.

struct ImOrderRecord {
    int imOrder;        // 3, 5, 7, 9, 11
    int imType;         // ImType compared with CMainFrame::m_imType
    int k;              // fIM = k·f1 − (k−1)·f2
    int templateId;     // dialog template of the page
    const char* caption;
    // The order in which the page's exchange reads its nine edits: a field that holds no
    // number stops the exchange there, so the fields before it are taken and the rest keep
    // their values. IM9 declares its members in an order of its own.
    std::array<ImSetupField, kImSetupFields> exchangeOrder;
    bool fullWidthColons;     // labels end in "：" (IM3's in ":")
    bool tracesStep;          // IM3 passes the step's field to the trace on Set
    bool savesTetraDefaults;  // save-as-default covers TETRA 390 and 392 (IM3, IM5)
};

// nullptr for an order that has no page.
const ImOrderRecord* FindImOrder(int imOrder);
std::span<const ImOrderRecord> ImOrders();

// The edit of each field.
int ControlOfField(ImSetupField field);

// The nine built-in values and the band text the page starts from for a band: its row's, or
// the fallback row's. A row's variant terms use hwVariant (g_hwVariant, 0 or 1).
ImSetupValues BuiltInValues(int imOrder, int band, int hwVariant, bool forDefault);
QString BandTextFor(int imOrder, int band);

// The file names of a band's setup and default files; empty for a band without a row.
QString SetupFileFor(int imOrder, int band);
QString DefaultFileFor(int imOrder, int band);

// The smaller sweep width, in single precision (on a tie the f1 width).
float SweepSpan(const ImSetupValues& v);

// The IM frequency of a carrier pair in double precision, by the band's orientation.
double ImOf(int k, bool reversed, float f1, float f2);

// The values as the setup file stores them and the commands send them: each field rounded to
// 0.1 MHz. The checks and the read-out judge these, not the digits typed beyond them.
ImSetupValues AsStored(const ImSetupValues& values);

// The limit test of Set and save-as-default (on values as stored).
bool PassesLimits(int k, const ImBandData& row, const ImSetupValues& v);
// The sub-range test; a band without sub-ranges is always inside.
bool InsideSubRanges(const ImBandData& row, const ImSetupValues& v);

// What Set and save-as-default do with the values before they store them.
enum class ImCheck {
    NoRow,        // nothing at all: no message, no file, no command
    Invalid,      // "无效值(已超出频带范围)，重新输入"
    Valid,
    ValidWarn,    // valid, but "请确认你的设置适用于当前硬件设备！" first
};
ImCheck CheckForSet(const ImOrderRecord& order, int band, const ImSetupValues& v, int hwVariant);
ImCheck CheckForSaveDefault(const ImOrderRecord& order, int band, const ImSetupValues& v, int hwVariant);

// Whether the values of a band's setup file, read back, are ones its page could have stored:
// they pass the page's limits. For a band and order without limits (no page stores such a
// file) every field must still go out whole in its five-digit command and the step be one the
// pages take.
bool ImSetupFileAccepted(int imOrder, int band, const ImSetupValues& v, int hwVariant);

// The read-out text, rebuilt from empty; ReadoutFlagsError tells whether it disables Set.
// `shown` gives each of its program texts as the edition shows them (by default as they are).
using ReadoutTextOf = QString (*)(const QString& text);
QString ReadoutText(const ImOrderRecord& order, int band, const ImSetupValues& v, ReadoutTextOf shown = nullptr);
bool ReadoutFlagsError(const QString& readout);

// The 45 characters of the setup and default files.
QByteArray ImSetupFileText(const ImSetupValues& v);

// The commands Set queues, in order: "#SFA", "#SFB" when the band is current, then the five
// sweep commands when the order is current too. The command at index i carries field i.
QList<QByteArray> ImSetCommands(const ImSetupValues& v, bool bandCurrent, bool orderCurrent);

// The texts the pages show.
inline constexpr char kImInvalidText[] = "无效值(已超出频带范围)，重新输入";
inline constexpr char kImHardwareText[] = "请确认你的设置适用于当前硬件设备！";
inline constexpr char kImFileErrorText[] = "打开文件错误";
