// The automatic saving: its set-up command and dialog, and the saving after a run.
#include "tests/shell/ResultFrameFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "platform/ActionTable.h"
#include "results/CAutoSaveDlg.h"
#include "results/ResultSheetImport.h"
#include "shell/CommandIds.h"
#include "tests/support/FileSizeLimit.h"

// Runs the saving that follows a measurement and checks the files it leaves on disk, the serial
// number it moves on and the file names it prepares for the next time. The fixture switches
// automatic saving on with number 7, a folder of its own and a fixed run that passes; a test then
// ticks formats through the globals and calls the saving directly, through the run-end hook, or
// opens the set-up command instead. Settings and counters are globals shared by the view, the
// dialog and the tests, so they have to be set before the call. Message boxes are answered by
// script, and an answer must be queued before the saving asks.
class AutoSaveTest : public ResultFrameTest {
protected:
    void SetUp() override
    {
        ResultFrameTest::SetUp();
        m_folder = resultPath(QStringLiteral("auto"));
        // The folder has to exist before a test puts a file there itself, as the one with an
        // existing file does: QFile creates a file but no missing folder.
        QDir().mkpath(m_folder);
        g_AutoSaveDir = m_folder;
        g_AutoSaveOn = 1;
        g_strDutSerialText = QStringLiteral("A1 2015-11-20 ");
        g_nDutSerialNo = 7;
        prepareFixedRun();
        g_AlarmLimit = g_AlarmLimitCopy = -80.0f;  // the run passes: its saving asks nothing
    }
    QString inFolder(const QString& name) const { return m_folder + QLatin1Char('/') + name; }
    // Sorted by name, so an expected list has to be in that order: ".dat" before ".txt", "_detail"
    // before "_sweep".
    QStringList savedFiles() const { return QDir(m_folder).entryList(QDir::Files, QDir::Name); }

    QString m_folder;
};

namespace {

// The serial text keeps its closing blank and " SN " adds another, hence the two blanks; the
// number is padded to five digits, 7 giving 00007.
const QString kSerial7 = QStringLiteral("A1 2015-11-20  SN 00007");

}  // namespace

TEST_F(AutoSaveTest, DataAndTextFilesTakeTheSerialAndAdvanceTheirNumbers)
{
    g_bAutoSaveDat = 1;
    g_bAutoSaveTxt = 1;
    view().AutoSaveResults();
    EXPECT_EQ(view().m_dutSerial, kSerial7);
    EXPECT_EQ(savedFiles(), QStringList({kSerial7 + ".dat", kSerial7 + ".txt"}));
    EXPECT_TRUE(ReadResultContent(inFolder(kSerial7 + ".dat")).contains("Ser No: " + kSerial7.toLatin1()));
    EXPECT_EQ(g_nDutSerialNo, 8);
    // The name prepared for the next saving already has the next number: the digits at the end of
    // "SN 00007" count on to "SN 00008".
    EXPECT_EQ(g_strAutoSaveName[4], inFolder(QStringLiteral("A1 2015-11-20  SN 00008.dat")));
    EXPECT_EQ(g_strAutoSaveName[2], inFolder(QStringLiteral("A1 2015-11-20  SN 00008.txt")));
    // The two arrays are not indexed alike: the .dat file has its name in slot 4 but its number in
    // slot 0, while the .txt file uses slot 2 in both.
    EXPECT_EQ(g_nAutoSaveSeq[0], 8);
    EXPECT_EQ(g_nAutoSaveSeq[2], 8);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(view().Timers().Period(TimerId::commsendTimer), 10);
    auto* serial = qobject_cast<QLineEdit*>(view().Control(IDC_DUT_SERIAL));
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->text(), kSerial7);
    // The whole serial is selected, so that typing in the box replaces it.
    EXPECT_EQ(serial->selectedText(), kSerial7);
}

