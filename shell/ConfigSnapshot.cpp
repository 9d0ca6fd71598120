#include "shell/ConfigSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QHash>

#include <algorithm>
#include <limits>

#include "common/AtomicFile.h"
#include "common/BandTable.h"
#include "common/RegularFile.h"
#include "measure/RxLossTable.h"

namespace {

std::function<QDateTime()>& Clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// The setting files of the program, by the names it keeps them under. The programs and their
// images, the installation's own record and whatever holds or guards access (the login switch,
// the password, the access gate, zol.ini) are none of them: an import must not replace what
// runs or who may log in.
constexpr const char* kFixedSettingNames[] = {
    "testmode.ccz",     "reftrans.ccz",       "unit.ccz",          "histogram.ccz",
    "skin.ccz",         "TagImageOnly.ccz",   "tagWarningOn.ccz",  "tagWarningStampOn.ccz",
    "BeepVolume.ccz",     "UnderBeepVolume.ccz", "internalreceiver.ccz",
    "2tone_time.ccz",   "Add_comments.ccz",   "Add_commentsBackup.ccz", "AlarmUp.ccz",
    "AutoSavePath.ccz", "LastBmpPath.ccz",    "LastJpgPath.ccz",   "LastLoadPath.ccz",
    "LastPdfPath.ccz",  "ReportLang.ccz",     "Resolution.ccz",    "ResolutionCustom.ccz",
    "SweepInter.ccz",   "Sweeptime.ccz",      "dbmset.ccz",        "gpib_addr.ccz",
    "pathloss.ccz",     "pathloss2.ccz",      "rs_ANALYZER_setup.ccz", "tdb_f1.ccz",
};
constexpr int kImOrders[] = {3, 5, 7, 9, 11};

// Every band's power file and its IM set-up files with their defaults, then the fixed names:
// each by the name the program reads, keyed in lower case, as a name is compared in any letter
// case.
QHash<QString, QString> SettingNames()
{
    QHash<QString, QString> names;
    auto add = [&names](const QString& name) { names.insert(name.toLower(), name); };
    for (const char* name : kFixedSettingNames)
        add(QString::fromLatin1(name));
    for (const BandRow& band : BandRows()) {
        if (!band.fileWord)
            continue;
        const QString word = QString::fromLatin1(band.fileWord);
        add(PowerSetupFileName(word));
        for (int order : kImOrders) {
            const QString setup = ImSetupFileName(word, order);
            add(setup);
            add(setup.chopped(4) + QStringLiteral("_default.ccz"));
        }
    }
    return names;
}

const QHash<QString, QString>& KnownSettingNames()
{
    static const QHash<QString, QString> names = SettingNames();
    return names;
}

// Every entry of `folder` but its subfolders, links and named pipes included.
QStringList EntriesIn(const QString& folder)
{
    QStringList names;
    const QDir::Filters filter = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(filter, QDir::Name)) {
        if (entry.isSymLink() || !entry.isDir())
            names << entry.fileName();
    }
    return names;
}

QString WithSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

QString SnapshotStamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyyMMddHHmmss"));
}

void SetSnapshotClock(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

QDateTime SnapshotTime() { return Clock() ? Clock()() : QDateTime::currentDateTime(); }

QString CreateSnapshotFolder(const QString& parent, const QDateTime& when)
{
    const QString stamp = SnapshotStamp(when);
    QDir dir(parent);
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? stamp : stamp + QStringLiteral("-%1").arg(n);
        if (dir.exists(name))
            continue;
        // mkdir fails when another save made the folder in between: try the next name.
        if (dir.mkdir(name))
            return WithSlash(dir.absoluteFilePath(name));
    }
    return QString();
}

bool IsSnapshotFile(const QString& name)
{
    return KnownSettingNames().contains(name.toLower());
}

QString ProgramSettingName(const QString& name)
{
    return KnownSettingNames().value(name.toLower());
}

QStringList SnapshotFilesIn(const QString& folder)
{
    QStringList names;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink() && IsSnapshotFile(entry.fileName()))
            names << entry.fileName();
    }
    return names;
}

