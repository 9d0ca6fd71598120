// The user modes: passwords, the login at start-up, the password change, the factory access,
// the user-mode switch and the About box.
#include "tests/shell/FrameFixture.h"

#include <QApplication>
#include <QFile>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "common/AccessModes.h"
#include "common/IniFile.h"
#include "measure/TimerId.h"
#include "platform/ActionTable.h"
#include "platform/MessageBoxes.h"
#include "platform/TerminationSignals.h"
#include "platform/TimerHub.h"
#include "shell/AccessDialogs.h"
#include "shell/AccessGate.h"
#include "shell/AccessPasswords.h"
#include "shell/CAboutVersionDlg.h"
#include "shell/CKesmarApp.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
#include "tests/support/UnwritableFolder.h"
#include "tests/support/WaitFor.h"

namespace {

void Type(QWidget* dialog, int id, const char* text, QWidget* (*control)(QWidget*, int))
{
    auto* edit = qobject_cast<QLineEdit*>(control(dialog, id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(QString::fromUtf8(text));
}

QWidget* UserModeControl(QWidget* d, int id) { return static_cast<CUserModeDlg*>(d)->Control(id); }
QWidget* ChangeControl(QWidget* d, int id) { return static_cast<CChangePasswordDlg*>(d)->Control(id); }

// Once a modal dialog shows, `act` gets it (it closes it in the end).
void WhenModalShows(std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(5);
}

}  // namespace

class AccessTest : public FrameTestCase {
protected:
    void SetUp() override
    {
        FrameTestCase::SetUp();
        ResetAccessModes();
        TimerHub::SetDeterministic(true);
        MessageBoxScript::Begin();
        AccessGate::Reset();
        // The gate's time is the test's: it moves only when a test says the wait is over. The
        // dialogs look at the gate again on real timers of the unit's length.
        AccessGate::SetClock([this] { return m_nowMs; });
        AccessGate::SetDelayUnitMs(kUnitMs);
        // The installation's two access settings; both checks fail once they are not set.
        useIni("[Access]\nDefaultPassword=708391\nFactoryCode=515151\n");
    }
    void TearDown() override
    {
        AccessGate::Reset();
        MessageBoxScript::End();
        FrameTestCase::TearDown();
        TimerHub::SetDeterministic(false);
        ResetAccessModes();
        g_iniFile = CIniFile();
    }
    void useIni(const char* text)
    {
        g_iniFile = CIniFile();
        putFile("zol.ini", text);
        ASSERT_TRUE(g_iniFile.Load(SettingPath("zol.ini")));
    }
    void Advance(qint64 ms) { m_nowMs += ms; }
    // As when the operator waits until the gate opens again.
    void WaitOutTheGate() { Advance(AccessGate::RemainingMs()); }
    // One administrator login once the gate is open; true when the dialog accepted it.
    bool Login(const char* password)
    {
        WaitOutTheGate();
        CUserModeDlg dialog;
        Type(&dialog, CUserModeDlg::IDC_PASSWORD, password, UserModeControl);
        dialog.OnLogin();
        return dialog.result() == QDialog::Accepted;
    }
    // The factory access once the gate is open; true when it entered (and it is left again).
    bool EnterFactoryMode(CKesmarFormView& view, const char* code)
    {
        WaitOutTheGate();
        CFactoryPasswordDlg factory([] {});
        qobject_cast<QLineEdit*>(factory.Control(CFactoryPasswordDlg::IDC_CODE))->setText(QString::fromUtf8(code));
        factory.OnOK();
        const bool entered = view.FactoryModeOn();
        view.LeaveFactoryMode();
        return entered;
    }
    bool ChangePassword(const char* old, const char* next, const char* confirm)
    {
        WaitOutTheGate();
        CChangePasswordDlg dialog;
        Type(&dialog, CChangePasswordDlg::IDC_OLD, old, ChangeControl);
        Type(&dialog, CChangePasswordDlg::IDC_NEW, next, ChangeControl);
        Type(&dialog, CChangePasswordDlg::IDC_CONFIRM, confirm, ChangeControl);
        dialog.OnOK();
        return dialog.result() == QDialog::Accepted;
    }

    static constexpr int kUnitMs = 20;
    qint64 m_nowMs = 0;
};

TEST(AccessPasswords, CheckTable)
{
    const QByteArray digest = DigestPassword(QStringLiteral("246810"));
    struct Case {
        QByteArray stored;
        const char* entry;
        PasswordCheck expected;
    } cases[] = {
        {"", "708391", PasswordCheck::Accepted},
        {"", "708390", PasswordCheck::Refused},
        {"", "", PasswordCheck::Refused},
        {digest, "246810", PasswordCheck::Accepted},
        {digest, "708391", PasswordCheck::Refused},
        {digest, "24681", PasswordCheck::Refused},
        {"123456", "123456", PasswordCheck::AcceptedLegacy},
        {"123456", "12345", PasswordCheck::Refused},
        {"a b", "a b", PasswordCheck::AcceptedLegacy},
        // Anything else than a digest or up to six printable characters is a damaged file:
        // the default password holds, never the file's first characters.
        {"1234567890", "123456", PasswordCheck::Refused},
        {"1234567890", "708391", PasswordCheck::Accepted},
        {"f1: 745MHz START: 2015-11-20\r\n", "f1: 7", PasswordCheck::Refused},
        {"f1: 745MHz START: 2015-11-20\r\n", "708391", PasswordCheck::Accepted},
        {"%PDF-1.4\n%\xe2\xe3", "%PDF-1", PasswordCheck::Refused},
        {"%PDF-1.4\n%\xe2\xe3", "708391", PasswordCheck::Accepted},
        {"12345\n", "12345", PasswordCheck::Refused},
        {"\x01\x02", "708391", PasswordCheck::Accepted},
        // A damaged digest form: the default password holds.
        {"pbkdf2-sha256$100$zz$00", "", PasswordCheck::Refused},
        {"pbkdf2-sha256$100$zz$00", "708391", PasswordCheck::Accepted},
        {"pbkdf2-sha256$999999999$00$" + QByteArray(64, '0'), "1", PasswordCheck::Refused},
        {"pbkdf2-sha256$2147483647$00$" + QByteArray(64, '0'), "708391", PasswordCheck::Accepted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckPassword(c.stored, QString::fromUtf8(c.entry), {QStringLiteral("708391"), {}}), c.expected)
            << c.stored.toStdString() << " / " << c.entry;
        // The installation's digest of the default password checks as its characters do.
        EXPECT_EQ(CheckPassword(c.stored, QString::fromUtf8(c.entry), {{}, DigestPassword(QStringLiteral("708391"))}),
                  c.expected)
            << c.stored.toStdString() << " / " << c.entry;
    }
}

// The iteration count of a digest may be a little above the one the program writes; one far
// above would freeze the window at every try and is a damaged file.
TEST(AccessPasswords, AnIterationCountFarAboveTheProgramsIsADamagedFile)
{
    const QByteArray written = DigestPassword(QStringLiteral("246810"));
    const QList<QByteArray> parts = written.split('$');
    ASSERT_EQ(parts.size(), 4);
    const int iterations = parts[1].toInt();
    const auto withCount = [&](qint64 count) {
        return parts[0] + '$' + QByteArray::number(count) + '$' + parts[2] + '$' + parts[3];
    };
    EXPECT_FALSE(StoredFormDamaged(written));
    EXPECT_FALSE(StoredFormDamaged(withCount(2 * iterations)));
    EXPECT_TRUE(StoredFormDamaged(withCount(2 * iterations + 1)));
    EXPECT_TRUE(StoredFormDamaged(withCount(2147483647)));
    EXPECT_TRUE(StoredFormDamaged("pbkdf2-sha256$x"));
    EXPECT_FALSE(StoredFormDamaged("123456"));  // an earlier installation's plain file
    EXPECT_FALSE(StoredFormDamaged(""));
    EXPECT_TRUE(StoredFormDamaged("1234567"));
    EXPECT_TRUE(StoredFormDamaged("%PDF-1.4\n"));
}

TEST(AccessPasswords, DigestsAreSaltedAndDoNotHoldThePassword)
{
    const QByteArray a = DigestPassword(QStringLiteral("135790"));
    const QByteArray b = DigestPassword(QStringLiteral("135790"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(IsDigestForm(a));
    EXPECT_FALSE(a.contains("135790"));
    EXPECT_EQ(CheckPassword(b, QStringLiteral("135790"), {}), PasswordCheck::Accepted);
    EXPECT_TRUE(ConstantTimeEqual("abc", "abc"));
    EXPECT_FALSE(ConstantTimeEqual("abc", "abd"));
    EXPECT_FALSE(ConstantTimeEqual("abc", "abcd"));
}

TEST_F(AccessTest, DefaultPasswordOnAFreshInstallThenOnlyTheNewOne)
{
    EXPECT_TRUE(Login("708391"));
    EXPECT_FALSE(Login("111111"));
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("密码错误"));

    EXPECT_FALSE(ChangePassword("111111", "222222", "222222"));  // wrong old one
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("密码错误"));
    EXPECT_FALSE(ChangePassword("708391", "222222", "222223"));  // confirmation differs
    EXPECT_FALSE(ChangePassword("708391", "", ""));              // an empty password is refused
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("新密码不能为空"));
    EXPECT_TRUE(fileBytes("pin.ccz").isEmpty());

    EXPECT_TRUE(ChangePassword("708391", "222222", "222222"));
    EXPECT_FALSE(fileBytes("pin.ccz").contains("222222"));
    EXPECT_TRUE(Login("222222"));
    EXPECT_FALSE(Login("708391"));
    EXPECT_TRUE(ChangePassword("222222", "333333", "333333"));
    EXPECT_FALSE(Login("222222"));
    EXPECT_TRUE(Login("333333"));
}

TEST_F(AccessTest, TheInstallationsDefaultPasswordSettingApplies)
{
    useIni("[Access]\nDefaultPassword=424242\nFactoryCode=515151\n");
    EXPECT_FALSE(Login("708391"));
    EXPECT_FALSE(Login("515151"));  // the factory code is not a password
    EXPECT_TRUE(Login("424242"));

    // An installation without the setting has no default password: not even an empty entry.
    useIni("[Other]\nKey=1\n");
    for (const char* entry : {"708391", ""})
        EXPECT_FALSE(Login(entry)) << entry;
    EXPECT_FALSE(ChangePassword("", "222222", "222222"));
    EXPECT_TRUE(fileBytes("pin.ccz").isEmpty()) << fileBytes("pin.ccz").toStdString();
}

TEST_F(AccessTest, AnEarlierInstallationsPlainPinLogsInOnceAndBecomesADigest)
{
    putFile("pin.ccz", "864200");
    EXPECT_FALSE(Login("708391"));
    EXPECT_TRUE(Login("864200"));
    const QByteArray stored = fileBytes("pin.ccz");
    EXPECT_TRUE(IsDigestForm(stored));
    EXPECT_FALSE(stored.contains("864200"));
    EXPECT_TRUE(Login("864200"));
}

TEST_F(AccessTest, APinThatCannotBeWrittenKeepsTheOldPassword)
{
    QDir().mkdir(SettingPath("pin.ccz"));  // a folder in its place: it cannot be opened
    EXPECT_FALSE(ChangePassword("708391", "222222", "222222"));
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("不能设置"));
}

