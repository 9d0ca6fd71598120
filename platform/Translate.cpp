#include "platform/Translate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStringList>
#include <QStyleOption>
#include <QStylePainter>
#include <QTranslator>
#include <QWidget>

#include <vector>

namespace {

// Where a text is looked up: the translations the edition installed, or one catalog of its own.
const QTranslator* g_catalog = nullptr;

// A text with a translation of its own; false when it has none.
bool Lookup(const QString& source, QString& shown)
{
    const QByteArray key = source.toUtf8();
    if (g_catalog) {
        shown = g_catalog->translate(kTranslationContext, key.constData());
        if (shown.isEmpty())
            shown = source;
    } else {
        shown = QCoreApplication::translate(kTranslationContext, key.constData());
    }
    return shown != source;
}

bool HasNonAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7f)
            return true;
    return false;
}

// A text with a translation of its own, also where its Windows line ends became plain ones in
// a widget's text.
bool LookupEitherLineEnd(const QString& source, QString& shown)
{
    if (Lookup(source, shown))
        return true;
    if (!source.contains(QLatin1Char('\n')) || source.contains(QLatin1String("\r\n")))
        return false;
    const QString windows = QString(source).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (!Lookup(windows, shown))
        return false;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return true;
}

// Runs of lines are tried up to this many: no text of the translations has more.
constexpr qsizetype kLongestTextLines = 8;

struct Lines {
    QStringList lines;
    QStringList before;  // the line end before each line (none before the first)
};

Lines SplitAtLineEnds(const QString& source)
{
    static const QRegularExpression lineEnds(QStringLiteral("(\\r?\\n)"));
    Lines split{{}, {QString()}};
    qsizetype start = 0;
    for (auto it = lineEnds.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        split.lines.append(source.mid(start, m.capturedStart() - start));
        split.before.append(m.captured());
        start = m.capturedEnd();
    }
    split.lines.append(source.mid(start));
    return split;
}

// The longest run of lines from `first` on that has a translation of its own, with the line end
// before it where the translation's own text begins with one: its translation and the lines it
// takes; one line as it stands when no run has one.
std::pair<QString, qsizetype> LongestTranslatedRun(const Lines& split, qsizetype first)
{
    std::pair<QString, qsizetype> best{split.before[first] + split.lines[first], 1};
    QString run;
    for (qsizetype n = 1; first + n <= split.lines.size() && n <= kLongestTextLines; ++n) {
        const qsizetype last = first + n - 1;
        run += (n == 1 ? QString() : split.before[last]) + split.lines[last];
        QString shown;
        if (!split.before[first].isEmpty() && LookupEitherLineEnd(split.before[first] + run, shown))
            best = {shown, n};
        else if (LookupEitherLineEnd(run, shown))
            best = {split.before[first] + shown, n};
    }
    return best;
}

// A text joined from pieces at its line ends: from each line on, the longest run of lines that
// has a translation of its own (one line, or a text of several lines the program joined with
// others); a line no run translates stays as it is.
QString TranslatedByLines(const QString& source)
{
    const Lines split = SplitAtLineEnds(source);
    QString result;
    for (qsizetype first = 0; first < split.lines.size();) {
        const auto [shown, taken] = LongestTranslatedRun(split, first);
        result += shown;
        first += taken;
    }
    return result;
}

}  // namespace

QString Tr(const QString& source)
{
    if (source.isEmpty() || !HasNonAscii(source))
        return source;
    QString shown;
    if (LookupEitherLineEnd(source, shown))
        return shown;
    // A label joined with its colon where it is shown ("起始 f1" + "："): the label's
    // translation with the colon the translations use.
    static const QRegularExpression colon(QStringLiteral("^(.*\\S)\\s*[:\uff1a]$"));
    if (const QRegularExpressionMatch m = colon.match(source); m.hasMatch() && Lookup(m.captured(1), shown))
        return shown + QLatin1Char(':');
    if (!source.contains(QLatin1Char('\n')))
        return source;
    return TranslatedByLines(source);
}

