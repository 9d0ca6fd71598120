// The language commands, the configuration snapshots, the receive-loss import, the handbook
// and the software-upgrade commands, with the launches recorded instead of made.
#include "tests/shell/FrameFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <sys/stat.h>

#include "common/InstrumentLinkState.h"
#include "common/ExternalReceiver.h"
#include "common/IniFile.h"
#include "common/RegularFile.h"
#include "platform/ActionTable.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PowerSensor.h"
#include "platform/SerialPorts.h"
#include "platform/TimerHub.h"
#include "shell/CKesmarApp.h"
#include "shell/CommandIds.h"
#include "shell/ConfigSnapshot.h"
#include "shell/Launcher.h"
#include "sim/SimulatedAnalyzer.h"
#include "tests/support/ExecutableFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/WaitFor.h"

namespace {

// A receive-loss table as the factory tools write it, in place before an import.
const QByteArray kOldRxLossTable = "000.1000.2000.3000.4000.5000.6000.7000.8000.9001.0001.1001.2001.3";

// Runs `command` inside the event loop and returns the code the loop ended with: 16 for the
// program's own quit, -1 when the command returned without quitting.
int ExitCodeOf(const std::function<void()>& command)
{
    // The guard drops the fallback exit when the command's own quit ended the loop first.
    QObject guard;
    QTimer::singleShot(0, &guard, [command, &guard] {
        command();
        QTimer::singleShot(0, &guard, [] { QCoreApplication::exit(-1); });
    });
    return QCoreApplication::exec();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class EditionCommandsTest : public FrameTestCase {
protected:
    void SetUp() override
    {
        FrameTestCase::SetUp();
        ASSERT_TRUE(m_programs.isValid());
        TimerHub::SetDeterministic(true);
        MessageBoxScript::Begin();
        FileDialogScript::Begin();
        LaunchScript::Begin();
        m_handedOn = qgetenv(kProgramFolderVariable);
        qunsetenv(kProgramFolderVariable);
        // The installation recorded where its programs are: not beside the test program.
        useIni("[Install]\nProgramFolder=" + m_programs.path().toLocal8Bit() + "\n");
    }
    void TearDown() override
    {
        SetEdition(m_edition);
        if (m_sim) {
            qunsetenv(SerialPorts::kExtraPortsVariable);
            PowerSensorSim::Reset();
            ResetExternalReceiver();
        }
        if (m_handedOn.isNull())
            qunsetenv(kProgramFolderVariable);
        else
            qputenv(kProgramFolderVariable, m_handedOn);
        SetSnapshotClock({});
        LaunchScript::End();
        FileDialogScript::End();
        MessageBoxScript::End();
        FrameTestCase::TearDown();
        TimerHub::SetDeterministic(false);
        g_iniFile = CIniFile();
    }
    void useIni(const QByteArray& text)
    {
        g_iniFile = CIniFile();
        putFile("zol.ini", text);
        ASSERT_TRUE(g_iniFile.Load(SettingPath("zol.ini")));
    }
    QString Program(const char* name) const { return QDir(m_programs.path()).filePath(QLatin1String(name)); }
    static void InstallPrograms(const QString& folder)
    {
        for (const char* name : {"ZOLen", "ZOLch", "ZOLgm", "ZOLmvken", "ZOLmvkch", "ZOLmvkgm"})
            PutExecutable(QDir(folder).filePath(QLatin1String(name)));
    }
    void InstallPrograms() { InstallPrograms(m_programs.path()); }
    // Runs the frame's `command` inside the event loop: the code the loop ended with.
    int ExitCodeOfCommand(int command)
    {
        return ExitCodeOf([this, command] { m_frame->Actions().Trigger(command); });
    }
    void Trigger(int command) { m_frame->Actions().Trigger(command); }
    // The frame of an installation with its editions, the analyzer's port open with the sender
    // running and a USB power sensor connected. TearDown lets the instruments go.
    CKesmarFormView& FrameWithInstruments()
    {
        InstallPrograms();
        m_sim = std::make_unique<SimulatedAnalyzer>();
        EXPECT_TRUE(m_sim->Start());
        qputenv(SerialPorts::kExtraPortsVariable, m_sim->SlavePath().toLocal8Bit());
        CKesmarFormView& view = *CreateFrame().GetActiveView();
        ConnectInstruments(view);
        return view;
    }
    void ConnectInstruments(CKesmarFormView& view)
    {
        PowerSensorSim::Install(SimulatedSensor{});
        view.m_ncom = QString::number(SerialPorts::NumberForDevice(m_sim->SlavePath()));
        ASSERT_EQ(view.SetComm(), 1);
        view.Timers().SetTimer(TimerId::commsendTimer, 10);
        g_nReceiverType = RX_NRPZ;
        ASSERT_EQ(rsnrpz_init("USB::0x0aad::*", true, true, &g_hNrpSession), NRP_SUCCESS);
    }
    // A file outside the settings folder.
    void putElsewhere(const char* name, const QByteArray& bytes)
    {
        QFile file(m_elsewhere.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A snapshot folder with a setting file and the .conf file naming it.
    QString PutSnapshot()
    {
        QDir().mkpath(m_elsewhere.filePath("snap"));
        QFile setting(m_elsewhere.filePath("snap/testmode.ccz"));
        setting.open(QIODevice::WriteOnly);
        setting.write("3");
        QFile conf(m_elsewhere.filePath("snap.conf"));
        conf.open(QIODevice::WriteOnly);
        conf.write(m_elsewhere.filePath("snap").toLocal8Bit());
        return conf.fileName();
    }

    QByteArray m_handedOn;
    const Edition m_edition = CurrentEdition();
    QString Folder(const QString& name) const { return SettingFolder() + name; }

    QTemporaryDir m_programs;
    QTemporaryDir m_elsewhere;
    std::unique_ptr<SimulatedAnalyzer> m_sim;
};

// The running edition's language is the one chosen; any other starts its edition, whatever the
// record named before (it may still name the edition of an earlier switch).
TEST_F(EditionCommandsTest, LanguageCommandsStartTheInstalledEditionBesideThisOne)
{
    struct Case {
        Language running;
        const char* install;
        int command;
        const char* program;  // nullptr: nothing happens
        const char* installAfter;
    } cases[] = {
        {LANG_ENGLISH, "0012345", ID_LANG_ENGLISH, nullptr, "0012345"},  // English while English
        {LANG_CHINESE, "0012345", ID_LANG_CHINESE, nullptr, "0012345"},  // Chinese runs: chosen
        {LANG_ENGLISH, "0012345", ID_LANG_CHINESE, "ZOLch", "1012345"},
        {LANG_CHINESE, "1012345", ID_LANG_GERMAN, "ZOLgm", "2012345"},
        {LANG_CHINESE, "1712345", ID_LANG_ENGLISH, "ZOLmvken", "0712345"},
        {LANG_CHINESE, "0012345", ID_LANG_ENGLISH, "ZOLen", "0012345"},  // the record names it already
        {LANG_CHINESE, "001234", ID_LANG_ENGLISH, nullptr, "001234"},  // shorter than seven characters
        {LANG_CHINESE, "", ID_LANG_ENGLISH, nullptr, ""},
    };
    InstallPrograms();
    CreateFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.install) + " -> " + std::to_string(c.command));
        SetEdition({c.running, false});
        putFile("Install_info.ccz", c.install);
        const size_t before = LaunchScript::Requests().size();
        const int code = ExitCodeOfCommand(c.command);
        EXPECT_EQ(fileBytes("Install_info.ccz"), QByteArray(c.installAfter));
        if (!c.program) {
            EXPECT_EQ(code, -1);
            EXPECT_EQ(LaunchScript::Requests().size(), before);
            continue;
        }
        EXPECT_EQ(code, kQuitExitCode);
        ASSERT_EQ(LaunchScript::Requests().size(), before + 1);
        EXPECT_EQ(LaunchScript::Requests().back().program, Program(c.program));
        EXPECT_TRUE(LaunchScript::Requests().back().arguments.isEmpty());
    }
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// A record that cannot be written is no switch: the record stays whole, the instruments stay
// open and no other edition starts.
TEST_F(EditionCommandsTest, ASwitchWhoseRecordCannotBeWrittenIsRefused)
{
    CKesmarFormView& view = FrameWithInstruments();
    ASSERT_FALSE(HasFatalFailure());
    putFile("Install_info.ccz", "1000001");
    int code = 0;
    {
        const FileSizeLimit full(0);
        code = ExitCodeOfCommand(ID_LANG_ENGLISH);
    }
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(LaunchScript::Requests().empty());
    EXPECT_EQ(fileBytes("Install_info.ccz"), QByteArray("1000001"));
    EXPECT_EQ(MessageBoxScript::LastText(),
              QString::fromUtf8("不能写入安装记录：%1").arg(SettingPath("Install_info.ccz")));
    // The one box of the refused command: none follows saying the record holds for this run.
    const size_t shown = MessageBoxScript::Shown().size();
    g_init = 6;
    view.Timers().Fire(TimerId::LayoutTimer);
    EXPECT_EQ(MessageBoxScript::Shown().size(), shown) << MessageBoxScript::LastText().toStdString();
    EXPECT_TRUE(view.m_MSComm.GetPortOpen());
    EXPECT_TRUE(view.Timers().IsRunning(TimerId::commsendTimer));
    EXPECT_NE(g_hNrpSession, 0u);
}

TEST_F(EditionCommandsTest, ChineseOnAnEnglishInstallationClosesTheInstrumentsFirst)
{
    CKesmarFormView& view = FrameWithInstruments();
    ASSERT_FALSE(HasFatalFailure());

    SetEdition({LANG_ENGLISH, false});
    putFile("Install_info.ccz", "0000001");
    EXPECT_EQ(ExitCodeOfCommand(ID_LANG_CHINESE), kQuitExitCode);
    EXPECT_EQ(fileBytes("Install_info.ccz"), QByteArray("1000001"));
    EXPECT_FALSE(view.m_MSComm.GetPortOpen());
    EXPECT_FALSE(view.Timers().IsRunning(TimerId::commsendTimer));
    EXPECT_EQ(g_hNrpSession, 0u);
    EXPECT_FALSE(PowerSensorSim::Settings().open);
}

// Started as the settings folder's "ZOL" (here: a test program with no edition beside it),
// the program finds the editions where the installation put them, or where the program
// started first lies.
TEST_F(EditionCommandsTest, EditionsAreFoundWhereTheyAreInstalledNotBesideTheRunningFile)
{
    QTemporaryDir firstStarted;
    QTemporaryDir emptyFolder;
    InstallPrograms(firstStarted.path());
    const QString handedOn = QDir(firstStarted.path()).filePath("ZOLen");
    struct Case {
        const char* what;
        QByteArray ini;
        QString handedOnFolder;
        QString expected;
    } cases[] = {
        {"recorded folder", "", QString(), QString()},  // filled below: m_programs
        {"handed on, nothing recorded", "[Other]\nKey=1\n", firstStarted.path(), handedOn},
        {"recorded folder without them", "[Install]\nProgramFolder=" + emptyFolder.path().toLocal8Bit() + "\n",
         firstStarted.path(), handedOn},
        {"a relative record is no record", "[Install]\nProgramFolder=shell\n", firstStarted.path(), handedOn},
    };
    InstallPrograms();
    cases[0].ini = "[Install]\nProgramFolder=" + m_programs.path().toLocal8Bit() + "\n";
    cases[0].handedOnFolder = firstStarted.path();
    cases[0].expected = Program("ZOLen");
    CreateFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useIni(c.ini);
        qputenv(kProgramFolderVariable, c.handedOnFolder.toLocal8Bit());
        putFile("Install_info.ccz", "1000001");
        const size_t before = LaunchScript::Requests().size();
        EXPECT_EQ(ExitCodeOfCommand(ID_LANG_ENGLISH), kQuitExitCode);
        ASSERT_EQ(LaunchScript::Requests().size(), before + 1);
        EXPECT_EQ(LaunchScript::Requests().back().program, c.expected);
    }
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    // The import restarts the running edition from there too.
    useIni("[Other]\nKey=1\n");
    qputenv(kProgramFolderVariable, firstStarted.path().toLocal8Bit());
    putFile("Install_info.ccz", "1000001");
    FileDialogScript::Answer(PutSnapshot());
    EXPECT_EQ(ExitCodeOfCommand(ID_IMPORT_CONFIG), kQuitExitCode);
    EXPECT_EQ(LaunchScript::Requests().back().program, QDir(firstStarted.path()).filePath("ZOLch"));
    EXPECT_EQ(fileBytes("testmode.ccz"), QByteArray("3"));

    // Found nowhere: the message names the recorded folder's path.
    useIni("[Install]\nProgramFolder=" + emptyFolder.path().toLocal8Bit() + "\n");
    qputenv(kProgramFolderVariable, emptyFolder.path().toLocal8Bit());
    EXPECT_EQ(ExitCodeOfCommand(ID_LANG_GERMAN), -1);
    EXPECT_EQ(MessageBoxScript::LastText(),
              QString::fromUtf8("找不到程序：%1").arg(QDir(emptyFolder.path()).filePath("ZOLgm")));
}

TEST_F(EditionCommandsTest, TheFirstStartedProgramHandsOnItsFolder)
{
    qunsetenv(kProgramFolderVariable);
    HandOnProgramFolder();
    EXPECT_EQ(qEnvironmentVariable(kProgramFolderVariable), QCoreApplication::applicationDirPath());
    qputenv(kProgramFolderVariable, "/opt/zol/bin");
    HandOnProgramFolder();
    EXPECT_EQ(qEnvironmentVariable(kProgramFolderVariable), QStringLiteral("/opt/zol/bin"));
    EXPECT_EQ(EditionProgramFolders(),
              (QStringList{m_programs.path(), QStringLiteral("/opt/zol/bin"), QCoreApplication::applicationDirPath()}));
}

// The language switch and the import close the instruments for the next program; when it
// does not start, this program goes on with its port, sender and receiver.
TEST_F(EditionCommandsTest, AFailedStartReopensThePortTheSenderAndTheReceiver)
{
    CKesmarFormView& view = FrameWithInstruments();
    ASSERT_FALSE(HasFatalFailure());
    putFile("Install_info.ccz", "1000001");
    const QString conf = PutSnapshot();
    LaunchScript::Fail(true);
    for (int command : {ID_LANG_ENGLISH, ID_IMPORT_CONFIG}) {
        SCOPED_TRACE(command);
        FileDialogScript::Answer(conf);
        EXPECT_EQ(ExitCodeOfCommand(command), -1);
        EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QString::fromUtf8("不能启动程序：")));
        EXPECT_TRUE(view.m_MSComm.GetPortOpen());
        EXPECT_EQ(view.Timers().Period(TimerId::commsendTimer), 10);
        EXPECT_NE(g_hNrpSession, 0u);
        EXPECT_TRUE(PowerSensorSim::Settings().open);
    }
    EXPECT_EQ(fileBytes("Install_info.ccz"), QByteArray("1000001"));
}