TEST_F(AccessTest, RefusedLoginsLockTheDialogForLongerEachTime)
{
    CUserModeDlg dialog;
    QWidget* login = dialog.Control(CUserModeDlg::IDC_LOGIN);
    Type(&dialog, CUserModeDlg::IDC_PASSWORD, "000000", UserModeControl);
    dialog.OnLogin();
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
    // Each refusal closes the gate for twice the wait before it, up to 32 units; until the
    // wait is over to the millisecond even the right password is not taken.
    for (int refusal = 1; refusal <= 7; ++refusal) {
        SCOPED_TRACE(refusal);
        const int waitMs = kUnitMs << std::min(refusal - 1, 5);
        EXPECT_TRUE(dialog.LoginLocked());
        EXPECT_FALSE(login->isEnabled());
        EXPECT_EQ(AccessGate::RemainingMs(), waitMs);
        Advance(waitMs - 1);
        Type(&dialog, CUserModeDlg::IDC_PASSWORD, "708391", UserModeControl);
        dialog.OnLogin();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.LoginLocked());
        Advance(1);
        EXPECT_FALSE(AccessGate::Closed());
        ASSERT_TRUE(WaitFor([&] { return !dialog.LoginLocked(); }));
        EXPECT_TRUE(login->isEnabled());
        if (refusal < 7) {
            Type(&dialog, CUserModeDlg::IDC_PASSWORD, "000000", UserModeControl);
            dialog.OnLogin();
        }
    }
    EXPECT_EQ(MessageBoxScript::Shown().size(), 7u);
    Type(&dialog, CUserModeDlg::IDC_PASSWORD, "708391", UserModeControl);
    dialog.OnLogin();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The gate is the settings folder's: a second program on the same folder, or this one started
