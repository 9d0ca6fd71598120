#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Reading a result text (the ".txt" layout, also what a ".dat" or a result spreadsheet
// becomes) back into a run, as the loader shows it. Fields are read at the layout's fixed
// offsets, so the files of the original program load the same way.

struct LoadedResult {
    // The header's tokens as the view and the report show them.
    QByteArray f1Text;       // f1 value (fixed, or held in a sweep), offset 3
    QByteArray f1StartText;  // 20
    QByteArray f1StopText;   // 36
    QByteArray power1Text;   // 54
    QByteArray f2Text;       // 66
    QByteArray f2StartText;  // 83
    QByteArray f2StopText;   // 99
    QByteArray power2Text;   // 117
    float f1 = 0.0f;
    float f2 = 0.0f;
    float power1 = 0.0f;
    float power2 = 0.0f;
    QByteArray imText;  // "IM3" .. "IM11" (the first 4 characters of the order's token)
    int imType = 0;     // 1 .. 5 for IM3 .. IM11, 0 for anything else
    int coefM = 0;      // fIM = m * f1 - n * f2
    int coefN = 0;
    bool dbcFile = false;
    bool fixedMode = false;     // "2-TON"; anything else is a sweep
    bool longHeader = false;    // an 11-character device serial: points from offset 204
    QByteArray modelToken;      // the token at the model field: the model and the ',' after it
    QByteArray deviceSerial;
    QByteArray dateText;        // "2015-11-20 14:05"
    std::optional<float> limit;            // the "Limit Line:" value
    bool limitWhole = true;                // that value read whole as a number
    std::optional<QByteArray> dutSerial;   // the "Ser No: " line's text
    bool serialLineEnded = false;          // that line, the file's closing line, ends with LF
    bool serialLabelMet = false;           // "Ser No:" stands somewhere after the header
    QByteArray comment;                    // everything after the serial line, LF line ends
    qsizetype serialLabelAt = -1;          // where "Ser No: " begins, -1 when there is none
    // A "Lost Readings:" line before the serial: the saved run may not pass; its count.
    std::optional<int> lostReadings;
    QByteArray runBreak;  // the "Run Break:" line's word after it, empty when there is none

    // The frequency table and the two point lists (indexes into fimStd) of a sweep; a fixed
    // file has them too, built from its times, as the original loader left them.
    QList<float> fimStd;
    QList<int> upSlots;
    QList<int> downSlots;
    QList<float> upLevels;    // a sweep's up levels by slot; a fixed file's levels by tick
    QList<float> downLevels;  // a sweep's down levels by slot

    // Fixed files: the times of the points and the IM frequency of the pair.
    QList<float> times;
    float fixedFim = 0.0f;

    // The first line (counted from 1) that is not in the layout: a header that does not end
    // where its points begin, a header number, unit, order, mode or date of another form, a
    // point line of another width or form, a point the lists could not take. nullopt when
    // the text reads whole.
    std::optional<int> faultLine;
};

// Parses a result text with LF line ends. The text must begin with 'f' (the legacy layout
// is read by ParseLegacyResult). Lists are bound to the run arrays: 2,000 sweep points per
// direction and table entries, 4,000 fixed values; what lies past them is left out with a
// trace.
LoadedResult ParseResultText(const QByteArray& text);

// The fixed-mode timing of a loaded file: the measuring time (time of its last point, whatever
// the width of the window it is shown in; 1,000 ms when 0) and the tick (the first non-zero
// step between the first three times).
int LoadedTwoToneTimeMs(const LoadedResult& result);
int LoadedFixedTickMs(const LoadedResult& result);

// The first field of a parsed file that holds a value the view cannot show: a power whose
// tenths do not fit the power field, a frequency, level or time that is not finite or beyond
// what a run can hold ("POWER", "frequency", "level", "time"). nullopt when all fit. The
// loader refuses such a file before it changes anything.
std::optional<QString> UnrepresentableField(const LoadedResult& result);

// The alarm dialog's bounds, which a loaded limit must keep as well.
inline constexpr double kLoadedLimitMax = 0.0;
inline constexpr double kLoadedLimitMin = -200.0;

// The loader's message, in the edition's language, when it refuses the parsed file at `path`
// before it changes anything: the file did not read whole (it ends before its closing
// "Ser No:" line is complete: a cut file, whose last fields may be cut too; or a line is not
// in the layout), its limit is not a number within the alarm dialog's bounds, or a field
// holds a value the view cannot show. nullopt for a file that may be shown.
std::optional<QString> LoadRefusal(const LoadedResult& result, const QString& path);

// A sweep's step (the first up step divided by the f1 coefficient) and the curve's pixels
// per step (at least 1.0). nullopt when the file gives no step (fewer than two up points,
// no coefficient, no width).
struct LoadedScale {
    float step;
    float fimSize;
};
std::optional<LoadedScale> LoadedSweepScale(const LoadedResult& result, int plotWidth);

// The view's model code after a load: the first 7 characters of the file's model token
// followed by the code shown before, so a model field that begins with a blank keeps the
// connected analyzer's code.
QString LoadedModelCode(const LoadedResult& result, const QString& previousCode);

// The report header slots a loaded file fills (record ReportTexts).
struct LoadedReportTexts {
    QString imOrder;     // slot 13
    QString mode;        // slot 15: "点频模式" or "扫频模式"
    QString powers;      // slot 17
    QString frequencies; // slot 18: fixed or held pair
    QString starts;      // slot 19 (empty in fixed mode)
    QString stops;       // slot 20 (empty in fixed mode)
    QString date;        // slot 22
};
LoadedReportTexts ReportTextsOf(const LoadedResult& result);

// Two values as the report's signal columns: the first padded with blanks to 15 characters.
QString ReportColumns(const QString& tone1, const QString& tone2);
