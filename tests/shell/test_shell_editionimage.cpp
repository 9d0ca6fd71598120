/*
 * Checks how the settings folder's "ZOL" is refreshed from the image of the running edition, and
 * how copies left by started editions are cleared away. Each refresh or deletion test lays out
 * small files whose bytes say where they came from, makes the call, then reads the folder back.
 * The edition, the current directory, g_sysDrive and g_iniFile are shared by the whole process, so
 * whatever a test changes has to be put back before the next one.
 */
#include "tests/shell/ShellTestCase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

#include "common/Edition.h"
#include "common/IniFile.h"
#include "common/SettingFiles.h"
#include "shell/EditionImage.h"

class EditionImageTest : public ShellTestCase {
protected:
    void SetUp() override
    {
        ShellTestCase::SetUp();
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(SettingFolder());  // the program runs in its settings folder
    }
    void TearDown() override
    {
        SetEdition(m_edition);
        // Leaves the settings folder before the base class tears down, so the process does not
        // stand in a folder that may go.
        QDir::setCurrent(m_oldCurrent);
        ShellTestCase::TearDown();
    }
    // Gives 0 when stat fails, so a missing file also counts as a changed inode; the tests check
    // the file's bytes as well.
    static ino_t Inode(const QString& path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
    }
    QString m_oldCurrent;
    // Taken when the fixture is constructed, before a test body can call SetEdition().
    const Edition m_edition = CurrentEdition();
};

TEST_F(EditionImageTest, ImageNamedByLanguageAndVariant)
{
    const std::pair<Edition, const char*> cases[] = {
        {{LANG_ENGLISH, false}, "ZOLen.ccz"}, {{LANG_ENGLISH, true}, "ZOLmvken.ccz"},
        {{LANG_CHINESE, false}, "ZOLch.ccz"}, {{LANG_CHINESE, true}, "ZOLmvkch.ccz"},
        {{LANG_GERMAN, false}, "ZOLgm.ccz"},  {{LANG_GERMAN, true}, "ZOLmvkgm.ccz"},
    };
    for (const auto& [edition, image] : cases)
        EXPECT_EQ(EditionImageName(edition), QString::fromLatin1(image)) << image;
}

// The edition that runs becomes the folder's program, whichever the record names: the record
// may still name the edition of an earlier switch.
TEST_F(EditionImageTest, TheRunningEditionsImageBecomesTheProgramFile)
{
    struct Case { Edition running; const char* info; const char* image; };
    // The third case tells the two sources apart: Chinese runs while the record's leading 0 names
    // English, and ZOLch.ccz must win although ZOLen.ccz is there too.
    const Case cases[] = {{{LANG_GERMAN, false}, "2012345", "ZOLgm.ccz"},
                          {{LANG_GERMAN, true}, "2112345", "ZOLmvkgm.ccz"},
                          {{LANG_CHINESE, false}, "0012345", "ZOLch.ccz"}};
    for (const Case& c : cases) {
        SetEdition(c.running);
        for (const char* image : {"ZOLgm.ccz", "ZOLmvkgm.ccz", "ZOLch.ccz", "ZOLen.ccz"})
            putFile(image, QByteArray("image ") + image);
        putFile("ZOL", "old program");
        putFile("Install_info.ccz", c.info);
        RefreshProgramFile();
        EXPECT_EQ(fileBytes("ZOL"), QByteArray("image ") + c.image) << c.info;
        EXPECT_TRUE(QFileInfo(SettingPath("ZOL")).isExecutable()) << c.info;
    }
    // The pattern needs the dot after "ZOL", so "ZOL" and ZOLgm.ccz do not match. QDir ignores
    // case here: a zol.ini put in this folder would match.
    EXPECT_EQ(QDir(SettingFolder()).entryList({"ZOL.*"}, QDir::Files), QStringList())
        << "no temporary file is left";
}

TEST_F(EditionImageTest, AMissingImageLeavesTheProgramFile)
{
    putFile("ZOL", "old program");
    putFile("ZOLgm.ccz", "image");
    // The record names German, whose image is present, so falling back to the record would show as
    // "image" in "ZOL".
    putFile("Install_info.ccz", "2012345");  // the running edition's ZOLch.ccz is missing
    RefreshProgramFile();
    EXPECT_EQ(fileBytes("ZOL"), "old program");
    EXPECT_EQ(QDir(SettingFolder()).entryList({"ZOL.*"}, QDir::Files), QStringList());
}