// again, finds it closed with the wait the refusals earned, and counts on from there.
TEST_F(AccessTest, ASecondProgramOrARestartFindsTheGateWhereTheRefusalsLeftIt)
{
    for (int refusal = 1; refusal <= 5; ++refusal)
        EXPECT_FALSE(Login("000000")) << refusal;
    const int fifthWaitMs = kUnitMs << 4;
    ASSERT_EQ(AccessGate::RemainingMs(), fifthWaitMs);

    SharedAccessGate second;
    second.SetClock([this] { return m_nowMs; });
    second.SetDelayUnitMs(kUnitMs);
    EXPECT_TRUE(second.Closed());
    EXPECT_EQ(second.RemainingMs(), fifthWaitMs);
    bool checked = false;
    EXPECT_EQ(second.Take([&checked] { return checked = true; }), SharedAccessGate::Try::Closed);
    EXPECT_FALSE(checked);

    // A restart: nothing of the program's own is left, the login and the factory access wait.
    AccessGate::Reset();
    AccessGate::SetClock([this] { return m_nowMs; });
    AccessGate::SetDelayUnitMs(kUnitMs);
    {
        CUserModeDlg dialog;
        EXPECT_TRUE(dialog.LoginLocked());
        Type(&dialog, CUserModeDlg::IDC_PASSWORD, "708391", UserModeControl);
        dialog.OnLogin();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        CFactoryPasswordDlg factory({});
        EXPECT_TRUE(factory.Locked());
    }

    // The second program's refusal counts on: the sixth wait is the longest.
    Advance(fifthWaitMs);
    EXPECT_FALSE(AccessGate::Closed());
    EXPECT_EQ(second.Take([] { return false; }), SharedAccessGate::Try::Refused);
    EXPECT_EQ(AccessGate::RemainingMs(), kUnitMs << 5);
    // An accepted try in this program opens the gate for the other one too.
    EXPECT_TRUE(Login("708391"));
    EXPECT_FALSE(second.Closed());
    EXPECT_EQ(second.Take([] { return false; }), SharedAccessGate::Try::Refused);
    EXPECT_EQ(AccessGate::RemainingMs(), kUnitMs);

    // A try while another program checks one finds the gate closed and checks nothing.
    Advance(kUnitMs);
    QLockFile otherTry(SettingPath("access_gate.lock"));
    ASSERT_TRUE(otherTry.lock());
    EXPECT_EQ(AccessGate::Take([&checked] { return checked = true; }), AccessGate::Try::Busy);
    EXPECT_FALSE(checked);
    otherTry.unlock();
    EXPECT_EQ(AccessGate::Take([] { return true; }), AccessGate::Try::Accepted);
}

