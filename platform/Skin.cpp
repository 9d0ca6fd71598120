#include "platform/Skin.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include "common/RegularFile.h"
#include "common/TraceOut.h"

namespace {

QString g_currentSkin;

QApplication* Application() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

constexpr char kOwnFontProperty[] = "zolOwnFont";
// A style sheet is a few kilobytes; a bigger file (or a device) is no skin.
constexpr qint64 kMaxSkinBytes = 1024 * 1024;

// Gives a widget its own font back when it has another.
void KeepOwnFont(QWidget* widget)
{
    // Setting the font sends a font change of its own, which a style sheet may answer with
    // another: one setting per change, never a chain.
    static bool restoring = false;
    const QVariant own = widget->property(kOwnFontProperty);
    if (restoring || !own.isValid() || widget->font() == own.value<QFont>())
        return;
    restoring = true;
    widget->setFont(own.value<QFont>());
    restoring = false;
}

// A style sheet's polishing changes a widget's font without a call of the program's: each
// change is answered with the widget's own font.
class OwnFontKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange && watched->isWidgetType())
            KeepOwnFont(static_cast<QWidget*>(watched));
        return false;
    }
};

OwnFontKeeper* Keeper()
{
    static QPointer<OwnFontKeeper> keeper;
    if (!keeper)
        keeper = new OwnFontKeeper(QCoreApplication::instance());
    return keeper;
}

void ApplySheet(const QString& sheet)
{
    QApplication* app = Application();
    if (!app)
        return;
    app->setStyleSheet(sheet);
    for (QWidget* widget : QApplication::allWidgets())
        KeepOwnFont(widget);
}

}  // namespace

bool InitializeSkin(const QString& path) { return LoadSkin(path); }

bool LoadSkin(const QString& path)
{
    const std::optional<QByteArray> sheet =
        Application() && !path.isEmpty() ? ReadRegularFile(path, kMaxSkinBytes) : std::nullopt;
    if (!sheet) {
        TraceOut("skin: cannot read %s\n", qPrintable(path));
        RemoveSkin();
        return false;
    }
    ApplySheet(QString::fromUtf8(*sheet));
    g_currentSkin = path;
    return true;
}

void RemoveSkin()
{
    if (!g_currentSkin.isEmpty() || (Application() && !Application()->styleSheet().isEmpty()))
        ApplySheet(QString());
    g_currentSkin.clear();
}

void ExitSkin() { RemoveSkin(); }

QString CurrentSkinPath() { return g_currentSkin; }

void SetOwnFont(QWidget* widget, const QFont& font)
{
    widget->setProperty(kOwnFontProperty, font);
    widget->setFont(font);
    if (QCoreApplication::instance())
        widget->installEventFilter(Keeper());
}

void KeepSkinPaddingOff(QWidget* widget) { widget->setStyleSheet(QStringLiteral("padding: 0px;")); }
