// The store, spreadsheet-save and load commands, and CMainFrame::DataSave itself.
#include "tests/shell/ResultFrameFixture.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QLabel>
#include <QPushButton>

#include "common/CodePage.h"
#include "platform/ActionTable.h"
#include "results/CCommentsDlg.h"
#include "results/CommentText.h"
#include "results/DatScramble.h"
#include "results/ReportPicture.h"
#include "results/ResultSheetImport.h"
#include "measure/SettingFileChecks.h"
#include "shell/CommandIds.h"
#include "shell/StartFlags.h"
#include "tests/support/CurveTextsDrawn.h"
#include "tests/support/FileSizeLimit.h"

namespace {

const QString kNote = QStringLiteral(" <不能基于此图像生成正式报告，因为不是由DAT文件导入的>");
const QString kStoreFilter =
    QStringLiteral("dat File(*.dat);;txt File(*.txt);;Excel File(*.xls);;All Files(*.*)");
const QString kNotDatFilter = QStringLiteral("txt File(*.txt);;Excel File(*.xls);;All Files(*.*)");

}  // namespace

class ResultCommandsTest : public ResultFrameTest {
protected:
    void store(const QString& path)
    {
        FileDialogScript::Answer(path);
        frame().Actions().Trigger(ID_STORE_DATA);
    }
    void load(const QStringList& paths)
    {
        FileDialogScript::AnswerFiles(paths);
        frame().Actions().Trigger(ID_LOAD_DATA);
    }
    // The DUT serial's label and field as the view shows them.
    bool serialFieldShown()
    {
        const bool label = view().Control(IDC_DUT_SERIAL_LABEL)->isVisibleTo(&view());
        const bool field = view().Control(IDC_DUT_SERIAL)->isVisibleTo(&view());
        EXPECT_EQ(label, field) << "the label goes with its field";
        return label;
    }
    void expectFixedRunShown()
    {
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(StoreData[i], kFixedLevels[i]) << i;
        EXPECT_EQ(StoreData[6], 0.0f);
        EXPECT_EQ(g_nMeasMode, MEAS_FIXED);
        EXPECT_EQ(g_nTwoToneTimeMs, 500);
        EXPECT_EQ(g_nFixedTickMs, 100);
        EXPECT_EQ(frame().m_bandIndex, BAND_AMPS);
        EXPECT_EQ(frame().m_imType, IMTYPE_IM3);
        EXPECT_EQ(view().m_Band_sel, QStringLiteral("AMPS"));
        EXPECT_EQ(view().m_modeText, QStringLiteral("点频模式"));
        EXPECT_EQ(g_bShowingFile, 1);
        // Judged on its own points against its own limit: -88.5 lies above -90.
        EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
    }
    // Each up and down point of the prepared sweep is back, by frequency.
    void expectSweepShown()
    {
        for (int i = 0; i < 5; ++i) {
            ASSERT_GE(fimSWeepStdPoint[i], 0) << i;
            EXPECT_FLOAT_EQ(fimStd[fimSWeepStdPoint[i]], kAxis[i]) << i;
            EXPECT_FLOAT_EQ(StoreData[i], kUpLevels[i]) << i;
            ASSERT_GE(g_nSweepStdPointDown[i], 0) << i;
            EXPECT_FLOAT_EQ(fimStd[g_nSweepStdPointDown[i]], kAxis[i]) << i;
            EXPECT_FLOAT_EQ(g_fStoreDataDown[i], kDownLevels[i]) << i;
        }
        EXPECT_EQ(fimSWeepStdPoint[5], -1);
        EXPECT_EQ(g_nSweepStdPointDown[5], -1);
        EXPECT_EQ(g_nMeasMode, MEAS_SWEEP);
        EXPECT_EQ(view().m_modeText, QStringLiteral("扫频模式"));
        EXPECT_FLOAT_EQ(step, 0.5f);  // the first up step divided by the f1 coefficient 2
    }
    void prepareDownPassAscending()
    {
        for (int i = 0; i < 5; ++i)
            g_nSweepStdPointDown[i] = i;
    }
    // A legacy result file (no header, four zero markers, then its up levels) as legacy.dat.
    QString putLegacyFile(const QByteArray& upLevels)
    {
        const QString path = resultPath("legacy.dat");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ScrambleResultText("LEGACY01"
                                      "0000.0;0000.0;0000.0;0000.0;"
                                      "\n--up---\n" +
                                      upLevels));
        return path;
    }
    // A fixed run measured in dBc at tone powers of 40 dBm with a -140 dBc (-100 dBm) limit,
    // saved as dbc40.txt.
    QString saveDbcRunAt40()
    {
        putFile("amps_pow_setup.ccz", "0040000400");
        prepareFixedRun();
        g_DbcMode = 1;
        g_DbcReference = 40.0f;
        g_AlarmLimit = -140.0f;
        view().SetAlarmLevel(-140.0f);
        const QString path = resultPath("dbc40.txt");
        EXPECT_EQ(frame().DataSave(path), SaveOutcome::Written);
        return path;
    }
};

TEST_F(ResultCommandsTest, FixedRunStoredAsDatLoadsBackThroughTheCommands)
{
    prepareFixedRun();
    view().m_dutSerial = QStringLiteral("DUT7");
    DeviceSN = QStringLiteral("123");
    putFile("Add_comments.ccz", QByteArray(20, '0') + "first line\r\r\n");
    const QString path = resultPath("run.dat");
    store(path);
    ASSERT_EQ(FileDialogScript::Asked().size(), 1u);
    EXPECT_TRUE(FileDialogScript::Asked()[0].save);
    EXPECT_EQ(FileDialogScript::Asked()[0].filter, kStoreFilter);
    EXPECT_EQ(FileDialogScript::Asked()[0].directory, QStringLiteral("DUT7"));
    EXPECT_TRUE(MessageBoxScript::Shown().empty()) << MessageBoxScript::LastText().toStdString();
    const QByteArray bytes = bytesOf(path);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_NE(bytes[1], '1') << "a .dat file is scrambled";
    EXPECT_EQ(DeviceSN, QStringLiteral("00123"));
    // The built-in AMPS IM3 frequencies; the setup files are left empty behind.
    EXPECT_TRUE(fileExists("amps_pow_setup.ccz"));
    EXPECT_TRUE(fileBytes("amps_pow_setup.ccz").isEmpty());
    EXPECT_TRUE(fileExists("amps_im3_setup.ccz"));

    forgetRun();
    view().m_dutSerial.clear();
    DeviceSN = QStringLiteral("00000");
    frame().m_bandIndex = BAND_DCS;
    load({path});
    EXPECT_EQ(bytesOf(path), bytes) << "loading only reads the file";
    expectFixedRunShown();
    EXPECT_EQ(view().m_dutSerial, QStringLiteral("DUT7"));
    EXPECT_EQ(g_strShownDeviceSN, QStringLiteral("00123"));
    EXPECT_EQ(DeviceSN, QStringLiteral("00000")) << "the connected analyzer keeps its serial";
    EXPECT_EQ(g_strWorstValue, QStringLiteral("run.dat"));
    EXPECT_EQ(g_strReport[13], QStringLiteral("IM3"));
    EXPECT_EQ(g_strReport[18], QStringLiteral("0869.0MHz      0894.0MHz"));
    EXPECT_EQ(view().m_f1Text, QStringLiteral("0869.0"));
    EXPECT_EQ(view().m_worstFreqText, QStringLiteral("844.0"));
    EXPECT_EQ(fileBytes("Add_comments.ccz"), QByteArray(20, '0') + "first line\r\n");
    EXPECT_EQ(LastLoadPath, path);
    EXPECT_EQ(fileBytes("LastLoadPath.ccz"), ToCodePage(path));
    EXPECT_EQ(g_strLoadedFiles[0], QStringLiteral("run.dat"));
    EXPECT_TRUE(view().Timers().IsRunning(TimerId::ShowValuesTimer));
    EXPECT_EQ(view().Timers().Period(TimerId::ShowValuesTimer), 300);
    EXPECT_EQ(view().m_graph.Timers().Period(DataShow::kRefreshTimer), 100);

    // Timer 15 waits for the curve's worst point of the file, then freezes it in the read-out.
    view().Timers().Fire(TimerId::ShowValuesTimer);
    EXPECT_TRUE(view().Timers().IsRunning(TimerId::ShowValuesTimer));
    view().m_graph.LoadSweepIntoCurves();
    ASSERT_LT(g_fWorstLevel, 0.0f);
    view().Timers().Fire(TimerId::ShowValuesTimer);
    EXPECT_FALSE(view().Timers().IsRunning(TimerId::ShowValuesTimer));
    EXPECT_EQ(view().m_resultText, QString::asprintf("%.1f ", double(g_fWorstLevel)));
    EXPECT_EQ(view().m_fimText, QStringLiteral("844.0"));
}

