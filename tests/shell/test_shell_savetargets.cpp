// Every command that writes a file the user names keeps off the files the program reads to
// decide how it works and who may use it, and writes its own format's extension.
#include "tests/shell/ResultFrameFixture.h"

#include <QFileInfo>

#include <functional>

#include "platform/ActionTable.h"
#include "results/SaveTargets.h"
#include "shell/CommandIds.h"

namespace {

struct SaveRoad {
    const char* name;
    std::function<void(CMainFrame&)> save;
};

std::function<void(CMainFrame&)> Command(int id)
{
    return [id](CMainFrame& frame) { frame.Actions().Trigger(id); };
}

const SaveRoad kRoads[] = {
    {"store", Command(ID_STORE_DATA)},
    {"spreadsheet", Command(ID_SAVE_XLS)},
    {"pdf report", Command(ID_SAVE_REPORT_PDF)},
    {"bmp report", Command(ID_SAVE_REPORT_BMP)},
    {"jpg report", Command(ID_SAVE_REPORT_JPG)},
    {"curve picture", Command(ID_SAVE_CURVE_PICTURE)},
    {"snapshot", Command(ID_SAVE_CONFIG)},
    {"loss table", [](CMainFrame& frame) { frame.GetActiveView()->OnCreateRxLossConfig(); }},
};

// Files the program reads from its settings folder: settings, access records, the lock, the
// handbook, the receive-loss table, the report logo and pictures, typed as they are named.
const char* const kProgramFiles[] = {
    "user_EN.ccz", "pin.ccz",       "access_gate.ccz", "access_gate.lock", "zol.ini",   "ALARMUP.CCZ",
    "loss.conf",   "LOSS.CONF",     "bitmap3.bmp",     "report.jpg",       "report.bmp", "datacurve.bmp",
    "ZOLch.ccz",   "ZOL_Handbook.html",
};

}  // namespace