namespace {

// The English edition's catalog, whatever the edition installed: loaded once, never installed.
const QTranslator* EnglishCatalog()
{
    static QTranslator* catalog = [] {
        auto* loaded = new QTranslator;
        if (!loaded->load(QStringLiteral("ZOL_en"), QStringLiteral(":/i18n"))) {
            delete loaded;
            return static_cast<QTranslator*>(nullptr);
        }
        return loaded;
    }();
    return catalog;
}

}  // namespace

QString Tr(const char* utf8Source) { return Tr(QString::fromUtf8(utf8Source)); }

QString EnglishText(const QString& source)
{
    const QTranslator* catalog = EnglishCatalog();
    if (!catalog)
        return source;
    g_catalog = catalog;
    const QString shown = Tr(source);
    g_catalog = nullptr;
    return shown;
}

QString EnglishCountText(const char* utf8Source, int n)
{
    const QTranslator* catalog = EnglishCatalog();
    const QString shown = catalog ? catalog->translate(kTranslationContext, utf8Source, nullptr, n) : QString();
    return shown.isEmpty() ? QString::fromUtf8(utf8Source).replace(QLatin1String("%n"), QString::number(n)) : shown;
}

namespace {

// The smallest share of its font a translated text is drawn with to fit its place.
constexpr double kMinFontScale = 0.6;

// A font made smaller so that `shown` fits `width`, down to kMinFontScale of `font`; `font`
// itself when the text fits.
QFont FittingFont(const QFont& font, int width, const QRect& rect, int flags, const QString& shown)
{
    const int needed = QFontMetrics(font).boundingRect(rect, flags, shown).width();
    if (needed <= width || needed == 0 || width <= 0)
        return font;
    QFont smaller = font;
    const double scale = std::max(kMinFontScale, double(width) / needed);
    if (smaller.pixelSize() > 0)
        smaller.setPixelSize(std::max(1, int(smaller.pixelSize() * scale)));
    else
        smaller.setPointSizeF(smaller.pointSizeF() * scale);
    return smaller;
}

// A menu or drop-down item's text: the shortcut after the tab stays as it is, and the
// ampersands a drop-down list doubles for its menu-like popup are kept.
QString ItemText(const QString& text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QString label = tab < 0 ? text : text.left(tab);
    const QString rest = tab < 0 ? QString() : text.mid(tab);
    QString shown = Tr(label);
    if (shown == label && label.contains(QLatin1String("&&"))) {
        QString single = label;
        single.replace(QLatin1String("&&"), QLatin1String("&"));
        const QString translated = Tr(single);
        if (translated != single)
            shown = QString(translated).replace(QLatin1Char('&'), QLatin1String("&&"));
    }
    return shown + rest;
}

// Draws every item text translated; a translation wider than the place the widget made for
// its Chinese text is drawn with a smaller font, so that it stays whole. The entries of
// drop-down lists (closed and in their popups), menu items and item views are drawn from
// their options, which get the translated text.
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
        const QFont font = FittingFont(painter->font(), rect.width(), rect, flags, shown);
        if (font == painter->font()) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, role);
            return;
        }
        painter->save();
        painter->setFont(font);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, role);
        painter->restore();
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ComboBoxLabel) {
            if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option); combo && !combo->editable) {
                QStyleOptionComboBox shown = *combo;
                shown.currentText = Tr(combo->currentText);
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        } else if (element == CE_MenuItem) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem shown = *item;
                shown.text = ItemText(item->text);
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        } else if (element == CE_ItemViewItem) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
                QStyleOptionViewItem shown = *item;
                shown.text = Tr(item->text);
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (type == CT_MenuItem) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem shown = *item;
                shown.text = ItemText(item->text);
                const int grow = item->fontMetrics.horizontalAdvance(shown.text)
                                 - item->fontMetrics.horizontalAdvance(item->text);
                QSize wider = size;
                wider.rwidth() += std::max(0, grow);
                return QProxyStyle::sizeFromContents(type, &shown, wider, widget);
            }
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

