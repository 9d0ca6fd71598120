#pragma once
#include <QByteArray>

#include "sim/AnalyzerState.h"
#include "sim/RfModel.h"

// The analyzer's side of the device command protocol: one command frame (without its CR)
// in, the reply bytes out, as the analyzer answers them:
// - most commands: their echo, the text without its first character, and a CR;
// - queries: "SAB" + path, "SST" + status byte, "SPWA" + five digits, "ADC" + five digits,
//   "IMP" + the level in eight characters + "dBm" (15 characters with the CR);
// - "#IDN?": the identity text and a CR;
// - "#RBSRE,125,0,nnn": "RBSWE,125,0,nnn," + the byte in decimal + CR;
// - "$RBSRE" + page + address (+ "0" for a table): "RBSRE" + page + address + the byte
//   (eight bytes of the table), no line end;
// - "$RBSWE" + page + address + data: the byte is stored; "RBSWE" + page + address + data + CR;
// - a command it does not know, or a malformed argument: "SYNTAX ERROR"; a setting outside
//   its limits: "OUT OF RANGE".
// An empty frame gets no reply (an empty result).
QByteArray AnswerCommand(AnalyzerState& state, RfModel& rf, const QByteArray& frame);

// The reply bytes of an error ("SYNTAX ERROR", "OUT OF RANGE", "PLL NOT LOCKED").
QByteArray ErrorReply(const char* error);

inline constexpr int kTableReadBytes = 8;
