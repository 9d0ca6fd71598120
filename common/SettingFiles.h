#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The settings folder: g_sysDrive + "/ZOL/". On Linux g_sysDrive is the root that holds the
// folder: $ZOL_ROOT when set, else the user's home. Every setting lives in its own small file
// there, read with a fixed width and written whole.

extern QString g_sysDrive;

// Sets g_sysDrive the way the start-up does ($ZOL_ROOT or home); callers at start-up,
// frame creation and the view's first creation all use this.
void SetSystemDrive();

QString SettingFolder();                     // g_sysDrive + "/ZOL/"
QString SettingPath(const QString& name);    // SettingFolder() + name

// Reads up to `count` bytes of a setting file, creating it empty when missing and never
// truncating it (a file that cannot be opened for writing, in a read-only folder, is read all
// the same). The text ends at the first NUL byte (the original read into a zero-filled
// buffer); "\r\n" reads as "\n". Returns nullopt when the file could not be opened or is not a
// regular file (a pipe or a device is never read), so the caller keeps its value.
std::optional<QByteArray> ReadSettingFile(const QString& name, int count);

// Like ReadSettingFile, but empty when the file could not be opened.
QByteArray ReadSettingText(const QString& name, int count);

// Reads a setting file that is opened for reading only: a missing file stays missing.
std::optional<QByteArray> ReadExistingSettingFile(const QString& name, int count);

// Writes the whole text to a temporary file beside it and renames that over the file, so a
// failed write (a full disk) leaves the old file whole. False when nothing was replaced.
bool WriteSettingText(const QString& name, const QByteArray& text);
bool ReplaceSettingText(const QString& name, const QByteArray& text);  // the same write
// The same write of a file that holds or guards access: readable by the owner only.
bool WriteOwnSettingText(const QString& name, const QByteArray& text);
// The same write for a caller that says itself when it fails and then applies nothing: the file
// is not noted among the settings that hold only for this run.
bool WriteSettingTextOrRefuse(const QString& name, const QByteArray& text);

// The setting files that a write or the start-up's delete could not change, each named once per
// settings folder and program run: every call gives the names noted since the last one.
void NoteUnwritableSetting(const QString& name);
QStringList TakeUnwritableSettings();
// The setting files passed over unread because something else than a regular file (a named
// pipe, a device) stands under their name, each named once per settings folder and run.
QStringList TakeNotRegularSettings();

// Leading decimal digits (after blanks and an optional sign) as atoi reads them; 0 when none,
// INT_MAX or INT_MIN for a number beyond the int range.
int LeadingInt(const QByteArray& text);
// Leading decimal number as atof reads it; 0 when none.
double LeadingDouble(const QByteArray& text);

// The width of a setting file that holds a path: a whole path of the system (its PATH_MAX), so
// a folder or file that can exist is read back as it was written.
inline constexpr int kPathSettingBytes = 4096;

// A setting file's name and width, written once so reader and writer cannot disagree.
struct SettingFile {
    const char* name;
    int width;
    bool ownerOnly = false;  // holds or guards access: written readable by the owner only
    QByteArray read() const { return ReadSettingText(QString::fromLatin1(name), width); }
    std::optional<QByteArray> readIfOpened() const
    {
        return ReadSettingFile(QString::fromLatin1(name), width);
    }
    bool write(const QByteArray& text) const
    {
        return ownerOnly ? WriteOwnSettingText(QString::fromLatin1(name), text)
                         : WriteSettingText(QString::fromLatin1(name), text);
    }
};
