#pragma once
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QString>
#include <QStringList>

class QPainter;
class QPolygon;

// Drawing with the device-context rules the curve was designed for: a line leaves out its
// end point (so a line from a to b and one from b to c meet without a double pixel), a text
// position is the top-left corner of the text, pens of width 0 or 1 are one pixel wide and no
// edge is smoothed.

QPen SolidPen(const QColor& colour, int width);  // GDI solid pen
QPen DotPen(const QColor& colour, int width);    // GDI dotted pen
QPen StylePen(int style, const QColor& colour, int width);  // 0 solid, 1 dash, 2 dot, 3 dash-dot

void LineTo(QPainter& p, QPoint from, QPoint to);  // the end point itself is not drawn
// MoveTo the first point and LineTo each further one, with the painter's pen.
void Polyline(QPainter& p, const QPolygon& points);
// A program text as a drawing shows it: in the edition's language, or in a report's language
// while a ReportLanguageTexts lives. TextOut draws every text so.
QString ShownText(const QString& text);
// The same for a text that counts ("%n"): the plural form of the shown language, n filled in.
QString ShownCountText(const char* utf8Source, int n);
void TextOut(QPainter& p, int x, int y, const QString& text);

// While one lives (GUI thread), the drawing shows the program's texts in a report's language,
// whatever the edition shows on screen: as they stand for a Chinese report (0), in English for
// an English one (1).
class ReportLanguageTexts {
public:
    explicit ReportLanguageTexts(int reportLang);
    ~ReportLanguageTexts();
    ReportLanguageTexts(const ReportLanguageTexts&) = delete;
    ReportLanguageTexts& operator=(const ReportLanguageTexts&) = delete;

private:
    int m_outer;
};

// Tests: the texts TextOut draws into reports (while a ReportLanguageTexts lives) while one
// lives, as drawn, in order.
class ReportTextsRecord {
public:
    ReportTextsRecord();
    ~ReportTextsRecord();
    ReportTextsRecord(const ReportTextsRecord&) = delete;
    ReportTextsRecord& operator=(const ReportTextsRecord&) = delete;
    const QStringList& Texts() const { return m_texts; }

private:
    friend void TextOut(QPainter& p, int x, int y, const QString& text);
    QStringList m_texts;
    ReportTextsRecord* m_outer;
};

// A font from a logical-font description: the cell height and the average character width in
// pixels; the first installed family of the list is taken.
QFont LogicalFont(int cellHeight, int averageWidth, const QStringList& families);

// Families that stand for the fonts the drawing names.
QStringList SystemFontFamilies();   // the device context's default font
QStringList SongtiFamilies();       // "宋体"
QStringList ArialFamilies();        // "Arial"
