#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Configuration snapshots: the setting files of the settings folder copied into a folder named
// by the time of the save ("20151120090507"), recorded by a small .conf file that holds only
// that folder's path ending with "/", and brought back by an import.

// The snapshot folder's name for a save at `when` (local time): "%04d%02d%02d%02d%02d%02d".
QString SnapshotStamp(const QDateTime& when);

// The clock the save reads; tests set their own. An empty function gives the real clock.
void SetSnapshotClock(std::function<QDateTime()> clock);
QDateTime SnapshotTime();

// Creates a new, empty snapshot folder in `parent` and returns its path ending with "/":
// the stamp's name, or, when a folder of that name exists (two saves in one second), the
// stamp followed by "-2", "-3", ... Empty when no folder could be created.
QString CreateSnapshotFolder(const QString& parent, const QDateTime& when);

// Whether a file of that name belongs in a snapshot: one of the program's setting files (in
// any letter case); never a program image, the installation record, a file that holds or guards
// access (user_EN.ccz, pin.ccz, access_gate.ccz, zol.ini) or a name the program does not know.
bool IsSnapshotFile(const QString& name);

// The snapshot files lying directly in `folder` (subfolders are not visited, links not taken),
// sorted by name.
QStringList SnapshotFilesIn(const QString& folder);

// A snapshot file as found (`source`) and the name the program reads it under (`target`).
struct SnapshotCopy {
    QString source;
    QString target;
};

// The name the program reads a setting file of this name under (compared in any letter
// case); empty for a name that is no snapshot file.
QString ProgramSettingName(const QString& name);

// The snapshot files of `folder`, each once. With anyCase a file spelt otherwise (an older
// snapshot) is taken when the program's own spelling is not there; without it only the files
// under the program's own names, the ones it reads.
QList<SnapshotCopy> SnapshotCopiesFrom(const QString& folder, bool anyCase);

// Copies the setting files the program reads from `from` into the new folder `to`, checking
// each copy. False at the first copy that fails.
bool SaveSnapshotFiles(const QString& from, const QString& to);

// Copies the snapshot files of `from` over the ones of `to`, each under the name the program
// reads: first all to temporary files, then each renamed over its target, so a copy that fails
// changes no setting. False when a copy failed; the names brought back go to `restored` when
// given. A file that is not a regular file of a setting file's size is not copied. Every entry
// of `from` not brought back (no setting file, an access file, another spelling of one taken,
// a link, a named pipe, a file too large), subfolders aside, goes to `refused`.
bool RestoreSnapshotFiles(const QString& from, const QString& to, QStringList* restored = nullptr,
                          QStringList* refused = nullptr);

// The .conf file's text for a snapshot folder, and the folder a .conf file names (its first
// line, either separator). nullopt when the file cannot be read or its line holds characters
// no folder name has (a damaged file).
QByteArray ConfFileText(const QString& snapshotFolder);
std::optional<QString> ReadConfFile(const QString& path);

// The receive-loss table's form: 65 characters (a final line end aside), thirteen fields of
// five characters, each a decimal number.
bool IsRxLossTableText(const QByteArray& text);
