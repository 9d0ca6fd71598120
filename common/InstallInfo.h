#pragma once
#include <QByteArray>

#include <optional>

#include "common/Edition.h"
#include "common/SettingFiles.h"

// Install_info.ccz, written by the installation: seven characters, no line end.
//   character 0     language of the edition to run: '0' English, '1' Chinese, '2' German
//   character 1     build variant: '0' standard, anything else the mvk variant
//   characters 2-6  five-digit installation number
// Readers read either three characters (the frame, the edition commands, the view's start-up,
// the line-loss dialog) or all seven (the band commands, the run start); the installation
// number test therefore sees character 2 alone or characters 2-6.

inline constexpr int kInstallLanguageChar = 0;
inline constexpr int kInstallVariantChar = 1;
inline constexpr int kInstallNumberStart = 2;

inline constexpr SettingFile kInstallInfoShort{"Install_info.ccz", 3};
inline constexpr SettingFile kInstallInfoFull{"Install_info.ccz", 7};

struct InstallInfo {
    QByteArray text;  // what was read: at most the reader's width

    // The character at `index`, or NUL past the end (the reader's buffer was zero-filled).
    char At(int index) const { return index < text.size() ? text.at(index) : '\0'; }
    char LanguageChar() const { return At(kInstallLanguageChar); }
    char VariantChar() const { return At(kInstallVariantChar); }
    bool IsMvkVariant() const { return VariantChar() != '0'; }

    // The edition language named by character 0; nullopt for any other character.
    std::optional<Language> InstalledLanguage() const;

    // The text from character 2 on counts as zero when it is not empty and its leading digits
    // give 0. A text shorter than three characters is never zero.
    bool IsInstallNumberZero() const;
};

// Reads Install_info.ccz with the given width (kInstallInfoShort or kInstallInfoFull);
// nullopt when the file could not be opened.
std::optional<InstallInfo> ReadInstallInfo(const SettingFile& reader);

// The test on a text as a reader holds it.
bool IsInstallNumberZero(const QByteArray& readText);
