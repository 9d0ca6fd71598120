/*
 * Starts the whole application object in a settings folder prepared for the test, then checks the
 * globals, the setting files, the applied skin and the main window. The files a test needs are
 * written before InitInstance, which reads them, and the command line given to the constructor
 * decides whether the one-run settings survive the start. Tests of the exit queue their action on
 * a zero timer, enter the event loop and look at the code it ends with. The skin and most settings
 * are global, so they are set or dropped around each test.
 */
#include "tests/shell/ShellTestCase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/resource.h>

#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "common/SettingFiles.h"
#include "measure/CKesmarFormView.h"
#include "platform/ActionTable.h"
#include "platform/MessageBoxes.h"
#include "platform/Skin.h"
#include "shell/CKesmarApp.h"
#include "shell/CMainFrame.h"

class StartUpTest : public ShellTestCase {
protected:
    void SetUp() override
    {
        ShellTestCase::SetUp();
        // A start loads one of these by its stored number. Any one-rule style sheet will do, as
        // the tests compare the path of the applied skin and not its look.
        for (const char* skin : {"XPCorona.ssk", "Minimized.ssk", "SoftCrystal.ssk"})
            putFile(skin, "QWidget { font-size: 12px; }");
    }
    std::string skinApplied() const { return CurrentSkinPath().toStdString(); }
    std::string skinFile(const char* name) const { return SettingPath(name).toStdString(); }
    void TearDown() override
    {
        // A test that never calls ExitInstance still has its skin on here.
        ExitSkin();
        ShellTestCase::TearDown();
    }
    // The one-run files as an earlier run of sweep mode, transmission, dBc, histogram and the
    // blue-grey skin left them, and one setting that lasts.
    void putEarlierRun()
    {
        putFile("testmode.ccz", "2");
        putFile("reftrans.ccz", "2");
        putFile("unit.ccz", "1");
        putFile("histogram.ccz", "1");
        putFile("dbmset.ccz", "-140.0\r\n-50.0");
        putFile("Resolution.ccz", "3");
        putFile("TagImageOnly.ccz", "1");
        putFile("skin.ccz", "0000003");
        putFile("tagWarningOn.ccz", "1");
    }
};

TEST_F(StartUpTest, NormalStartDeletesTheOneRunSettings)
{
    putEarlierRun();
    CKesmarApp app(QString{});
    ASSERT_TRUE(app.InitInstance());
    // The frame and the view read some of them again and so recreate them empty.
    for (const char* name : {"testmode.ccz", "reftrans.ccz", "unit.ccz", "histogram.ccz",
                             "dbmset.ccz", "Resolution.ccz", "TagImageOnly.ccz", "skin.ccz"})
        EXPECT_TRUE(fileBytes(name).isEmpty()) << name;
    EXPECT_EQ(fileBytes("tagWarningOn.ccz"), "1");
    // The files held 2, 2, 1, 1 and 3. Defaults in all five show that the files were dropped
    // before they were read, not after.
    EXPECT_EQ(g_nMeasMode, 1);
    EXPECT_EQ(app.MainWnd()->m_reflTrans, 1);
    EXPECT_EQ(g_DbcMode, 0);
    EXPECT_EQ(g_bHistogram, 0);
    EXPECT_EQ(g_nStartSkin, 1);
    EXPECT_EQ(skinApplied(), skinFile("XPCorona.ssk"));
}

TEST_F(StartUpTest, ConfigStartKeepsThem)
{
    putEarlierRun();
    CKesmarApp app(QStringLiteral("-ConfigStart"));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(fileBytes("dbmset.ccz"), "-140.0\r\n-50.0");
    EXPECT_EQ(fileBytes("Resolution.ccz"), "3");
    EXPECT_EQ(g_nMeasMode, 2);
    EXPECT_EQ(app.MainWnd()->m_reflTrans, 2);
    EXPECT_EQ(g_DbcMode, 1);
    EXPECT_EQ(g_bHistogram, 1);
    // The stored text "0000003" reads as 3, and both the global and the frame carry that number.
    EXPECT_EQ(g_nStartSkin, 3);
    EXPECT_EQ(app.MainWnd()->m_skin, 3);
    EXPECT_EQ(skinApplied(), skinFile("Minimized.ssk"));
}

