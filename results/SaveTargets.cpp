#include "results/SaveTargets.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "common/SettingFiles.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"
#include "results/SaveMessages.h"

namespace {

constexpr const char* kSaveCaption = "保存数据文件";
constexpr const char* kOverwriteQuestion = "文件已存在，是否覆盖？";
constexpr const char* kWrongExtension = "不能保存 %1：此命令只保存 %2 文件。";
constexpr const char* kProgramFile = "不能保存为 %1：这是程序自己读取的文件（设置、访问权限或报告图片）。";

// What the program reads from its settings folder under any name.
constexpr const char* kKeptExtensions[] = {"ccz", "ini", "lock", "html"};
// And under these names, which share an extension with a save's format.
constexpr const char* kKeptNames[] = {"loss.conf",  "bitmap3.bmp",   "report.bmp",
                                      "report.jpg", "datacurve.bmp", "datacurveReport.bmp"};

template <typename Names>
bool OneOf(const QString& text, const Names& names)
{
    for (const char* name : names) {
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A folder as the file system resolves it (links followed); a folder not there yet as written.
QString ResolvedFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

bool InSettingFolder(const QString& path)
{
    const QString folder = ResolvedFolder(QFileInfo(path).absolutePath());
    const QString settings = ResolvedFolder(SettingFolder());
    return folder == settings || folder.startsWith(settings + QLatin1Char('/'));
}

bool KeptByTheProgram(const QString& path)
{
    const QFileInfo file(path);
    return InSettingFolder(path) && (OneOf(file.suffix(), kKeptExtensions) || OneOf(file.fileName(), kKeptNames));
}

// The file a write of path lands in: a link is followed to the file it names, as the
// replacing write follows it (a chain of links to its end; a link to nothing yet names the
// file it would create).
QString WrittenFile(const QString& path)
{
    constexpr int kMaxLinks = 40;
    QFileInfo file(path);
    for (int links = 0; links < kMaxLinks && file.isSymLink(); ++links)
        file.setFile(file.symLinkTarget());
    return file.filePath();
}

QString ExtensionList(SaveExtensions extensions)
{
    QStringList list;
    for (const char* extension : extensions)
        list.append(QLatin1Char('.') + QLatin1String(extension));
    return list.join(QStringLiteral(", "));
}

}  // namespace

QString WithSaveExtension(const QString& chosen, const char* extension)
{
    if (chosen.isEmpty() || QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        return chosen;
    return chosen + QLatin1Char('.') + QLatin1String(extension);
}

bool OverwriteConfirmed(QWidget* parent, const QString& path)
{
    return MessageBoxWithCaption(parent, QString::fromUtf8(kOverwriteQuestion) + QStringLiteral("\n\n") + path,
                                 QString::fromUtf8(kSaveCaption), MB_YESNO)
           == IDYES;
}

QString SaveTargetOfDialog(QWidget* parent, const QString& chosen, const char* extension)
{
    const QString path = WithSaveExtension(chosen, extension);
    if (path.isEmpty() || !SaveTargetAllowed(path, {extension}))
        return QString();
    if (path != chosen && QFileInfo::exists(path) && !OverwriteConfirmed(parent, path))
        return QString();
    return path;
}

QString SaveTargetRefusal(const QString& path, SaveExtensions extensions)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!OneOf(QFileInfo(path).suffix(), extensions))
        return Tr(kWrongExtension).arg(shown, ExtensionList(extensions));
    if (KeptByTheProgram(path))
        return Tr(kProgramFile).arg(shown);
    // A name that links elsewhere is judged by the file it would overwrite.
    const QString written = WrittenFile(path);
    if (written != path) {
        if (KeptByTheProgram(written))
            return Tr(kProgramFile).arg(shown);
        if (!OneOf(QFileInfo(written).suffix(), extensions))
            return Tr(kWrongExtension).arg(QDir::toNativeSeparators(written), ExtensionList(extensions));
    }
    return QString();
}

bool SaveTargetAllowed(const QString& path, SaveExtensions extensions)
{
    const QString refusal = SaveTargetRefusal(path, extensions);
    if (!refusal.isEmpty())
        TellSaveProblem(refusal);
    return refusal.isEmpty();
}