TEST_F(EditionCommandsTest, AMissingEditionProgramKeepsThisOneRunning)
{
    CreateFrame();
    putFile("Install_info.ccz", "0000001");
    EXPECT_EQ(ExitCodeOfCommand(ID_LANG_GERMAN), -1);
    EXPECT_EQ(fileBytes("Install_info.ccz"), QByteArray("0000001"));
    EXPECT_TRUE(LaunchScript::Requests().empty());
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("找不到程序：%1").arg(Program("ZOLgm")));

    // A program that does not start: the installation record is put back.
    InstallPrograms();
    LaunchScript::Fail(true);
    EXPECT_EQ(ExitCodeOfCommand(ID_LANG_GERMAN), -1);
    EXPECT_EQ(fileBytes("Install_info.ccz"), QByteArray("0000001"));
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("不能启动程序：%1").arg(Program("ZOLgm")));
}

// The tick names the edition that runs, not the record (which another program may have
// rewritten, or which cannot be read).
TEST_F(EditionCommandsTest, LanguageTicksFollowTheRunningEdition)
{
    CMainFrame& frame = CreateFrame();
    const std::pair<Language, const char*> cases[] = {
        {LANG_GERMAN, "2000001"}, {LANG_CHINESE, "0000001"}, {LANG_ENGLISH, "1000001"}};
    for (const auto& [running, install] : cases) {
        SCOPED_TRACE(install);
        SetEdition({running, false});
        putFile("Install_info.ccz", install);
        frame.Actions().UpdateAll();
        EXPECT_EQ(frame.Actions().Action(ID_LANG_ENGLISH)->isChecked(), running == LANG_ENGLISH);
        EXPECT_EQ(frame.Actions().Action(ID_LANG_CHINESE)->isChecked(), running == LANG_CHINESE);
        EXPECT_EQ(frame.Actions().Action(ID_LANG_GERMAN)->isChecked(), running == LANG_GERMAN);
    }
    QFile::remove(SettingPath("Install_info.ccz"));
    QDir().mkdir(SettingPath("Install_info.ccz"));
    frame.Actions().UpdateAll();
    EXPECT_TRUE(frame.Actions().Action(ID_LANG_ENGLISH)->isChecked());
}