// A gate record no gate wrote is no open gate and no fresh count: it closes for the longest
// wait from when the program found it so. One dated beyond the longest wait (the clock set
// back, the file replaced) keeps its counts; a damaged one counts as the longest wait's.
TEST_F(AccessTest, AGateRecordNoGateWroteClosesForTheLongestWaitAndKeepsTheCount)
{
    const int longest = kUnitMs << 5;
    const struct {
        const char* form;  // "AHEAD": an hour after the test's now
        int nextWait;      // of the password's refusal once the longest wait is over
        const char* counts;  // the password's and the factory code's, as that refusal writes them
    } cases[] = {
        {"garbled", longest, "6 5"},     {"", longest, "6 5"},      {"3", longest, "6 5"},
        {"1 20 5 7", longest, "6 5"},    {"1 20 -5", longest, "6 5"}, {"-1 0", longest, "6 5"},
        {"1 -5", longest, "6 5"},        {"2 x", longest, "6 5"},     {"2147483647 0", longest, "6 5"},
        {"5 AHEAD 0", longest, "6 0"},   {"2 AHEAD 1", kUnitMs << 2, "3 1"},
        {"0 AHEAD 3", kUnitMs, "1 3"},   {"4 AHEAD", kUnitMs << 4, "5 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        putFile("access_gate.ccz", QByteArray(c.form).replace("AHEAD", QByteArray::number(m_nowMs + 3600 * 1000)));
        SharedAccessGate gate;
        gate.SetClock([this] { return m_nowMs; });
        gate.SetDelayUnitMs(kUnitMs);
        EXPECT_EQ(gate.RemainingMs(), longest);
        Advance(longest - 1);
        EXPECT_EQ(gate.Take([] { return true; }), SharedAccessGate::Try::Closed);
        Advance(1);
        EXPECT_EQ(gate.Take([] { return false; }), SharedAccessGate::Try::Refused);
        EXPECT_EQ(gate.RemainingMs(), c.nextWait);
        const QList<QByteArray> fields = fileBytes("access_gate.ccz").split(' ');
        EXPECT_EQ(fields.value(0) + ' ' + fields.value(2), QByteArray(c.counts));
        Advance(c.nextWait);
    }

    // In the file's place a folder: neither read nor written, the program keeps its count.
    QFile::remove(SettingPath("access_gate.ccz"));
    ASSERT_TRUE(QDir().mkdir(SettingPath("access_gate.ccz")));
    EXPECT_EQ(AccessGate::RemainingMs(), longest);
    Advance(longest);
    EXPECT_FALSE(Login("000000"));
    EXPECT_EQ(AccessGate::RemainingMs(), longest);
    Advance(longest);
    EXPECT_TRUE(Login("708391"));
}

// The slow-down holds whichever dialog a try comes through: the password change after a
// refused login, and the login after a refused change.
TEST_F(AccessTest, WrongOldPasswordsThroughTheChangeDialogWaitLikeWrongLogins)
{
    CUserModeDlg login;
    Type(&login, CUserModeDlg::IDC_PASSWORD, "000000", UserModeControl);
    login.OnLogin();
    ASSERT_TRUE(login.LoginLocked());
    EXPECT_FALSE(login.Control(CUserModeDlg::IDC_CHANGE_PASSWORD)->isEnabled());

    // Opened while the login waits, the change takes no try, not even the right one.
    CChangePasswordDlg change;
    EXPECT_TRUE(change.Locked());
    for (int id : std::initializer_list<int>{CChangePasswordDlg::IDC_OLD, IDOK})
        EXPECT_FALSE(change.Control(id)->isEnabled()) << id;
    Type(&change, CChangePasswordDlg::IDC_OLD, "708391", ChangeControl);
    Type(&change, CChangePasswordDlg::IDC_NEW, "222222", ChangeControl);
    Type(&change, CChangePasswordDlg::IDC_CONFIRM, "222222", ChangeControl);
    change.OnOK();
    EXPECT_NE(change.result(), QDialog::Accepted);
    EXPECT_TRUE(fileBytes("pin.ccz").isEmpty());
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);

    // Each wrong old password waits twice as long as the try before it: 2, 4, 8 units.
    for (int refusal = 2; refusal <= 4; ++refusal) {
        WaitOutTheGate();
        ASSERT_TRUE(WaitFor([&] { return !change.Locked(); }));
        Type(&change, CChangePasswordDlg::IDC_OLD, "111111", ChangeControl);
        change.OnOK();
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("密码错误"));
        EXPECT_TRUE(change.Locked());
        EXPECT_EQ(AccessGate::RemainingMs(), kUnitMs << (refusal - 1)) << refusal;
    }
    WaitOutTheGate();
    ASSERT_TRUE(WaitFor([&] { return !change.Locked(); }));
    // The login dialog waits as well after the change's refusals.
    Type(&change, CChangePasswordDlg::IDC_OLD, "111111", ChangeControl);
    change.OnOK();
    CUserModeDlg next;
    EXPECT_TRUE(next.LoginLocked());
    Type(&next, CUserModeDlg::IDC_PASSWORD, "708391", UserModeControl);
    next.OnLogin();
    EXPECT_NE(next.result(), QDialog::Accepted);

    // Once the wait is over the right old password sets the new one.
    WaitOutTheGate();
    ASSERT_TRUE(WaitFor([&] { return !change.Locked(); }));
    Type(&change, CChangePasswordDlg::IDC_OLD, "708391", ChangeControl);
    change.OnOK();
    EXPECT_EQ(change.result(), QDialog::Accepted);
    EXPECT_TRUE(IsDigestForm(fileBytes("pin.ccz")));
    EXPECT_TRUE(WaitFor([&] { return login.Control(CUserModeDlg::IDC_CHANGE_PASSWORD)->isEnabled(); }));
}

