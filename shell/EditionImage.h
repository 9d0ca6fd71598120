#pragma once
#include <QByteArray>
#include <QString>

// The main window's creation makes the installed edition the current program: it deletes the
// started edition copies of the settings folder and replaces the program file "ZOL" of the
// working folder by the stored image of the edition that Install_info.ccz names.

inline constexpr const char* kProgramFileName = "ZOL";
inline constexpr const char* kImageExtension = ".ccz";

// Deletes "ZOLen", "ZOLch", "ZOLgm", "ZOLmvken", "ZOLmvkch", "ZOLmvkgm" of the settings
// folder, in this order. Missing copies are skipped; the running program's own file is kept.
void DeleteEditionCopies();

// The stored image of the edition named by the first two characters read from
// Install_info.ccz ("ZOLgm.ccz" for "20"); empty when character 0 names no language.
QString InstalledEditionImage(const QByteArray& installInfoText);

// Replaces `folder`/ZOL by a copy of `folder`/imageName. The copy goes to a temporary file
// first and is then renamed over "ZOL", so a running program file is never written into.
// A missing image or a failed copy leaves "ZOL" as it was. True when "ZOL" was replaced.
bool ReplaceProgramFile(const QString& folder, const QString& imageName);

// The whole step: reads three characters of Install_info.ccz and, when the file could be
// opened, replaces "ZOL" of the working folder by the installed edition's image.
void RefreshProgramFile();