// Without a serial prefix (and so without the date the serial dialog puts after it) the serial
// text starts with a blank; the files are named without blanks at either end.
TEST_F(AutoSaveTest, EmptySerialTextGivesNamesWithoutOuterBlanks)
{
    // In the second case only the leading blank goes and the two before "SN" stay; in the third
    // the suffix keeps the blank before its X and loses the one after it.
    const struct {
        const char* serialText;
        const char* suffix;
        const char* file;
    } cases[] = {
        {"", "", "SN 00000.dat"},
        {" 2026-12-15 ", "", "2026-12-15  SN 00000.dat"},
        {"", " X ", "SN 00000 X.dat"},
    };
    const QString dataFolder = resultPath(QStringLiteral("data"));
    QDir().mkpath(dataFolder);
    for (const auto& c : cases) {
        // A case with a suffix also sets the data folder, and its file is then expected there and
        // not in the automatic saving's folder.
        const bool suffixed = *c.suffix != 0;
        g_strDataFolder = suffixed ? dataFolder : QString();
        g_strFileSuffix = QString::fromLatin1(c.suffix);
        g_strDutSerialText = QString::fromLatin1(c.serialText);
        g_nDutSerialNo = 0;
        g_bAutoSaveDat = 1;
        view().AutoSaveResults();
        const QString folder = suffixed ? dataFolder : m_folder;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList(QString::fromLatin1(c.file)))
            << c.serialText << "|" << c.suffix;
        EXPECT_TRUE(MessageBoxScript::Shown().empty());
        // The listing above expects exactly one file, so each case takes its own away before the
        // next.
        QFile::remove(folder + QLatin1Char('/') + QString::fromLatin1(c.file));
    }
}

TEST_F(AutoSaveTest, DataFolderTakesTheSuffix)
{
    const QString dataFolder = resultPath(QStringLiteral("data"));
    QDir().mkpath(dataFolder);
    g_strDataFolder = dataFolder;
    g_strFileSuffix = QStringLiteral("X");
    g_bAutoSaveDat = 1;
    view().AutoSaveResults();
    EXPECT_TRUE(QFile::exists(dataFolder + QLatin1Char('/') + kSerial7 + "X.dat"));
    EXPECT_TRUE(savedFiles().isEmpty());
    // With a suffix the name ends in X and not in digits, so there is no number to count on: a 1
    // is appended and the sequence starts at 1, where "SN 00007" alone would go on to 8.
    EXPECT_EQ(g_strAutoSaveName[4], dataFolder + QStringLiteral("/A1 2015-11-20  SN 00007X1.dat"));
    EXPECT_EQ(g_nAutoSaveSeq[0], 1);
}

// A failed run is saved only after a Yes. A No shows the number before the current one, held at 0:
// 7 gives 00006 and 0 stays 00000. The counter moves on by one after either answer, 7 to 8.
TEST_F(AutoSaveTest, FailedRunAsksFirst)
{
    g_bAutoSaveDat = 1;
    struct Case {
        int status;
        int serialNo;
        int answer;
        const char* serialAfter;
        bool saved;
    };
    const Case cases[] = {
        {RESULT_FAIL_FINAL, 7, IDNO, "A1 2015-11-20  SN 00006", false},
        {RESULT_FAIL, 0, IDNO, "A1 2015-11-20  SN 00000", false},
        {RESULT_FAIL_FINAL, 7, IDYES, "A1 2015-11-20  SN 00007", true},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty folder, so that the count below is its own and no file
        // from before raises the overwrite question.
        for (const QString& name : savedFiles())
            QFile::remove(inFolder(name));
        g_nResultStatus = c.status;
        g_nDutSerialNo = c.serialNo;
        MessageBoxScript::Clear();
        MessageBoxScript::Answer(c.answer);
        view().AutoSaveResults();
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::Shown()[0].text, QStringLiteral("是否保存不合格测试数据文件？"));
        EXPECT_EQ(MessageBoxScript::Shown()[0].caption, QStringLiteral("保存数据文件"));
        EXPECT_EQ(view().m_dutSerial, QString::fromLatin1(c.serialAfter));
        EXPECT_EQ(g_nDutSerialNo, c.serialNo + 1) << "each number is used once";
        EXPECT_EQ(savedFiles().size(), c.saved ? 1 : 0);
        EXPECT_EQ(view().Timers().Period(TimerId::commsendTimer), 10);
    }
}