// A comment of the dialog's two lines goes into the result file and comes back with a load:
// the comments file then holds each line with the text-mode line end CR LF (the result file
// keeps no CR), and every reader takes the same two lines from it: the dialog, the next save
// and the report picture, which draws one line per line.
TEST_F(ResultCommandsTest, ALoadedCommentReadsBackLineByLineEverywhere)
{
    const QByteArray first = "first" + QByteArray(33, ' ');
    const QByteArray second = ToCodePage(QStringLiteral("第二行")) + QByteArray(32, ' ');
    prepareFixedRun();
    putFile("Add_comments.ccz", QByteArray(20, '0') + first + "\r\r\n" + second + "\r\r\n");
    const QString path = resultPath("commented.dat");
    store(path);
    ASSERT_TRUE(MessageBoxScript::Shown().empty()) << MessageBoxScript::LastText().toStdString();
    ASSERT_TRUE(ResultTextFromFileBytes(bytesOf(path)).endsWith(first + "\n" + second + "\n"));

    forgetRun();
    putFile("Add_comments.ccz", QByteArray(20, '0'));
    load({path});
    const QByteArray written = fileBytes("Add_comments.ccz");
    EXPECT_EQ(written, QByteArray(20, '0') + first + "\r\n" + second + "\r\n");

    const std::optional<QByteArray> read = ReadCommentsFile(kCommentsFileName);
    ASSERT_TRUE(read);
    EXPECT_EQ(CommentFromFileText(*read).shown, QStringLiteral("first\r\n第二行"));
    const ReportComment report = ReadReportComment(SettingPath(QStringLiteral("Add_comments.ccz")));
    ASSERT_TRUE(report.changed);
    EXPECT_EQ(CommentPieces(report.comment), (QStringList{FromCodePage(first), FromCodePage(second)}));

    // Saved again, the file holds the same comment, and so does the comments file after the
    // next load: the round trip is stable.
    const QString again = resultPath("again.dat");
    store(again);
    const auto tail = [](const QString& file) {
        const QByteArray text = ResultTextFromFileBytes(bytesOf(file));
        return text.mid(text.indexOf("Ser No:"));
    };
    EXPECT_EQ(tail(again), tail(path));
    load({again});
    EXPECT_EQ(fileBytes("Add_comments.ccz"), written);
}

TEST_F(ResultCommandsTest, SweepStoredAsTextLoadsBackAndThenOffersNoDatFile)
{
    prepareSweepRun();
    prepareDownPassAscending();
    const QString path = resultPath("sweep.txt");
    store(path);
    ASSERT_TRUE(bytesOf(path).startsWith("f1 0869.0 MHz"));

    forgetRun();
    load({path});
    expectSweepShown();
    EXPECT_EQ(g_strWorstValue, QStringLiteral("sweep.txt") + kNote);

    store(resultPath("again.txt"));
    EXPECT_EQ(FileDialogScript::Asked().back().filter, kNotDatFilter);
}

// The analyzer's serial is padded in place to 5 characters and never grows by saving; the
// file's field pads it further to the 11 characters of its long layout, so it loads again.
TEST_F(ResultCommandsTest, SerialsOfEveryLengthLoadBack)
{
    const struct {
        const char* serial;
        const char* kept;   // DeviceSN after any number of saves
        const char* saved;  // as the file holds it (and its loading shows it)
    } cases[] = {{"7", "00007", "00007"},
                 {"12", "00012", "00012"},
                 {"SN000300", "SN000300", "000SN000300"},
                 {"ABCDEFGHIJK", "ABCDEFGHIJK", "ABCDEFGHIJK"}};
    for (const auto& c : cases) {
        ClearRunProgress();  // a live run, not the file shown before
        prepareSweepRun();
        prepareDownPassAscending();
        DeviceSN = QString::fromLatin1(c.serial);
        const QString path = resultPath(QStringLiteral("sn.dat"));
        for (int save = 0; save < 3; ++save) {
            QFile::remove(path);
            store(path);
            EXPECT_EQ(DeviceSN, QString::fromLatin1(c.kept)) << c.serial << " save " << save;
        }
        forgetRun();
        load({path});
        expectSweepShown();
        EXPECT_EQ(g_strShownDeviceSN, QString::fromLatin1(c.saved)) << c.serial;
        EXPECT_TRUE(g_strReport[12].endsWith(QLatin1Char('/') + QString::fromLatin1(c.saved))) << c.serial;
        EXPECT_EQ(DeviceSN, QString::fromLatin1(c.kept)) << c.serial;
    }
}

// A shown file's serial is the file's; the next live run's files and reports carry the
// connected analyzer's serial again.
TEST_F(ResultCommandsTest, ALoadedFileLeavesTheAnalyzerSerialOfLaterLiveSaves)
{
    prepareFixedRun();
    DeviceSN = QStringLiteral("SN000111");
    const QString first = resultPath(QStringLiteral("first.txt"));
    store(first);
    ASSERT_TRUE(bytesOf(first).contains("SERIAL 000SN000111"));

    DeviceSN = QStringLiteral("SN000300");  // another analyzer is connected
    load({first});
    EXPECT_EQ(g_strShownDeviceSN, QStringLiteral("000SN000111"));
    EXPECT_TRUE(g_strReport[12].endsWith(QStringLiteral("/000SN000111"))) << g_strReport[12].toStdString();
    const QString again = resultPath(QStringLiteral("again.txt"));
    store(again);  // a save of the shown file keeps the file's serial
    EXPECT_TRUE(bytesOf(again).contains("SERIAL 000SN000111"));

    ClearRunProgress();  // a live run starts
    prepareFixedRun();
    EXPECT_EQ(DeviceSN, QStringLiteral("SN000300"));  // what the run's reports append
    const QString live = resultPath(QStringLiteral("live.txt"));
    store(live);
    EXPECT_TRUE(bytesOf(live).contains("SERIAL 000SN000300"));
}

// The same for the analyzer's model: a shown file of another model, or of none, leaves the
// connected analyzer's model code (which also picks hardware rules) to later live files.
TEST_F(ResultCommandsTest, ALoadedFileLeavesTheAnalyzerModelOfLaterLiveSaves)
{
    prepareFixedRun();
    const QString first = resultPath(QStringLiteral("first.txt"));
    store(first);
    const QByteArray firstBytes = bytesOf(first);
    ASSERT_TRUE(firstBytes.contains("Model Nr. QX-1300,")) << firstBytes.left(300).constData();
    const QString other = resultPath(QStringLiteral("other.txt"));
    const QString blank = resultPath(QStringLiteral("blank.txt"));
    for (const auto& [path, model] : {std::pair{other, "ZX-9000"}, std::pair{blank, "       "}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(firstBytes).replace("QX-1300", model));
    }
    for (const QString& shown : {other, blank}) {
        load({shown});
        EXPECT_EQ(view().m_devType, QStringLiteral("QX-1300"));
        ClearRunProgress();  // a live run starts
        prepareFixedRun();
        const QString live = resultPath(QStringLiteral("live.xls"));
        QFile::remove(live);
        store(live);
        const QByteArray text = ReadResultContent(live);
        EXPECT_TRUE(text.contains("Model Nr. QX-1300,")) << text.left(300).constData();
    }
}

