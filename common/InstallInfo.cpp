/*
 * Interprets the installation text by position; ReadInstallInfo's width decides how much of the
 * number the zero test sees.
 */
#include "common/InstallInfo.h"

std::optional<Language> InstallInfo::InstalledLanguage() const
{
    switch (LanguageChar()) {
    case '0': return LANG_ENGLISH;
    case '1': return LANG_CHINESE;
    case '2': return LANG_GERMAN;
    default: return std::nullopt;
    }
}

// The leading :: is needed because the member's name hides the free function.
bool InstallInfo::IsInstallNumberZero() const { return ::IsInstallNumberZero(text); }

bool IsInstallNumberZero(const QByteArray& readText)
{
    // For "0100012" the full read tests "00012" and gives false, while the short read tests "0"
    // and gives true.
    const QByteArray number = readText.mid(kInstallNumberStart);
    return !number.isEmpty() && LeadingInt(number) == 0;
}

std::optional<InstallInfo> ReadInstallInfo(const SettingFile& reader)
{
    std::optional<QByteArray> text = reader.readIfOpened();
    if (!text)
        return std::nullopt;
    return InstallInfo{*text};
}