TEST_F(StartUpTest, ConfigStartAnywhereOnTheCommandLine)
{
    putFile("testmode.ccz", "3");
    CKesmarApp app(QStringLiteral("/x -ConfigStart y"));
    ASSERT_TRUE(app.InitInstance());
    // Without the switch the file would be deleted and the mode would be the default 1, so 3 shows
    // that the switch is found between other words.
    EXPECT_EQ(g_nMeasMode, 3);
}

TEST_F(StartUpTest, SkinChoiceByTheStoredNumber)
{
    struct Case { const char* stored; int skin; const char* file; };
    // Just 3 and 4 choose another skin; an empty file, 2 and 5 all end at 1.
    const Case cases[] = {
        {"", 1, "XPCorona.ssk"},
        {"0000002", 1, "XPCorona.ssk"},
        {"0000003", 3, "Minimized.ssk"},
        {"0000004", 4, "SoftCrystal.ssk"},
        {"0000005", 1, "XPCorona.ssk"},
    };
    for (const Case& c : cases) {
        putFile("skin.ccz", c.stored);
        // Without the switch the start would delete skin.ccz, and each case would give skin 1.
        CKesmarApp app(QStringLiteral("-ConfigStart"));
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(g_nStartSkin, c.skin) << c.stored;
        EXPECT_EQ(app.MainWnd()->m_skin, c.skin) << c.stored;
        EXPECT_EQ(skinApplied(), skinFile(c.file)) << c.stored;
        EXPECT_EQ(fileBytes("skin.ccz"), c.stored) << "the start-up does not write it";
    }
}

TEST_F(StartUpTest, MissingSkinFileLeavesTheNormalLook)
{
    QFile::remove(SettingPath("XPCorona.ssk"));
    CKesmarApp app(QString{});
    ASSERT_TRUE(app.InitInstance());
    // The choice stays at 1 although no skin could be applied: the number tells what was asked
    // for, the empty path what is on.
    EXPECT_EQ(g_nStartSkin, 1);
    EXPECT_EQ(skinApplied(), "");
}

TEST_F(StartUpTest, MainWindowIsShownWithTheWorkingViewActive)
{
    CKesmarApp app(QString{});
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainWnd();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(MainFrame(), frame);
    EXPECT_FALSE(frame->isHidden());
    ASSERT_NE(ActiveFormView(), nullptr);
    EXPECT_EQ(frame->centralWidget(), ActiveFormView());
    // findChildren looks at every depth, so a second view left anywhere below the frame would be
    // counted.
    EXPECT_EQ(frame->findChildren<CKesmarFormView*>().size(), 1);
    EXPECT_EQ(frame->m_bandIndex, 14);
    EXPECT_EQ(frame->m_imType, 1);
    EXPECT_TRUE(frame->m_curveJpgName.isEmpty());
}

TEST_F(StartUpTest, ZolIniIsLoaded)
{
    putFile("zol.ini", "[a]\nk=v #comment\n");
    CKesmarApp app(QString{});
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(g_iniFile.Path(), SettingPath("zol.ini"));
    // The key is the section name joined to the entry name, "a" + "k". The value ends before the
    // "#", without the space in front of it.
    EXPECT_EQ(g_iniFile.Values().at("ak"), "v");
}

