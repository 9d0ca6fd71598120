#include "platform/Translate.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

// A text with a translation of its own, or nullptr-like empty when it has none.
bool Lookup(const QString& source, QString& shown)
{
    const QByteArray key = source.toUtf8();
    shown = QCoreApplication::translate(kTranslationContext, key.constData());
    return shown != source;
}

bool HasNonAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7f)
            return true;
    return false;
}

}  // namespace

QString Tr(const QString& source)
{
    if (source.isEmpty() || !HasNonAscii(source))
        return source;
    QString shown;
    if (Lookup(source, shown))
        return shown;
    // Texts joined from pieces: each line (kept with its line-end characters) on its own.
    static const QRegularExpression lineEnds(QStringLiteral("(\\r?\\n)"));
    if (!source.contains(QLatin1Char('\n')))
        return source;
    QString result;
    qsizetype start = 0;
    auto it = lineEnds.globalMatch(source);
    auto piece = [&](qsizetype from, qsizetype to) {
        const QString part = source.mid(from, to - from);
        QString translated;
        result += Lookup(part, translated) ? translated : part;
    };
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        piece(start, m.capturedStart());
        result += m.captured();
        start = m.capturedEnd();
    }
    piece(start, source.size());
    return result;
}

QString Tr(const char* utf8Source) { return Tr(QString::fromUtf8(utf8Source)); }
