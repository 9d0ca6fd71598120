// What a verdict covers against the simulated analyzer: every sweep of a multi-sweep run and
// every run of a data-replace series, in the saved file and when the alarm line moves; and the
// names a series lists in its file strip.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "common/AutoSave.h"
#include "common/FilesAndPaths.h"
#include "tests/measure/RunFixture.h"

namespace {

class VerdictValuesTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Connect();
        g_nMeasMode = MEAS_SWEEP;
    }

    void SetLimit(float limit)
    {
        g_AlarmLimit = limit;
        View().SetAlarmLevel(limit);
    }

    // The alarm line typed into its edit and left, as the operator moves it.
    void MoveAlarmLine(const char* text)
    {
        auto* edit = qobject_cast<QLineEdit*>(View().Control(IDC_ALARM_LEVEL));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromLatin1(text));
        View().OnKillfocusAlarmLevel();
    }

    // The run as saved to a text file, shown again: its verdict.
    int SavedAndShownStatus(const QString& name, QByteArray* text = nullptr)
    {
        const QString path = SettingPath(name);
        EXPECT_EQ(m_frame->DataSave(path), SaveOutcome::Written);
        QFile file(path);
        if (text && file.open(QIODevice::ReadOnly))
            *text = file.readAll();
        MessageBoxScript::Clear();
        EXPECT_TRUE(m_frame->CurrentShow(path));
        EXPECT_TRUE(MessageBoxScript::Shown().empty());
        return g_nResultStatus;
    }

    static bool Failed(int status) { return status == RESULT_FAIL || status == RESULT_FAIL_FINAL; }
};

}  // namespace

// Three sweeps, the first up point of the first one far above the line: the file holds the
// highest reading of every point over the three sweeps, and loads as FAIL.
TEST_F(VerdictValuesTest, AFailedMultiSweepRunSavesAFileThatFailsAgain)
{
    g_nSweepTimes = 3;
    SetLimit(-100.0f);
    m_sim.AddFault(LevelOnce(-50.0));
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    ASSERT_EQ(m_endStatus, RESULT_FAIL_FINAL);
    ASSERT_EQ(finish_swp_tms, 2);
    ASSERT_NE(StoreData[0], -50.0f) << "the last sweep no longer holds it";
    QByteArray text;
    EXPECT_EQ(SavedAndShownStatus(QStringLiteral("multi.txt"), &text), RESULT_FAIL_FINAL);
    EXPECT_TRUE(text.contains("\r\n0844.0;-050.00\r\n")) << text.constData();
    EXPECT_FLOAT_EQ(StoreData[0], -50.0f);
}

// A data-replace series whose first run failed: the later runs overwrite its values, but the
// series' verdict, its judgement after the line moved and its saved file still cover them.
TEST_F(VerdictValuesTest, ADataReplaceSeriesIsJudgedAgainOnEveryRun)
{
    tagEndless = 1;
    EndlessTimes = 3;
    g_bReplaceData = 1;
    SetLimit(-100.0f);
    m_sim.AddFault(LevelOnce(-50.0));
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    ASSERT_EQ(FinishedEndlessTimes, 3);
    ASSERT_EQ(m_endStatus, RESULT_FAIL_FINAL);
    ASSERT_NE(StoreData[0], -50.0f) << "the last run overwrote the first run's values";

    MoveAlarmLine("-99");  // still 49 dB below the first run's reading
    EXPECT_TRUE(Failed(g_nResultStatus)) << g_nResultStatus;
    MoveAlarmLine("-40");  // above every reading of the series
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
    MoveAlarmLine("-60");
    EXPECT_TRUE(Failed(g_nResultStatus)) << g_nResultStatus;
    EXPECT_EQ(SavedAndShownStatus(QStringLiteral("series.txt")), RESULT_FAIL_FINAL);

    // A new run starts afresh: the old series' reading is no part of it.
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_EQ(m_endStatus, RESULT_PASS);
}

// With a file suffix the series writes "<suffix><n>.dat" in the data folder: the strip lists
// those names, so a click shows the file the run wrote.
TEST_F(VerdictValuesTest, TheStripListsTheNamesTheSeriesWrote)
{
    const QString folder = g_AutoSaveDir + QStringLiteral("/data");
    ASSERT_TRUE(QDir().mkpath(folder));
    g_strDataFolder = folder;
    g_strFileSuffix = QStringLiteral("_S");
    tagEndless = 1;
    EndlessTimes = 2;
    g_bReplaceData = 0;
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    ASSERT_EQ(FinishedEndlessTimes, 2);
    for (int k = 0; k < 2; ++k) {
        const QString name = QStringLiteral("_S%1.dat").arg(k);
        EXPECT_EQ(g_strLoadedFiles[k], name) << k;
        EXPECT_EQ(View().m_fileName[k], name) << k;
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + name)) << k;
    }
    EXPECT_EQ(LastLoadPath, folder + QStringLiteral("/_S1.dat"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/0.dat")));
}
