// Setting files and chosen files are read only when they are regular files within their
// bound: a named pipe, a device or a link to one is refused at once instead of holding the
// thread in a read or filling the memory.
#include "tests/support/ZolTestCase.h"

#include <QFile>

#include <sys/stat.h>

#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "common/RegularFile.h"
#include "common/SettingFiles.h"

namespace {

// Makes paths that exist but are no regular files. The helpers return the full path for functions
// that take one; the setting readers are given the bare name instead.
class RegularFileTest : public ZolTestCase {
protected:
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // reader that opened it would hang the test.
    QString MakePipe(const QString& name)
    {
        const QString path = SettingPath(name);
        EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    // The device yields zero bytes without end and reports no size, so a size check alone would
    // not stop a reader.
    QString MakeDeviceLink(const QString& name)
    {
        const QString path = SettingPath(name);
        EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        return path;
    }
};

TEST_F(RegularFileTest, OnlyARegularFileWithinItsBoundIsRead)
{
    putFile("small.ccz", "12345");
    const struct {
        QString path;
        FileCheck why;
        const char* text;  // nullptr: refused
    } cases[] = {
        {SettingPath("small.ccz"), FileCheck::Regular, "12345"},
        {MakePipe("pipe.ccz"), FileCheck::NotRegular, nullptr},
        {MakeDeviceLink("zero.ccz"), FileCheck::NotRegular, nullptr},
        {SettingPath("missing.ccz"), FileCheck::Missing, nullptr},
        {SettingPath(""), FileCheck::NotRegular, nullptr},  // the folder itself
    };
    for (const auto& c : cases) {
        // Starts with a result that no case expects, so a reader that fails to set it is noticed.
        FileCheck why = FileCheck::Unreadable;
        // The bound of 5 is exactly the size of small.ccz: a file as large as its bound is still
        // read.
        const std::optional<QByteArray> text = ReadRegularFile(c.path, 5, &why);
        EXPECT_EQ(why, c.why) << c.path.toStdString();
        EXPECT_EQ(text.has_value(), c.text != nullptr) << c.path.toStdString();
        if (c.text && text) {
            EXPECT_EQ(*text, c.text);
        }
    }
    FileCheck why = FileCheck::Regular;
    // One byte less than the file holds: the whole read is refused, and no shortened text comes
    // back.
    EXPECT_FALSE(ReadRegularFile(SettingPath("small.ccz"), 4, &why));
    EXPECT_EQ(why, FileCheck::TooLarge);
    EXPECT_EQ(CheckRegularFile(SettingPath("small.ccz"), 4), FileCheck::TooLarge);
    // Unlike ReadSettingFile, this reader must not create a missing file.
    EXPECT_FALSE(fileExists("missing.ccz"));
}

TEST_F(RegularFileTest, ASettingFileThatIsAPipeOrADeviceIsNotOpened)
{
    MakePipe("AlarmUp.ccz");
    MakeDeviceLink("2tone_time.ccz");
    EXPECT_EQ(ReadSettingFile("AlarmUp.ccz", 7), std::nullopt);
    EXPECT_EQ(ReadSettingFile("2tone_time.ccz", 7), std::nullopt);
    EXPECT_EQ(ReadExistingSettingFile("AlarmUp.ccz", 7), std::nullopt);
    putFile("unit.ccz", QByteArray(3 * 1024 * 1024, '1'));  // large, but regular: its width is read
    // The width limits what is taken from the file, not how large the file may be.
    EXPECT_EQ(ReadSettingText("unit.ccz", 1), "1");
}

TEST_F(RegularFileTest, AnIniFileThatIsADeviceOrTooLargeIsNotLoaded)
{
    CIniFile ini;
    EXPECT_FALSE(ini.Load(MakeDeviceLink("zol.ini")));
    EXPECT_FALSE(ini.Load(MakePipe("pipe.ini")));
    QByteArray big = "[Install]\nProgramFolder=/opt/zol\n";
    // The padding alone fills the bound, so the two lines before it push the file over. The same
    // lines load from good.ini below, which leaves size as the reason for the refusal.
    big += QByteArray(kMaxIniFileBytes, '#');
    putFile("big.ini", big);
    EXPECT_FALSE(ini.Load(SettingPath("big.ini")));
    putFile("good.ini", "[Install]\nProgramFolder=/opt/zol\n");
    ASSERT_TRUE(ini.Load(SettingPath("good.ini")));
    EXPECT_EQ(ini.Values().at("InstallProgramFolder"), "/opt/zol");
}

TEST_F(RegularFileTest, ACopyTakesOnlyARegularFileWithinItsBound)
{
    const QString target = SettingPath("copy.ccz");
    // The old content shows that a refused copy leaves its target untouched.
    putFile("copy.ccz", "old");
    QString error;
    EXPECT_FALSE(CopyFileReplacing(MakePipe("pipe.ccz"), target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(CopyFileReplacing(MakeDeviceLink("zero.ccz"), target));
    putFile("big.ccz", QByteArray(100, 'x'));
    // The file has 100 bytes: a bound of 99 refuses it, a bound of 100 lets it through.
    EXPECT_FALSE(CopyFileReplacing(SettingPath("big.ccz"), target, nullptr, 99));
    EXPECT_EQ(fileBytes("copy.ccz"), "old");
    EXPECT_TRUE(CopyFileReplacing(SettingPath("big.ccz"), target, nullptr, 100));
    EXPECT_EQ(fileBytes("copy.ccz"), QByteArray(100, 'x'));
}

}  // namespace
