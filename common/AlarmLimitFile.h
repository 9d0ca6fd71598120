#pragma once
#include <QByteArray>

#include <optional>

#include "common/SettingFiles.h"

// AlarmUp.ccz keeps the alarm limit in dBm ("%.1f", no line end) whatever unit the display
// shows, so a limit set in dBc survives a start in dBm. g_AlarmLimit itself is in the display
// unit: relative to g_DbcReference while g_DbcMode is 1.

inline constexpr SettingFile kAlarmUpFile{"AlarmUp.ccz", 7};

// The limit in the display unit from the file's text, as the alarm dialog would have stored
// it: a whole number (cut to tenths toward zero, taken from dBm into the display unit) of at
// most 0 dBm, within the dialog's 0 .. -200 in the display unit. A text that is no number and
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

// Whether a limit in the display unit comes back from the file as itself: its dBm value, as
// the file holds it, is at most 0 (the reader takes anything above as 0). A dBc limit above
// the reference fails this and is refused where it is entered.
bool AlarmLimitStorable(float limit);
