#include "tests/support/ZolTestCase.h"

#include <QDir>

#include <climits>
#include <pwd.h>
#include <unistd.h>

#include "common/SettingFiles.h"
#include "tests/support/FileSizeLimit.h"

class SettingFiles : public ZolTestCase {};

TEST_F(SettingFiles, PathIsUnderTheRootsZolFolder)
{
    EXPECT_EQ(SettingPath("unit.ccz"), m_root.path() + "/ZOL/unit.ccz");
}

// Without ZOL_ROOT and HOME the folder is in the account's home, never at the file-system root.
TEST_F(SettingFiles, WithoutHomeTheAccountsHomeHoldsTheFolder)
{
    const QByteArray root = qgetenv("ZOL_ROOT");
    const QByteArray home = qgetenv("HOME");
    qunsetenv("ZOL_ROOT");
    qunsetenv("HOME");
    SetSystemDrive();
    const QString drive = g_sysDrive;
    qputenv("HOME", home);
    qputenv("ZOL_ROOT", root);
    SetSystemDrive();
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(drive, QString::fromLocal8Bit(account->pw_dir));
}

TEST_F(SettingFiles, ReadingCreatesAMissingFileEmpty)
{
    EXPECT_FALSE(fileExists("testmode.ccz"));
    const auto text = ReadSettingFile("testmode.ccz", 1);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->isEmpty());
    EXPECT_TRUE(fileExists("testmode.ccz"));
    EXPECT_EQ(LeadingInt(*text), 0);
}

TEST_F(SettingFiles, ReadsAtMostTheWidthAndStopsAtNul)
{
    putFile("skin.ccz", "0000003999");
    EXPECT_EQ(ReadSettingText("skin.ccz", 7), "0000003");
    putFile("a.ccz", QByteArray("12\0" "34", 5));
    EXPECT_EQ(ReadSettingText("a.ccz", 5), "12");
    putFile("b.ccz", "1\r\n2\x1a" "3");
    EXPECT_EQ(ReadSettingText("b.ccz", 5), QByteArray("1\n2\x1a" "3"));
}

TEST_F(SettingFiles, ReadingNeverTruncates)
{
    putFile("unit.ccz", "1");
    ReadSettingText("unit.ccz", 1);
    EXPECT_EQ(fileBytes("unit.ccz"), "1");
}

TEST_F(SettingFiles, WriteReplacesTheWholeText)
{
    putFile("BeepVolume.ccz", "1500xx");
    EXPECT_TRUE(WriteSettingText("BeepVolume.ccz", "0500"));
    EXPECT_EQ(fileBytes("BeepVolume.ccz"), "0500");
}

// A replacement that cannot be written out (a full disk) reports it and leaves the old text.
TEST_F(SettingFiles, AReplacementThatCannotBeWrittenKeepsTheOldText)
{
    putFile("tdb_f1.ccz", "2010.0");
    {
        const FileSizeLimit full(0);
        EXPECT_FALSE(ReplaceSettingText("tdb_f1.ccz", "2017.5"));
    }
    EXPECT_EQ(fileBytes("tdb_f1.ccz"), "2010.0");
    EXPECT_TRUE(ReplaceSettingText("tdb_f1.ccz", "2017.5"));
    EXPECT_EQ(fileBytes("tdb_f1.ccz"), "2017.5");
}

// A disk that fills up while a setting is written keeps the old setting whole (a short text
// shows the failure only when its buffer is flushed) and says that nothing was written.
TEST_F(SettingFiles, AWriteThatCannotCompleteKeepsTheOldFile)
{
    putFile("comports.ccz", "COM3=/dev/ttyUSB0\n");
    {
        const FileSizeLimit limit(10);
        EXPECT_FALSE(WriteSettingText("comports.ccz", "COM3=/dev/ttyUSB0\nCOM4=/dev/ttyUSB1\n"));
        EXPECT_FALSE(ReplaceSettingText("AlarmUp.ccz", "-77.0000000000"));
    }
    EXPECT_EQ(fileBytes("comports.ccz"), "COM3=/dev/ttyUSB0\n");
    EXPECT_FALSE(fileExists("AlarmUp.ccz"));
    EXPECT_EQ(QDir(SettingFolder()).entryList(QDir::Files | QDir::Hidden), QStringList({"comports.ccz"}));
}

// A folder under a setting's name is named once, for what it is: no regular file, neither
// read nor written; a folder that cannot be written is named as such.
TEST_F(SettingFiles, AFolderUnderASettingsNameIsNamedAsNoRegularFileOnly)
{
    ASSERT_TRUE(QDir(SettingFolder()).mkpath("AlarmUp.ccz"));
    EXPECT_FALSE(ReadSettingFile("AlarmUp.ccz", 14).has_value());
    EXPECT_FALSE(WriteSettingText("AlarmUp.ccz", "-70.0"));
    EXPECT_FALSE(ReplaceSettingText("AlarmUp.ccz", "-70.0"));
    EXPECT_EQ(TakeNotRegularSettings(), QStringList({"AlarmUp.ccz"}));
    EXPECT_EQ(TakeUnwritableSettings(), QStringList());
    {
        const FileSizeLimit full(0);
        EXPECT_FALSE(ReplaceSettingText("tdb_f1.ccz", "2017.5"));
    }
    EXPECT_EQ(TakeUnwritableSettings(), QStringList({"tdb_f1.ccz"}));
    EXPECT_EQ(TakeNotRegularSettings(), QStringList());
}

TEST_F(SettingFiles, MissingFolderFailsWithoutCreating)
{
    qputenv("ZOL_ROOT", (m_root.path() + "/nowhere").toLocal8Bit());
    SetSystemDrive();
    EXPECT_FALSE(ReadSettingFile("unit.ccz", 1).has_value());
    EXPECT_FALSE(WriteSettingText("unit.ccz", "1"));
}

TEST_F(SettingFiles, ExistingOnlyReaderDoesNotCreate)
{
    EXPECT_FALSE(ReadExistingSettingFile("internalreceiver.ccz", 1).has_value());
    EXPECT_FALSE(fileExists("internalreceiver.ccz"));
}

TEST(LeadingNumbers, ReadLikeTheCRuntime)
{
    EXPECT_EQ(LeadingInt("0000003"), 3);
    EXPECT_EQ(LeadingInt("12ab"), 12);
    EXPECT_EQ(LeadingInt("ab"), 0);
    EXPECT_EQ(LeadingInt(""), 0);
    // Beyond the int range the value stops at its end, never wraps round into it.
    EXPECT_EQ(LeadingInt("4294967298"), INT_MAX);
    EXPECT_EQ(LeadingInt("-4294967293"), INT_MIN);
    EXPECT_EQ(LeadingInt("99999999999999999999"), INT_MAX);
    EXPECT_DOUBLE_EQ(LeadingDouble("-95.5#x"), -95.5);
}
