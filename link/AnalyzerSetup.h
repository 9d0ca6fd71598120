#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "common/SettingFiles.h"

// The spectrum analyzer's set-up: the file "rs_ANALYZER_setup.ccz" (eight fields, each ended
// by "#": centre MHz, span kHz, reference level dBm, y scale dB as the operator typed them,
// then the indexes of attenuation, preamplifier, resolution and video bandwidth) and the
// SCPI commands that apply it. Pure: texts in, texts out.
//
// Commands carry numbers, never the stored text: a field is read as a number, checked
// against its range and written again with its unit worked out from the number, so a stray
// ";" or line end in the file cannot add a command, and a span of "12.5" kHz is 12500 Hz. A
// field that is not a number in range, like an index outside its list, sends the command
// word alone, which the analyzer refuses without changing anything.

inline constexpr SettingFile kAnalyzerSetupFile{"rs_ANALYZER_setup.ccz", 100};
inline constexpr int kAnalyzerSetupFieldCount = 8;

// The list entries behind the indexes.
inline constexpr std::array<const char*, 7> kAttenuationTexts = {"0dB", "5dB", "10dB", "15dB",
                                                                 "20dB", "25dB", "30dB"};
inline constexpr std::array<const char*, 2> kPreampTexts = {"ON", "OFF"};
inline constexpr std::array<const char*, 13> kBandwidthTexts = {
    "10Hz", "30Hz", "100Hz", "300Hz", "1kHz", "3kHz", "10kHz",
    "30kHz", "100kHz", "300kHz", "1MHz", "3MHz", "10MHz"};

// Ranges the number fields must lie in to be sent (whole analyzer ranges, not a band's).
struct NumberRange {
    double low;
    double high;
};
inline constexpr NumberRange kCenterRangeMhz{0.0, 100000.0};
inline constexpr NumberRange kSpanRangeKhz{0.0, 100000000.0};
inline constexpr NumberRange kRefLevelRangeDbm{-200.0, 100.0};
inline constexpr NumberRange kScaleRangeDb{1.0, 1000.0};

struct AnalyzerSetupFields {
    QByteArray center;
    QByteArray span;
    QByteArray refLevel;
    QByteArray scale;
    int attenuation = 0;
    int preamp = 0;
    int rbw = 0;
    int vbw = 0;
};

// The fields of the file's text (at most its first 100 characters). A field is the run of
// characters before its "#"; reading stops after eight fields; missing fields are empty
// texts and index 0.
AnalyzerSetupFields ParseAnalyzerSetup(const QByteArray& text);
// The file's text: the four texts, then the four indexes as "%d", each followed by "#".
QByteArray FormatAnalyzerSetup(const AnalyzerSetupFields& fields);

// The number a field holds, when it is one (blanks around it allowed) and lies in range.
std::optional<double> FieldNumber(const QByteArray& text, NumberRange range);

// The fourteen commands that apply the fields, in the analyzer's order.
QStringList AnalyzerSetupCommands(const AnalyzerSetupFields& fields);
// What an empty file sends: span 0 Hz, -60 dBm, 100 dB, 0 dB, preamplifier on, 30 Hz and
// 100 Hz bandwidths (no centre frequency), then the marker and sweep commands.
QStringList DefaultAnalyzerSetupCommands();

// Single commands, also used by the set-up dialog; each gives the command word alone when
// the value is not usable.
QString CenterCommand(const QByteArray& centerMhz);
QString SpanCommand(const QByteArray& spanKhz);
QString RefLevelCommand(const QByteArray& refLevelDbm);
QString ScaleCommand(const QByteArray& scaleDb);
QString AttenuationCommand(int index);
QString PreampCommand(int index);
QString ResolutionBandwidthCommand(int index);
QString VideoBandwidthCommand(int index);
// "DISP:WIND:TRAC:Y:SPAC LOG" ... "CALC:MARK:MAX:AUTO ON": the last six of the fourteen.
QStringList MarkerAndSweepCommands();

// Number texts of the analyzer's read-back: Hz as MHz or kHz, a level as it is; nullopt when
// the reply holds no number.
std::optional<QByteArray> HzReplyAs(const QString& reply, double hzPerUnit);
std::optional<QByteArray> LevelReply(const QString& reply);