// The main switch comes before everything else: with a format ticked and a failed run, which would
// otherwise ask, there is no question, no file, no serial shown and no number used up.
TEST_F(AutoSaveTest, SwitchedOffDoesNothing)
{
    g_AutoSaveOn = 0;
    g_bAutoSaveDat = 1;
    g_nResultStatus = RESULT_FAIL_FINAL;
    view().Timers().SetTimer(TimerId::commsendTimer, 10);
    view().AutoSaveResults();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_TRUE(savedFiles().isEmpty());
    EXPECT_EQ(g_nDutSerialNo, 7);
    EXPECT_TRUE(view().m_dutSerial.isEmpty());
}

// A sweep can be saved in two spreadsheet layouts at once, kept apart by the endings "_sweep" and
// "_detail"; the split flag left at 1 must not keep the split file from being written.
TEST_F(AutoSaveTest, SweepWithBothSpreadsheetLayoutsWritesEachOnce)
{
    prepareSweepRun();
    g_bAutoSaveXlsSplit = 1;
    g_bAutoSaveXlsDetail = 1;
    g_bXlsSplitWritten = 1;  // left from an earlier pass
    view().AutoSaveResults();
    ASSERT_EQ(savedFiles(), QStringList({kSerial7 + "_detail.xls", kSerial7 + "_sweep.xls"}));
    const QByteArray split = ReadResultContent(inFolder(kSerial7 + "_sweep.xls"));
    EXPECT_TRUE(split.startsWith("f1 "));
    EXPECT_TRUE(split.contains("SWEEP"));
    // Different contents show that each name got its own layout, not one layout written twice.
    EXPECT_NE(ReadResultContent(inFolder(kSerial7 + "_detail.xls")), split);
    // The ending closes the name without digits, so the next name gets a 1 after it.
    EXPECT_EQ(g_strAutoSaveName[1], inFolder(kSerial7 + "_sweep1.xls"));
    EXPECT_EQ(g_strAutoSaveName[0], inFolder(kSerial7 + "_detail1.xls"));
}

// A No to replacing the .dat file skips that file alone: its old bytes stay, and the .txt file of
// the same saving is still written.
TEST_F(AutoSaveTest, ExistingFileIsAskedAboutAndTheOthersGoOn)
{
    g_bAutoSaveDat = 1;
    g_bAutoSaveTxt = 1;
    QFile old(inFolder(kSerial7 + ".dat"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    MessageBoxScript::Answer(IDNO);
    view().AutoSaveResults();
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_TRUE(MessageBoxScript::Shown()[0].text.startsWith(QStringLiteral("文件已存在，是否覆盖？")));
    EXPECT_EQ(bytesOf(inFolder(kSerial7 + ".dat")), "old");
    EXPECT_TRUE(QFile::exists(inFolder(kSerial7 + ".txt")));
}

// From the automatic saving's folder, "../../" climbs out of the results folder too. Such a name
// ends in the failure message, with no file above the folder or in it.
TEST_F(AutoSaveTest, SerialThatLeavesTheFolderIsNotWritten)
{
    g_bAutoSaveDat = 1;
    g_strDutSerialText = QStringLiteral("../../escape ");
    view().AutoSaveResults();
    EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("文件保存失败")));
    EXPECT_FALSE(QFile::exists(resultPath(QStringLiteral("../escape  SN 00007.dat"))));
    EXPECT_FALSE(QFile::exists(m_root.path() + QStringLiteral("/escape  SN 00007.dat")));
    EXPECT_TRUE(savedFiles().isEmpty());
    // A failed saving must also leave the command timer running at its period of 10.
    EXPECT_EQ(view().Timers().Period(TimerId::commsendTimer), 10);
}

