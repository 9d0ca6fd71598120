#pragma once
#include <QString>

#include "common/SettingFiles.h"

// Record AccessModes: who works with the program (operator or administrator, factory mode).

extern unsigned char g_bFactoryMode;   // 1 while the factory mode is on
extern int g_bTdFixedFreqLocked;       // 1: the TD-SCDMA-A dialog keeps its fixed f1 read-only
extern unsigned char g_bOperatorMode;  // 1 asks the view's layout timer to remove the main menu

// The three ways of working. They are not kept as one value: the administrator has the full
// menus, the operator's menu is gone for the rest of the run, and the factory mode is
// g_bFactoryMode, entered from either of the other two.
enum UserMode { USERMODE_ADMIN, USERMODE_OPERATOR, USERMODE_FACTORY };

// A setting file that holds or guards access: the owner's alone from its first byte, also
// where a read makes it (a missing file is created empty).
struct AccessFile {
    SettingFile file;
    QByteArray read() const;
    bool write(const QByteArray& text) const { return file.write(text); }
};

// "1": the user-mode login is shown at start-up, "0" or empty: none.
inline constexpr AccessFile kUserModeFile{{"user_EN.ccz", 1, true}};

// The administrator password: empty or missing means the default password applies. It holds a
// salted digest; installations before it wrote the password's characters as they are.
inline constexpr AccessFile kPinFile{{"pin.ccz", 256, true}};

// The installation's default password (the administrator password while pin.ccz holds none)
// and its factory access code: settings of zol.ini, section [Access]. The installation keeps
// each as a salted digest (keys DefaultPasswordDigest and FactoryCodeDigest, the form pin.ccz
// holds); installations before it kept the characters (DefaultPassword, FactoryCode), which
// still count. Empty when not set: then the default password logs nobody in and there is no
// factory access.
QString DefaultPassword();  // the characters, where the installation keeps them so
QByteArray DefaultPasswordDigest();
QString FactoryAccessCode();
QByteArray FactoryAccessCodeDigest();

void ResetAccessModes();  // back to the initial values