TEST_F(EditionCommandsTest, SaveMakesATimeStampedSnapshotOfTheTopLevelSettingFiles)
{
    SetSnapshotClock([] { return QDateTime(QDate(2015, 11, 20), QTime(9, 5, 7)); });
    putFile("testmode.ccz", "2");
    putFile("AlarmUp.ccz", "-100.0");
    putFile("ALARMUP.CCZ", "-66.0");  // a spelling the program never reads
    putFile("pin.ccz", "123456");
    putFile("user_EN.ccz", "0");  // "1" would hold the start-up at the login
    putFile("access_gate.ccz", "3 0 0");
    putFile("ZOLch.ccz", "image");
    putFile("MixCalc.ccz", "image");
    putFile("loss.conf", kOldRxLossTable);
    QDir().mkpath(Folder("20100101000000"));
    QFile old(Folder("20100101000000/testmode.ccz"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("3");
    old.close();
    CreateFrame();

    const QString conf = m_elsewhere.filePath("snapshot");
    FileDialogScript::Answer(conf);
    Trigger(ID_SAVE_CONFIG);
    const QString folder = Folder("20151120090507/");
    EXPECT_EQ(ReadAll(conf + ".conf"), folder.toLocal8Bit());
    EXPECT_EQ(ReadAll(folder + "testmode.ccz"), QByteArray("2"));
    EXPECT_EQ(ReadAll(folder + "AlarmUp.ccz"), QByteArray("-100.0"));
    for (const char* absent : {"ALARMUP.CCZ", "pin.ccz", "user_EN.ccz", "access_gate.ccz", "zol.ini", "ZOLch.ccz",
                               "MixCalc.ccz", "loss.conf", "20100101000000"})
        EXPECT_FALSE(QFile::exists(folder + absent)) << absent;
    EXPECT_TRUE(FileDialogScript::Asked().back().save);
    EXPECT_EQ(FileDialogScript::Asked().back().filter, QStringLiteral("Configure File(*.conf);;All Files(*.*)"));

    // A second save in the same second gets a folder of its own.
    FileDialogScript::Answer(m_elsewhere.filePath("second.conf"));
    Trigger(ID_SAVE_CONFIG);
    EXPECT_EQ(ReadAll(m_elsewhere.filePath("second.conf")), Folder("20151120090507-2/").toLocal8Bit());
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(EditionCommandsTest, ASaveThatCannotWriteItsConfFileLeavesNoSnapshot)
{
    SetSnapshotClock([] { return QDateTime(QDate(2015, 11, 20), QTime(9, 5, 7)); });
    putFile("testmode.ccz", "2");
    CreateFrame();
    FileDialogScript::Answer(m_elsewhere.filePath("missing/folder/snapshot.conf"));
    Trigger(ID_SAVE_CONFIG);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("failed to save config file!"));
    EXPECT_FALSE(QFile::exists(Folder("20151120090507")));

    FileDialogScript::Answer(QString());  // Cancel
    Trigger(ID_SAVE_CONFIG);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}

TEST_F(EditionCommandsTest, ImportBringsBackOnlySettingFilesAndRestartsWithConfigStart)
{
    InstallPrograms();
    QDir().mkpath(m_elsewhere.filePath("snap/sub"));
    const auto put = [this](const char* name, const QByteArray& bytes) { putElsewhere(name, bytes); };
    put("snap/testmode.ccz", "2");
    put("snap/skin.ccz", "0000003");
    put("snap/pin.ccz", "000000");
    put("snap/ZOLch.ccz", "not a program");
    put("snap/Install_info.ccz", "2000001");
    put("snap/unknown_file.ccz", "x");
    put("snap/ZOL.ccz", "not a program");
    put("snap/comports.ccz", "x");
    put("snap/TETRA_A_im9_setup_default.ccz", "defaults");
    put("snap/sub/unit.ccz", "1");
    put("snap/notes.txt", "x");
    put("snap.conf", (m_elsewhere.filePath("snap") + "\\\r\n").toLocal8Bit());
    putFile("testmode.ccz", "1");
    putFile("Install_info.ccz", "1000001");
    CreateFrame();

    FileDialogScript::Answer(m_elsewhere.filePath("snap.conf"));
    EXPECT_EQ(ExitCodeOfCommand(ID_IMPORT_CONFIG), kQuitExitCode);
    EXPECT_EQ(fileBytes("testmode.ccz"), QByteArray("2"));
    EXPECT_EQ(fileBytes("skin.ccz"), QByteArray("0000003"));
    EXPECT_EQ(fileBytes("Install_info.ccz"), QByteArray("1000001"));
    EXPECT_EQ(fileBytes("TETRA_A_im9_setup_default.ccz"), QByteArray("defaults"));
    for (const char* absent : {"pin.ccz", "ZOLch.ccz", "notes.txt", "testmode.ccz.import", "unknown_file.ccz",
                               "ZOL.ccz", "comports.ccz"})
        EXPECT_FALSE(fileExists(QLatin1String(absent))) << absent;
    EXPECT_EQ(fileBytes("unit.ccz"), QByteArray());  // a subfolder's files stay there
    ASSERT_EQ(LaunchScript::Requests().size(), 1u);
    EXPECT_EQ(LaunchScript::Requests()[0].program, Program("ZOLch"));
    EXPECT_EQ(LaunchScript::Requests()[0].arguments, QStringList{QStringLiteral("-ConfigStart")});
}

// Nothing that holds or guards access comes in with a snapshot, whatever its spelling, and
// every file the import does not take is named: access files, unknown names, other spellings,
// links and named pipes. A subfolder is no file of the snapshot.
TEST_F(EditionCommandsTest, ImportTakesNoAccessFileAndNamesEveryFileItLeavesOut)
{
    InstallPrograms();
    QDir().mkpath(m_elsewhere.filePath("snap/sub"));
    const auto put = [this](const char* name, const QByteArray& bytes) { putElsewhere(name, bytes); };
    put("snap/testmode.ccz", "2");
    put("snap/TESTMODE.CCZ", "3");
    const char* leftOut[][2] = {{"user_EN.ccz", "0"},     {"USER_EN.CCZ", "0"},       {"pin.ccz", "000000"},
                                {"access_gate.ccz", "0 0 0"}, {"access_gate.lock", "1"}, {"zol.ini", "[Access]\n"},
                                {"notes.txt", "x"}};
    for (const auto& file : leftOut)
        put((QByteArray("snap/") + file[0]).constData(), file[1]);
    put("snap/sub/unit.ccz", "1");
    ASSERT_EQ(mkfifo(QFile::encodeName(m_elsewhere.filePath("snap/AlarmUp.ccz")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(m_elsewhere.filePath("snap/testmode.ccz"), m_elsewhere.filePath("snap/skin.ccz")));
    put("snap.conf", m_elsewhere.filePath("snap").toLocal8Bit());
    putFile("pin.ccz", "");
    CreateFrame();
    putFile("user_EN.ccz", "1");  // the login switch on, after this start's login

    FileDialogScript::Answer(m_elsewhere.filePath("snap.conf"));
    EXPECT_EQ(ExitCodeOfCommand(ID_IMPORT_CONFIG), kQuitExitCode);
    EXPECT_EQ(fileBytes("testmode.ccz"), QByteArray("2"));
    EXPECT_EQ(fileBytes("user_EN.ccz"), QByteArray("1"));
    EXPECT_TRUE(fileBytes("pin.ccz").isEmpty());
    EXPECT_NE(fileBytes("access_gate.ccz"), QByteArray("0 0 0"));
    EXPECT_NE(fileBytes("zol.ini"), QByteArray("[Access]\n"));
    const QString told = MessageBoxScript::LastText();
    EXPECT_TRUE(told.startsWith(QString::fromUtf8("以下文件未导入"))) << told.toStdString();
    QStringList named = {QStringLiteral("TESTMODE.CCZ"), QStringLiteral("AlarmUp.ccz"), QStringLiteral("skin.ccz")};
    for (const auto& file : leftOut)
        named << QString::fromLatin1(file[0]);
    QStringList listed = told.section(QString::fromUtf8("："), 1).split(QStringLiteral(", "));
    listed.sort();
    named.sort();
    EXPECT_EQ(listed, named) << told.toStdString();
}

// A file no setting file can be (larger than any of them) is not copied in for the restart
// to drop without a word: it is left out and named, and the rest comes back.
TEST_F(EditionCommandsTest, ImportLeavesOutAndNamesAFileTooLargeForASetting)
{
    InstallPrograms();
    QDir().mkpath(m_elsewhere.filePath("snap"));
    const auto put = [this](const char* name, const QByteArray& bytes) { putElsewhere(name, bytes); };
    put("snap/testmode.ccz", "2");
    put("snap/dbmset.ccz", QByteArray(kMaxSettingFileBytes + 1, '1'));
    put("snap.conf", m_elsewhere.filePath("snap").toLocal8Bit());
    putFile("dbmset.ccz", "-140.0\r\n-70.0");
    putFile("testmode.ccz", "1");
    CreateFrame();

    FileDialogScript::Answer(m_elsewhere.filePath("snap.conf"));
    EXPECT_EQ(ExitCodeOfCommand(ID_IMPORT_CONFIG), kQuitExitCode);
    EXPECT_EQ(fileBytes("testmode.ccz"), QByteArray("2"));
    EXPECT_EQ(fileBytes("dbmset.ccz"), QByteArray("-140.0\r\n-70.0"));
    EXPECT_EQ(MessageBoxScript::LastText(),
              QString::fromUtf8("以下文件未导入（不是可导入的设置文件、不是普通文件或过大）：dbmset.ccz"));
    EXPECT_EQ(LaunchScript::Requests().size(), 1u);
}

// A named pipe chosen as the .conf file is refused at once, not read; a damaged one is
// named as unreadable, its bytes not shown as a folder.
TEST_F(EditionCommandsTest, ImportOfAConfFileThatIsAPipeIsRefused)
{
    InstallPrograms();
    CreateFrame();
    putElsewhere("damaged.conf", QByteArray("\x01\x02/snap\x7f", 8));
    FileDialogScript::Answer(m_elsewhere.filePath("damaged.conf"));
    EXPECT_EQ(ExitCodeOfCommand(ID_IMPORT_CONFIG), -1);
    EXPECT_EQ(MessageBoxScript::LastText(),
              QString::fromUtf8("不能读取配置文件：%1").arg(m_elsewhere.filePath("damaged.conf")));
    const QString pipe = m_elsewhere.filePath("pipe.conf");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    FileDialogScript::Answer(pipe);
    EXPECT_EQ(ExitCodeOfCommand(ID_IMPORT_CONFIG), -1);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("不能读取配置文件：%1").arg(pipe));
    EXPECT_TRUE(LaunchScript::Requests().empty());
}

// An older snapshot may spell a setting otherwise: it comes back under the name the program
// reads, replacing that file; where both spellings are there, the program's own wins.
TEST_F(EditionCommandsTest, ImportWritesEachSettingUnderTheNameTheProgramReads)
{
    InstallPrograms();
    QDir().mkpath(m_elsewhere.filePath("snap"));
    const auto put = [this](const char* name, const QByteArray& bytes) { putElsewhere(name, bytes); };
    put("snap/ALARMUP.CCZ", "-66.0");
    put("snap/TESTMODE.CCZ", "9");
    put("snap/testmode.ccz", "2");
    put("snap/AMPS_IM3_SETUP.CCZ", "086908940");
    put("snap.conf", m_elsewhere.filePath("snap").toLocal8Bit());
    putFile("AlarmUp.ccz", "-77.0");
    putFile("testmode.ccz", "1");
    CreateFrame();

    FileDialogScript::Answer(m_elsewhere.filePath("snap.conf"));
    EXPECT_EQ(ExitCodeOfCommand(ID_IMPORT_CONFIG), kQuitExitCode);
    EXPECT_EQ(fileBytes("AlarmUp.ccz"), QByteArray("-66.0"));
    EXPECT_EQ(fileBytes("testmode.ccz"), QByteArray("2"));
    EXPECT_EQ(fileBytes("amps_im3_setup.ccz"), QByteArray("086908940"));
    for (const char* absent : {"ALARMUP.CCZ", "TESTMODE.CCZ", "AMPS_IM3_SETUP.CCZ"})
        EXPECT_FALSE(fileExists(QLatin1String(absent))) << absent;
    for (const QString& name : QDir(SettingFolder()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(name.endsWith(QStringLiteral(".import"))) << name.toStdString();
}

TEST_F(EditionCommandsTest, ImportOfAFolderWithoutSettingFilesStillRestarts)
{
    InstallPrograms();
    QDir().mkpath(m_elsewhere.filePath("empty"));
    QFile conf(m_elsewhere.filePath("empty.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write((m_elsewhere.filePath("empty") + "/").toLocal8Bit());
    conf.close();
    putFile("testmode.ccz", "2");
    CreateFrame();
    FileDialogScript::Answer(conf.fileName());
    EXPECT_EQ(ExitCodeOfCommand(ID_IMPORT_CONFIG), kQuitExitCode);
    EXPECT_EQ(fileBytes("testmode.ccz"), QByteArray("2"));
    EXPECT_EQ(LaunchScript::Requests().size(), 1u);
}

TEST_F(EditionCommandsTest, AnImportThatCannotBeDoneKeepsTheProgramAndItsSettings)
{
    const QString confPath = PutSnapshot();
    putFile("testmode.ccz", "1");
    CreateFrame();

    struct Case {
        QString answer;
        QString message;
    } cases[] = {
        {m_elsewhere.filePath("none.conf"),
         QString::fromUtf8("不能读取配置文件：%1").arg(m_elsewhere.filePath("none.conf"))},
        {confPath, QString::fromUtf8("找不到程序：%1").arg(Program("ZOLch"))},  // no program
    };
    for (const Case& c : cases) {
        FileDialogScript::Answer(c.answer);
        EXPECT_EQ(ExitCodeOfCommand(ID_IMPORT_CONFIG), -1);
        EXPECT_EQ(MessageBoxScript::LastText(), c.message);
    }
    EXPECT_EQ(fileBytes("testmode.ccz"), QByteArray("1"));
    EXPECT_TRUE(LaunchScript::Requests().empty());
}

// A setting the import may not replace (marked read-only, or a folder standing under its name)
// refuses the whole import before any file changes: no setting of the snapshot comes in beside
// the ones that did not, and the program goes on as it was.
TEST_F(EditionCommandsTest, AnImportThatCannotReplaceEverySettingChangesNone)
{
    InstallPrograms();
    QDir().mkpath(m_elsewhere.filePath("snap"));
    const auto put = [this](const char* name, const QByteArray& bytes) { putElsewhere(name, bytes); };
    put("snap/AlarmUp.ccz", "-66.0");
    put("snap/testmode.ccz", "2");
    put("snap/unit.ccz", "1");
    put("snap.conf", m_elsewhere.filePath("snap").toLocal8Bit());
    CreateFrame();

    const std::function<void()> blockers[] = {
        [this] { ASSERT_TRUE(QFile::setPermissions(SettingPath("unit.ccz"), QFileDevice::ReadOwner)); },
        [this] {
            QFile::remove(SettingPath("unit.ccz"));
            ASSERT_TRUE(QDir().mkpath(SettingPath("unit.ccz")));
        },
    };
    for (const auto& block : blockers) {
        QFile::remove(SettingPath("unit.ccz"));
        QDir(SettingPath("unit.ccz")).removeRecursively();
        putFile("AlarmUp.ccz", "-77.0");
        putFile("testmode.ccz", "1");
        putFile("unit.ccz", "0");
        block();
        MessageBoxScript::Clear();
        FileDialogScript::Answer(m_elsewhere.filePath("snap.conf"));
        EXPECT_EQ(ExitCodeOfCommand(ID_IMPORT_CONFIG), -1);
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("不能导入配置文件"));
        EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(fileBytes("AlarmUp.ccz"), QByteArray("-77.0"));
        EXPECT_EQ(fileBytes("testmode.ccz"), QByteArray("1"));
        if (QFileInfo(SettingPath("unit.ccz")).isFile()) {
            EXPECT_EQ(fileBytes("unit.ccz"), QByteArray("0"));
        }
        for (const QString& name : QDir(SettingFolder()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.endsWith(QStringLiteral(".import"))) << name.toStdString();
    }
    EXPECT_TRUE(LaunchScript::Requests().empty());
    QFile::setPermissions(SettingPath("unit.ccz"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(EditionCommandsTest, ReceiveLossImportTakesOnlyAWholeTableAndKeepsTheOldOne)
{
    const QByteArray table = "001.5002.0000.0-01.5003.3004.4005.5006.6007.7008.8009.9001.1002.2";
    ASSERT_EQ(table.size(), 65);
    const QByteArray bad[] = {
        table.left(64),
        table + "0",
        QByteArray(table).replace(5, 5, "00x.0"),
        QByteArray(table).replace(60, 5, "     "),
        QByteArray(table).replace(0, 5, "012.3"),  // outside -99.9 .. 9.9 dB: read as 0
        QByteArray(table).replace(10, 5, "9.999"),
        QByteArray(table).replace(20, 5, "-99.9").replace(25, 5, "10.00"),
    };
    putFile("loss.conf", kOldRxLossTable);
    CreateFrame();
    for (const QByteArray& text : bad) {
        QFile file(m_elsewhere.filePath("bad.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        FileDialogScript::Answer(file.fileName());
        Trigger(ID_IMPORT_RX_LOSS);
        EXPECT_EQ(MessageBoxScript::LastText(),
                  QString::fromUtf8("Rx 损耗补偿配置文件格式不正确：%1").arg(file.fileName()))
            << text.toStdString();
        EXPECT_EQ(fileBytes("loss.conf"), kOldRxLossTable);
    }
    EXPECT_EQ(MessageBoxScript::Shown().size(), std::size(bad));

    QFile good(m_elsewhere.filePath("RxLoss.conf"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(table + "\r\n");
    good.close();
    FileDialogScript::Answer(good.fileName());
    Trigger(ID_IMPORT_RX_LOSS);
    EXPECT_EQ(fileBytes("loss.conf"), table + "\r\n");
    EXPECT_EQ(fileBytes("loss.conf.bak"), kOldRxLossTable);
    EXPECT_EQ(MessageBoxScript::Shown().size(), std::size(bad));
    EXPECT_EQ(FileDialogScript::Asked().back().directory, QStringLiteral("RxLoss.conf"));
}

// A named pipe or a device chosen as the table is refused at once, never read (the read would
// wait for a writer that never comes); and no table is chosen while a run goes.
TEST_F(EditionCommandsTest, ReceiveLossImportRefusesAFileThatIsNotRegularAndWaitsForTheRun)
{
    putFile("loss.conf", kOldRxLossTable);
    CreateFrame();
    const QString pipe = m_elsewhere.filePath("pipe.conf");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = m_elsewhere.filePath("zero.conf");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    for (const QString& chosen : {pipe, device}) {
        FileDialogScript::Answer(chosen);
        Trigger(ID_IMPORT_RX_LOSS);
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("无法读取 %1：不是普通文件").arg(chosen));
        EXPECT_EQ(fileBytes("loss.conf"), kOldRxLossTable);
    }

    m_frame->GetActiveView()->m_btnStartStop->setText(QStringLiteral("停止测量"));
    const size_t asked = FileDialogScript::Asked().size();
    Trigger(ID_IMPORT_RX_LOSS);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("\n请先停止测量！"));
    EXPECT_EQ(FileDialogScript::Asked().size(), asked);
}

TEST_F(EditionCommandsTest, HandbookAndUpgradePagesOpenWithTheDesktop)
{
    const QByteArray ini = "[Upgrade]\nEurope=https://eu.invalid/zol\nAmerica=https://us.invalid/zol\n"
                           "AsiaPacific=service@ap.invalid\n";
    putFile("zol.ini", ini);
    ASSERT_TRUE(g_iniFile.Load(SettingPath("zol.ini")));
    putFile("ZOL_Handbook.html", "<html></html>");
    CreateFrame();
    for (int id : {ID_HANDBOOK, ID_UPGRADE_EUROPE, ID_UPGRADE_AMERICA, ID_UPGRADE_ASIA_PACIFIC})
        Trigger(id);
    ASSERT_EQ(LaunchScript::Requests().size(), 4u);
    EXPECT_EQ(LaunchScript::Requests()[0].url, QUrl::fromLocalFile(SettingPath("ZOL_Handbook.html")));
    EXPECT_EQ(LaunchScript::Requests()[1].url, QUrl("https://eu.invalid/zol"));
    EXPECT_EQ(LaunchScript::Requests()[2].url, QUrl("https://us.invalid/zol"));
    EXPECT_EQ(LaunchScript::Requests()[3].url, QUrl("mailto:service@ap.invalid"));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    g_iniFile = CIniFile();
    Trigger(ID_UPGRADE_EUROPE);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("没有设置软件升级地址（zol.ini 的 [Upgrade] Europe）"));
    const QString failed = QString::fromUtf8("不能打开 ZOL 手册：%1").arg(SettingPath("ZOL_Handbook.html"));
    LaunchScript::Fail(true);
    Trigger(ID_HANDBOOK);
    EXPECT_EQ(MessageBoxScript::LastText(),
              QString::fromUtf8("没有能打开 HTML 文件的程序，无法显示 ZOL 手册。手册在：%1").arg(SettingPath("ZOL_Handbook.html")));
    // An address that nothing can show is told as well.
    ASSERT_TRUE(g_iniFile.Load(SettingPath("zol.ini")));
    Trigger(ID_UPGRADE_ASIA_PACIFIC);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("不能打开软件升级地址：service@ap.invalid"));

    // A missing handbook is told before the desktop is asked (its opener would report success).
    LaunchScript::Fail(false);
    QFile::remove(SettingPath("ZOL_Handbook.html"));
    const size_t before = LaunchScript::Requests().size();
    const size_t shown = MessageBoxScript::Shown().size();
    Trigger(ID_HANDBOOK);
    EXPECT_EQ(LaunchScript::Requests().size(), before);
    EXPECT_EQ(MessageBoxScript::Shown().size(), shown + 1);
    EXPECT_EQ(MessageBoxScript::LastText(), failed);
}

// The handbook is opened by the desktop's opener, whose end tells whether anything could show
// it: an opener that fails (as xdg-open does with 3 where no program shows HTML) or that is not
// there gives the message; one that shows it gives none.
TEST_F(EditionCommandsTest, AHandbookThatNothingCanShowIsReported)
{
    LaunchScript::End();  // the real opener runs: a script that notes its argument
    putFile("ZOL_Handbook.html", "<html></html>");
    const QString handbook = SettingPath("ZOL_Handbook.html");
    // What is missing, and where the handbook is.
    const QString failed = QString::fromUtf8("没有能打开 HTML 文件的程序，无法显示 ZOL 手册。手册在：%1").arg(handbook);
    const QString noted = m_elsewhere.filePath("opened");
    CreateFrame();
    struct Case {
        const char* what;
        int exitCode;  // -1: no opener there
        bool reported;
    } cases[] = {{"nothing can show it", 3, true}, {"shown", 0, false}, {"no opener", -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString opener = m_elsewhere.filePath(QStringLiteral("opener%1").arg(c.exitCode));
        if (c.exitCode >= 0) {
            QFile script(opener);
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s' \"$*\" >'" + noted.toLocal8Bit() + "'\nexit " +
                         QByteArray::number(c.exitCode) + "\n");
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        SetDesktopOpener(opener);
        QFile::remove(noted);
        const size_t shown = MessageBoxScript::Shown().size();
        Trigger(ID_HANDBOOK);
        // The opener is let go once its end has been looked at.
        const QPointer<QProcess> process = DesktopOpeners()->findChild<QProcess*>();
        ASSERT_FALSE(process.isNull());
        ASSERT_TRUE(WaitFor([&process] { return process.isNull(); }));
        EXPECT_EQ(MessageBoxScript::Shown().size(), shown + (c.reported ? 1 : 0));
        if (c.reported) {
            EXPECT_EQ(MessageBoxScript::LastText(), failed);
        }
        if (c.exitCode >= 0) {
            EXPECT_EQ(ReadAll(noted), handbook.toLocal8Bit());
        }
    }
    SetDesktopOpener(QString());
}

// Quitting while the opener still works: the exit neither ends the opener nor reports it (an
// opener that fails after the window has gone would hold the exit with a message).
TEST_F(EditionCommandsTest, TheHandbooksOpenerOutlivesTheWindowAndIsNotReported)
{
    LaunchScript::End();
    putFile("ZOL_Handbook.html", "<html></html>");
    const QString go = m_elsewhere.filePath("go");
    const QString done = m_elsewhere.filePath("done");
    const QString opener = m_elsewhere.filePath("slow-opener");
    {
        // It shows nothing (exit 3), and only after the window has gone.
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nwhile [ ! -e '" + go.toLocal8Bit() + "' ]; do sleep 0.05; done\necho $$ >'"
                     + done.toLocal8Bit() + "'\nexit 3\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    SetDesktopOpener(opener);
    CreateFrame();
    const size_t shown = MessageBoxScript::Shown().size();
    Trigger(ID_HANDBOOK);
    const QPointer<QProcess> process = DesktopOpeners()->findChild<QProcess*>();
    ASSERT_FALSE(process.isNull());
    m_frame.reset();  // the window is gone, as at the exit
    EXPECT_FALSE(process.isNull());
    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(done); }));  // it ran on
    ASSERT_TRUE(WaitFor([&process] { return process.isNull(); }));  // and its end was looked at
    EXPECT_EQ(MessageBoxScript::Shown().size(), shown);
    SetDesktopOpener(QString());
}

// The handbook the repository ships: the operator's pages, with the program's own names.
TEST(Handbook, TheShippedHandbookDescribesTheProgram)
{
    QFile file(QStringLiteral(ZOL_SOURCE_DIR "/resources/ZOL_Handbook.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* phrase : {"启动测量", "点频模式", "扫频", "Ctrl+M", "Install_info.ccz", "保存配置文件"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
}
