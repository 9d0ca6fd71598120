// The language commands, the configuration snapshots, the receive-loss import, the handbook
// and the software-upgrade commands, with the launches recorded instead of made.
#include "tests/shell/FrameFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "common/ExternalReceiver.h"
#include "common/IniFile.h"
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

namespace {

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

void PutExecutable(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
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
        LaunchScript::Begin(m_programs.path());
        g_iniFile = CIniFile();
    }
    void TearDown() override
    {
        SetSnapshotClock({});
        LaunchScript::End();
        FileDialogScript::End();
        MessageBoxScript::End();
        FrameTestCase::TearDown();
        TimerHub::SetDeterministic(false);
        g_iniFile = CIniFile();
    }
    QString Program(const char* name) const { return QDir(m_programs.path()).filePath(QLatin1String(name)); }
    void InstallPrograms()
    {
        for (const char* name : {"ZOLen", "ZOLch", "ZOLgm", "ZOLmvken", "ZOLmvkch", "ZOLmvkgm"})
            PutExecutable(Program(name));
    }
    QString Folder(const QString& name) const { return SettingFolder() + name; }

    QTemporaryDir m_programs;
    QTemporaryDir m_elsewhere;
};

TEST_F(EditionCommandsTest, LanguageCommandsStartTheInstalledEditionBesideThisOne)
{
    struct Case {
        const char* install;
        int command;
        const char* program;  // nullptr: nothing happens
        const char* installAfter;
    } cases[] = {
        {"0012345", ID_LANG_ENGLISH, nullptr, "0012345"},  // English while English
        {"0012345", ID_LANG_CHINESE, "ZOLch", "1012345"},
        {"1012345", ID_LANG_GERMAN, "ZOLgm", "2012345"},
        {"1712345", ID_LANG_ENGLISH, "ZOLmvken", "0712345"},
        {"001234", ID_LANG_CHINESE, nullptr, "001234"},    // shorter than seven characters
        {"", ID_LANG_CHINESE, nullptr, ""},
    };
    InstallPrograms();
    CMainFrame& frame = CreateFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.install) + " -> " + std::to_string(c.command));
        putFile("Install_info.ccz", c.install);
        const size_t before = LaunchScript::Requests().size();
        const int code = ExitCodeOf([&] { frame.Actions().Trigger(c.command); });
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

TEST_F(EditionCommandsTest, ChineseOnAnEnglishInstallationClosesTheInstrumentsFirst)
{
    InstallPrograms();
    SimulatedAnalyzer sim;
    ASSERT_TRUE(sim.Start());
    qputenv(SerialPorts::kExtraPortsVariable, sim.SlavePath().toLocal8Bit());
    CMainFrame& frame = CreateFrame();
    PowerSensorSim::Install(SimulatedSensor{});
    CKesmarFormView& view = *frame.GetActiveView();
    view.m_ncom = QString::number(SerialPorts::NumberForDevice(sim.SlavePath()));
    ASSERT_EQ(view.SetComm(), 1);
    view.Timers().SetTimer(TimerId::commsendTimer, 10);
    g_nReceiverType = RX_NRPZ;
    ASSERT_EQ(rsnrpz_init("USB::0x0aad::*", true, true, &g_hNrpSession), NRP_SUCCESS);

    putFile("Install_info.ccz", "0000001");
    EXPECT_EQ(ExitCodeOf([&] { frame.Actions().Trigger(ID_LANG_CHINESE); }), kQuitExitCode);
    EXPECT_EQ(fileBytes("Install_info.ccz"), QByteArray("1000001"));
    EXPECT_FALSE(view.m_MSComm.GetPortOpen());
    EXPECT_FALSE(view.Timers().IsRunning(TimerId::commsendTimer));
    EXPECT_EQ(g_hNrpSession, 0u);
    EXPECT_FALSE(PowerSensorSim::Settings().open);
    qunsetenv(SerialPorts::kExtraPortsVariable);
    PowerSensorSim::Reset();
    ResetExternalReceiver();
}