TEST_F(EditionImageTest, TheOldProgramFileIsReplacedNotWrittenInto)
{
    putFile("ZOL", "old program");
    putFile("ZOLch.ccz", "new image");
    putFile("Install_info.ccz", "1000001");
    // The open handle keeps the old inode in use, so its number cannot be given to the new file
    // and the comparison below is reliable.
    QFile old(SettingPath("ZOL"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const ino_t before = Inode(SettingPath("ZOL"));

    RefreshProgramFile();

    EXPECT_EQ(fileBytes("ZOL"), "new image");
    EXPECT_NE(Inode(SettingPath("ZOL")), before);
    EXPECT_EQ(old.readAll(), "old program");  // the old file itself is untouched
}

// While a program runs from "ZOL" (another edition started from the folder), it stays that
// program's file; once that program has ended, the running edition takes its place.
TEST_F(EditionImageTest, TheFileOfARunningProgramIsLeftAlone)
{
    QFile::copy(QStringLiteral("/bin/sh"), SettingPath("ZOL"));
    QFile::setPermissions(SettingPath("ZOL"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray program = fileBytes("ZOL");
    putFile("ZOLch.ccz", "image");
    putFile("Install_info.ccz", "1000001");
    QProcess running;
    running.start(SettingPath("ZOL"), {"-c", "read line"});  // runs until its input ends
    ASSERT_TRUE(running.waitForStarted());
    const ino_t before = Inode(SettingPath("ZOL"));

    RefreshProgramFile();
    // The inode shows a replaced file, the bytes one written in place; both must be unchanged.
    EXPECT_EQ(Inode(SettingPath("ZOL")), before);
    EXPECT_EQ(fileBytes("ZOL"), program);

    running.closeWriteChannel();
    // The process must have ended before the second refresh, or "ZOL" would still count as
    // running.
    ASSERT_TRUE(running.waitForFinished());
    RefreshProgramFile();
    EXPECT_EQ(fileBytes("ZOL"), "image");
}

TEST_F(EditionImageTest, UnreadableInstallInfoCopiesNothing)
{
    putFile("ZOL", "old program");
    putFile("ZOLch.ccz", "image");
    // The image is present, so the record that cannot be read is what has to stop the copy.
    g_sysDrive = m_root.path() + "/no-such-root";
    RefreshProgramFile();
    SetSystemDrive();
    EXPECT_EQ(fileBytes("ZOL"), "old program");
}

TEST_F(EditionImageTest, StartedEditionCopiesAreDeleted)
{
    const char* copies[] = {"ZOLen", "ZOLch", "ZOLgm", "ZOLmvken", "ZOLmvkch", "ZOLmvkgm"};
    for (const char* copy : copies) {
        putFile(copy, QByteArray("image of ") + copy);
        // Equal bytes in the copy and its .ccz image mark the file as deletable.
        putFile(QByteArray(copy) + ".ccz", QByteArray("image of ") + copy);
    }
    putFile("ZOL", "program");
    putFile("MixCalc", "calculator");
    DeleteEditionCopies();
    for (const char* copy : copies) {
        EXPECT_FALSE(fileExists(copy)) << copy;
        EXPECT_TRUE(fileExists(QByteArray(copy) + ".ccz")) << copy;
    }
    for (const char* kept : {"ZOL", "MixCalc"})
        EXPECT_TRUE(fileExists(kept)) << kept;
    DeleteEditionCopies();  // missing copies are skipped
}

// Programs that are no copy of their stored image, or that lie where editions are started
// from, are installed programs: start-up leaves them.
TEST_F(EditionImageTest, InstalledEditionProgramsAreKept)
{
    // ZOLen differs from its image and ZOLgm has none: two separate reasons to keep a file.
    putFile("ZOLen", "installed program");
    putFile("ZOLen.ccz", "image");
    putFile("ZOLgm", "installed program");
    DeleteEditionCopies();
    EXPECT_EQ(fileBytes("ZOLen"), "installed program");
    EXPECT_EQ(fileBytes("ZOLgm"), "installed program");

    // Now ZOLen equals its image and would be deleted, but for ProgramFolder naming this very
    // folder.
    putFile("ZOLen.ccz", "installed program");
    putFile("zol.ini", "[Install]\nProgramFolder=" + SettingFolder().toLocal8Bit() + "\n");
    g_iniFile = CIniFile();
    ASSERT_TRUE(g_iniFile.Load(SettingPath("zol.ini")));
    DeleteEditionCopies();
    g_iniFile = CIniFile();
    EXPECT_EQ(fileBytes("ZOLen"), "installed program");
}
