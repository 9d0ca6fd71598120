// The shared result records and their setting files.
#include "tests/support/ZolTestCase.h"

#include "common/AutoSave.h"
#include "common/CodePage.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "common/ReportTexts.h"

#include <QDir>
#include <QFileInfo>

// Checks the global result records against the small setting files that back them: path losses,
// last used paths and the automatic save folder. The tests work in both directions, writing a
// record and comparing the raw bytes of its file, or planting bytes and reading them into the
// globals. The last test covers starting values and resets in memory only.
class ResultRecords : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        // The records are globals that outlive a test, so they are reset before each one;
        // otherwise a path or loss set by an earlier test could decide a later result.
        ResetCompensation();
        ResetFilesAndPaths();
        ResetAutoSave();
        ResetReportTexts();
    }
};

TEST_F(ResultRecords, PathLossFilesHoldTenthsInFourDigits)
{
    // Tenths are rounded, not cut: 0.26 is 2.6 tenths and is stored as 0003, while 12.34 is 123.4
    // tenths and is stored as 0123.
    const struct {
        float loss;
        const char* text;
    } cases[] = {{2.5f, "0025"}, {181.0f, "1810"}, {0.0f, "0000"}, {0.26f, "0003"}, {12.34f, "0123"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WritePathLoss(kPathLossFile, c.loss));
        EXPECT_EQ(fileBytes("pathloss.ccz"), c.text) << c.loss;
    }
    WritePathLoss(kPathLoss2File, 2.5f);
    EXPECT_FLOAT_EQ(ReadPathLoss(kPathLoss2File), 2.5f);
    putFile("pathloss.ccz", "18105");  // only four characters are read
    EXPECT_FLOAT_EQ(ReadPathLoss(kPathLossFile), 181.0f);
    // An empty file and a missing one both read as a loss of zero.
    putFile("pathloss.ccz", "");
    EXPECT_FLOAT_EQ(ReadPathLoss(kPathLossFile), 0.0f);
    EXPECT_FLOAT_EQ(ReadPathLoss(SettingFile{"missing.ccz", 4}), 0.0f);
}

TEST_F(ResultRecords, LastPathsAreWrittenWholeWithoutLineEnd)
{
    const QString path = QStringLiteral("/data/结果/run1.dat");
    ASSERT_TRUE(WriteLastPath(kLastLoadPathFile, path));
    EXPECT_EQ(fileBytes("LastLoadPath.ccz"), ToCodePage(path));
    // The shorter path must replace the longer one completely, with no bytes of it left behind.
    WriteLastPath(kLastLoadPathFile, QStringLiteral("/a"));
    EXPECT_EQ(fileBytes("LastLoadPath.ccz"), "/a");
    // A folder the code page cannot hold would come back as one of "?" that does not exist.
    EXPECT_FALSE(WriteLastPath(kLastLoadPathFile, QStringLiteral("/data/결과/run1.dat")));
    // The refused write leaves the previously stored path in place.
    EXPECT_EQ(fileBytes("LastLoadPath.ccz"), "/a");
}

// A path of more than 200 bytes is read whole, as it was written.
TEST_F(ResultRecords, StartUpReadsWholePathsAndDropsQuotedTexts)
{
    putFile("LastLoadPath.ccz", "/data/run1.dat");
    putFile("LastBmpPath.ccz", QByteArray(250, 'b'));
    putFile("LastJpgPath.ccz", "/data/\"x\".jpg");
    // Set beforehand to show that a quoted text in the file leaves the variable as it was instead
    // of emptying it.
    g_strLastJpgPath = QStringLiteral("kept");
    ReadLastPaths();
    EXPECT_EQ(LastLoadPath, "/data/run1.dat");
    EXPECT_EQ(g_strLastBmpPath, QString(250, QLatin1Char('b')));
    EXPECT_EQ(g_strLastJpgPath, "kept");
    EXPECT_TRUE(g_strLastPdfPath.isEmpty());
    EXPECT_TRUE(fileExists("LastPdfPath.ccz"));  // created when missing
}

TEST_F(ResultRecords, AutoSaveFolderFallsBackToTheSettingsFolder)
{
    ReadAutoSaveDir();  // no file: the folder AutoSave in the settings folder, created
    EXPECT_EQ(g_AutoSaveDir, SettingPath("AutoSave"));
    EXPECT_TRUE(QFileInfo(g_AutoSaveDir).isDir());
    putFile("AutoSavePath.ccz", "/x/\"y\"");
    ReadAutoSaveDir();
    EXPECT_EQ(g_AutoSaveDir, SettingPath("AutoSave"));
    g_AutoSaveDir = m_root.path() + QStringLiteral("/保存");
    ASSERT_TRUE(WriteAutoSaveDir());
    EXPECT_EQ(fileBytes("AutoSavePath.ccz"), ToCodePage(g_AutoSaveDir));
    // Cleared so that the folder expected below can only come from the file.
    g_AutoSaveDir.clear();
    ReadAutoSaveDir();
    EXPECT_EQ(g_AutoSaveDir, m_root.path() + QStringLiteral("/保存"));
}

TEST_F(ResultRecords, InitialValues)
{
    ResetDisplaySettings();
    EXPECT_FLOAT_EQ(g_YAxisTop, -60.0f);
    EXPECT_FLOAT_EQ(g_YAxisBottom, -150.0f);
    EXPECT_FLOAT_EQ(g_DbcReference, 43.0f);
    EXPECT_FLOAT_EQ(g_AlarmLimit, -90.0f);
    EXPECT_EQ(g_nBeepCount16, 3);
    EXPECT_EQ(g_nBeepCount17, 7);
    EXPECT_EQ(g_nBeepCount28, 1);
    EXPECT_EQ(g_bBatchLoadNext, 1);
    // Values other than the defaults, so that the reset has something to undo.
    g_strMarkerText2 = QStringLiteral("1.0");
    g_nMarkerUpSel3[9] = 1;
    g_nMarkerPos1 = MarkerPosition{4, 5};
    ResetCurveMarkers();
    EXPECT_TRUE(g_strMarkerText2.isEmpty());
    EXPECT_EQ(g_nMarkerUpSel3[9], 0);
    EXPECT_EQ(g_nMarkerPos1.x, 0);
    // Marker counts from zero, so index 2 is labelled M3. The address comparison below shows that
    // it refers to the global value itself, not to a copy.
    EXPECT_STREQ(Marker(2).label, "M3");
    EXPECT_EQ(&Marker(1).value, &g_fMarkerValue2);
    // A high index shows that clearing reaches far into the list, not just its first entries.
    g_strLoadedFiles[2047] = QStringLiteral("a.dat");
    ClearLoadedFiles();
    EXPECT_TRUE(g_strLoadedFiles[2047].isEmpty());
    g_strReport[22] = QStringLiteral("x");
    ResetReportTexts();
    EXPECT_TRUE(g_strReport[22].isEmpty());
}
