#include "tests/shell/ShellTestCase.h"

#include <QDir>

#include "common/SettingFiles.h"
#include "measure/SettingFileChecks.h"
#include "platform/MessageBoxes.h"
#include "shell/StartFlags.h"

class StartFlagsTest : public ShellTestCase {
protected:
    void SetUp() override
    {
        ShellTestCase::SetUp();
        MessageBoxScript::Begin();
    }
    void TearDown() override
    {
        MessageBoxScript::End();
        ShellTestCase::TearDown();
    }
    // A settings folder of its own, as a start on another installation finds it.
    void UseFolder(const QString& name)
    {
        g_sysDrive = m_root.path() + QLatin1Char('/') + name;
        ASSERT_TRUE(QDir().mkpath(SettingFolder()));
    }
    static bool Refused(const char* file)
    {
        for (const ShownMessage& m : MessageBoxScript::Shown())
            if (m.text == QString::fromUtf8(kSettingFileRefusedText).arg(QLatin1String(file)))
                return true;
        return false;
    }
};

TEST_F(StartFlagsTest, EmptyFolderGivesEveryDefaultAndCreatesTheFiles)
{
    g_DbcMode = 1;
    g_bHistogram = 1;
    int reflTrans = 2;
    ReadStartFlags(reflTrans);
    EXPECT_EQ(g_nMeasMode, 1);
    EXPECT_EQ(reflTrans, 1);
    EXPECT_EQ(g_DbcMode, 0);
    EXPECT_EQ(g_bHistogram, 0);
    for (const char* name : {"testmode.ccz", "reftrans.ccz", "unit.ccz", "histogram.ccz"}) {
        EXPECT_TRUE(fileExists(name)) << name;
        EXPECT_TRUE(fileBytes(name).isEmpty()) << name;
    }
}

// A text that names no mode gives the default and is refused with the start-up files' message;
// an empty file (never written) gives it without a word.
TEST_F(StartFlagsTest, ModeDigitsAndTheirClamping)
{
    struct Case { const char* text; int measMode; int portMode; bool measRefused; bool portRefused; };
    const Case cases[] = {
        {"", 1, 1, false, false},  {"0", 1, 1, true, true},    {"1", 1, 1, false, false},
        {"2", 2, 2, false, false}, {"3", 3, 1, false, true},   {"4", 1, 1, true, true},
        {"9", 1, 1, true, true},   {"x", 1, 1, true, true},    {"-", 1, 1, true, true},
        {" ", 1, 1, true, true},   {"23", 2, 2, false, false},  // one character read
    };
    int folder = 0;
    for (const Case& c : cases) {
        UseFolder(QStringLiteral("case%1").arg(++folder));
        putFile("testmode.ccz", c.text);
        putFile("reftrans.ccz", c.text);
        MessageBoxScript::Clear();
        g_nMeasMode = 0;
        int reflTrans = 0;
        ReadStartFlags(reflTrans);
        EXPECT_EQ(g_nMeasMode, c.measMode) << c.text;
        EXPECT_EQ(reflTrans, c.portMode) << c.text;
        EXPECT_EQ(Refused("testmode.ccz"), c.measRefused) << c.text;
        EXPECT_EQ(Refused("reftrans.ccz"), c.portRefused) << c.text;
        EXPECT_EQ(MessageBoxScript::Shown().size(), size_t(c.measRefused) + size_t(c.portRefused)) << c.text;
        EXPECT_EQ(fileBytes("testmode.ccz"), c.text) << "a refused file is kept as it is";
    }
}

TEST_F(StartFlagsTest, UnitOneOrDbmAndHistogramWhenNotZero)
{
    struct Case { const char* text; int dbcMode; int histogram; };
    const Case cases[] = {{"1", 1, 1}, {"0", 0, 0}, {"7", 0, 1}, {"a", 0, 0}};
    for (const Case& c : cases) {
        putFile("unit.ccz", c.text);
        putFile("histogram.ccz", c.text);
        int reflTrans = 1;
        ReadStartFlags(reflTrans);
        EXPECT_EQ(g_DbcMode, c.dbcMode) << c.text;
        EXPECT_EQ(g_bHistogram, c.histogram) << c.text;
    }
}

// A settings folder where the missing files cannot be made: every default is in force (a
// measuring mode among them, so that a run can start), as for empty files.
TEST_F(StartFlagsTest, FilesThatCannotBeOpenedGiveTheDefaults)
{
    g_sysDrive = m_root.path() + "/no-such-root";
    g_nMeasMode = 0;
    g_DbcMode = 1;
    g_bHistogram = 1;
    int reflTrans = 2;
    ReadStartFlags(reflTrans);
    EXPECT_EQ(g_nMeasMode, MEAS_FIXED);
    EXPECT_EQ(reflTrans, PORT_REFLECTION);
    EXPECT_EQ(g_DbcMode, 0);
    EXPECT_EQ(g_bHistogram, 0);
}