// A control in a layout asks for the room of its translated text: its size hint measures the
// program's text (and a skin's style sheet computes it past the style). Its minimum width
// becomes the hint grown by what the translation needs more, again after each style or font
// change. Controls placed by hand keep the places their form gives them.
bool InLayout(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || InLayout(item->layout(), widget))
            return true;
    }
    return false;
}

QString ProgramTextOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->wordWrap() ? QString() : label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    return {};
}

void WidenForTranslation(QWidget* widget)
{
    const QString text = ProgramTextOf(widget);
    const QString shown = Tr(text);
    QWidget* parent = widget->parentWidget();
    if (text.isEmpty() || shown == text || !parent || !InLayout(parent->layout(), widget))
        return;
    const QFontMetrics fm(widget->font());
    const int grow = fm.size(Qt::TextShowMnemonic, shown).width() - fm.size(Qt::TextShowMnemonic, text).width();
    if (grow <= 0)
        return;
    const int hint = qobject_cast<QGroupBox*>(widget) ? widget->minimumSizeHint().width() : widget->sizeHint().width();
    widget->setMinimumWidth(std::max(widget->minimumWidth(), hint + grow));
}

// After the widget has taken the change itself: its size hint is then up to date.
void WidenLater(QWidget* widget)
{
    QMetaObject::invokeMethod(widget, [widget] { WidenForTranslation(widget); }, Qt::QueuedConnection);
}

// QLineEdit's own inner margins around its text.
constexpr int kLineEditHorizontalMargin = 2;
constexpr int kLineEditVerticalMargin = 1;

// An edit that shows a program text (the panel's status fields, a drop-down's edit part)
// keeps that text, which the program reads back as state; only its painting shows the
// translation. While the operator edits the field (it has the focus and may be written) it
// shows what it holds, so the cursor and the selection stay true.
//
// A text the operator typed is shown as typed, even where it happens to be a program text;
// the program writing another text makes the field show a program text again. An edit's
// typing is followed from its polish on, which comes before it is first shown or drawn.
constexpr char kFollowedProperty[] = "zolTypingFollowed";
constexpr char kTypedProperty[] = "zolOperatorTyped";

void FollowTyping(QLineEdit* edit)
{
    if (edit->property(kFollowedProperty).toBool())
        return;
    edit->setProperty(kFollowedProperty, true);
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit](const QString& text) { edit->setProperty(kTypedProperty, text); });
}

bool Typed(const QLineEdit* edit)
{
    const QVariant typed = edit->property(kTypedProperty);
    return typed.isValid() && typed.toString() == edit->text();
}

constexpr char kShowOnlyProperty[] = "zolShowOnly";

bool BeingEdited(const QLineEdit* edit)
{
    return edit->hasFocus() && !edit->isReadOnly() && !edit->property(kShowOnlyProperty).toBool();
}

bool PaintTranslatedLineEdit(QLineEdit* edit)
{
    FollowTyping(edit);
    if (edit->echoMode() != QLineEdit::Normal || BeingEdited(edit) || Typed(edit))
        return false;
    const QString text = edit->text();
    const QString shown = Tr(text);
    if (shown == text)
        return false;
    QPainter painter(edit);
    QStyle* style = edit->style();
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.rect = edit->rect();
    panel.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        panel.state |= QStyle::State_ReadOnly;
    panel.features = QStyleOptionFrame::None;
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, edit);
    const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &panel, edit)
                               .marginsRemoved(edit->textMargins())
                               .adjusted(kLineEditHorizontalMargin, kLineEditVerticalMargin,
                                         -kLineEditHorizontalMargin, -kLineEditVerticalMargin);
    painter.setClipRect(contents);
    const Qt::Alignment alignment = QStyle::visualAlignment(edit->layoutDirection(), edit->alignment());
    const int flags = int(alignment) | Qt::TextSingleLine;
    painter.setFont(FittingFont(edit->font(), contents.width(), contents, flags, shown));
    const QPalette::ColorGroup group = edit->isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(edit->palette().color(group, QPalette::Text));
    painter.drawText(contents, flags, shown);
    return true;
}