TEST_F(ResultCommandsTest, LargeSweepOfTwoThousandPointsEachWayLoadsWhole)
{
    g_nMeasMode = MEAS_SWEEP;
    ClearSweepTables();
    for (int i = 0; i < kSweepPoints; ++i) {
        fimStd[i] = 800.0f + 0.5f * float(i);
        fimSWeepStdPoint[i] = i;
        g_nSweepStdPointDown[i] = i;
        StoreData[i] = -100.0f - float(i % 50);
        g_fStoreDataDown[i] = -120.0f - float(i % 30);
    }
    const QString path = resultPath("large.dat");
    store(path);
    forgetRun();
    load({path});
    for (int i = 0; i < kSweepPoints; ++i) {
        ASSERT_EQ(fimSWeepStdPoint[i], i) << i;
        ASSERT_EQ(g_nSweepStdPointDown[i], i) << i;
        ASSERT_FLOAT_EQ(StoreData[i], -100.0f - float(i % 50)) << i;
        ASSERT_FLOAT_EQ(g_fStoreDataDown[i], -120.0f - float(i % 30)) << i;
    }
}

TEST_F(ResultCommandsTest, SpreadsheetCommandWritesTheSplitLayoutEveryTime)
{
    prepareSweepRun();
    prepareDownPassAscending();
    for (const char* name : {"first.xls", "second.xls"}) {
        FileDialogScript::Answer(resultPath(QString::fromLatin1(name)));
        frame().Actions().Trigger(ID_SAVE_XLS);
        EXPECT_EQ(g_bXlsSplitRequest, 0);
        EXPECT_EQ(g_bXlsSplitWritten, 1);
    }
    EXPECT_EQ(FileDialogScript::Asked()[0].filter, QStringLiteral("Excel File(*.xls);;All Files(*.*)"));
    EXPECT_EQ(ReadResultContent(resultPath("first.xls")), ReadResultContent(resultPath("second.xls")));

    forgetRun();
    load({resultPath("second.xls")});
    expectSweepShown();
    EXPECT_EQ(g_strWorstValue, QStringLiteral("second.xls") + kNote);
}

TEST_F(ResultCommandsTest, FixedRunStoredAsSpreadsheetLoadsBack)
{
    prepareFixedRun();
    store(resultPath("fixed.xls"));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    const QByteArray workbook = bytesOf(resultPath("fixed.xls"));
    forgetRun();
    load({resultPath("fixed.xls")});
    expectFixedRunShown();
    EXPECT_EQ(bytesOf(resultPath("fixed.xls")), workbook) << "no backup sheet is written into it";
}

TEST_F(ResultCommandsTest, NameTypedWithoutExtensionIsSavedAsText)
{
    prepareFixedRun();
    FileDialogScript::Answer(resultPath("plain"));
    frame().Actions().Trigger(ID_SAVE_XLS);
    EXPECT_FALSE(QFile::exists(resultPath("plain")));
    EXPECT_TRUE(bytesOf(resultPath("plain.txt")).startsWith("f1 0869.0 MHz"));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    // The dialog asked about "plain", not "plain.txt": replacing that one is asked first.
    const QByteArray first = bytesOf(resultPath("plain.txt"));
    FileDialogScript::Answer(resultPath("plain"));
    MessageBoxScript::Answer(IDNO);
    prepareSweepRun();
    frame().Actions().Trigger(ID_STORE_DATA);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(bytesOf(resultPath("plain.txt")), first);
}

TEST_F(ResultCommandsTest, CancelledDialogsChangeNothing)
{
    prepareFixedRun();
    frame().Actions().Trigger(ID_STORE_DATA);
    frame().Actions().Trigger(ID_LOAD_DATA);
    EXPECT_EQ(FileDialogScript::Asked().size(), 2u);
    EXPECT_FLOAT_EQ(StoreData[0], kFixedLevels[0]);
    EXPECT_EQ(g_bShowingFile, 0);
    EXPECT_TRUE(QDir(resultPath(QString())).isEmpty());
}

TEST_F(ResultCommandsTest, DataSaveAsksBeforeOverwriting)
{
    prepareFixedRun();
    const QString path = resultPath("old.txt");
    struct Case {
        int answer;
        bool replaced;
    };
    for (const Case c : {Case{IDNO, false}, Case{IDYES, true}}) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write(QByteArray(2000, 'x'));
        old.close();
        MessageBoxScript::Clear();
        MessageBoxScript::Answer(c.answer);
        frame().DataSave(path);
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::Shown()[0].text, QStringLiteral("文件已存在，是否覆盖？\n\n") + path);
        EXPECT_EQ(MessageBoxScript::Shown()[0].caption, QStringLiteral("保存数据文件"));
        EXPECT_EQ(MessageBoxScript::Shown()[0].style & 0xF, unsigned(MB_YESNO));
        const QByteArray bytes = bytesOf(path);
        EXPECT_EQ(bytes.startsWith("f1 "), c.replaced);
        EXPECT_EQ(bytes.contains('x'), !c.replaced) << "no trace of the longer old content";
    }
}

TEST_F(ResultCommandsTest, FailedWriteIsReportedAndLeavesWhatWasThere)
{
    prepareFixedRun();
    frame().DataSave(resultPath("missing/run.txt"));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("文件保存失败\n\n") + resultPath("missing/run.txt"));

    // A folder carrying the name: the question, then the failure; the folder stays.
    const QString folder = resultPath("taken.txt");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    MessageBoxScript::Clear();
    MessageBoxScript::Answer(IDYES);
    frame().DataSave(folder);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::Shown()[1].text, QStringLiteral("文件保存失败\n\n") + folder);
    EXPECT_TRUE(QDir(folder + QStringLiteral("/inside")).exists());

    // The split layout says the same.
    prepareSweepRun();
    g_bXlsSplitRequest = 1;
    MessageBoxScript::Clear();
    frame().DataSave(resultPath("missing/run.xls"));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("文件保存失败\n\n") + resultPath("missing/run.xls"));

    // Over a good file, a short result that meets a size limit only when flushed: the good
    // file stays byte for byte.
    prepareFixedRun();
    const QString good = resultPath("good.dat");
    ASSERT_EQ(frame().DataSave(good), SaveOutcome::Written);
    const QByteArray goodBytes = bytesOf(good);
    MessageBoxScript::Clear();
    MessageBoxScript::Answer(IDYES);
    {
        const FileSizeLimit limit(static_cast<rlim_t>(goodBytes.size() / 2));
        EXPECT_EQ(frame().DataSave(good), SaveOutcome::Failed);
    }
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::Shown()[1].text, QStringLiteral("文件保存失败\n\n") + good);
    EXPECT_EQ(bytesOf(good), goodBytes);
}

TEST_F(ResultCommandsTest, SelectionsWithoutFrequenciesAreRefused)
{
    prepareFixedRun();
    struct Case {
        int band;
        int imType;
    };
    for (const Case c : {Case{BAND_LTE700L, IMTYPE_INTERBAND}, Case{BAND_TETRA392, IMTYPE_IM9}}) {
        frame().m_bandIndex = c.band;
        frame().m_imType = c.imType;
        MessageBoxScript::Clear();
        frame().DataSave(resultPath("refused.txt"));
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("Does not support the current selection!"));
        EXPECT_FALSE(QFile::exists(resultPath("refused.txt")));
    }
}

