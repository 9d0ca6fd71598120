/*
 * Turns the set-up file's text into fields and back, and the fields into the command strings that
 * configure the analyzer. ParseAnalyzerSetup only splits the text; range and index checks wait
 * until a command is built, so FormatAnalyzerSetup can write back what was typed even when it is
 * unusable. The number commands share NumberCommand and the indexed ones ListCommand. The reply
 * helpers at the end go the other way, from the analyzer's numbers to field texts. No state is
 * kept between calls.
 */
#include "link/AnalyzerSetup.h"

#include <QList>

#include "common/NumberFormat.h"
#include "platform/DataExchange.h"

namespace {

constexpr char kFieldEnd = '#';
constexpr double kHzPerMhz = 1e6;
constexpr double kHzPerKhz = 1e3;
constexpr int kNumberDigits = 12;  // significant digits of a number sent as it was typed

constexpr char kCenterWord[] = "FREQUENCY:CENTER ";
constexpr char kSpanWord[] = "FREQUENCY:SPAN ";
constexpr char kRefLevelWord[] = "DISP:WIND:TRAC:Y:RLEV ";
constexpr char kScaleWord[] = "DISP:WIND:TRAC:Y:SCAL ";
constexpr char kAttenuationWord[] = "INP:ATT ";
constexpr char kPreampWord[] = "INP:GAIN:STAT ";
constexpr char kRbwWord[] = "BAND:RES ";
constexpr char kVbwWord[] = "BAND:VID ";

// What an empty set-up file sends; the span carries no number of its own ("000Hz", 0 Hz).
constexpr char kDefaultSpanCommand[] = "FREQUENCY:SPAN 000Hz";
constexpr char kDefaultRefLevel[] = "-60";
constexpr char kDefaultScale[] = "100";
constexpr int kDefaultAttenuation = 0;
// Index 0 of the preamplifier list is "ON", so this zero does not mean off.
constexpr int kDefaultPreamp = 0;
constexpr int kDefaultRbw = 1;  // 30Hz
constexpr int kDefaultVbw = 2;  // 100Hz

// The order matters: INIT starts a sweep, and *WAI makes the analyzer finish it before it takes
// the marker commands that follow.
constexpr const char* kMarkerAndSweep[] = {
    "DISP:WIND:TRAC:Y:SPAC LOG", "CALC:MARK1 ON",    "INIT;*WAI",
    "CALC:MARK:STAT ON",         "CALC:MARK:TRAC 1", "CALC:MARK:MAX:AUTO ON",
};

QByteArray PlainNumber(double value) { return QByteArray::number(value, 'g', kNumberDigits); }

// Word + number text + unit, or the word alone when the field is not a number in range.
QString NumberCommand(const char* word, const QByteArray& field, NumberRange range,
                      double scale, const char* unit)
{
    const auto number = FieldNumber(field, range);
    if (!number)
        return QString::fromLatin1(word);
    // A scale of 1.0 marks a level or a y scale, which keeps its decimals ("-60.5" stays "-60.5").
    // Frequencies are rounded to whole Hz: a centre of "2140.5" is multiplied by 1e6 and sent as
    // "2140500000Hz".
    const QByteArray text = scale == 1.0 ? PlainNumber(*number) : CFormatBytes("%.0f", *number * scale);
    return QString::fromLatin1(word) + QString::fromLatin1(text) + QString::fromLatin1(unit);
}

template <size_t N>
QString ListCommand(const char* word, const std::array<const char*, N>& texts, int index)
{
    QString command = QString::fromLatin1(word);
    // The limit is the length of the list passed in: index 7 is past the end for the attenuation,
    // which stops at 6, but gives "30kHz" for a bandwidth.
    if (index >= 0 && static_cast<size_t>(index) < N)
        command += QString::fromLatin1(texts[static_cast<size_t>(index)]);
    return command;
}

}  // namespace

AnalyzerSetupFields ParseAnalyzerSetup(const QByteArray& text)
{
    QList<QByteArray> fields;
    const QByteArray head = text.left(kAnalyzerSetupFile.width);
    qsizetype start = 0;
    qsizetype end;
    // Only a run closed by "#" counts as a field. "2140#200#-60" yields "2140" and "200", and the
    // unclosed "-60" is dropped. Two "#" in a row give an empty field, so the later fields keep
    // their positions.
    while (fields.size() < kAnalyzerSetupFieldCount && (end = head.indexOf(kFieldEnd, start)) >= 0) {
        fields.append(head.mid(start, end - start));
        start = end + 1;
    }
    // Padding to eight entries keeps the fixed indexes below in range for a short or empty file.
    while (fields.size() < kAnalyzerSetupFieldCount)
        fields.append(QByteArray());
    AnalyzerSetupFields setup;
    setup.center = fields[0];
    setup.span = fields[1];
    setup.refLevel = fields[2];
    setup.scale = fields[3];
    setup.attenuation = LeadingInt(fields[4]);
    setup.preamp = LeadingInt(fields[5]);
    setup.rbw = LeadingInt(fields[6]);
    setup.vbw = LeadingInt(fields[7]);
    return setup;
}

