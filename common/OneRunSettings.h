#pragma once
#include <QString>

// The settings that last one run only: every normal start deletes them before any of them is
// read, so it begins with their defaults. A start with "-ConfigStart" (the restart after a
// configuration import) keeps them, so that the imported files survive.

inline constexpr const char* kOneRunSettingFiles[] = {
    "testmode.ccz",      // measuring mode
    "reftrans.ccz",      // reflection or transmission
    "unit.ccz",          // display unit
    "histogram.ccz",     // histogram display
    "dbmset.ccz",        // y-axis range
    "Resolution.ccz",    // screen layout
    "TagImageOnly.ccz",  // image-only display
    "skin.ccz",          // skin
};

inline constexpr const char* kConfigStartFlag = "-ConfigStart";

// True when the command line text holds "-ConfigStart" anywhere, in exactly this case.
bool HasConfigStartFlag(const QString& commandLine);

// Deletes the one-run files in their order; a missing file is skipped.
void DeleteOneRunSettingFiles();