TEST_F(ResultCommandsTest, SavingSetsTheSweepStepOfSomeBands)
{
    prepareSweepRun();
    struct Case {
        int band;
        int imType;
        float step;
    };
    for (const Case c : {Case{BAND_LTE700L, IMTYPE_IM5, 1.0f}, Case{BAND_DIGDIV, IMTYPE_IM11, 1.0f},
                         Case{BAND_TETRA390, IMTYPE_IM3, 0.5f}, Case{BAND_AMPS, IMTYPE_IM3, 0.3f}}) {
        step = 0.3f;
        frame().m_bandIndex = c.band;
        frame().m_imType = c.imType;
        frame().DataSave(resultPath("step.txt"));
        EXPECT_FLOAT_EQ(step, c.step) << c.band;
        QFile::remove(resultPath("step.txt"));
    }
}

TEST_F(ResultCommandsTest, SweepSpreadsheetWithoutLayoutIsNotWrittenAndSaysWhy)
{
    // A good workbook of the name stays byte for byte: the refused save deletes nothing.
    prepareFixedRun();
    const QString path = resultPath("none.xls");
    ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
    const QByteArray good = bytesOf(path);
    prepareSweepRun();
    MessageBoxScript::Clear();
    MessageBoxScript::Answer(IDYES);
    EXPECT_EQ(frame().DataSave(path), SaveOutcome::Failed);
    EXPECT_EQ(bytesOf(path), good);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);  // the question, then why nothing came
    const QString why = MessageBoxScript::Shown()[1].text;
    EXPECT_TRUE(why.contains(QStringLiteral("没有选择 xls 模板"))) << why.toStdString();
    EXPECT_TRUE(why.endsWith(path)) << why.toStdString();

    // The store command (Ctrl+T) says the same; with a sweep layout chosen it writes silently.
    const QString stored = resultPath("sweep.xls");
    for (const bool detail : {false, true}) {
        g_bAutoSaveXlsDetail = detail ? 1 : 0;
        MessageBoxScript::Clear();
        store(stored);
        EXPECT_EQ(QFile::exists(stored), detail);
        if (detail) {
            EXPECT_TRUE(MessageBoxScript::Shown().empty());
        } else {
            ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
            EXPECT_TRUE(MessageBoxScript::LastText().contains(QStringLiteral("没有选择 xls 模板")));
        }
    }
}

// A target marked read-only is refused alike in every form, stays as it was and keeps its
// mark; no temporary file is left beside it.
TEST_F(ResultCommandsTest, ReadOnlyTargetsAreRefusedInEveryForm)
{
    for (const char* name : {"kept.dat", "kept.txt", "kept.xls"}) {
        prepareFixedRun();
        const QString path = resultPath(QString::fromLatin1(name));
        ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written) << name;
        const QByteArray good = bytesOf(path);
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        ASSERT_TRUE(QFile::setPermissions(path, readOnly));
        view().SetAlarmLevel(-70.0f);  // a different result
        MessageBoxScript::Clear();
        MessageBoxScript::Answer(IDYES);
        EXPECT_EQ(frame().DataSave(path), SaveOutcome::Failed) << name;
        ASSERT_EQ(MessageBoxScript::Shown().size(), 2u) << name;
        EXPECT_TRUE(MessageBoxScript::Shown()[1].text.startsWith(QStringLiteral("文件保存失败"))) << name;
        EXPECT_EQ(bytesOf(path), good) << name;
        EXPECT_FALSE(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) << name;
        view().SetAlarmLevel(-90.0f);
        ASSERT_TRUE(QFile::setPermissions(path, readOnly | QFile::WriteOwner));
    }
    const QStringList left = QDir(resultPath(QString())).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList({"kept.dat", "kept.txt", "kept.xls"}));
}

// A workbook save that fails half-way (a file-size limit) leaves the old workbook and no
// temporary file.
TEST_F(ResultCommandsTest, AFailedWorkbookSaveLeavesNoTemporaryFile)
{
    prepareFixedRun();
    const QString path = resultPath("book.xls");
    ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
    const QByteArray good = bytesOf(path);
    view().SetAlarmLevel(-70.0f);
    MessageBoxScript::Answer(IDYES);
    {
        const FileSizeLimit limit(static_cast<rlim_t>(good.size() / 2));
        EXPECT_EQ(frame().DataSave(path), SaveOutcome::Failed);
    }
    EXPECT_EQ(bytesOf(path), good);
    EXPECT_EQ(QDir(resultPath(QString())).entryList(QDir::Files | QDir::Hidden), QStringList({"book.xls"}));
}

// An inter-band sweep (EGSM carriers, IM2 = f1 + f2 into PCS 1900, the dialog's own values):
// the up sweep rises 1865 .. 1880 MHz, the down sweep falls from 1880 to 1870 MHz. Saved and
// loaded back, every point is in its own list, and the order is IM2, also when saved again.
TEST_F(ResultCommandsTest, AnInterBandSweepSavesItsOrderAndLoadsBackInItsLists)
{
    frame().m_bandIndex = BAND_EGSM;
    frame().m_imType = IMTYPE_INTERBAND;
    g_nImCoefF1 = 1;
    g_nImCoefF2 = -1;
    g_fSweepStartF1 = 925.0f;
    g_fSweepStopF1 = 940.0f;
    swpfixf2 = 940.0f;
    g_fSweepStartF2 = 935.0f;
    g_fSweepStopF2 = 925.0f;
    g_fSwpFixF1 = 945.0f;
    g_nMeasMode = MEAS_SWEEP;
    step = 1.0f;
    ClearSweepTables();
    for (int i = 0; i <= 30; ++i)
        fimStd[i] = 1850.0f + static_cast<float>(i);  // the receive band's grid
    for (int i = 0; i <= 15; ++i) {
        fimSWeepStdPoint[i] = 15 + i;
        StoreData[i] = -100.0f - static_cast<float>(i);
    }
    for (int j = 0; j <= 10; ++j) {
        g_nSweepStdPointDown[j] = 30 - j;
        g_fStoreDataDown[j] = -120.0f - static_cast<float>(j);
    }
    const QString path = resultPath("interband.dat");
    ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
    const QByteArray text = ReadResultContent(path);
    EXPECT_TRUE(text.contains("MEAS IM2 ")) << text.left(200).constData();
    EXPECT_TRUE(text.startsWith("f1 0945.0 MHz START 0925.0 MHz STOP 0940.0 MHz")) << text.left(200).constData();

    forgetRun();
    load({path});
    for (int i = 0; i <= 15; ++i) {
        ASSERT_GE(fimSWeepStdPoint[i], 0) << i;
        EXPECT_FLOAT_EQ(fimStd[fimSWeepStdPoint[i]], 1865.0f + static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(StoreData[i], -100.0f - static_cast<float>(i)) << i;
    }
    EXPECT_EQ(fimSWeepStdPoint[16], -1);
    for (int j = 0; j <= 10; ++j) {
        ASSERT_GE(g_nSweepStdPointDown[j], 0) << j;
        EXPECT_FLOAT_EQ(fimStd[g_nSweepStdPointDown[j]], 1880.0f - static_cast<float>(j)) << j;
        EXPECT_FLOAT_EQ(g_fStoreDataDown[j], -120.0f - static_cast<float>(j)) << j;
    }
    EXPECT_EQ(g_nSweepStdPointDown[11], -1);
    EXPECT_EQ(g_strReport[13], QStringLiteral("IM2"));

    // The shown file saved again keeps its order, whatever the coefficients of a run say.
    g_nImCoefF1 = 2;
    g_nImCoefF2 = 1;
    const QString again = resultPath("again.txt");
    ASSERT_EQ(frame().DataSave(again), SaveOutcome::Written);
    EXPECT_TRUE(bytesOf(again).contains("MEAS IM2 "));
}

// Each inter-band order is recorded by its coefficients.
TEST_F(ResultCommandsTest, AnInterBandRunRecordsTheOrderMeasured)
{
    prepareFixedRun();
    frame().m_bandIndex = BAND_EGSM;
    frame().m_imType = IMTYPE_INTERBAND;
    const struct {
        int m, n;
        const char* order;
    } cases[] = {{1, -1, "MEAS IM2 "}, {2, 1, "MEAS IM3 "}, {3, 1, "MEAS IM4 "}, {3, 2, "MEAS IM5 "}};
    for (const auto& c : cases) {
        g_nImCoefF1 = c.m;
        g_nImCoefF2 = c.n;
        const QString path = resultPath(QStringLiteral("order%1.txt").arg(c.m * 10 + c.n));
        ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
        EXPECT_TRUE(bytesOf(path).contains(c.order)) << c.order;
    }
}

TEST_F(ResultCommandsTest, DbcResultLoadedInDbmSwitchesTheDisplay)
{
    putFile("amps_pow_setup.ccz", "0040000400");
    prepareFixedRun();
    g_DbcMode = 1;
    g_DbcReference = 40.0f;
    const QString path = resultPath("dbc.dat");
    frame().DataSave(path);
    EXPECT_TRUE(ReadResultContent(path).contains("UNIT dBc"));

    forgetRun();
    g_DbcMode = 0;
    g_DbcReference = 43.0f;
    load({path});
    EXPECT_EQ(g_DbcMode, 1);
    EXPECT_FLOAT_EQ(g_DbcReference, 40.0f);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(StoreData[i], kFixedLevels[i], 0.011f) << i;  // held in dBm again
    auto* unit = qobject_cast<QLabel*>(view().Control(IDC_RESULT_UNIT));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->text(), QStringLiteral("dBc    "));
}

