// A result that may not pass (its run lost readings, or it is no PIM run) stays so in every
// file it is saved to: each form carries a "Lost Readings:" mark that the loader turns back
// into the count and no verdict, the curve and the report say so, and the automatic saving
// asks before it writes one. A result that may be judged is saved byte for byte as before.
#include "tests/shell/ResultFrameFixture.h"

#include "common/Calibration.h"
#include "platform/ActionTable.h"
#include "shell/CommandIds.h"
#include "tests/support/CurveTextsDrawn.h"

namespace {

const char* const kResultNames[] = {"lossy.txt", "lossy.dat", "lossy.xls"};

class UnjudgedFileTest : public ResultFrameTest {
protected:
    void SetUp() override
    {
        ResultFrameTest::SetUp();
        putFile(QStringLiteral("Add_comments.ccz"), QByteArray(20, '0'));
        view().m_dutSerial = QStringLiteral("DUT7");
        g_bAutoSaveXlsSplit = 1;  // a sweep's spreadsheet takes the split layout
    }

    // The run lost `lost` readings: it may not pass.
    static void loseReadings(int lost)
    {
        for (int i = 0; i < lost; ++i)
            RecordLostReading();
        g_nResultStatus = RESULT_NONE;
    }

    void save(const QString& path)
    {
        g_bXlsSplitWritten = 0;
        ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written) << path.toStdString();
    }

    // The saved file shown again after the run was forgotten: it shows without a question and
    // without a verdict.
    void reloadUnjudged(const QString& path)
    {
        forgetRun();
        ClearLostReadings();
        g_nResultStatus = RESULT_PASS;
        MessageBoxScript::Clear();
        ASSERT_TRUE(frame().CurrentShow(path));
        EXPECT_TRUE(MessageBoxScript::Shown().empty()) << MessageBoxScript::LastText().toStdString();
        EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    }

    // The texts the curve draws: on screen, and in print (the report's picture of it).
    QString curveTexts() { return drawn::CurveTexts(view().m_graph); }
    QString reportCurveTexts() { return drawn::CurveTexts(view().m_graph, true); }
};

}  // namespace

// Fixed and sweep runs that lost four readings, saved in every form and loaded back: the
// count comes back, the result has no verdict, and the curve and the report say why.
TEST_F(UnjudgedFileTest, ALossyRunReloadsWithoutAVerdictFromEveryForm)
{
    for (bool sweep : {false, true}) {
        for (const char* name : kResultNames) {
            SCOPED_TRACE(std::string(name) + (sweep ? " sweep" : " fixed"));
            ClearLostReadings();
            sweep ? prepareSweepRun() : prepareFixedRun();
            view().SetAlarmLevel(-80.0f);  // every level below: without the loss it would pass
            g_AlarmLimit = -80.0f;
            loseReadings(4);
            const QString path = resultPath(QString::fromLatin1(name));
            save(path);
            if (!QString::fromLatin1(name).endsWith(QLatin1String(".xls"))) {
                const QByteArray bytes = bytesOf(path);
                if (QString::fromLatin1(name).endsWith(QLatin1String(".txt"))) {
                    EXPECT_TRUE(bytes.contains("\r\nLimit Line: -80.000000\r\nLost Readings: 4\r\nSer No: DUT7\r\n"))
                        << bytes.right(80).toStdString();
                }
            }
            ASSERT_NO_FATAL_FAILURE(reloadUnjudged(path));
            EXPECT_EQ(g_nRunLostReadings, 4);
            EXPECT_EQ(g_bRunReadFailed, 1);
            EXPECT_FLOAT_EQ(StoreData[0], sweep ? kUpLevels[0] : kFixedLevels[0]);  // the values are back
            EXPECT_TRUE(curveTexts().contains(QStringLiteral("未判定：4 个读数丢失")));
            EXPECT_FALSE(curveTexts().contains(QStringLiteral("P A S S")));
            const QString report = reportCurveTexts();
            EXPECT_TRUE(report.contains(QStringLiteral("未判定：4 个读数丢失")));
            EXPECT_FALSE(report.contains(QStringLiteral("P A S S")));

            // Saved again from the shown file, it stays so.
            const QString again = resultPath(QStringLiteral("again_") + QString::fromLatin1(name));
            save(again);
            forgetRun();
            ClearLostReadings();
            ASSERT_TRUE(frame().CurrentShow(again));
            EXPECT_EQ(g_nResultStatus, RESULT_NONE);
            EXPECT_EQ(g_nRunLostReadings, 4);
        }
    }
}