TEST_F(EditionCommandsTest, AMissingEditionProgramKeepsThisOneRunning)
{
    CMainFrame& frame = CreateFrame();
    putFile("Install_info.ccz", "0000001");
    EXPECT_EQ(ExitCodeOf([&] { frame.Actions().Trigger(ID_LANG_GERMAN); }), -1);
    EXPECT_EQ(fileBytes("Install_info.ccz"), QByteArray("0000001"));
    EXPECT_TRUE(LaunchScript::Requests().empty());
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("找不到程序：%1").arg(Program("ZOLgm")));

    // A program that does not start: the installation record is put back.
    InstallPrograms();
    LaunchScript::Fail(true);
    EXPECT_EQ(ExitCodeOf([&] { frame.Actions().Trigger(ID_LANG_GERMAN); }), -1);
    EXPECT_EQ(fileBytes("Install_info.ccz"), QByteArray("0000001"));
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("不能启动程序：%1").arg(Program("ZOLgm")));
}

TEST_F(EditionCommandsTest, LanguageTicksFollowInstallInfo)
{
    CMainFrame& frame = CreateFrame();
    putFile("Install_info.ccz", "2000001");
    frame.Actions().UpdateAll();
    EXPECT_FALSE(frame.Actions().Action(ID_LANG_ENGLISH)->isChecked());
    EXPECT_FALSE(frame.Actions().Action(ID_LANG_CHINESE)->isChecked());
    EXPECT_TRUE(frame.Actions().Action(ID_LANG_GERMAN)->isChecked());
    // A record that cannot be opened leaves the ticks as they are.
    QFile::remove(SettingPath("Install_info.ccz"));
    QDir().mkdir(SettingPath("Install_info.ccz"));
    frame.Actions().UpdateAll();
    EXPECT_TRUE(frame.Actions().Action(ID_LANG_GERMAN)->isChecked());
}