// A dBc file's levels stand against the tone-1 power it was measured at, the POWER it holds:
// the band's power file, set since for the next run, is no part of it, whichever unit the
// display had when the file was loaded.
TEST_F(ResultCommandsTest, ADbcFileTakesItsReferenceFromItsOwnPower)
{
    for (const int unitAtLoad : {0, 1}) {
        SCOPED_TRACE(unitAtLoad == 1 ? "loaded in dBc" : "loaded in dBm");
        ResetRunResults();  // measured live, nothing shown
        g_bShowingFile = 0;
        putFile("amps_pow_setup.ccz", "0040000400");
        prepareFixedRun();
        g_DbcMode = 1;
        g_DbcReference = 40.0f;
        const QString path = resultPath("dbc40.txt");
        ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
        const QByteArray saved = bytesOf(path);
        ASSERT_TRUE(saved.contains("POWER +40.0")) << saved.constData();

        forgetRun();
        putFile("amps_pow_setup.ccz", "0043000430");  // set up for the next run
        g_DbcMode = unitAtLoad;
        g_DbcReference = 43.0f;
        load({path});
        ASSERT_EQ(g_DbcMode, 1);
        EXPECT_FLOAT_EQ(g_DbcReference, 40.0f);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(StoreData[i], kFixedLevels[i], 0.011f) << i;

        frame().Actions().Trigger(ID_DBM_DBC);  // to dBm
        ASSERT_EQ(g_DbcMode, 0);
        const QString again = resultPath("dbm40.txt");
        ASSERT_EQ(frame().DataSave(again), SaveOutcome::Written);
        const QByteArray savedAgain = bytesOf(again);
        EXPECT_TRUE(savedAgain.contains("POWER +40.0")) << savedAgain.constData();
        EXPECT_TRUE(savedAgain.contains("-095.50")) << savedAgain.constData();
    }
}

// A shown file switched to dBc stands against its own tone-1 power, which holds the line
// loss taken off when it was measured; tones that differ in the file refuse dBc, whatever
// the band's power file says.
TEST_F(ResultCommandsTest, AShownDbmFileSwitchedToDbcTakesItsOwnPower)
{
    const struct {
        const char* name;
        const char* powersMeasured;
        bool entersDbc;
    } cases[] = {
        {"equal tones", "0043000430", true},
        {"tones that differ", "0043000400", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRunResults();  // measured live, nothing shown
        g_bShowingFile = 0;
        putFile("amps_pow_setup.ccz", c.powersMeasured);
        g_PathLoss = 2.0f;
        g_DbcMode = 0;
        prepareFixedRun();
        const QString path = resultPath("dbm.txt");
        ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
        forgetRun();
        putFile("amps_pow_setup.ccz", "0043000430");
        load({path});
        ASSERT_EQ(g_bShowingFile, 1);
        MessageBoxScript::Clear();
        frame().Actions().Trigger(ID_DBM_DBC);
        EXPECT_EQ(g_DbcMode, c.entersDbc ? 1 : 0);
        if (c.entersDbc)
            EXPECT_FLOAT_EQ(g_DbcReference, 41.0f);  // 43 dBm less the 2 dB line loss
        else
            EXPECT_FALSE(MessageBoxScript::Shown().empty());
    }
}

// A dBc file loaded keeps the limit in force and the one AlarmUp.ccz holds for the next start
// the same, in dBm, against the reference the file brings: its own limit when it holds one,
// else the limit shown before, kept at its dBm value.
TEST_F(ResultCommandsTest, ADbcFileLoadedKeepsTheStoredLimitAtTheLimitInForce)
{
    const struct {
        const char* name;
        bool withLimitLine;
        int unitAtLoad;
    } cases[] = {
        {"its limit, loaded in dBm", true, 0},
        {"no limit line, loaded in dBm", false, 0},
        {"its limit, loaded in dBc", true, 1},
        {"no limit line, loaded in dBc", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRunResults();  // measured live, nothing shown
        g_bShowingFile = 0;
        const QString path = saveDbcRunAt40();
        if (!c.withLimitLine) {
            QByteArray text = bytesOf(path);
            const qsizetype at = text.indexOf("Limit Line:");
            ASSERT_GE(at, 0);
            text.remove(at, text.indexOf('\n', at) + 1 - at);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        }

        // Shown since in the unit of the case against the start-up reference, at -100 dBm.
        forgetRun();
        g_DbcMode = c.unitAtLoad;
        g_DbcReference = 43.0f;
        g_AlarmLimit = c.unitAtLoad == 1 ? -143.0f : -100.0f;
        view().SetAlarmLevel(g_AlarmLimit);
        putFile("AlarmUp.ccz", "-100.0");
        load({path});
        ASSERT_EQ(g_DbcMode, 1);
        ASSERT_FLOAT_EQ(g_DbcReference, 40.0f);
        EXPECT_FLOAT_EQ(g_AlarmLimit, -140.0f);
        EXPECT_FLOAT_EQ(view().AlarmLevel(), -140.0f);
        EXPECT_EQ(fileBytes("AlarmUp.ccz"), "-100.0");
    }
}

// A unit file that names no unit (only "0" and "1" are written) starts the program in dBm and is
// named: held as it was, it counted as dBm everywhere but where a loaded dBc file switches the
// display to dBc, so the file's -140 dBc limit stood as -140 dBm, far below every level.
TEST_F(ResultCommandsTest, AUnitFileThatNamesNoUnitStartsInDbm)
{
    const QString path = saveDbcRunAt40();
    MessageBoxScript::Clear();
    for (const char* stored : {"2", "7", "-1", "x"}) {
        SCOPED_TRACE(std::string("unit.ccz '") + stored + "'");
        forgetRun();
        g_bShowingFile = 0;
        putFile("unit.ccz", stored);
        int reflTrans = 0;
        ReadStartFlags(reflTrans);
        EXPECT_EQ(g_DbcMode, 0);
        EXPECT_EQ(fileBytes("unit.ccz"), stored);

        g_DbcReference = 43.0f;
        g_AlarmLimit = -100.0f;
        view().SetAlarmLevel(g_AlarmLimit);
        load({path});
        EXPECT_EQ(g_DbcMode, 1);
        EXPECT_FLOAT_EQ(g_AlarmLimit, -140.0f);
        auto* unit = qobject_cast<QLabel*>(view().Control(IDC_RESULT_UNIT));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->text(), QStringLiteral("dBc    "));
    }
    // Named once for the settings folder, as every refused start-up file is.
    const QString refusal = QString::fromUtf8(kSettingFileRefusedText).arg("unit.ccz");
    const auto& shown = MessageBoxScript::Shown();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [&](const ShownMessage& m) { return m.text == refusal; }), 1);
}