// Every way a run can end without a verdict, saved in every form: the file names how it
// ended after its count, the reload has no verdict and the curve and the report say why,
// and the automatic saving asks before it writes one.
TEST_F(UnjudgedFileTest, EveryRunEndingReloadsWithItsReasonFromEveryForm)
{
    const struct {
        const char* why;
        int endStatus;  // as the run's end left the stamp
        RunBreak ending;
        int lost;
        const char* word;
        const char* shown;
    } endings[] = {
        {"an error reply", RESULT_OUT_OF_RANGE, RunBreak::OutOfRange, 1, "OUT OF RANGE",
         "未判定：错误1 - 超出范围：参数超出了定义范围"},
        {"a PLL error", RESULT_PLL_NOT_LOCKED, RunBreak::PllNotLocked, 0, "PLL NOT LOCKED",
         "未判定：错误2 - 频率改变后 PLL 没有锁定"},
        {"a silent analyzer", RESULT_NONE, RunBreak::AnalyzerSilent, 3, "ANALYZER SILENT", "未判定：分析仪没有回答"},
        {"a lost link", RESULT_NONE, RunBreak::LinkLost, 0, "LINK LOST", "未判定：与分析仪的连接中断"},
        {"nothing stored", RESULT_NONE, RunBreak::NothingStored, 0, "NO READINGS", "未判定：没有读数"},
    };
    for (const auto& e : endings) {
        for (const char* name : kResultNames) {
            SCOPED_TRACE(std::string(e.why) + " " + name);
            ClearLostReadings();
            prepareSweepRun();
            view().SetAlarmLevel(-80.0f);  // every level below: without the ending it would pass
            g_AlarmLimit = -80.0f;
            loseReadings(e.lost);
            RecordRunBreak(e.ending);
            g_nResultStatus = e.endStatus;
            const QString path = resultPath(QStringLiteral("ending_") + QString::fromLatin1(name));
            save(path);
            if (QString::fromLatin1(name).endsWith(QLatin1String(".txt"))) {
                EXPECT_TRUE(bytesOf(path).contains(QByteArray("\r\nLost Readings: ") + QByteArray::number(e.lost)
                                                   + "\r\nRun Break: " + e.word + "\r\nSer No: DUT7\r\n"))
                    << bytesOf(path).right(90).toStdString();
            }
            ASSERT_NO_FATAL_FAILURE(reloadUnjudged(path));
            EXPECT_EQ(g_nRunBreak, e.ending);
            EXPECT_EQ(g_nRunLostReadings, e.lost);
            EXPECT_FLOAT_EQ(StoreData[0], kUpLevels[0]);
            for (const QString& texts : {curveTexts(), reportCurveTexts()}) {
                EXPECT_TRUE(texts.contains(QString::fromUtf8(e.shown))) << texts.toStdString();
                EXPECT_FALSE(texts.contains(QStringLiteral("P A S S")));
            }
        }
    }
}

