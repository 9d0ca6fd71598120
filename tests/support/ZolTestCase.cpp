/*
 * Gives each test settings and state folders of its own by setting two environment variables
 * before it and removing them afterwards. The file helpers find their files through SettingPath.
 */
#include "tests/support/ZolTestCase.h"

#include <QDir>
#include <QFile>

#include "common/SettingFiles.h"

void ZolTestCase::SetUp()
{
    ASSERT_TRUE(m_root.isValid());
    qputenv("ZOL_ROOT", m_root.path().toLocal8Bit());
    // What the program keeps in the account's state folder stays with the test too.
    qputenv("XDG_STATE_HOME", (m_root.path() + QStringLiteral("/state")).toLocal8Bit());
    QDir(m_root.path()).mkpath(QStringLiteral("ZOL"));
    SetSystemDrive();
}

void ZolTestCase::TearDown()
{
    qunsetenv("ZOL_ROOT");
    qunsetenv("XDG_STATE_HOME");
}

QByteArray ZolTestCase::fileBytes(const QString& name) const
{
    // A file that cannot be opened reads as empty bytes, just like an empty one; fileExists tells
    // a missing file apart.
    QFile file(SettingPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ZolTestCase::putFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(SettingPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

bool ZolTestCase::fileExists(const QString& name) const { return QFile::exists(SettingPath(name)); }