TEST_F(ResultCommandsTest, LoadingNeverRewritesThePowerFileAndKeepsTheLimit)
{
    prepareFixedRun();
    view().SetAlarmLevel(-95.5f);
    const QString path = resultPath("limit.txt");
    frame().DataSave(path);
    putFile("amps_pow_setup.ccz", "0041000410");
    forgetRun();
    load({path});
    EXPECT_EQ(fileBytes("amps_pow_setup.ccz"), "0041000410");
    EXPECT_EQ(strpow1, QStringLiteral("00430"));
    EXPECT_EQ(strpow2, QStringLiteral("00430"));
    EXPECT_FLOAT_EQ(g_AlarmLimit, -95.5f);
    EXPECT_FLOAT_EQ(view().AlarmLevel(), -95.5f);
    EXPECT_EQ(fileBytes("AlarmUp.ccz"), "-95.5");
    EXPECT_EQ(g_SettingsChanged, 1);
}

TEST_F(ResultCommandsTest, LegacyFileShowsItsLevelsInDbm)
{
    const QString path = putLegacyFile("-100.0;-101.0;-102.0;-103.0;");
    g_DbcMode = 1;
    g_DbcReference = 43.0f;
    view().SetAlarmLevel(-50.0f);
    view().m_resultText = QStringLiteral("-60.0");
    fimSize = 3.0f;
    frame().CurrentShow(path);
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);
    EXPECT_EQ(g_DbcMode, 0);
    EXPECT_FLOAT_EQ(view().AlarmLevel(), -7.0f);
    EXPECT_TRUE(view().m_resultText.isEmpty()) << "the read-out of the result before is not shown for this file";
    EXPECT_EQ(g_nTwoToneTimeMs, 300);
    EXPECT_EQ(fimSize, 0.0f);
    EXPECT_FLOAT_EQ(StoreData[3], -103.0f);
    EXPECT_EQ(fimSWeepStdPoint[0], -1);
    EXPECT_EQ(g_bShowingFile, 0) << "a legacy file sets no header state";
}

// A legacy file shown from dBc takes the limit in force to dBm with the display: the file is
// judged, and later runs are, against the limit the edit shows.
TEST_F(ResultCommandsTest, ALegacyFileShownFromDbcKeepsTheLimitInForceAtItsDbmValue)
{
    const QString path = putLegacyFile("-120.0;-121.0;-122.0;-123.0;");
    g_DbcMode = 1;
    g_DbcReference = 43.0f;
    g_AlarmLimit = -150.0f;  // -107 dBm
    view().SetAlarmLevel(-150.0f);
    ASSERT_TRUE(frame().CurrentShow(path));
    EXPECT_EQ(g_DbcMode, 0);
    EXPECT_FLOAT_EQ(view().AlarmLevel(), -107.0f);
    EXPECT_FLOAT_EQ(g_AlarmLimit, -107.0f);
    EXPECT_EQ(g_nResultStatus, RESULT_PASS);  // every level lies below -107 dBm
}

// A load that shows nothing says why and changes nothing shown: the file shown before stays,
// its serial and the serial's line with it.
TEST_F(ResultCommandsTest, AFileThatCannotBeReadChangesNothingShownAndSaysWhy)
{
    prepareFixedRun();
    view().m_dutSerial = QStringLiteral("SHOWN1");
    const QString shown = resultPath("shown.txt");
    frame().DataSave(shown);
    ASSERT_TRUE(frame().CurrentShow(shown));
    ASSERT_EQ(view().m_dutSerial, QStringLiteral("SHOWN1"));
    ASSERT_TRUE(serialFieldShown());
    const QString empty = resultPath("empty.txt");
    QFile(empty).open(QIODevice::WriteOnly);
    const QString gone = resultPath("gone.dat");
    for (const QString& path : {gone, empty}) {
        SCOPED_TRACE(path.toStdString());
        MessageBoxScript::Clear();
        const QString worst = g_strWorstValue;
        EXPECT_FALSE(frame().CurrentShow(path));
        EXPECT_EQ(StoreData[0], kFixedLevels[0]);
        EXPECT_EQ(g_strWorstValue, worst);
        EXPECT_EQ(g_bShowingFile, 1);
        EXPECT_EQ(view().m_dutSerial, QStringLiteral("SHOWN1"));
        EXPECT_TRUE(serialFieldShown());
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("无法读取 ") + path + QStringLiteral("：")))
            << MessageBoxScript::LastText().toStdString();
    }
    EXPECT_FALSE(QFile::exists(gone)) << "the loader creates nothing";
}

TEST_F(ResultCommandsTest, WorkbookThatCannotBeReadSaysWhy)
{
    const QString path = resultPath("bad.xls");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a workbook");
    file.close();
    frame().CurrentShow(path);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_FALSE(MessageBoxScript::LastText().isEmpty());
    EXPECT_EQ(g_bShowingFile, 0);
    EXPECT_EQ(bytesOf(path), "not a workbook");
}

TEST_F(ResultCommandsTest, SavedShownFileKeepsItsDate)
{
    prepareFixedRun();
    const QString first = resultPath("dated.txt");
    frame().DataSave(first);
    QByteArray text = bytesOf(first);
    const qsizetype date = text.indexOf("\r\n", text.indexOf("SERIAL")) + 2;
    text.replace(date, 14, "20151120 14:05");
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    load({first});
    EXPECT_EQ(g_strReport[22], QStringLiteral("2015-11-20 14:05"));
    frame().DataSave(resultPath("copy.txt"));
    EXPECT_TRUE(bytesOf(resultPath("copy.txt")).contains("\r\n20151120 14:05\r\n"));
}

TEST_F(ResultCommandsTest, AutoSaveCommandSwitchesAndTicks)
{
    QAction* action = frame().Actions().Action(ID_AUTO_SAVE);
    g_AutoSaveOn = 1;
    frame().Actions().Trigger(ID_AUTO_SAVE);
    EXPECT_EQ(g_AutoSaveOn, 0);
    frame().Actions().Update(ID_AUTO_SAVE);
    EXPECT_FALSE(action->isChecked());

    // While a run is shown the command refuses.
    view().m_btnStartStop->setText(QStringLiteral("停止测量"));
    frame().Actions().Trigger(ID_AUTO_SAVE);
    EXPECT_EQ(g_AutoSaveOn, 0);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("\n请先停止测量！"));
}

TEST_F(ResultCommandsTest, CommentsCommandRunsTheDialog)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CCommentsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        dialog->OnExit();
    });
    frame().Actions().Trigger(ID_EDIT_COMMENTS);
    EXPECT_TRUE(shown);
    EXPECT_EQ(g_SettingsChanged, 1);
}

