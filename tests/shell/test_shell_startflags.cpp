#include "tests/shell/ShellTestCase.h"

#include "common/SettingFiles.h"
#include "shell/StartFlags.h"

class StartFlagsTest : public ShellTestCase {};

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

TEST_F(StartFlagsTest, ModeDigitsAndTheirClamping)
{
    struct Case { const char* text; int measMode; int portMode; };
    const Case cases[] = {
        {"", 1, 1},  {"0", 1, 1}, {"1", 1, 1}, {"2", 2, 2}, {"3", 3, 1},
        {"4", 1, 1}, {"9", 1, 1}, {"x", 1, 1}, {"-", 1, 1}, {"23", 2, 2},  // one character read
    };
    for (const Case& c : cases) {
        putFile("testmode.ccz", c.text);
        putFile("reftrans.ccz", c.text);
        g_nMeasMode = 0;
        int reflTrans = 0;
        ReadStartFlags(reflTrans);
        EXPECT_EQ(g_nMeasMode, c.measMode) << c.text;
        EXPECT_EQ(reflTrans, c.portMode) << c.text;
    }
}

TEST_F(StartFlagsTest, UnitAsReadAndHistogramWhenNotZero)
{
    struct Case { const char* text; int dbcMode; int histogram; };
    const Case cases[] = {{"1", 1, 1}, {"0", 0, 0}, {"7", 7, 1}, {"a", 0, 0}};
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