// A lossy run with a point above the line stays a FAIL; a run that may be judged carries no
// mark, so its file is what it always was, and it passes.
TEST_F(UnjudgedFileTest, AFailStaysAFailAndAJudgedRunCarriesNoMark)
{
    const QString path = resultPath(QStringLiteral("fail.txt"));
    prepareFixedRun();  // -88.5 lies above -90
    loseReadings(2);
    save(path);
    EXPECT_TRUE(bytesOf(path).contains("Lost Readings: 2"));
    forgetRun();
    ASSERT_TRUE(frame().CurrentShow(path));
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);

    ClearLostReadings();
    prepareFixedRun();
    view().SetAlarmLevel(-80.0f);
    g_AlarmLimit = -80.0f;
    const QString judgedPath = resultPath(QStringLiteral("judged.txt"));
    save(judgedPath);
    const QByteArray bytes = bytesOf(judgedPath);
    EXPECT_FALSE(bytes.contains("Lost"));
    EXPECT_TRUE(bytes.endsWith("\r\n\r\nLimit Line: -80.000000\r\nSer No: DUT7\r\n"));
    forgetRun();
    ASSERT_TRUE(frame().CurrentShow(judgedPath));
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
    EXPECT_EQ(g_nRunLostReadings, 0);
}

// The mark is read where it stands, before the serial line: a comment holding the same words
// marks nothing, and a mark whose count does not read whole still keeps the file unjudged.
TEST_F(UnjudgedFileTest, OnlyTheMarkBeforeTheSerialLineCounts)
{
    const QString path = resultPath(QStringLiteral("mark.txt"));
    prepareFixedRun();
    view().SetAlarmLevel(-80.0f);
    g_AlarmLimit = -80.0f;
    save(path);
    const QByteArray judged = bytesOf(path);
    const struct {
        const char* why;
        QByteArray bytes;
        int status;
        int lost;
    } cases[] = {
        {"in the comment", judged + "Lost Readings: 3\r\n", RESULT_PASS, 0},
        {"a count cut", QByteArray(judged).replace("Ser No:", "Lost Readings: 3x\r\nSer No:"), RESULT_NONE, 0},
        {"a whole count", QByteArray(judged).replace("Ser No:", "Lost Readings: 12\r\nSer No:"), RESULT_NONE, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        forgetRun();
        ASSERT_TRUE(frame().CurrentShow(path));
        EXPECT_EQ(g_nResultStatus, c.status);
        EXPECT_EQ(g_nRunLostReadings, c.lost);
    }
}

// A reading of 0.0 dBm is written as the nearest level the field holds that reads back as a
// reading, -0.01: the file reloads whole and fails, in the text and the spreadsheet.
TEST_F(UnjudgedFileTest, AReadingOfZeroDbmReloadsAsAReading)
{
    for (const char* name : {"zero.txt", "zero.xls"}) {
        SCOPED_TRACE(name);
        prepareFixedRun();
        StoreData[2] = StorableLevel(0.0f);
        const QString path = resultPath(QString::fromLatin1(name));
        save(path);
        if (QString::fromLatin1(name).endsWith(QLatin1String(".txt"))) {
            EXPECT_TRUE(bytesOf(path).contains("00.200;-000.01\r\n"));
            EXPECT_FALSE(bytesOf(path).contains("0000.00"));
        }
        forgetRun();
        ASSERT_TRUE(frame().CurrentShow(path));
        EXPECT_FLOAT_EQ(StoreData[2], -0.01f);
        EXPECT_FLOAT_EQ(StoreData[5], kFixedLevels[5]);  // the points after it are back too
        EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
    }
}

// A calibration read-back's curve is no PIM run: saved while it is shown, it reloads unjudged.
TEST_F(UnjudgedFileTest, ACalibrationCurveIsSavedUnjudged)
{
    const QString path = resultPath(QStringLiteral("readback.txt"));
    prepareSweepRun();
    view().SetAlarmLevel(-80.0f);
    g_AlarmLimit = -80.0f;
    TagCalf1f2 = 1;
    save(path);
    TagCalf1f2 = 0;
    EXPECT_TRUE(bytesOf(path).contains("\r\nLost Readings: 0\r\n"));
    forgetRun();
    ASSERT_TRUE(frame().CurrentShow(path));
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    EXPECT_TRUE(curveTexts().contains(QStringLiteral("未判定")));
}

// The automatic saving asks before it writes a result that may not pass, as for a FAIL.
TEST_F(UnjudgedFileTest, TheAutomaticSavingAsksAboutALossyRun)
{
    const QString folder = resultPath(QStringLiteral("auto"));
    QDir().mkpath(folder);
    g_AutoSaveDir = folder;
    g_AutoSaveOn = 1;
    g_bAutoSaveDat = 1;
    g_bAutoSaveXlsSplit = 0;
    g_strDutSerialText = QStringLiteral("A1 2015-11-20 ");
    prepareFixedRun();
    view().SetAlarmLevel(-80.0f);
    g_AlarmLimit = -80.0f;
    loseReadings(4);
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        MessageBoxScript::Clear();
        MessageBoxScript::Answer(answer);
        view().AutoSaveResults();
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::Shown()[0].text, QStringLiteral("是否保存未判定测试数据文件？"));
        EXPECT_EQ(MessageBoxScript::Shown()[0].caption, QStringLiteral("保存数据文件"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), answer == IDYES ? 1 : 0);
    }
    // A run the analyzer answered with an error keeps the error's stamp and is asked about too.
    for (const int status : {int(RESULT_OUT_OF_RANGE), int(RESULT_NONE)}) {
        SCOPED_TRACE(status);
        ClearLostReadings();
        RecordRunEnd(status, status != RESULT_NONE);  // an error reply; a run that stored nothing
        g_nResultStatus = status;
        MessageBoxScript::Clear();
        MessageBoxScript::Answer(IDNO);
        view().AutoSaveResults();
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::Shown()[0].text, QStringLiteral("是否保存未判定测试数据文件？"));
    }
    // A run that passes is saved without a question.
    ClearLostReadings();
    g_nResultStatus = RESULT_PASS;
    MessageBoxScript::Clear();
    view().AutoSaveResults();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// With the alarm check off nothing is judged against the line, so whatever is shown ends as a
