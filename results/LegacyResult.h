#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The legacy result layout: a text that does not begin with 'f', with fixed 6-character
// fields and no header. From byte 8: the IM frequencies (6 characters and one separator
// each) up to a line end, then 3 bytes on the levels (7 bytes a value) and, for a sweep,
// 9 bytes on the down levels. No writer of this program produces it; files of it still load.
struct LegacyResult {
    QList<float> fimStd;   // the distinct IM frequencies, in the order met
    QList<int> upSlots;    // per point the index of its frequency
    QList<float> upLevels;
    QList<float> downLevels;  // a sweep only
    bool sweep = false;       // the first frequency is above 0.1
    // Every field read whole as a number (blanks around it aside), the frequency list ended
    // by its line end, and every level the list asks for was in the text.
    bool whole = true;
};

LegacyResult ParseLegacyResult(const QByteArray& text);

// The loader's message when the text does not read whole in this layout (a text of neither
// layout: a result text after a byte-order mark or an empty line, anything else); nullopt
// for a file that may be shown.
std::optional<QString> LegacyRefusal(const LegacyResult& result, const QString& path);

// A fixed legacy file's measuring time: 100 ms per point after the first (1,000 ms for one).
int LegacyTwoToneTimeMs(const LegacyResult& result);
// A legacy sweep's step: the first two points' distance divided by the f1 coefficient of
// the current order; and the curve's pixels per step (at least 1.0).
struct LegacySweepScale {
    float step;
    float fimSize;
};
std::optional<LegacySweepScale> LegacySweepScaleOf(const LegacyResult& result, int imCoefF1,
                                                   int plotWidth);
