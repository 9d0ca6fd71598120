#pragma once
#include <QString>

#include "common/Edition.h"

// The main window's creation makes the running edition the current program: it deletes the
// started edition copies of the settings folder and replaces the program file "ZOL" of the
// working folder by the stored image of the edition that runs, unless a program runs from
// "ZOL" (its edition stays the folder's program until it ends).

inline constexpr const char* kProgramFileName = "ZOL";
inline constexpr const char* kImageExtension = ".ccz";

// Deletes the started edition copies "ZOLen", "ZOLch", "ZOLgm", "ZOLmvken", "ZOLmvkch",
// "ZOLmvkgm" of the settings folder, in this order: only a file that is its edition's stored
// image (the same bytes as "ZOLen.ccz" ...), never the running program's own file, and nothing
// at all when editions are started from the settings folder (it is where they are installed).
void DeleteEditionCopies();

// The stored image of an edition: its program name with ".ccz" ("ZOLmvkgm.ccz").
QString EditionImageName(const Edition& edition);

// Replaces `folder`/ZOL by a copy of `folder`/imageName. The copy goes to a temporary file
// first and is then renamed over "ZOL", so a running program file is never written into; while
// a program runs from "ZOL", it is left as it is. A missing image or a failed copy leaves "ZOL"
// as it was. True when "ZOL" was replaced.
bool ReplaceProgramFile(const QString& folder, const QString& imageName);

// The whole step: when Install_info.ccz could be opened, replaces "ZOL" of the working folder
// by the running edition's image.
void RefreshProgramFile();
