#include "platform/Translate.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>
#include <QWidget>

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
    // Texts joined from pieces: each line on its own, with the line end before it where the
    // piece's own text begins with one.
    static const QRegularExpression lineEnds(QStringLiteral("(\\r?\\n)"));
    if (!source.contains(QLatin1Char('\n')))
        return source;
    QString result;
    QString separator;
    qsizetype start = 0;
    auto piece = [&](qsizetype to) {
        const QString part = source.mid(start, to - start);
        QString translated;
        if (!separator.isEmpty() && Lookup(separator + part, translated))
            result += translated;
        else
            result += separator + (Lookup(part, translated) ? translated : part);
    };
    auto it = lineEnds.globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        piece(m.capturedStart());
        separator = m.captured();
        start = m.capturedEnd();
    }
    piece(source.size());
    return result;
}

QString Tr(const char* utf8Source) { return Tr(QString::fromUtf8(utf8Source)); }

namespace {

// The smallest share of its font a translated text is drawn with to fit its place.
constexpr double kMinFontScale = 0.6;

// Draws every item text translated; a translation wider than the place the widget made for
// its Chinese text is drawn with a smaller font, so that it stays whole.
class TranslatingStyle : public QProxyStyle {
public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        const QString shown = Tr(text);
        if (shown == text || (flags & Qt::TextWordWrap)) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, role);
            return;
        }
        const int width = QFontMetrics(painter->font()).boundingRect(rect, flags, shown).width();
        if (width <= rect.width() || width == 0) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, role);
            return;
        }
        painter->save();
        QFont font = painter->font();
        const double scale = std::max(kMinFontScale, double(rect.width()) / width);
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
        else
            font.setPointSizeF(font.pointSizeF() * scale);
        painter->setFont(font);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, role);
        painter->restore();
    }
};

// Window captions and tooltips are shown by the window system and the tooltip window: they
// are translated when they are set.
class CaptionTranslator : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::WindowTitleChange && widget->isWindow()) {
            const QString shown = Tr(widget->windowTitle());
            if (shown != widget->windowTitle())
                widget->setWindowTitle(shown);
        } else if (event->type() == QEvent::ToolTipChange) {
            const QString shown = Tr(widget->toolTip());
            if (shown != widget->toolTip())
                widget->setToolTip(shown);
        }
        return false;
    }
};

bool LoadInto(QTranslator* translator, const QString& file, const QString& folder)
{
    if (!translator->load(file, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace

bool LoadEditionTranslations(const QString& language, const QString& qtLocale)
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application)
        return false;
    if (!qtLocale.isEmpty()) {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        LoadInto(new QTranslator(application), QStringLiteral("qtbase_") + qtLocale, folder);
    }
    if (language.isEmpty())
        return true;
    if (!LoadInto(new QTranslator(application), QStringLiteral("ZOL_") + language, QStringLiteral(":/i18n")))
        return false;
    QApplication::setStyle(new TranslatingStyle);
    application->installEventFilter(new CaptionTranslator(application));
    return true;
}