TEST_F(AccessTest, EscapeAtTheStartUpLoginIsTheOperatorsLoginAndTheMenuGoes)
{
    putFile("user_EN.ccz", "1");
    bool shown = false;
    WhenModalShows([&shown](QWidget* modal) {
        shown = dynamic_cast<CUserModeDlg*>(modal) != nullptr;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    CMainFrame& frame = CreateFrame();
    EXPECT_TRUE(shown);
    EXPECT_EQ(g_bOperatorMode, 1);
    EXPECT_TRUE(frame.menuWidget()->isHidden());  // before the window ever shows
    frame.show();
    frame.GetActiveView()->Timers().Fire(TimerId::LayoutTimer);
    EXPECT_TRUE(frame.menuWidget()->isHidden());
    EXPECT_EQ(g_bOperatorMode, 0);

    // The accelerators stay: Ctrl+M still reaches the start/stop command.
    int started = 0;
    frame.Actions().SetHandler(ID_START_STOP_MEAS, [&started] { ++started; });
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(started, 1);
}

namespace {

// Every command the frame's menus hold, submenus included.
std::vector<QAction*> MenuItems(const QList<QAction*>& actions)
{
    std::vector<QAction*> items;
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            const std::vector<QAction*> inner = MenuItems(menu->actions());
            items.insert(items.end(), inner.begin(), inner.end());
        } else if (!action->isSeparator()) {
            items.push_back(action);
        }
    }
    return items;
}

}  // namespace

// A desktop that shows a window's menus in its own bar keeps them when the window hides its
// menu. In operator mode an item only the menu reaches runs by no road; the toolbar's and the
// keys' commands still run.
TEST_F(AccessTest, InOperatorModeNoCommandOnlyTheMenuReachesRuns)
{
    putFile("user_EN.ccz", "1");
    WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    CMainFrame& frame = CreateFrame();
    ASSERT_EQ(g_bOperatorMode, 1);
    int menuOnlyRan = 0;
    int reachedRan = 0;
    int toolbarRan = 0;
    for (bool afterLayoutTick : {false, true}) {
        SCOPED_TRACE(afterLayoutTick ? "after the first layout tick" : "before the window shows");
        if (afterLayoutTick) {
            frame.show();
            frame.GetActiveView()->Timers().Fire(TimerId::LayoutTimer);
        }
        menuOnlyRan = reachedRan = toolbarRan = 0;
        frame.Actions().Action(ID_USER_MODE_ENABLE)->trigger();  // as the desktop's bar chooses it
        EXPECT_EQ(fileBytes("user_EN.ccz"), QByteArray("1"));
        for (QAction* item : MenuItems(frame.menuBar()->actions())) {
            const bool reached = !item->shortcuts().isEmpty() || frame.ToolBar()->actions().contains(item);
            const int id = item->data().toInt();
            frame.Actions().SetHandler(id, [&, reached] { ++(reached ? reachedRan : menuOnlyRan); });
            item->trigger();
        }
        EXPECT_EQ(menuOnlyRan, 0);
        EXPECT_GT(reachedRan, 0);
        const QList<QAction*> buttons = frame.ToolBar()->actions();
        QAction* button = *std::find_if(buttons.begin(), buttons.end(), [](QAction* a) { return !a->isSeparator(); });
        frame.Actions().SetHandler(button->data().toInt(), [&toolbarRan] { ++toolbarRan; });
        button->trigger();
        EXPECT_EQ(toolbarRan, 1);
    }
}

// A termination request (SIGTERM, SIGINT, SIGHUP) while the login waits ends the program with
// the exit's status before any window shows, and never with the administrator's menus.
TEST_F(AccessTest, AnEndRequestedDuringTheLoginEndsTheStartUpInOperatorMode)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        putFile("user_EN.ccz", "1");
        ResetAccessModes();
        ResetFormViewCounters();  // each start's view is the program's first
        TerminationSignals::Install(EndOnRequest);
        bool shown = false;
        WhenModalShows([&shown, signal](QWidget* modal) {
            shown = dynamic_cast<CUserModeDlg*>(modal) != nullptr;
            std::raise(signal);
        });
        CKesmarApp app(QString{});
        EXPECT_FALSE(app.InitInstance()) << signal;
        TerminationSignals::Uninstall();
        EXPECT_TRUE(shown) << signal;
        EXPECT_EQ(app.StartEndCode(), kQuitExitCode) << signal;
        EXPECT_EQ(app.MainWnd(), nullptr) << signal;
        EXPECT_EQ(g_bOperatorMode, 1) << signal;
        app.ExitInstance(0);
        // The quit has ended every event loop; the next start's loop runs again, as the
        // process's own would.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        qApp->exec();
    }
}

// Whatever ends the login but the accepted password leaves the operator's mode.
TEST_F(AccessTest, ALoginClosedWithoutTheAcceptedPasswordIsTheOperators)
{
    putFile("user_EN.ccz", "1");
    WhenModalShows([](QWidget* modal) { static_cast<QDialog*>(modal)->done(QDialog::Rejected); });
    CreateFrame();
    EXPECT_EQ(g_bOperatorMode, 1);
}

TEST_F(AccessTest, AdministratorLoginAtStartUpKeepsTheMenus)
{
    putFile("user_EN.ccz", "1");
    WhenModalShows([](QWidget* modal) {
        auto* dialog = static_cast<CUserModeDlg*>(modal);
        qobject_cast<QLineEdit*>(dialog->Control(CUserModeDlg::IDC_PASSWORD))->setText(QStringLiteral("708391"));
        qobject_cast<QPushButton*>(dialog->Control(CUserModeDlg::IDC_LOGIN))->click();
    });
    CMainFrame& frame = CreateFrame();
    EXPECT_EQ(g_bOperatorMode, 0);
    frame.GetActiveView()->Timers().Fire(TimerId::LayoutTimer);
    EXPECT_FALSE(frame.menuWidget()->isHidden());
}