// PASS under a hidden stamp. When either switch brings the check back on, the shown result is
// judged again: a level above the line shows FAIL, never the PASS nothing decided.
TEST_F(UnjudgedFileTest, TheAlarmCheckComingBackOnJudgesTheShownResult)
{
    prepareFixedRun();  // -88.5 lies above the -90.0 line
    const QString failing = resultPath(QStringLiteral("failing.txt"));
    g_nResultStatus = RESULT_FAIL_FINAL;
    save(failing);
    view().SetAlarmLevel(-80.0f);
    g_AlarmLimit = -80.0f;
    const QString passing = resultPath(QStringLiteral("passing.txt"));
    g_nResultStatus = RESULT_PASS;
    save(passing);

    struct Case {
        int commandId;
        const QString* path;
        int expected;
    };
    const Case cases[] = {
        {ID_ALARM_ON_OFF, &failing, RESULT_FAIL_FINAL},
        {ID_ALARM_STAMP_ON_OFF, &failing, RESULT_FAIL_FINAL},
        {ID_ALARM_STAMP_ON_OFF, &passing, RESULT_PASS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path->toStdString() + " " + std::to_string(c.commandId));
        g_bWarningOn = 1;
        g_bWarningStampOn = 1;
        forgetRun();
        ASSERT_TRUE(frame().CurrentShow(*c.path));
        EXPECT_EQ(g_nResultStatus, RESULT_PASS);  // as the check off leaves it, stamp hidden
        frame().Actions().Trigger(c.commandId);
        ASSERT_EQ(g_bWarningOn, 0);
        EXPECT_EQ(g_nResultStatus, c.expected);
    }
    // Switching the check off and on again leaves a FAIL as it is.
    forgetRun();
    ASSERT_TRUE(frame().CurrentShow(failing));
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
    frame().Actions().Trigger(ID_ALARM_ON_OFF);
    frame().Actions().Trigger(ID_ALARM_ON_OFF);
    ASSERT_EQ(g_bWarningOn, 0);
    EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
}