// A group box's title: painted with the translated title in the option, so that the frame
// (a skin's too) leaves its gap for the translation rather than for the Chinese title. Group
// boxes with a check box of their own are left to Qt.
bool PaintTranslatedGroupBox(QGroupBox* box)
{
    if (box->isCheckable())
        return false;
    const QString shown = Tr(box->title());
    if (shown == box->title())
        return false;
    QStylePainter painter(box);
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = shown;
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QPalette::ColorGroup group = box->isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (!option.palette.isBrushSet(group, QPalette::WindowText))
        option.textColor = QColor(QRgb(box->style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, box)));
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
    return true;
}

// Window captions and tooltips are shown by the window system and the tooltip window: they
// are translated when they are set. Edits and group boxes are painted with their texts
// translated.
class CaptionTranslator : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                FollowTyping(edit);
            if (!ProgramTextOf(widget).isEmpty())
                WidenLater(widget);
            break;
        case QEvent::StyleChange:
        case QEvent::FontChange:
            if (!ProgramTextOf(widget).isEmpty())
                WidenLater(widget);
            break;
        case QEvent::Paint:
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                return PaintTranslatedLineEdit(edit);
            if (auto* box = qobject_cast<QGroupBox*>(widget))
                return PaintTranslatedGroupBox(box);
            break;
        case QEvent::WindowTitleChange:
            if (widget->isWindow()) {
                const QString shown = Tr(widget->windowTitle());
                if (shown != widget->windowTitle())
                    widget->setWindowTitle(shown);
            }
            break;
        case QEvent::ToolTipChange: {
            const QString shown = Tr(widget->toolTip());
            if (shown != widget->toolTip())
                widget->setToolTip(shown);
            break;
        }
        default: break;
        }
        return false;
    }
};

// What the loads installed, so that another edition's load can take it away.
struct Installed {
    std::vector<QTranslator*> translators;
    QObject* captions = nullptr;
    QString styleBefore;  // the style's name before the translating style replaced it
};

Installed& Loaded()
{
    static Installed installed;
    return installed;
}

bool LoadInto(QTranslator* translator, const QString& file, const QString& folder)
{
    if (!translator->load(file, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    Loaded().translators.push_back(translator);
    return true;
}

}  // namespace

void MarkShowOnly(QLineEdit* edit) { edit->setProperty(kShowOnlyProperty, true); }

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
    Installed& installed = Loaded();
    if (installed.styleBefore.isEmpty())
        installed.styleBefore = QApplication::style()->name();
    QApplication::setStyle(new TranslatingStyle);
    installed.captions = new CaptionTranslator(application);
    application->installEventFilter(installed.captions);
    return true;
}

void UnloadEditionTranslations()
{
    Installed& installed = Loaded();
    for (QTranslator* translator : installed.translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed.translators.clear();
    delete installed.captions;  // a deleted filter is no longer called
    installed.captions = nullptr;
    if (!installed.styleBefore.isEmpty())
        QApplication::setStyle(installed.styleBefore);
    installed.styleBefore.clear();
}

bool LoadEditionTranslations(Language language)
{
    UnloadEditionTranslations();
    switch (language) {
    case LANG_ENGLISH: return LoadEditionTranslations(QStringLiteral("en"), QStringLiteral("en"));
    case LANG_GERMAN: return LoadEditionTranslations(QStringLiteral("de"), QStringLiteral("de"));
    case LANG_CHINESE: return LoadEditionTranslations(QString(), QStringLiteral("zh_CN"));
    }
    return false;
}