TEST_F(AccessTest, FactoryModeIsEnteredWithTheCodeAndLeftWithHome)
{
    CMainFrame& frame = CreateFrame();
    CKesmarFormView& view = *frame.GetActiveView();
    auto enterWith = [this](const char* code) {
        WaitOutTheGate();
        WhenModalShows([code](QWidget* modal) {
            auto* dialog = static_cast<CFactoryPasswordDlg*>(modal);
            qobject_cast<QLineEdit*>(dialog->Control(CFactoryPasswordDlg::IDC_CODE))->setText(QString::fromUtf8(code));
            qobject_cast<QPushButton*>(dialog->Control(IDOK))->click();
        });
    };
    for (const char* wrong : {"708391", ""}) {
        enterWith(wrong);
        EXPECT_EQ(view.RunFactoryAccessDialog(), IDOK);
        EXPECT_FALSE(view.FactoryModeOn());
        EXPECT_EQ(g_bTdFixedFreqLocked, 1);
        EXPECT_TRUE(view.Control(IDC_CAL_PANEL)->isHidden());
    }
    WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(view.RunFactoryAccessDialog(), IDCANCEL);
    EXPECT_FALSE(view.FactoryModeOn());
    for (int round = 0; round < 2; ++round) {
        enterWith("515151");
        EXPECT_EQ(view.RunFactoryAccessDialog(), IDOK);
        EXPECT_TRUE(view.FactoryModeOn());
        EXPECT_EQ(g_bTdFixedFreqLocked, 0);
        EXPECT_FALSE(view.Control(IDC_CAL_PANEL)->isHidden());
        EXPECT_FALSE(view.Control(IDC_FATIGUE_PANEL)->isHidden());
        view.LeaveFactoryMode();
        EXPECT_FALSE(view.FactoryModeOn());
        EXPECT_EQ(g_bTdFixedFreqLocked, 1);
    }
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(AccessTest, WrongFactoryCodesAreSlowedDownAndCountWithTheLogins)
{
    CMainFrame& frame = CreateFrame();
    CKesmarFormView& view = *frame.GetActiveView();
    struct Seen {
        bool locked = false;
        bool okEnabled = true;
        bool closedByOk = false;
    };
    // Shows the dialog, notes whether it waits, then tries `code` at once and closes it.
    auto tryAtOnce = [&view](const char* code) {
        Seen seen;
        WhenModalShows([code, &seen](QWidget* modal) {
            auto* dialog = static_cast<CFactoryPasswordDlg*>(modal);
            seen.locked = dialog->Locked();
            seen.okEnabled = dialog->Control(IDOK)->isEnabled();
            qobject_cast<QLineEdit*>(dialog->Control(CFactoryPasswordDlg::IDC_CODE))->setText(QString::fromUtf8(code));
            dialog->OnOK();
            seen.closedByOk = dialog->result() == QDialog::Accepted;
            if (!seen.closedByOk)
                dialog->reject();
        });
        view.RunFactoryAccessDialog();
        return seen;
    };
    const Seen first = tryAtOnce("000000");
    EXPECT_FALSE(first.locked);
    EXPECT_TRUE(first.closedByOk);  // a wrong code closes the dialog without a message
    EXPECT_FALSE(view.FactoryModeOn());

    // Home opens it again at once: it waits, and even the right code is not taken.
    const Seen second = tryAtOnce("515151");
    EXPECT_TRUE(second.locked);
    EXPECT_FALSE(second.okEnabled);
    EXPECT_FALSE(second.closedByOk);
    EXPECT_FALSE(view.FactoryModeOn());

    // The login waits after a wrong factory code too.
    CUserModeDlg login;
    EXPECT_TRUE(login.LoginLocked());

    EXPECT_EQ(AccessGate::RemainingMs(), kUnitMs);  // one refusal: the right code was not a try
    WaitOutTheGate();
    const Seen third = tryAtOnce("515151");
    EXPECT_FALSE(third.locked);
    EXPECT_TRUE(view.FactoryModeOn());
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    view.LeaveFactoryMode();

    // Without a factory code setting nothing enters, not even an empty code.
    useIni("[Access]\nDefaultPassword=708391\n");
    EXPECT_FALSE(AccessGate::Closed());  // the right code cleared the count
    tryAtOnce("");
    EXPECT_FALSE(view.FactoryModeOn());
}

TEST_F(AccessTest, UserModeSwitchAsksForAPasswordWhenSwitchedOn)
{
    CMainFrame& frame = CreateFrame();
    putFile("user_EN.ccz", "1");
    frame.Actions().UpdateAll();
    EXPECT_TRUE(frame.Actions().Action(ID_USER_MODE_ENABLE)->isChecked());
    frame.Actions().Trigger(ID_USER_MODE_ENABLE);
    EXPECT_EQ(fileBytes("user_EN.ccz"), QByteArray("0"));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    frame.Actions().UpdateAll();
    EXPECT_FALSE(frame.Actions().Action(ID_USER_MODE_ENABLE)->isChecked());

    bool changeShown = false;
    WhenModalShows([&changeShown](QWidget* modal) {
        changeShown = dynamic_cast<CChangePasswordDlg*>(modal) != nullptr;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    frame.Actions().Trigger(ID_USER_MODE_ENABLE);
    EXPECT_TRUE(changeShown);
    EXPECT_EQ(fileBytes("user_EN.ccz"), QByteArray("1"));
}

// The switch's help tells the administrator what to do without showing a secret: while the
// default password is in force (no pin.ccz, or a damaged one) that it must be changed, else how
// to change the stored one; the default password's characters appear in no text.
TEST_F(AccessTest, TheUserModeHelpShowsNoSecretAndSaysWhetherTheDefaultIsInForce)
{
    const QString inForce = QString::fromUtf8(
        "1. 登录操作员模式不需要密码。\r\n2. 管理员密码仍是默认密码，必须修改：请在“旧密码”处输入安装时给出的"
        "默认密码，再输入新密码。");
    const QString stored = QString::fromUtf8(
        "1. 登录操作员模式不需要密码。\r\n2. 请为管理员模式修改密码，如果没有旧密码，请在“旧密码”处输入安装时给出的"
        "默认密码。");
    const struct {
        const char* ini;
        QByteArray pin;
        const QString& told;
    } cases[] = {
        {"[Access]\nDefaultPassword=708391\n", "", inForce},
        {"[Access]\nDefaultPassword=708391\n", "pbkdf2-sha256$1$00", inForce},  // damaged
        {"[Access]\nDefaultPassword=708391\n", DigestPassword(QStringLiteral("246810")), stored},
        {"[Access]\nDefaultPassword=708391\n", "135790", stored},  // an earlier installation's
    };
    CMainFrame& frame = CreateFrame();
    for (const auto& c : cases) {
        useIni(c.ini);
        putFile("pin.ccz", c.pin);
        putFile("user_EN.ccz", "0");
        MessageBoxScript::Clear();
        WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        frame.Actions().Trigger(ID_USER_MODE_ENABLE);
        EXPECT_EQ(fileBytes("user_EN.ccz"), QByteArray("1")) << c.pin.constData();
        ASSERT_FALSE(MessageBoxScript::Shown().empty()) << c.pin.constData();
        for (const ShownMessage& shown : MessageBoxScript::Shown())
            EXPECT_FALSE(shown.text.contains(QStringLiteral("708391"))) << shown.text.toStdString();
        EXPECT_EQ(MessageBoxScript::Shown().front().text, c.told) << c.pin.constData();
    }
}

// A lock nobody can remove (a folder in its place, made long ago) or one another program keeps:
// the try is told that the gate is busy and waits, for the gate's longest wait at most; then
// the tries go on without the lock.
TEST_F(AccessTest, ALockThatStaysTakenHoldsTheTriesBackForTheLongestWaitAtMost)
{
    ASSERT_TRUE(QDir().mkdir(SettingPath("access_gate.lock")));
    // Made two minutes ago: old enough to count as a stale lock, which cannot be removed.
    const std::filesystem::path lockFolder = SettingPath("access_gate.lock").toStdString();
    std::filesystem::last_write_time(lockFolder, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));

    CUserModeDlg dialog;
    Type(&dialog, CUserModeDlg::IDC_PASSWORD, "708391", UserModeControl);
    dialog.OnLogin();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::LastText(), AccessGate::BusyText(kUnitMs << 5));
    EXPECT_TRUE(dialog.LoginLocked());
    EXPECT_GT(AccessGate::RemainingMs(), 0);

    const int longestWaitMs = kUnitMs << 5;
    int waitedMs = 0;
    bool accepted = false;
    while (!accepted && waitedMs <= longestWaitMs) {
        const int waitMs = AccessGate::RemainingMs();
        ASSERT_GT(waitMs, 0);
        Advance(waitMs);
        waitedMs += waitMs;
        accepted = AccessGate::Take([] { return true; }) == AccessGate::Try::Accepted;
    }
    EXPECT_TRUE(accepted);
    EXPECT_EQ(waitedMs, longestWaitMs);
}

// The busy message tells how long the other program's lock may still hold the try back, not
// the one unit the dialog waits before it looks again.
TEST_F(AccessTest, TheBusyMessageTellsHowLongTheLockMayStillHold)
{
    AccessGate::SetDelayUnitMs(1000);
    QLockFile otherTry(SettingPath("access_gate.lock"));
    ASSERT_TRUE(otherTry.lock());
    const struct {
        qint64 advanceMs;
        const char* told;
    } cases[] = {{0, "另一个程序正在检查密码，请 32 秒后再试。"},
                 {1000, "另一个程序正在检查密码，请 31 秒后再试。"},
                 {20500, "另一个程序正在检查密码，请 11 秒后再试。"}};
    CUserModeDlg dialog;
    for (const auto& c : cases) {
        Advance(c.advanceMs);
        Type(&dialog, CUserModeDlg::IDC_PASSWORD, "708391", UserModeControl);
        dialog.OnLogin();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.told));
    }
}

