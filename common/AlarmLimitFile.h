#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

#include "common/SettingFiles.h"

// AlarmUp.ccz keeps the alarm limit in dBm ("%.1f", no line end) whatever unit the display
// shows, so a limit set in dBc survives a start in dBm. g_AlarmLimit itself is in the display
// unit: relative to g_DbcReference while g_DbcMode is 1.

inline constexpr SettingFile kAlarmUpFile{"AlarmUp.ccz", 7};

// The limit in the display unit from the file's text, as the alarm dialog would have stored
// it: a whole number (cut to tenths toward zero, taken from dBm into the display unit), in dBm
// of at most 0 dBm, within the dialog's 0 .. -200 in the display unit. A text that is no number and
// a number beyond those bounds are refused, each for its reason, and
// an empty text (a file never written) holds no limit: the initial one stands in either case.
struct AlarmFileLimit {
    enum Kind { Value, Empty, NotNumber, Refused } kind = Empty;
    float limit = 0.0f;
};
AlarmFileLimit AlarmLimitFromFileText(const QByteArray& text);

// Reads the file (created when missing); nullopt when it could not be opened.
std::optional<AlarmFileLimit> ReadAlarmLimitFile();

// Writes "%.1f" of the limit given in the display unit, converted to dBm.
bool WriteAlarmLimitFile(float limit);

// Whether a limit in the display unit comes back from the file in that unit: its dBm value, as
// the file holds it, reads back within the dialog's bounds (in dBc it may lie above 0 dBm).
bool AlarmLimitStorable(float limit);

// In dBc the alarm limit keeps its dBm value when the reference moves, so its dBc value moves
// with it; a unit switch moves it by the whole reference. A change that would leave a limit
// outside the alarm dialog's bounds is refused whole, since a result saved with such a limit
// would not load back. The refusal's text takes the limit as LimitWithUnit gives it.
inline constexpr char kLimitWouldLeaveBoundsText[] = "告警门限将变为 %1，不在 0 ~ -200 之间，请先修改告警门限";
QString LimitWithUnit(float limit, const char* unit);  // "-213.0 dBc"
