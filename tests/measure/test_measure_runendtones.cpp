// What follows a run's end comes after its tones-off is on the wire: the automatic saving and
// its questions, a series' numbered file, and a refused start inside a series, which ends the
// series. Against the simulated analyzer; the wire is the evidence.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "measure/RunStartSteps.h"
#include "tests/measure/RunFixture.h"
#include "tests/measure/ToneWire.h"

namespace {

class RunEndTonesTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        g_nMeasMode = MEAS_FIXED;
        g_nTwoToneTimeMs = 1000;
        Connect();
    }

    // While a question is shown, the wire is read as it stands then: whether the analyzer has
    // been told to switch the run's tones off.
    void RecordTonesAtQuestions()
    {
        MessageBoxScript::WhileShown([this](const ShownMessage& shown) {
            const bool off = WaitFor([this] { return TonesLeftOff(Commands()); }, kWireWaitMs);
            m_tonesOffAt.append({shown.text, off});
        });
    }

    // A file of that name in the saving folder, so that the saving asks before it overwrites.
    static bool PutSavedFile(const QString& name)
    {
        QFile file(QDir(g_AutoSaveDir).filePath(name));
        return file.open(QIODevice::WriteOnly);
    }

    QStringList DataFiles() const { return QDir(g_AutoSaveDir).entryList({QStringLiteral("*.dat")}, QDir::Files); }

    // Long enough for bytes already written to reach the simulator; the timers are the test's,
    // so nothing queued goes out meanwhile.
    static constexpr int kWireWaitMs = 5000;
    QList<std::pair<QString, bool>> m_tonesOffAt;
};

}  // namespace

// The automatic saving asks before it overwrites a file, and asks first about a failed run:
// the tones are off on the wire before either question, and so before any file is written.
TEST_F(RunEndTonesTest, TheSavingAfterARunAsksWithTheTonesOffOnTheWire)
{
    g_AutoSaveOn = 1;
    g_bAutoSaveDat = 1;
    ASSERT_TRUE(PutSavedFile(QStringLiteral("SN 00000.dat")));
    RecordTonesAtQuestions();
    MessageBoxScript::Answer(IDNO);
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    ASSERT_EQ(m_tonesOffAt.size(), 1);
    EXPECT_TRUE(m_tonesOffAt[0].first.startsWith(QStringLiteral("文件已存在，是否覆盖？")));
    EXPECT_TRUE(m_tonesOffAt[0].second);

    m_tonesOffAt.clear();
    m_sim.ClearLog();
    Fault loud = SimFault(FaultKind::Reply, "#IMP?");
    loud.reply = LevelReply(-50.0);  // above the alarm line: the run fails
    m_sim.AddFault(loud);
    g_AlarmLimit = -90.0f;
    MessageBoxScript::Answer(IDNO);
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    ASSERT_EQ(m_tonesOffAt.size(), 1);
    EXPECT_EQ(m_tonesOffAt[0].first, QStringLiteral("是否保存不合格测试数据文件？"));
    EXPECT_TRUE(m_tonesOffAt[0].second);
    EXPECT_TRUE(TonesLeftOff(Commands()));
}

// An endless series without pauses: each run's numbered file is written after the tones-off
// is on the wire; the next run switches them on again.
TEST_F(RunEndTonesTest, ASeriesSavesItsNumberedFileWithTheTonesOff)
{
    tagEndless = 1;
    EndlessTimes = 2;
    g_nEndlessIntervalSet = 0;
    ASSERT_TRUE(PutSavedFile(QStringLiteral("0.dat")));
    RecordTonesAtQuestions();
    MessageBoxScript::Answer(IDYES);
    View().OnStartStopMeas();
    ASSERT_TRUE(DriveUntilRunEnds());
    ASSERT_FALSE(m_tonesOffAt.isEmpty());
    EXPECT_TRUE(m_tonesOffAt[0].first.startsWith(QStringLiteral("文件已存在，是否覆盖？")));
    EXPECT_TRUE(m_tonesOffAt[0].second);
    EXPECT_EQ(Commands().count("#M2T1"), 2);
    EXPECT_TRUE(TonesLeftOff(Commands()));
}

// The next start of an endless series is refused (here: no measuring mode): the refusal is
// said once, the series ends with its tones off and its timer stopped, and no file follows
// the one of the run that ended.
TEST_F(RunEndTonesTest, ARefusedStartInsideASeriesEndsTheSeries)
{
    tagEndless = 1;
    EndlessTimes = 0;
    g_nEndlessIntervalSet = 0;
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return Commands().contains("#M2T1"); }));
    g_nMeasMode = 0;
    ASSERT_TRUE(Drive([this] { return !View().RunShown() && Idle(); }));
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(kChooseModeText));
    EXPECT_FALSE(Running(TimerId::T2messuretimer));
    EXPECT_TRUE(TonesLeftOff(Commands()));
    EXPECT_EQ(DataFiles(), QStringList{QStringLiteral("0.dat")});
    for (int tick = 0; tick < 5; ++tick)
        Timers().Fire(TimerId::T2messuretimer);  // a late tick changes nothing
    EXPECT_EQ(DataFiles(), QStringList{QStringLiteral("0.dat")});
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}