TEST_F(EditionCommandsTest, SaveMakesATimeStampedSnapshotOfTheTopLevelSettingFiles)
{
    SetSnapshotClock([] { return QDateTime(QDate(2015, 11, 20), QTime(9, 5, 7)); });
    putFile("testmode.ccz", "2");
    putFile("AlarmUp.CCZ", "-100.0");
    putFile("pin.ccz", "123456");
    putFile("ZOLch.ccz", "image");
    putFile("MixCalc.ccz", "image");
    putFile("loss.conf", "table");
    QDir().mkpath(Folder("20100101000000"));
    QFile old(Folder("20100101000000/testmode.ccz"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("3");
    old.close();
    CMainFrame& frame = CreateFrame();

    const QString conf = m_elsewhere.filePath("snapshot");
    FileDialogScript::Answer(conf);
    frame.Actions().Trigger(ID_SAVE_CONFIG);
    const QString folder = Folder("20151120090507/");
    EXPECT_EQ(ReadAll(conf + ".conf"), folder.toLocal8Bit());
    EXPECT_EQ(ReadAll(folder + "testmode.ccz"), QByteArray("2"));
    EXPECT_EQ(ReadAll(folder + "AlarmUp.CCZ"), QByteArray("-100.0"));
    for (const char* absent : {"pin.ccz", "ZOLch.ccz", "MixCalc.ccz", "loss.conf", "20100101000000"})
        EXPECT_FALSE(QFile::exists(folder + absent)) << absent;
    EXPECT_TRUE(FileDialogScript::Asked().back().save);
    EXPECT_EQ(FileDialogScript::Asked().back().filter, QStringLiteral("Configure File(*.conf);;All Files(*.*)"));

    // A second save in the same second gets a folder of its own.
    FileDialogScript::Answer(m_elsewhere.filePath("second.conf"));
    frame.Actions().Trigger(ID_SAVE_CONFIG);
    EXPECT_EQ(ReadAll(m_elsewhere.filePath("second.conf")), Folder("20151120090507-2/").toLocal8Bit());
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(EditionCommandsTest, ASaveThatCannotWriteItsConfFileLeavesNoSnapshot)
{
    SetSnapshotClock([] { return QDateTime(QDate(2015, 11, 20), QTime(9, 5, 7)); });
    putFile("testmode.ccz", "2");
    CMainFrame& frame = CreateFrame();
    FileDialogScript::Answer(m_elsewhere.filePath("missing/folder/snapshot.conf"));
    frame.Actions().Trigger(ID_SAVE_CONFIG);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("failed to save config file!"));
    EXPECT_FALSE(QFile::exists(Folder("20151120090507")));

    FileDialogScript::Answer(QString());  // Cancel
    frame.Actions().Trigger(ID_SAVE_CONFIG);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}

TEST_F(EditionCommandsTest, ImportBringsBackOnlySettingFilesAndRestartsWithConfigStart)
{
    InstallPrograms();
    QDir().mkpath(m_elsewhere.filePath("snap/sub"));
    auto put = [this](const char* name, const QByteArray& bytes) {
        QFile file(m_elsewhere.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    put("snap/testmode.ccz", "2");
    put("snap/skin.ccz", "0000003");
    put("snap/pin.ccz", "000000");
    put("snap/ZOLch.ccz", "not a program");
    put("snap/Install_info.ccz", "2000001");
    put("snap/sub/unit.ccz", "1");
    put("snap/notes.txt", "x");
    put("snap.conf", (m_elsewhere.filePath("snap") + "\\\r\n").toLocal8Bit());
    putFile("testmode.ccz", "1");
    putFile("Install_info.ccz", "1000001");
    CMainFrame& frame = CreateFrame();

    FileDialogScript::Answer(m_elsewhere.filePath("snap.conf"));
    EXPECT_EQ(ExitCodeOf([&] { frame.Actions().Trigger(ID_IMPORT_CONFIG); }), kQuitExitCode);
    EXPECT_EQ(fileBytes("testmode.ccz"), QByteArray("2"));
    EXPECT_EQ(fileBytes("skin.ccz"), QByteArray("0000003"));
    EXPECT_EQ(fileBytes("Install_info.ccz"), QByteArray("1000001"));
    for (const char* absent : {"pin.ccz", "ZOLch.ccz", "notes.txt", "testmode.ccz.import"})
        EXPECT_FALSE(fileExists(QLatin1String(absent))) << absent;
    EXPECT_EQ(fileBytes("unit.ccz"), QByteArray());  // a subfolder's files stay there
    ASSERT_EQ(LaunchScript::Requests().size(), 1u);
    EXPECT_EQ(LaunchScript::Requests()[0].program, Program("ZOLch"));
    EXPECT_EQ(LaunchScript::Requests()[0].arguments, QStringList{QStringLiteral("-ConfigStart")});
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
    CMainFrame& frame = CreateFrame();
    FileDialogScript::Answer(conf.fileName());
    EXPECT_EQ(ExitCodeOf([&] { frame.Actions().Trigger(ID_IMPORT_CONFIG); }), kQuitExitCode);
    EXPECT_EQ(fileBytes("testmode.ccz"), QByteArray("2"));
    EXPECT_EQ(LaunchScript::Requests().size(), 1u);
}

TEST_F(EditionCommandsTest, AnImportThatCannotBeDoneKeepsTheProgramAndItsSettings)
{
    QDir().mkpath(m_elsewhere.filePath("snap"));
    QFile setting(m_elsewhere.filePath("snap/testmode.ccz"));
    ASSERT_TRUE(setting.open(QIODevice::WriteOnly));
    setting.write("3");
    setting.close();
    QFile conf(m_elsewhere.filePath("snap.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(m_elsewhere.filePath("snap").toLocal8Bit());
    conf.close();
    putFile("testmode.ccz", "1");
    CMainFrame& frame = CreateFrame();

    struct Case {
        QString answer;
        QString message;
    } cases[] = {
        {m_elsewhere.filePath("none.conf"),
         QString::fromUtf8("不能读取配置文件：%1").arg(m_elsewhere.filePath("none.conf"))},
        {conf.fileName(), QString::fromUtf8("找不到程序：%1").arg(Program("ZOLch"))},  // no program
    };
    for (const Case& c : cases) {
        FileDialogScript::Answer(c.answer);
        EXPECT_EQ(ExitCodeOf([&] { frame.Actions().Trigger(ID_IMPORT_CONFIG); }), -1);
        EXPECT_EQ(MessageBoxScript::LastText(), c.message);
    }
    EXPECT_EQ(fileBytes("testmode.ccz"), QByteArray("1"));
    EXPECT_TRUE(LaunchScript::Requests().empty());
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
    };
    putFile("loss.conf", "old table");
    CMainFrame& frame = CreateFrame();
    for (const QByteArray& text : bad) {
        QFile file(m_elsewhere.filePath("bad.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        FileDialogScript::Answer(file.fileName());
        frame.Actions().Trigger(ID_IMPORT_RX_LOSS);
        EXPECT_EQ(MessageBoxScript::LastText(),
                  QString::fromUtf8("Rx 损耗补偿配置文件格式不正确：%1").arg(file.fileName()))
            << text.toStdString();
        EXPECT_EQ(fileBytes("loss.conf"), QByteArray("old table"));
    }
    EXPECT_EQ(MessageBoxScript::Shown().size(), std::size(bad));

    QFile good(m_elsewhere.filePath("RxLoss.conf"));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(table + "\r\n");
    good.close();
    FileDialogScript::Answer(good.fileName());
    frame.Actions().Trigger(ID_IMPORT_RX_LOSS);
    EXPECT_EQ(fileBytes("loss.conf"), table + "\r\n");
    EXPECT_EQ(fileBytes("loss.conf.bak"), QByteArray("old table"));
    EXPECT_EQ(MessageBoxScript::Shown().size(), std::size(bad));
    EXPECT_EQ(FileDialogScript::Asked().back().directory, QStringLiteral("RxLoss.conf"));
}

TEST_F(EditionCommandsTest, HandbookAndUpgradePagesOpenWithTheDesktop)
{
    const QByteArray ini = "[Upgrade]\nEurope=https://eu.invalid/zol\nAmerica=https://us.invalid/zol\n"
                           "AsiaPacific=service@ap.invalid\n";
    putFile("zol.ini", ini);
    ASSERT_TRUE(g_iniFile.Load(SettingPath("zol.ini")));
    CMainFrame& frame = CreateFrame();
    for (int id : {ID_HANDBOOK, ID_UPGRADE_EUROPE, ID_UPGRADE_AMERICA, ID_UPGRADE_ASIA_PACIFIC})
        frame.Actions().Trigger(id);
    ASSERT_EQ(LaunchScript::Requests().size(), 4u);
    EXPECT_EQ(LaunchScript::Requests()[0].url, QUrl::fromLocalFile(SettingPath("ZOL_Handbook.chm")));
    EXPECT_EQ(LaunchScript::Requests()[1].url, QUrl("https://eu.invalid/zol"));
    EXPECT_EQ(LaunchScript::Requests()[2].url, QUrl("https://us.invalid/zol"));
    EXPECT_EQ(LaunchScript::Requests()[3].url, QUrl("mailto:service@ap.invalid"));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    g_iniFile = CIniFile();
    frame.Actions().Trigger(ID_UPGRADE_EUROPE);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("没有设置软件升级地址（zol.ini 的 [Upgrade] Europe）"));
    LaunchScript::Fail(true);
    frame.Actions().Trigger(ID_HANDBOOK);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("不能打开 ZOL 手册：%1").arg(SettingPath("ZOL_Handbook.chm")));
}
