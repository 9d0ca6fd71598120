#include "platform/Skin.h"

#include <QApplication>
#include <QFile>

#include "common/TraceOut.h"

namespace {

QString g_currentSkin;

QApplication* Application() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

void ApplySheet(const QString& sheet)
{
    if (QApplication* app = Application())
        app->setStyleSheet(sheet);
}

}  // namespace

bool InitializeSkin(const QString& path) { return LoadSkin(path); }

bool LoadSkin(const QString& path)
{
    QFile file(path);
    if (!Application() || path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        TraceOut("skin: cannot read %s\n", qPrintable(path));
        RemoveSkin();
        return false;
    }
    ApplySheet(QString::fromUtf8(file.readAll()));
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