// A settings folder that cannot be written keeps the gate in the account's state folder: a
// restart finds the wait the refusals earned.
TEST_F(AccessTest, OnAFolderThatCannotBeWrittenARestartStillFindsTheGateClosed)
{
    ASSERT_TRUE(ReplaceFolderByFile(QDir::cleanPath(SettingFolder())));
    for (int refusal = 1; refusal <= 5; ++refusal)
        EXPECT_FALSE(Login("000000")) << refusal;
    ASSERT_EQ(AccessGate::RemainingMs(), kUnitMs << 4);
    const QString kept = AccessGateFallbackPath();
    ASSERT_TRUE(QFile::exists(kept));
    EXPECT_EQ(QFile::permissions(kept) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                           | QFileDevice::WriteUser),
              QFileDevice::Permissions());

    // Killed during the wait and started again.
    AccessGate::Reset();
    AccessGate::SetClock([this] { return m_nowMs; });
    AccessGate::SetDelayUnitMs(kUnitMs);
    EXPECT_EQ(AccessGate::RemainingMs(), kUnitMs << 4);
    bool checked = false;
    EXPECT_EQ(AccessGate::Take([&checked] { return checked = true; }), AccessGate::Try::Closed);
    EXPECT_FALSE(checked);
    EXPECT_FALSE(Login("000000"));
    EXPECT_EQ(AccessGate::RemainingMs(), kUnitMs << 5);
}