namespace {

class ShownFileTest : public ResultCommandsTest {
protected:
    // The program's own result text of the prepared fixed run, saved against a limit of
    // -80 dBm with no comment: it ends with its closing line "Ser No: DUT7".
    QByteArray savedFixedText(const QString& path)
    {
        prepareFixedRun();
        putFile(QStringLiteral("Add_comments.ccz"), QByteArray(20, '0'));
        view().m_dutSerial = QStringLiteral("DUT7");
        view().SetAlarmLevel(-80.0f);
        g_AlarmLimit = -80.0f;
        frame().DataSave(path);
        return bytesOf(path);
    }
    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

}  // namespace

// A shown file's stamp is its own verdict: its points against its own limit line.
TEST_F(ShownFileTest, AShownFileIsJudgedOnItsOwnPointsAndLimit)
{
    const QString path = resultPath("judged.txt");
    const QByteArray saved = savedFixedText(path);
    ASSERT_TRUE(saved.endsWith("Ser No: DUT7\r\n"));
    ASSERT_TRUE(saved.contains(";-096.00\r\n"));
    QByteArray noPoints = saved;
    const qsizetype firstPoint = noPoints.indexOf("00.000;");
    noPoints.remove(firstPoint, noPoints.indexOf("\r\n\r\nLimit") + 2 - firstPoint);
    const struct {
        const char* why;
        QByteArray bytes;
        int status;
    } cases[] = {
        {"as saved: every point below -80", saved, RESULT_PASS},
        {"one level edited to +10.7 dBm", QByteArray(saved).replace(";-096.00", ";+010.70"), RESULT_FAIL_FINAL},
        {"one level edited to -70 dBm", QByteArray(saved).replace(";-096.00", ";-070.00"), RESULT_FAIL_FINAL},
        {"a whole file without points", noPoints, RESULT_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        writeBytes(path, c.bytes);
        forgetRun();
        g_AlarmLimit = -90.0f;
        MessageBoxScript::Clear();
        ASSERT_TRUE(frame().CurrentShow(path));
        EXPECT_TRUE(MessageBoxScript::Shown().empty());
        EXPECT_FLOAT_EQ(g_AlarmLimit, -80.0f);
        EXPECT_EQ(g_nResultStatus, c.status);
    }
}

// A file whose lines are not all of the layout, whose limit is not a number within the alarm
// dialog's bounds, or that is of neither layout, is refused with its reason before anything of
// it is shown or stored, and the curve's bottom line does not name it.
TEST_F(ShownFileTest, AFileThatDoesNotReadByItsLayoutIsRefusedAndChangesNothing)
{
    const QString path = resultPath("layout.txt");
    const QByteArray saved = savedFixedText(path);
    const qsizetype point = saved.indexOf("00.100;");
    ASSERT_GT(point, 0);
    const int pointLine = int(saved.left(point).count('\n')) + 1;
    const QString lineRefusal = QStringLiteral("无法读取 %1：第 %2 行不合结果文件的格式").arg(path).arg(pointLine);
    const QString limitRefusal = QStringLiteral("无法读取 %1：其“Limit Line:”不是 0 ~ -200 之间的数").arg(path);
    const QString neither = QStringLiteral("无法读取 %1：文件不是结果文件的格式").arg(path);
    const struct {
        const char* why;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"a point line cut to -09", QByteArray(saved).replace(point + 7, 7, "-09"), lineRefusal},
        {"a point line cut to -096", QByteArray(saved).replace(point + 7, 7, "-096"), lineRefusal},
        {"a limit that is no number", QByteArray(saved).replace("Limit Line: -80.000000", "Limit Line: abc"), limitRefusal},
        {"a limit above 0", QByteArray(saved).replace("Limit Line: -80.000000", "Limit Line: 25.000000"), limitRefusal},
        {"a limit below -200", QByteArray(saved).replace("Limit Line: -80.000000", "Limit Line: -250"), limitRefusal},
        {"a line of one digit", QByteArray(saved).replace(point, 14, "0"), lineRefusal},
        {"a byte-order mark first", QByteArray("\xEF\xBB\xBF") + saved, neither},
        {"an empty line first", QByteArray("\r\n") + saved, neither},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        writeBytes(path, c.bytes);
        forgetRun();
        view().SetAlarmLevel(-100.0f);
        g_AlarmLimit = -100.0f;
        putFile(QStringLiteral("AlarmUp.ccz"), "-100.0");
        MessageBoxScript::Clear();
        EXPECT_FALSE(frame().CurrentShow(path));
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::LastText(), c.message);
        EXPECT_EQ(fileBytes(QStringLiteral("AlarmUp.ccz")), "-100.0");
        EXPECT_FLOAT_EQ(view().AlarmLevel(), -100.0f);
        EXPECT_TRUE(g_strWorstValue.isEmpty()) << g_strWorstValue.toStdString();
        EXPECT_TRUE(std::all_of(StoreData, StoreData + kStoreDataSize, [](float v) { return v == 0.0f; }));
        EXPECT_EQ(g_bShowingFile, 0);
        EXPECT_EQ(g_nResultStatus, RESULT_NONE);
    }
}

// A refused file changes nothing shown: the result before keeps its values, its axis, its
// verdict or its reason, its worst value and what the curve draws of them.
TEST_F(ShownFileTest, ARefusedFileLeavesTheResultShownBefore)
{
    const QString bad = resultPath("bad.txt");
    writeBytes(bad, savedFixedText(bad).left(120));
    for (const bool unjudged : {false, true}) {
        SCOPED_TRACE(unjudged);
        ClearLostReadings();
        prepareSweepRun();
        g_strWorstValue = QStringLiteral("-89.3");
        g_nResultStatus = RESULT_FAIL_FINAL;
        if (unjudged) {
            RecordRunBreak(RunBreak::AnalyzerSilent);
            g_nResultStatus = RESULT_NONE;
        }
        const std::vector<float> values(StoreData, StoreData + kStoreDataSize);
        const std::vector<float> axis(fimStd, fimStd + kSweepPoints);
        const QString drawnBefore = drawn::CurveTexts(view().m_graph);
        MessageBoxScript::Clear();
        EXPECT_FALSE(frame().CurrentShow(bad));
        EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(std::vector<float>(StoreData, StoreData + kStoreDataSize), values);
        EXPECT_EQ(std::vector<float>(fimStd, fimStd + kSweepPoints), axis);
        EXPECT_EQ(g_nResultStatus, unjudged ? RESULT_NONE : RESULT_FAIL_FINAL);
        EXPECT_EQ(g_nRunBreak, unjudged ? RunBreak::AnalyzerSilent : RunBreak::None);
        EXPECT_EQ(g_strWorstValue, QStringLiteral("-89.3"));
        EXPECT_EQ(drawn::CurveTexts(view().m_graph), drawnBefore);
    }
}

// A fixed run measured in a wide window holds more points than a narrower window is wide, and
// a fixed file may hold more points than any window is wide (up to the 4,000 values a run
// stores): loaded, from every form, it is drawn whole, on an axis to its last time, with its
// maximum and its worst read-out where it was measured.
TEST_F(ShownFileTest, ALongFixedRunIsDrawnWholeInANarrowerWindow)
{
    const struct {
        int points;
        int highAt;
        const char* max;
    } runs[] = {
        {1990, 1900, "Max:<190.0, -50.0>"},
        {3001, 2500, "Max:<250.0, -50.0>"},
        {kStoreDataSize, kStoreDataSize - 1, "Max:<399.9, -50.0>"},
    };
    for (const auto& run : runs) {
        for (const char* name : {"long.txt", "long.dat", "long.xls"}) {
            SCOPED_TRACE(std::to_string(run.points) + " " + name);
            prepareFixedRun();
            g_nTwoToneTimeMs = (run.points - 1) * 100;
            g_nRunTwoToneMs = g_nRunTickMs = g_nFixedTickMs = 0;  // nothing held of the file before
            tone2SetTimes = 100;
            for (int i = 0; i < run.points; ++i)
                StoreData[i] = -110.0f - float(i % 3);
            StoreData[run.highAt] = -50.0f;
            view().SetAlarmLevel(-80.0f);
            g_AlarmLimit = -80.0f;
            const QString path = resultPath(QString::fromLatin1(name));
            g_bXlsSplitWritten = 0;
            ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
            forgetRun();
            std::fill(std::begin(StoreData), std::end(StoreData), 0.0f);
            g_nPlotWidth = 800;
            ASSERT_TRUE(frame().CurrentShow(path));
            EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
            EXPECT_EQ(g_nTwoToneTimeMs, (run.points - 1) * 100);  // the time of its last point
            view().m_graph.LoadSweepIntoCurves();
            const QString drawn = drawn::CurveTexts(view().m_graph);
            EXPECT_TRUE(drawn.contains(QString::fromLatin1(run.max))) << drawn.toStdString();
            EXPECT_FLOAT_EQ(g_fWorstLevel, -50.0f);
            EXPECT_FLOAT_EQ(view().m_graph.Store().Row(CurveStore::DataUp, 0)[run.points - 1],
                            StoreData[run.points - 1]);
        }
    }
}

