#include "tests/shell/ShellTestCase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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
        QDir::setCurrent(m_oldCurrent);
        ShellTestCase::TearDown();
    }
    static ino_t Inode(const QString& path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
    }
    QString m_oldCurrent;
};

TEST_F(EditionImageTest, ImageNamedByLanguageAndVariant)
{
    const std::pair<const char*, const char*> cases[] = {
        {"000", "ZOLen.ccz"},    {"01", "ZOLmvken.ccz"},  {"10", "ZOLch.ccz"},
        {"1x", "ZOLmvkch.ccz"},  {"20", "ZOLgm.ccz"},     {"21", "ZOLmvkgm.ccz"},
        {"2", "ZOLmvkgm.ccz"},   {"90", ""},              {"", ""},
    };
    for (const auto& [info, image] : cases)
        EXPECT_EQ(InstalledEditionImage(info), QString::fromLatin1(image)) << info;
}

TEST_F(EditionImageTest, InstalledImageBecomesTheProgramFile)
{
    struct Case { const char* info; const char* image; };
    const Case cases[] = {{"2012345", "ZOLgm.ccz"}, {"2112345", "ZOLmvkgm.ccz"}};
    for (const Case& c : cases) {
        for (const char* image : {"ZOLgm.ccz", "ZOLmvkgm.ccz", "ZOLch.ccz"})
            putFile(image, QByteArray("image ") + image);
        putFile("ZOL", "old program");
        putFile("Install_info.ccz", c.info);
        RefreshProgramFile();
        EXPECT_EQ(fileBytes("ZOL"), QByteArray("image ") + c.image) << c.info;
        EXPECT_TRUE(QFileInfo(SettingPath("ZOL")).isExecutable()) << c.info;
    }
    EXPECT_EQ(QDir(SettingFolder()).entryList({"ZOL.*"}, QDir::Files), QStringList())
        << "no temporary file is left";
}

TEST_F(EditionImageTest, OtherLanguageCharacterOrMissingImageLeavesTheProgramFile)
{
    putFile("ZOL", "old program");
    putFile("ZOLgm.ccz", "image");
    putFile("Install_info.ccz", "9012345");
    RefreshProgramFile();
    EXPECT_EQ(fileBytes("ZOL"), "old program");

    putFile("Install_info.ccz", "1012345");  // ZOLch.ccz is missing
    RefreshProgramFile();
    EXPECT_EQ(fileBytes("ZOL"), "old program");
    EXPECT_EQ(QDir(SettingFolder()).entryList({"ZOL.*"}, QDir::Files), QStringList());
}

TEST_F(EditionImageTest, TheOldProgramFileIsReplacedNotWrittenInto)
{
    putFile("ZOL", "running program");
    putFile("ZOLch.ccz", "new image");
    putFile("Install_info.ccz", "1000001");
    QFile running(SettingPath("ZOL"));
    ASSERT_TRUE(running.open(QIODevice::ReadOnly));
    const ino_t before = Inode(SettingPath("ZOL"));

    RefreshProgramFile();

    EXPECT_EQ(fileBytes("ZOL"), "new image");
    EXPECT_NE(Inode(SettingPath("ZOL")), before);
    EXPECT_EQ(running.readAll(), "running program");  // the old file itself is untouched
}

TEST_F(EditionImageTest, UnreadableInstallInfoCopiesNothing)
{
    putFile("ZOL", "old program");
    putFile("ZOLch.ccz", "image");
    g_sysDrive = m_root.path() + "/no-such-root";
    RefreshProgramFile();
    SetSystemDrive();
    EXPECT_EQ(fileBytes("ZOL"), "old program");
}

TEST_F(EditionImageTest, StartedEditionCopiesAreDeleted)
{
    const char* copies[] = {"ZOLen", "ZOLch", "ZOLgm", "ZOLmvken", "ZOLmvkch", "ZOLmvkgm"};
    for (const char* copy : copies)
        putFile(copy, "copy");
    putFile("ZOL", "program");
    putFile("ZOLch.ccz", "image");
    putFile("MixCalc", "calculator");
    DeleteEditionCopies();
    for (const char* copy : copies)
        EXPECT_FALSE(fileExists(copy)) << copy;
    for (const char* kept : {"ZOL", "ZOLch.ccz", "MixCalc"})
        EXPECT_TRUE(fileExists(kept)) << kept;
    DeleteEditionCopies();  // missing copies are skipped
}