// A disk that fills up during the saving after a run: a few points fit whole in the write
// buffer, so only the flush meets the limit. The good files of the number stay byte for byte,
// no empty file is left, and the run's saving tells once, with the path.
TEST_F(AutoSaveTest, AFullDiskKeepsTheGoodFilesAndSaysSoOnce)
{
    g_bAutoSaveDat = 1;
    g_bAutoSaveTxt = 1;
    // Adds the .pdf report as the third file of the saving.
    TagAutoSaveReport = 1;
    view().AutoSaveResults();  // the good files of number 7
    const QStringList good = savedFiles();
    ASSERT_EQ(good.size(), 3);  // .dat, .pdf, .txt
    QList<QByteArray> goodBytes;
    for (const QString& name : good)
        goodBytes.append(bytesOf(inFolder(name)));
    // Guards the premise of the test: a larger .dat file would not fit whole in the buffer and
    // would meet the limit during the writing, before the flush. Sorted by name, the .dat file is
    // entry 0.
    ASSERT_LT(goodBytes[0].size(), 16384);

    // The first saving moved the number on to 8; setting it back makes the names collide with the
    // good files.
    g_nDutSerialNo = 7;  // the same number again
    MessageBoxScript::Clear();
    MessageBoxScript::Answer(IDYES);  // replace the .dat file
    {
        // Half the size of the good .dat file, so its replacement cannot be completed. The object
        // lives only in this block, which keeps the limit to the saving.
        const FileSizeLimit limit(static_cast<rlim_t>(goodBytes[0].size() / 2));
        view().AutoSaveResults();
    }
    // One overwrite question and one failure message, though three files were due: the files after
    // the .dat file add no box of their own.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_TRUE(MessageBoxScript::Shown()[0].text.startsWith(QStringLiteral("文件已存在，是否覆盖？")));
    EXPECT_EQ(MessageBoxScript::Shown()[1].text, QStringLiteral("文件保存失败\n\n") + inFolder(kSerial7 + ".dat"));
    EXPECT_EQ(savedFiles(), good);
    for (int i = 0; i < good.size(); ++i)
        EXPECT_EQ(bytesOf(inFolder(good[i])), goodBytes[i]) << good[i].toStdString();
    EXPECT_EQ(view().Timers().Period(TimerId::commsendTimer), 10);
}

// The hook called at the end of a run reaches the saving by itself, and only the ticked format is
// written.
TEST_F(AutoSaveTest, RunEndHookSaves)
{
    g_bAutoSaveTxt = 1;
    view().AfterRunEnd();
    EXPECT_EQ(savedFiles(), QStringList({kSerial7 + ".txt"}));
}

TEST_F(AutoSaveTest, CommandSwitchesOnAndShowsTheDialog)
{
    g_AutoSaveOn = 0;
    view().m_dutSerial = QStringLiteral("ABC007");
    // An ASSERT inside the lambda leaves only the lambda, so this flag tells the test whether the
    // dialog was really found.
    bool shown = false;
    // Queued before the command is triggered, because the modal dialog holds up Trigger until it
    // closes; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CAutoSaveDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog->Control(CAutoSaveDlg::IDC_FOLDER))->text(), m_folder);
        qobject_cast<QCheckBox*>(dialog->Control(CAutoSaveDlg::IDC_TXT))->setChecked(true);
        dialog->OnOK();
    });
    frame().Actions().Trigger(ID_AUTO_SAVE);
    EXPECT_TRUE(shown);
    EXPECT_EQ(g_AutoSaveOn, 1);
    EXPECT_EQ(g_bAutoSaveTxt, 1);
    // The name comes from the serial shown in the view and is used as it stands, ABC007, its
    // closing digits giving the sequence number 7; the fixture's serial text plays no part.
    EXPECT_EQ(g_strAutoSaveName[2], inFolder(QStringLiteral("ABC007.txt")));
    EXPECT_EQ(g_nAutoSaveSeq[2], 7);
    frame().Actions().Update(ID_AUTO_SAVE);
    EXPECT_TRUE(frame().Actions().Action(ID_AUTO_SAVE)->isChecked());
}