// A shown file holds one sweep: it is drawn and judged whatever sweep group is ticked.
TEST_F(ShownFileTest, AShownSweepIsDrawnWhateverSweepGroupIsTicked)
{
    const QString path = resultPath("group.txt");
    prepareSweepRun();
    view().SetAlarmLevel(-80.0f);
    g_AlarmLimit = -80.0f;
    ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
    for (const int group : {0, 1, 3}) {
        SCOPED_TRACE(group);
        forgetRun();
        g_nShowSweepGroup = group;
        ASSERT_TRUE(frame().CurrentShow(path));
        view().m_graph.LoadSweepIntoCurves();
        EXPECT_FLOAT_EQ(view().m_graph.Store().Row(CurveStore::DataUp, 0)[2], kUpLevels[2]);
        const QString drawn = drawn::CurveTexts(view().m_graph);
        EXPECT_TRUE(drawn.contains(QStringLiteral("upMax:<846.0, -89.3>"))) << drawn.toStdString();
        EXPECT_EQ(g_nResultStatus, RESULT_PASS);
    }
}

// A file that did not read whole is refused before anything of it is shown or stored: cut
// anywhere, it never writes the operator's alarm limit, comment or values.
TEST_F(ShownFileTest, ACutFileIsRefusedAndChangesNothing)
{
    const QString saved = resultPath("whole.txt");
    const QByteArray whole = savedFixedText(saved);
    ASSERT_GT(whole.size(), 240);
    const QString path = resultPath("cut.txt");
    const std::vector<float> values(StoreData, StoreData + kStoreDataSize);
    for (qsizetype length = 2; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        writeBytes(path, whole.left(length));
        view().SetAlarmLevel(-100.0f);
        g_AlarmLimit = -100.0f;
        putFile(QStringLiteral("AlarmUp.ccz"), "-100.0");
        putFile(QStringLiteral("Add_comments.ccz"), QByteArray(20, '0') + "kept\r\n");
        MessageBoxScript::Clear();
        ASSERT_FALSE(frame().CurrentShow(path));
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::LastText(),
                  QStringLiteral("无法读取 %1：文件在其结尾的“Ser No:”行之前结束").arg(path));
        EXPECT_EQ(fileBytes(QStringLiteral("AlarmUp.ccz")), "-100.0");
        EXPECT_FLOAT_EQ(g_AlarmLimit, -100.0f);
        EXPECT_FLOAT_EQ(view().AlarmLevel(), -100.0f);
        EXPECT_EQ(fileBytes(QStringLiteral("Add_comments.ccz")), QByteArray(20, '0') + "kept\r\n");
        EXPECT_EQ(std::vector<float>(StoreData, StoreData + kStoreDataSize), values);
        EXPECT_EQ(g_bShowingFile, 0);
        EXPECT_EQ(g_nResultStatus, RESULT_NONE);
        if (HasFailure())
            break;
    }
    // The whole file shows.
    MessageBoxScript::Clear();
    EXPECT_TRUE(frame().CurrentShow(saved));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(fileBytes(QStringLiteral("AlarmUp.ccz")), "-80.0");
}

// A shown fixed result keeps the time it was measured over: a two-tone time set for the next run
// changes neither its curve nor what saving it again writes.
TEST_F(ResultCommandsTest, AShownFixedResultSavedAgainAfterANewTwoToneTimeKeepsItsReadings)
{
    const auto pointLines = [](const QByteArray& text) {
        QList<QByteArray> points;
        for (const QByteArray& line : text.split('\n'))
            if (line.size() > 6 && line[2] == '.' && line[6] == ';')
                points.append(line.trimmed());
        return points;
    };
    prepareFixedRun();
    const QString first = resultPath("first.txt");
    ASSERT_EQ(frame().DataSave(first), SaveOutcome::Written);
    const QList<QByteArray> measured = pointLines(bytesOf(first));
    ASSERT_EQ(measured.size(), 6);
    ASSERT_EQ(measured.last(), "00.500;-105.30");
    forgetRun();
    ASSERT_TRUE(frame().CurrentShow(first));
    g_nTwoToneTimeMs = 200;  // as the two-tone time's dialog leaves it for the next run
    view().m_graph.grab();
    const QString again = resultPath("again.txt");
    ASSERT_EQ(frame().DataSave(again), SaveOutcome::Written);
    EXPECT_EQ(pointLines(bytesOf(again)), measured);
}

// A shown file saved again names the powers and tones its run used, whatever the band's
// power dialog and IM page have set up for the next run since: the copy is the file.
TEST_F(ResultCommandsTest, AShownFileSavedAgainKeepsItsPowersAndTones)
{
    struct Case {
        const char* name;
        bool sweep;
    };
    for (const Case& c : {Case{"fixed", false}, Case{"sweep", true}}) {
        SCOPED_TRACE(c.name);
        putFile("amps_pow_setup.ccz", "0043000430");
        putFile("amps_im3_setup.ccz", "0869008940086900871008940088900000");
        if (c.sweep)
            prepareSweepRun();
        else
            prepareFixedRun();
        const QString first = resultPath(QStringLiteral("%1-first.txt").arg(QLatin1String(c.name)));
        ASSERT_EQ(frame().DataSave(first), SaveOutcome::Written);
        // Measured with another analyzer than the one connected now.
        const QByteArray saved = bytesOf(first).replace("QX-1300", "ZX-9000");
        ASSERT_TRUE(saved.contains("POWER +43.0")) << saved.constData();
        ASSERT_TRUE(saved.contains("Model Nr. ZX-9000,")) << saved.constData();
        QFile file(first);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(saved);
        file.close();

        // Set up for the next run: other powers, other tones.
        putFile("amps_pow_setup.ccz", "0040000395");
        putFile("amps_im3_setup.ccz", "0870008930087000872008930088800000");
        forgetRun();
        load({first});
        ASSERT_EQ(g_bShowingFile, 1);
        const QString again = resultPath(QStringLiteral("%1-again.txt").arg(QLatin1String(c.name)));
        ASSERT_EQ(frame().DataSave(again), SaveOutcome::Written);
        EXPECT_EQ(bytesOf(again), saved);
    }
}

// A shown file whose tone field holds a number too wide for it in tenths saves again into a
// file that loads: each field keeps its width, so the lines keep their layout.
TEST_F(ResultCommandsTest, AShownFileWithAnOddToneFieldSavesAgainIntoAFileThatLoads)
{
    prepareFixedRun();
    const QString made = resultPath("made.txt");
    ASSERT_EQ(frame().DataSave(made), SaveOutcome::Written);
    const QByteArray madeBytes = bytesOf(made);
    const struct {
        const char* field;  // the six characters of f1's START field
        const char* savedAgain;
    } cases[] = {
        {"999999", "START 999999 MHz"},
        {"-99999", "START -99999 MHz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        QByteArray text = madeBytes;
        text.replace(text.indexOf("START ") + 6, 6, c.field);
        const QString odd = resultPath("odd.txt");
        QFile file(odd);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        forgetRun();
        MessageBoxScript::Clear();
        load({odd});
        ASSERT_EQ(g_strWorstValue, QStringLiteral("odd.txt") + kNote) << MessageBoxScript::LastText().toStdString();

        const QString again = resultPath("again.txt");
        QFile::remove(again);
        ASSERT_EQ(frame().DataSave(again), SaveOutcome::Written);
        EXPECT_TRUE(bytesOf(again).startsWith("f1 0869.0 MHz " + QByteArray(c.savedAgain) + " STOP 0871.0 MHz"))
            << bytesOf(again).left(70).constData();
        forgetRun();
        MessageBoxScript::Clear();
        load({again});
        EXPECT_TRUE(MessageBoxScript::Shown().empty()) << MessageBoxScript::LastText().toStdString();
        EXPECT_EQ(g_strWorstValue, QStringLiteral("again.txt") + kNote);
    }
}