// A zol.ini that is there but cannot be read is named with its reason; the start goes on
// without its settings. A missing one is no fault.
TEST_F(StartUpTest, AZolIniThatCannotBeReadIsNamed)
{
    const QString ini = SettingPath("zol.ini");
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a folder", [&] { QDir().mkpath(ini); }, "不是普通文件"},
        {"a pipe", [&] { ::mkfifo(QFile::encodeName(ini).constData(), 0600); }, "不是普通文件"},
        {"a device", [&] { QFile::link(QStringLiteral("/dev/zero"), ini); }, "不是普通文件"},
        {"oversized", [&] { QFile file(ini); file.open(QIODevice::WriteOnly); file.resize(kMaxIniFileBytes + 1); },
         "文件太大"},
        {"missing", [] {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the round before made: this call takes the folder, the next one the pipe,
        // the link or the file.
        QDir(ini).removeRecursively();
        QFile::remove(ini);
        c.make();
        MessageBoxScript::Begin();
        {
            CKesmarApp app(QString{});
            ASSERT_TRUE(app.InitInstance());
            EXPECT_TRUE(g_iniFile.Values().empty());
        }
        if (c.reason) {
            ASSERT_FALSE(MessageBoxScript::Shown().empty());
            // The message about zol.ini has to be the first one shown; others may follow it.
            EXPECT_EQ(MessageBoxScript::Shown().front().text,
                      QStringLiteral("无法读取 %1：%2").arg(ini, QString::fromUtf8(c.reason)));
        } else {
            // Other messages are allowed here, as long as none of them names the file.
            for (const ShownMessage& m : MessageBoxScript::Shown())
                EXPECT_FALSE(m.text.contains(QStringLiteral("zol.ini"))) << m.text.toStdString();
        }
        MessageBoxScript::End();
    }
}

TEST_F(StartUpTest, OwnQuitEndsTheEventLoopWithSixteen)
{
    CKesmarApp app(QString{});
    ASSERT_TRUE(app.InitInstance());
    // The timer fires once the loop runs. A quit asked for before exec would be lost, and the loop
    // would not end.
    QTimer::singleShot(0, [] { QuitProgram(); });
    EXPECT_EQ(app.ExitInstance(qApp->exec()), 16);
    EXPECT_TRUE(CurrentSkinPath().isEmpty());
}

TEST_F(StartUpTest, ClosingTheWindowGoesThroughTheViewsExit)
{
    CKesmarApp app(QString{});
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainWnd();
    MessageBoxScript::Begin();
    // The answer is given beforehand, because the question comes up inside the loop, where the
    // test cannot step in.
    MessageBoxScript::Answer(IDYES);  // "你想退出 ZOL 吗？"
    QTimer::singleShot(0, frame, [frame] { frame->close(); });
    EXPECT_EQ(app.ExitInstance(qApp->exec()), 16);
    EXPECT_EQ(MessageBoxScript::Shown().front().caption, QStringLiteral("退出系统"));
    MessageBoxScript::End();
    EXPECT_FALSE(frame->isHidden()) << "the quit ends the program with the window still there";
}

TEST_F(StartUpTest, ExitCommandAndCtrlXQuitWithSixteen)
{
    CKesmarApp app(QString{});
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainWnd();
    MessageBoxScript::Begin();
    MessageBoxScript::Answer(IDYES);
    QTimer::singleShot(0, frame, [frame] { frame->Actions().Trigger(57665); });
    // ExitInstance is left for the second quit, as the same application and frame are used again
    // below.
    EXPECT_EQ(qApp->exec(), 16);

    frame->activateWindow();
    // The key is sent only once the window is active, since a shortcut is matched against the
    // active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    MessageBoxScript::Answer(IDYES);
    QTimer::singleShot(0, frame, [frame] { QTest::keyClick(frame, Qt::Key_X, Qt::ControlModifier); });
    EXPECT_EQ(app.ExitInstance(qApp->exec()), 16);
    MessageBoxScript::End();
}

// A file-size limit of the process (a shell's ulimit, a quota tool): the program started, a
// write beyond the limit fails as a write and the program goes on, instead of dying of SIGXFSZ.
TEST_F(StartUpTest, AWriteBeyondTheFileSizeLimitFailsAsAWrite)
{
    struct sigaction before {};
    // The default action is put back first, so that an ignored signal seen after the start can
    // only be the start's own doing.
    struct sigaction deflt {};
    deflt.sa_handler = SIG_DFL;
    sigemptyset(&deflt.sa_mask);
    ASSERT_EQ(sigaction(SIGXFSZ, &deflt, &before), 0);
    CKesmarApp app(QString{});
    ASSERT_TRUE(app.InitInstance());
    struct sigaction now {};
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &now), 0);
    ASSERT_EQ(now.sa_handler, SIG_IGN) << "the program would die of the first write past the limit";

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard one stays, so the process may raise the soft one
    // again without privileges.
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString reason;
    // 1000 bytes against a limit of 100, so the write cannot complete.
    const bool written = WriteFileReplacing(SettingPath("big.ccz"), QByteArray(1000, 'x'), &reason);
    // The limit is lifted before the checks, as it would also hold for a test log written to a
    // file.
    setrlimit(RLIMIT_FSIZE, &old);
    sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_FALSE(written);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(fileExists("big.ccz"));
}
