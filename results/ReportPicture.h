#pragma once
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

// The rules of the report picture that do not draw: the report texts in the report language,
// the comment pieces, the line stack beside the comment, the logo's place. Lengths and cuts
// count code-page bytes, as the stored texts do, but never split a character.

inline constexpr int kPictureWidth = 956;
inline constexpr int kCurvePictureHeight = 606;
inline constexpr int kReportPictureHeight = 1212;

// Work files of the pictures in the settings folder.
inline constexpr char kCurvePictureFile[] = "datacurve.bmp";
inline constexpr char kReportPictureFile[] = "report.bmp";
inline constexpr char kReportJpegFile[] = "report.jpg";
inline constexpr char kPrintPictureFile[] = "datacurveReport.bmp";
inline constexpr char kLogoFile[] = "bitmap3.bmp";

// The longest start of text that holds at most `bytes` code-page bytes.
QString LeftBytes(const QString& text, int bytes);
// text without the characters that make up its first `bytes` code-page bytes.
QString DropLeftBytes(const QString& text, int bytes);

// What the report needs of the measurement view, read when the picture is drawn.
struct ReportViewTexts {
    QString dutSerial;          // edit 1151
    float alarmLevel = 0.0f;    // the view's alarm level
    QString alarmUnit;          // label 1131
    QString markerFreq[3];      // markers 1 .. 3
    QString markerFreqUnit[3];  // labels 1136, 1138, 1140
    QString markerLevel[3];
    QString markerLevelUnit[3];  // labels 1135, 1137, 1139
    QString worstFreq;          // the worst-point read-outs
    QString worstLevel;
};

// The 23 report texts rewritten in the report language (0 Chinese, 1 English): the labels,
// the IM order, port and mode words, the power columns, the worst point and, unless a loaded
// file is shown, the date of `now`.
struct ReportLanguageInput {
    int lang = 0;
    QString worstFreq;
    QString worstLevel;
    bool dbc = false;
    bool showingFile = false;
    QDateTime now;
};
void TranslateReportTexts(QString (&texts)[23], const ReportLanguageInput& in);

// The curve picture's title and x label in a language; `currentXLabel` decides between time
// and frequency.
QString ReportCurveTitle(int lang);
QString ReportCurveXLabel(int lang, const QString& currentXLabel);

// The comment's drawn pieces: consecutive runs of 40 bytes (line ends counted), each without
// its CR and LF; a last run shorter than 40 bytes is not drawn.
QStringList CommentPieces(const QString& comment);

// The comment as the report reads the comments file: nullopt keeps the current comment (file
// empty or not readable); a file shorter than its 20-byte header gives an empty comment. The
// lines a load wrote (LF ends) draw as the dialog's own do (CR LF ends), one line each.
struct ReportComment {
    bool changed = false;
    QString comment;
};
ReportComment ReadReportComment(const QString& path);

// One line of the stack beside the comment, growing upwards from y 500 at x 550.
struct ReportLine {
    int y = 0;
    QString text;
};
std::vector<ReportLine> ReportSideLines(const ReportViewTexts& view, bool showSerial, bool alarmOn, int lang);

// Where the logo of w x h pixels is drawn: at 5/6 of its size when it fits 400 x 97, else
// scaled to fit and right-aligned 8 pixels from the edge; the top 15 pixels down.
QRect LogoPlacement(int w, int h);