class SaveTargetsTest : public ResultFrameTest {
protected:
    void SetUp() override
    {
        ResultFrameTest::SetUp();
        prepareSweepRun();
        view().m_graph.LoadSweepIntoCurves();
    }
    // `road` answered with `path`: true when it left the file as it was and named it.
    ::testing::AssertionResult refused(const SaveRoad& road, const QString& path)
    {
        const QByteArray before = bytesOf(path);
        MessageBoxScript::Clear();
        FileDialogScript::Answer(path);
        road.save(frame());
        if (bytesOf(path) != before)
            return ::testing::AssertionFailure() << road.name << " wrote " << path.toStdString();
        if (!MessageBoxScript::LastText().contains(QFileInfo(path).fileName()))
            return ::testing::AssertionFailure() << road.name << " did not name " << path.toStdString() << ": "
                                                 << MessageBoxScript::LastText().toStdString();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SaveTargetsTest, NoSaveWritesOverAFileTheProgramReadsInItsSettingsFolder)
{
    for (const SaveRoad& road : kRoads) {
        for (const char* name : kProgramFiles) {
            putFile(QString::fromLatin1(name), "1");
            EXPECT_TRUE(refused(road, SettingPath(QString::fromLatin1(name))));
        }
    }
}

// A folder that leads to the settings folder is the settings folder.
TEST_F(SaveTargetsTest, AFolderLinkedToTheSettingsFolderIsTheSettingsFolder)
{
    const QString link = m_root.path() + QStringLiteral("/results/settings");
    ASSERT_TRUE(QFile::link(QDir::cleanPath(SettingFolder()), link));
    putFile(QStringLiteral("bitmap3.bmp"), "logo");
    putFile(QStringLiteral("loss.conf"), "table");
    EXPECT_TRUE(refused(kRoads[3], link + QStringLiteral("/bitmap3.bmp")));
    EXPECT_TRUE(refused(kRoads[6], link + QStringLiteral("/loss.conf")));
}

// Wherever it stands, a save writes its own format's extension only: an edition image, a skin
// or a name of any other kind is refused; a name without one gets the format's.
TEST_F(SaveTargetsTest, EachSaveWritesItsOwnExtensionOnly)
{
    const struct {
        const SaveRoad& road;
        const char* refusedName;
        const char* typed;
        const char* written;
    } cases[] = {
        {kRoads[0], "ZOLen.ccz", "plain", "plain.txt"},  {kRoads[1], "a.pdf", "sheet.xls", "sheet.xls"},
        {kRoads[2], "a.dat", "report", "report.pdf"},     {kRoads[3], "a.jpg", "picture", "picture.bmp"},
        {kRoads[4], "skin.ssk", "page", "page.jpg"},      {kRoads[5], "curve.", "curve", "curve.jpg"},
        {kRoads[6], "snap.ini", "snap", "snap.conf"},     {kRoads[7], "RxLoss.txt", "RxLoss", "RxLoss.conf"},
    };
    for (const auto& c : cases) {
        const QString refusedPath = resultPath(QString::fromLatin1(c.refusedName));
        QFile::remove(refusedPath);
        EXPECT_TRUE(refused(c.road, refusedPath));
        EXPECT_FALSE(QFile::exists(refusedPath)) << c.road.name;
        FileDialogScript::Answer(resultPath(QString::fromLatin1(c.typed)));
        c.road.save(frame());
        EXPECT_TRUE(QFile::exists(resultPath(QString::fromLatin1(c.written)))) << c.road.name;
    }
}

// A results file saved in the settings folder under a name of its own is written there.
TEST_F(SaveTargetsTest, OwnNamesInTheSettingsFolderAreSaved)
{
    for (const char* name : {"pin.dat", "user_EN.txt", "bitmap4.bmp"}) {
        const SaveRoad& road = QByteArray(name).endsWith(".bmp") ? kRoads[3] : kRoads[0];
        FileDialogScript::Answer(SettingPath(QString::fromLatin1(name)));
        road.save(frame());
        EXPECT_FALSE(bytesOf(SettingPath(QString::fromLatin1(name))).isEmpty()) << name;
    }
}

// Every batch and the automatic saving (which saves through DataSave) call the same rule: a
// loaded file named like the logo gives no report over the logo.
TEST_F(SaveTargetsTest, ABatchReportAndDataSaveKeepOffTheProgramsFiles)
{
    const QStringList loaded = {resultPath(QStringLiteral("bitmap3.dat")), resultPath(QStringLiteral("a.dat"))};
    for (const QString& path : loaded)
        ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
    FileDialogScript::AnswerFiles(loaded);
    frame().Actions().Trigger(ID_LOAD_DATA);
    ASSERT_EQ(g_bFileStripShown, 1);
    putFile(QStringLiteral("bitmap3.bmp"), "logo");
    MessageBoxScript::Answer(IDYES);  // save every loaded file
    FileDialogScript::Answer(SettingPath(QStringLiteral("a.bmp")));
    frame().Actions().Trigger(ID_SAVE_REPORT_BMP);
    EXPECT_EQ(fileBytes(QStringLiteral("bitmap3.bmp")), QByteArray("logo"));
    EXPECT_TRUE(MessageBoxScript::LastText().contains(QStringLiteral("bitmap3.bmp")));
    EXPECT_FALSE(bytesOf(SettingPath(QStringLiteral("a.bmp"))).isEmpty());  // the other file's report

    putFile(QStringLiteral("pin.ccz"), "");
    EXPECT_EQ(frame().DataSave(SettingPath(QStringLiteral("pin.ccz"))), SaveOutcome::Failed);
    EXPECT_TRUE(fileBytes(QStringLiteral("pin.ccz")).isEmpty());
}

// A name that is a link to one of the program's files is judged where it leads: a save
// through it would write the file the link names.
TEST_F(SaveTargetsTest, ANameLinkedToAProgramFileIsThatFile)
{
    putFile(QStringLiteral("pin.ccz"), "secret");
    putFile(QStringLiteral("bitmap3.bmp"), "logo");
    putFile(QStringLiteral("loss.conf"), "table");
    const struct {
        const SaveRoad& road;
        const char* linkName;
        const char* target;
    } cases[] = {
        {kRoads[0], "pin.txt", "pin.ccz"},        {kRoads[1], "pin.xls", "pin.ccz"},
        {kRoads[2], "pin.pdf", "pin.ccz"},        {kRoads[3], "logo.bmp", "bitmap3.bmp"},
        {kRoads[4], "pin.jpg", "pin.ccz"},        {kRoads[5], "logo.jpg", "bitmap3.bmp"},
        {kRoads[6], "table.conf", "loss.conf"},   {kRoads[7], "pin.conf", "pin.ccz"},
    };
    for (const auto& c : cases) {
        const QString link = resultPath(QString::fromLatin1(c.linkName));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(SettingPath(QString::fromLatin1(c.target)), link));
        const QByteArray before = fileBytes(QString::fromLatin1(c.target));
        EXPECT_TRUE(refused(c.road, link));
        EXPECT_EQ(fileBytes(QString::fromLatin1(c.target)), before) << c.road.name << " wrote through " << c.linkName;
    }
    // Anywhere, a link to a file of another kind is that file: the save writes its own
    // format's extension only.
    const QString notes = resultPath(QStringLiteral("notes.odt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("notes");
    file.close();
    ASSERT_TRUE(QFile::link(notes, resultPath(QStringLiteral("notes.txt"))));
    FileDialogScript::Answer(resultPath(QStringLiteral("notes.txt")));
    frame().Actions().Trigger(ID_STORE_DATA);
    EXPECT_EQ(bytesOf(notes), QByteArray("notes"));
    EXPECT_TRUE(MessageBoxScript::LastText().contains(QStringLiteral("notes.odt")));
}

// A name typed without an extension gets its format's after the dialog, which found no file of
// that name and asked nothing: a completed name that exists is asked about before it is
// replaced, and No leaves it as it was.
TEST_F(SaveTargetsTest, ACompletedNameThatExistsIsAskedAboutBeforeItIsReplaced)
{
    const struct {
        const SaveRoad& road;
        const char* written;
    } cases[] = {
        {kRoads[0], "day1.txt"}, {kRoads[1], "day1.txt"}, {kRoads[2], "day1.pdf"},  {kRoads[3], "day1.bmp"},
        {kRoads[4], "day1.jpg"}, {kRoads[5], "day1.jpg"}, {kRoads[6], "day1.conf"}, {kRoads[7], "day1.conf"},
    };
    for (const auto& c : cases) {
        const QString written = resultPath(QString::fromLatin1(c.written));
        for (int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(std::string(c.road.name) + (answer == IDYES ? " yes" : " no"));
            QFile old(written);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old");
            old.close();
            MessageBoxScript::Clear();
            MessageBoxScript::Answer(answer);
            FileDialogScript::Answer(resultPath(QStringLiteral("day1")));
            c.road.save(frame());
            QStringList questions;
            for (const ShownMessage& m : MessageBoxScript::Shown())
                if (m.text.startsWith(QStringLiteral("文件已存在，是否覆盖？")))
                    questions.append(m.text);
            EXPECT_EQ(questions.join(QLatin1Char('|')).toStdString(),
                      (QStringLiteral("文件已存在，是否覆盖？\n\n") + written).toStdString());
            if (answer == IDNO)
                EXPECT_EQ(bytesOf(written).left(8).toStdString(), "old");
            else
                EXPECT_NE(bytesOf(written), QByteArray("old"));
        }
    }
}