// Knowing the factory code does not keep the password's wait short: each secret clears only
// its own count.
TEST_F(AccessTest, AnAcceptedFactoryCodeLeavesThePasswordsCount)
{
    CMainFrame& frame = CreateFrame();
    CKesmarFormView& view = *frame.GetActiveView();
    for (int refusal = 1; refusal <= 3; ++refusal)
        EXPECT_FALSE(Login("000000")) << refusal;
    EXPECT_EQ(AccessGate::RemainingMs(), kUnitMs << 2);
    EXPECT_TRUE(EnterFactoryMode(view, "515151"));
    EXPECT_FALSE(Login("000000"));
    EXPECT_EQ(AccessGate::RemainingMs(), kUnitMs << 3);  // the fourth refusal of the password
    // And the other way round: the password's login leaves the factory code's count.
    WaitOutTheGate();
    EXPECT_EQ(AccessGate::Take(AccessGate::Secret::FactoryCode, [] { return false; }), AccessGate::Try::Refused);
    EXPECT_EQ(AccessGate::RemainingMs(), kUnitMs);
    EXPECT_TRUE(Login("708391"));
    EXPECT_EQ(AccessGate::Take(AccessGate::Secret::FactoryCode, [] { return false; }), AccessGate::Try::Refused);
    EXPECT_EQ(AccessGate::RemainingMs(), 2 * kUnitMs);
}

// What holds or guards access is the owner's alone: the password, the login switch and the
// gate are written readable by no other account.
TEST_F(AccessTest, TheFilesThatGuardAccessAreReadableByTheOwnerOnly)
{
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // Made empty by the start-up and the first login's read: the owner's from the first byte.
    CMainFrame& frame = CreateFrame();
    EXPECT_TRUE(Login("708391"));
    for (const char* name : {"pin.ccz", "user_EN.ccz"}) {
        ASSERT_TRUE(fileExists(name)) << name;
        EXPECT_TRUE(fileBytes(name).isEmpty()) << name;
        EXPECT_EQ(QFile::permissions(SettingPath(name)) & others, QFileDevice::Permissions()) << name;
    }
    EXPECT_TRUE(ChangePassword("708391", "246810", "246810"));
    EXPECT_FALSE(Login("000000"));
    WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    frame.Actions().Trigger(ID_USER_MODE_ENABLE);
    ASSERT_EQ(fileBytes("user_EN.ccz"), QByteArray("1"));
    for (const char* name : {"pin.ccz", "user_EN.ccz", "access_gate.ccz"}) {
        ASSERT_TRUE(fileExists(name)) << name;
        EXPECT_EQ(QFile::permissions(SettingPath(name)) & others, QFileDevice::Permissions()) << name;
    }
}

// The installation keeps its secrets as digests; the program checks them and, having no
// default password to show, says where it comes from.
TEST_F(AccessTest, SecretsKeptAsDigestsLogInAndEnterTheFactoryMode)
{
    useIni(QByteArray("[Access]\nDefaultPasswordDigest=" + DigestPassword(QStringLiteral("708391"))
                      + "\nFactoryCodeDigest=" + DigestPassword(QStringLiteral("515151")) + "\n")
               .constData());
    EXPECT_FALSE(Login("515151"));
    EXPECT_TRUE(Login("708391"));
    CMainFrame& frame = CreateFrame();
    CKesmarFormView& view = *frame.GetActiveView();
    EXPECT_TRUE(EnterFactoryMode(view, "515151"));
    MessageBoxScript::Clear();
    WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    frame.Actions().Trigger(ID_USER_MODE_ENABLE);
    EXPECT_FALSE(MessageBoxScript::LastText().contains(QStringLiteral("708391")));
    EXPECT_TRUE(MessageBoxScript::LastText().contains(QStringLiteral("默认密码")));
}

// A pin.ccz planted with a huge iteration count is a damaged file: the default password holds
// and the operator is told.
TEST_F(AccessTest, APinWithAHugeIterationCountIsDamagedAndTheDefaultHolds)
{
    putFile("pin.ccz", "pbkdf2-sha256$2147483647$00112233$" + QByteArray(64, 'a'));
    EXPECT_TRUE(Login("708391"));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("密码文件 pin.ccz 已损坏，默认密码有效，请修改密码。"));
}

TEST_F(AccessTest, AboutShowsTheShortVersionAndEachClickToggles)
{
    CAboutVersionDlg dialog;
    const QString full = dialog.m_strVersion;
    EXPECT_TRUE(full.endsWith(QStringLiteral("4.7.0.25.2"))) << full.toStdString();
    EXPECT_TRUE(dialog.VersionLabel()->text().endsWith(QStringLiteral("4.7.0.25")));
    EXPECT_FALSE(dialog.VersionLabel()->text().endsWith(QStringLiteral(".2")));
    QTest::mouseClick(dialog.VersionLabel(), Qt::LeftButton);
    EXPECT_EQ(dialog.VersionLabel()->text(), full);
    QTest::mouseClick(dialog.VersionLabel(), Qt::LeftButton);
    EXPECT_EQ(dialog.VersionLabel()->text(), dialog.m_strShortVersion);

    CMainFrame& frame = CreateFrame();
    bool aboutShown = false;
    WhenModalShows([&aboutShown](QWidget* modal) {
        aboutShown = dynamic_cast<CAboutVersionDlg*>(modal) != nullptr;
        QTest::keyClick(modal, Qt::Key_Return);
    });
    EXPECT_EQ(frame.Actions().CommandForKeys(QKeySequence(Qt::CTRL | Qt::Key_H)), ID_APP_ABOUT);
    frame.Actions().Trigger(ID_APP_ABOUT);
    EXPECT_TRUE(aboutShown);
}