QList<SnapshotCopy> SnapshotCopiesFrom(const QString& folder, bool anyCase)
{
    QList<SnapshotCopy> copies;
    for (const QString& name : SnapshotFilesIn(folder)) {
        const QString target = ProgramSettingName(name);
        const bool exact = name == target;
        if (!exact && !anyCase)
            continue;
        auto same = std::find_if(copies.begin(), copies.end(),
                                 [&target](const SnapshotCopy& c) { return c.target == target; });
        if (same == copies.end())
            copies.append({name, target});
        else if (exact)
            same->source = name;  // the file the program read wins over another spelling
    }
    return copies;
}

bool SaveSnapshotFiles(const QString& from, const QString& to)
{
    for (const SnapshotCopy& copy : SnapshotCopiesFrom(from, false)) {
        if (!CopyFileReplacing(QDir(from).filePath(copy.source), QDir(to).filePath(copy.target)))
            return false;
    }
    return true;
}

bool RestoreSnapshotFiles(const QString& from, const QString& to, QStringList* restored, QStringList* refused)
{
    QList<SnapshotCopy> copies;
    QStringList taken;
    for (const SnapshotCopy& copy : SnapshotCopiesFrom(from, true)) {
        // What the start-up would not read whole stays out, named, instead of being dropped
        // by the next start without a word.
        if (CheckRegularFile(QDir(from).filePath(copy.source), kMaxSettingFileBytes) == FileCheck::Regular) {
            copies << copy;
            taken << copy.source;
        }
    }
    if (refused) {
        for (const QString& name : EntriesIn(from)) {
            if (!taken.contains(name))
                *refused << name;
        }
    }
    // Every target is checked before any changes: a setting the program may not replace (marked
    // read-only, or something else than a file under its name) refuses the whole import, instead
    // of leaving the settings before it imported and the rest as they were.
    for (const SnapshotCopy& copy : copies) {
        const QString target = QDir(to).filePath(copy.target);
        const FileCheck kind = CheckRegularFile(target, std::numeric_limits<qint64>::max());
        if ((kind != FileCheck::Regular && kind != FileCheck::Missing) || IsReadOnlyTarget(target))
            return false;
    }
    QStringList temporary;
    auto dropTemporary = [&temporary] {
        for (const QString& path : temporary)
            QFile::remove(path);
    };
    for (const SnapshotCopy& copy : copies) {
        const QString building = TemporarySiblingPath(QDir(to).filePath(copy.target), QStringLiteral(".import"));
        if (!CopyFileReplacing(QDir(from).filePath(copy.source), building, nullptr, kMaxSettingFileBytes)) {
            QFile::remove(building);
            dropTemporary();
            return false;
        }
        temporary << building;
    }
    for (int i = 0; i < copies.size(); ++i) {
        if (!ReplaceFileWith(temporary[i], QDir(to).filePath(copies[i].target))) {
            dropTemporary();
            return false;
        }
        if (restored)
            *restored << copies[i].target;
    }
    return true;
}

QByteArray ConfFileText(const QString& snapshotFolder)
{
    return WithSlash(snapshotFolder).toLocal8Bit();
}

std::optional<QString> ReadConfFile(const QString& path)
{
    QFile file(path);
    if (!OpenRegularFile(file, QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = file.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // A damaged file names no folder: its bytes are not shown as one.
    const QString folder = QString::fromLocal8Bit(line);
    for (const QChar c : folder)
        if (!c.isPrint())
            return std::nullopt;
    return QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool IsRxLossTableText(const QByteArray& text)
{
    QByteArray table = text;
    if (table.endsWith("\r\n"))
        table.chop(2);
    else if (table.endsWith('\n'))
        table.chop(1);
    if (table.size() != kRxLossFileChars)
        return false;
    static const QRegularExpression field(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    for (int i = 0; i < kRxLossRowCount; ++i) {
        const QString value = QString::fromLatin1(table.mid(i * kRxLossFieldChars, kRxLossFieldChars));
        if (!field.match(value).hasMatch())
            return false;
        // A loss outside what the panel's edits take would read as 0 at the next start.
        const double db = value.toDouble();
        if (db < kRxLossMinDb || db > kRxLossMaxDb)
            return false;
    }
    return true;
}
