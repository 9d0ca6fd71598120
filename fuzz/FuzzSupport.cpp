/*
 * Sets the process up once, then passes inputs to file-reading code through files below a
 * temporary root. Init() must come first, since the other functions dereference g_root.
 */
#include "fuzz/FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/NumberFormat.h"
#include "common/SettingFiles.h"
#include "platform/MessageBoxes.h"
#include "platform/TimerHub.h"

namespace FuzzSupport {

namespace {

QTemporaryDir* g_root = nullptr;

}  // namespace

void Init()
{
    // A set g_root doubles as the mark that setup is done.
    if (g_root)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
    UseCLocaleForNumbers();
    g_root = new QTemporaryDir();
    qputenv("ZOL_ROOT", g_root->path().toLocal8Bit());
    QDir(g_root->path()).mkpath(QStringLiteral("ZOL"));
    QDir(g_root->path()).mkpath(QStringLiteral("results"));
    SetSystemDrive();
    TimerHub::SetDeterministic(true);
    MessageBoxScript::Begin();  // every box answers at once and is only recorded
}

QString ResultFolder() { return g_root->path() + QStringLiteral("/results/"); }

QString PutInput(const QString& name, const QByteArray& bytes)
{
    const QString path = ResultFolder() + name;
    QFile file(path);
    // Truncating keeps a shorter input from ending in the tail of a longer one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

}  // namespace FuzzSupport