QByteArray FormatAnalyzerSetup(const AnalyzerSetupFields& fields)
{
    QByteArray text;
    // The texts are written unescaped, so they must not contain "#": it would end the field early
    // and shift the later ones when the text is parsed again.
    for (const QByteArray& field : {fields.center, fields.span, fields.refLevel, fields.scale})
        text += field + kFieldEnd;
    for (int index : {fields.attenuation, fields.preamp, fields.rbw, fields.vbw})
        text += CFormatBytes("%d", index) + kFieldEnd;
    return text;
}

std::optional<double> FieldNumber(const QByteArray& text, NumberRange range)
{
    const auto number = ParseNumberField(QString::fromLatin1(text));
    // Both bounds are inclusive: a centre of exactly 100000 MHz is still sent.
    if (!number || *number < range.low || *number > range.high)
        return std::nullopt;
    return number;
}

QString CenterCommand(const QByteArray& centerMhz)
{
    return NumberCommand(kCenterWord, centerMhz, kCenterRangeMhz, kHzPerMhz, "Hz");
}

QString SpanCommand(const QByteArray& spanKhz)
{
    return NumberCommand(kSpanWord, spanKhz, kSpanRangeKhz, kHzPerKhz, "Hz");
}

QString RefLevelCommand(const QByteArray& refLevelDbm)
{
    return NumberCommand(kRefLevelWord, refLevelDbm, kRefLevelRangeDbm, 1.0, "dBm");
}

QString ScaleCommand(const QByteArray& scaleDb)
{
    return NumberCommand(kScaleWord, scaleDb, kScaleRangeDb, 1.0, "dB");
}

QString AttenuationCommand(int index) { return ListCommand(kAttenuationWord, kAttenuationTexts, index); }
QString PreampCommand(int index) { return ListCommand(kPreampWord, kPreampTexts, index); }
QString ResolutionBandwidthCommand(int index) { return ListCommand(kRbwWord, kBandwidthTexts, index); }
QString VideoBandwidthCommand(int index) { return ListCommand(kVbwWord, kBandwidthTexts, index); }

QStringList MarkerAndSweepCommands()
{
    QStringList commands;
    for (const char* command : kMarkerAndSweep)
        commands.append(QString::fromLatin1(command));
    return commands;
}

QStringList AnalyzerSetupCommands(const AnalyzerSetupFields& fields)
{
    // An unusable field keeps its place in the list as a bare command word, so the count stays at
    // fourteen whatever the fields hold.
    return QStringList{CenterCommand(fields.center),
                       SpanCommand(fields.span),
                       RefLevelCommand(fields.refLevel),
                       ScaleCommand(fields.scale),
                       AttenuationCommand(fields.attenuation),
                       PreampCommand(fields.preamp),
                       ResolutionBandwidthCommand(fields.rbw),
                       VideoBandwidthCommand(fields.vbw)} +
           MarkerAndSweepCommands();
}

QStringList DefaultAnalyzerSetupCommands()
{
    // The span is a fixed string because SpanCommand would write a zero span as "0Hz". The other
    // values pass through the same builders as the file's fields.
    return QStringList{QString::fromLatin1(kDefaultSpanCommand),
                       RefLevelCommand(kDefaultRefLevel),
                       ScaleCommand(kDefaultScale),
                       AttenuationCommand(kDefaultAttenuation),
                       PreampCommand(kDefaultPreamp),
                       ResolutionBandwidthCommand(kDefaultRbw),
                       VideoBandwidthCommand(kDefaultVbw)} +
           MarkerAndSweepCommands();
}

std::optional<QByteArray> HzReplyAs(const QString& reply, double hzPerUnit)
{
    const auto hz = ParseNumberField(reply);
    if (!hz)
        return std::nullopt;
    // With hzPerUnit 1e3 a reply of 12500 becomes "12.5", the form in which the span field is
    // kept.
    return PlainNumber(*hz / hzPerUnit);
}

std::optional<QByteArray> LevelReply(const QString& reply)
{
    const auto level = ParseNumberField(reply);
    if (!level)
        return std::nullopt;
    return PlainNumber(*level);
}
