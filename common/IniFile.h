#pragma once
#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

#include "common/RegularFile.h"

// The start-up's ini reader. It loads zol.ini into a map from section + key (no separator)
// to value; nothing in the program reads a value from it yet.
// Far above any installation's zol.ini, far below what would stall the start.
inline constexpr qint64 kMaxIniFileBytes = 1024 * 1024;

class CIniFile {
public:
    // False for a null path, a file that cannot be opened, is not a regular file or is larger
    // than kMaxIniFileBytes (no installation writes one that big), and an empty file. Otherwise the
    // lines are kept and parsed; a later section + key replaces an earlier value. `why`, when
    // given, tells why a file was not read.
    bool Load(const QString& path, FileCheck* why = nullptr);

    const QString& Path() const { return m_path; }
    const std::vector<QByteArray>& Lines() const { return m_lines; }
    const std::map<QByteArray, QByteArray>& Values() const { return m_values; }

private:
    void Parse();

    QString m_path;
    std::map<QByteArray, QByteArray> m_values;
    std::vector<QByteArray> m_lines;
};

extern CIniFile g_iniFile;
