// The panel's entries on the shown program when the focus leaves them by the window's
// activation or a menu: another window taking it, the window coming back by a click on it, a
// dialog opening and closing, a menu command, and a run started by key while an entry holds
// what was typed. An entry is taken once, as when the operator leaves it inside the window,
// and a run starts with what the panel shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/AlarmLimitFile.h"
#include "platform/ActionTable.h"
#include "results/CCommentsDlg.h"
#include "shell/CommandIds.h"
#include "tests/measure/RunFixture.h"

namespace {

const QString kRangeMessage = QStringLiteral("告警门限范围应该在 0 ~ -200 之间");

class FocusRoadsTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        ConnectForStoppedRuns();  // a key stops the run
        View().LayoutControls();  // the controls take their places, where a click finds them
        putFile("AlarmUp.ccz", "-90.0");
        g_AlarmLimit = g_AlarmLimitCopy = -90.0f;
        View().SetAlarmLevel(g_AlarmLimit);
        m_other.resize(200, 100);
        m_other.show();
        ActivateFrame();
        View().repaint();  // the start-up's settings shown, as the program's first paint shows them
        ASSERT_EQ(g_SettingsChanged, 0);
    }

    QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(View().Control(id)); }
    QLineEdit* Alarm() { return Edit(IDC_ALARM_LEVEL); }

    void ActivateFrame()
    {
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    }
    void ActivateOther()
    {
        m_other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_other));
    }
    // What leaving a field asks for after the focus has moved is done.
    void Settle() { QCoreApplication::sendPostedEvents(); }

    // The operator clicks into the field and types over its text.
    void TypeInto(QLineEdit* edit, const char* text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        ASSERT_EQ(edit->text(), QString::fromLatin1(text));
    }

    size_t RangeMessages() const
    {
        size_t n = 0;
        for (const auto& shown : MessageBoxScript::Shown())
            n += shown.text == kRangeMessage ? 1 : 0;
        return n;
    }

    QWidget m_other;
};

// The ways the operator comes back to the window after another one took it.
enum class Back { ClickElsewhere, ClickTheField, NoClick };

struct BackCase {
    const char* name;
    Back back;
};

constexpr BackCase kBackCases[] = {
    {"a click on another field", Back::ClickElsewhere},
    {"a click on the field", Back::ClickTheField},
    {"the window activated without a click", Back::NoClick},
};

}  // namespace

// A limit typed into the alarm field is the limit when another window takes the focus, however
// the operator comes back; it is checked once, and a refused one is warned about once and
// leaves the limit in force, shown again.
TEST_F(FocusRoadsTest, ATypedAlarmLimitIsTakenOnceWhenTheWindowIsLeft)
{
    const struct {
        const char* typed;
        float limit;
        const char* shown;
        const char* file;
        size_t messages;
    } entries[] = {
        {"-80", -80.0f, "-80.0", "-80.0", 0},
        {"5", -90.0f, "-90.0", "-90.0", 1},
    };
    for (const auto& entry : entries) {
        for (const BackCase& c : kBackCases) {
            SCOPED_TRACE(std::string(entry.typed) + ", back by " + c.name);
            putFile("AlarmUp.ccz", "-90.0");
            g_AlarmLimit = g_AlarmLimitCopy = -90.0f;
            View().SetAlarmLevel(g_AlarmLimit);
            MessageBoxScript::Clear();
            TypeInto(Alarm(), entry.typed);
            ActivateOther();
            Settle();
            EXPECT_FLOAT_EQ(g_AlarmLimit, entry.limit);
            EXPECT_EQ(RangeMessages(), entry.messages);
            if (c.back == Back::ClickElsewhere)
                QTest::mouseClick(View().Control(IDC_MARKER1_FREQ), Qt::LeftButton);
            else if (c.back == Back::ClickTheField)
                QTest::mouseClick(Alarm(), Qt::LeftButton);
            ActivateFrame();
            Settle();
            EXPECT_EQ(RangeMessages(), entry.messages);
            EXPECT_FLOAT_EQ(g_AlarmLimit, entry.limit);
            EXPECT_FLOAT_EQ(View().AlarmLevel(), entry.limit);
            EXPECT_EQ(Alarm()->text(), QString::fromLatin1(entry.shown));
            EXPECT_EQ(fileBytes(QStringLiteral("AlarmUp.ccz")), QByteArray(entry.file));
            // Leaving the field inside the window now changes nothing more.
            View().Control(IDC_MARKER2_FREQ)->setFocus(Qt::TabFocusReason);
            Settle();
            EXPECT_EQ(RangeMessages(), entry.messages);
            EXPECT_FLOAT_EQ(g_AlarmLimit, entry.limit);
        }
    }
}

// A dialog opened with a limit typed into the alarm field takes the window's focus: the limit
// is taken then, and the panel's refresh when the dialog closes shows it instead of the old one.
TEST_F(FocusRoadsTest, ATypedAlarmLimitOutlivesADialogOpenedAndClosed)
{
    TypeInto(Alarm(), "-80");
    bool exited = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CCommentsDlg*>(QApplication::activeModalWidget());
        if (!dialog || QApplication::activeWindow() != dialog)
            return;
        Settle();
        exited = true;
        dialog->OnExit();
    });
    poll.start(0);
    m_frame->Actions().Trigger(ID_EDIT_COMMENTS);
    poll.stop();
    ASSERT_TRUE(exited);
    ActivateFrame();
    View().repaint();  // the refresh after a dialog
    EXPECT_FLOAT_EQ(g_AlarmLimit, -80.0f);
    EXPECT_EQ(Alarm()->text(), QStringLiteral("-80.0"));
    EXPECT_EQ(fileBytes(QStringLiteral("AlarmUp.ccz")), "-80.0");
}

// A command of the window's menu chosen with a limit typed into the alarm field starts from
// the typed limit: switched to dBc, the field shows the typed limit in dBc. The field's own
// context menu (cut, copy, paste) leaves the typing alone.
TEST_F(FocusRoadsTest, AMenuCommandStartsFromATypedAlarmLimit)
{
    putFile("amps_pow_setup.ccz", "0043000430");
    QAction* dbc = m_frame->Actions().Action(ID_DBM_DBC);
    QMenu* menu = nullptr;
    for (QObject* owner : dbc->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(owner))
            menu = m;
    ASSERT_NE(menu, nullptr);

    TypeInto(Alarm(), "-80");
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), Alarm()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Alarm(), &request);
    QWidget* own = QApplication::activePopupWidget();
    ASSERT_NE(own, nullptr);
    Settle();
    own->close();
    Settle();
    EXPECT_FLOAT_EQ(g_AlarmLimit, -90.0f);
    EXPECT_EQ(Alarm()->text(), QStringLiteral("-80"));

    menu->popup(QPoint(0, 0));
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    Settle();
    dbc->trigger();
    menu->close();
    Settle();
    ASSERT_EQ(g_DbcMode, 1);
    EXPECT_FLOAT_EQ(g_AlarmLimit, -123.0f);
    EXPECT_EQ(Alarm()->text(), QStringLiteral("-123.0"));
    EXPECT_EQ(fileBytes(QStringLiteral("AlarmUp.ccz")), "-80.0");
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// Space or F4 in the alarm field, or a click on the start button of the inactive window, starts
// the run with the limit the field shows; a refused limit starts nothing.
TEST_F(FocusRoadsTest, ARunStartedWithATypedAlarmLimitRunsAgainstIt)
{
    const struct {
        const char* name;
        Qt::Key key;  // Qt::Key_unknown: a click on the start button of the inactive window
    } starts[] = {
        {"F4", Qt::Key_F4},
        {"Space", Qt::Key_Space},
        {"the start button clicked from another window", Qt::Key_unknown},
    };
    for (const auto& start : starts) {
        for (const char* typed : {"-80", "5"}) {
            const bool refused = QByteArray(typed) == "5";
            SCOPED_TRACE(std::string(start.name) + ", " + typed);
            g_AlarmLimit = g_AlarmLimitCopy = -90.0f;
            View().SetAlarmLevel(g_AlarmLimit);
            MessageBoxScript::Clear();
            TypeInto(Alarm(), typed);
            if (start.key != Qt::Key_unknown) {
                QTest::keyClick(Alarm(), start.key);
            } else {
                ActivateOther();
                Settle();
                // A refused limit was warned about when the window was left: the click starts
                // the run against the limit in force, which the field shows again.
                QTest::mouseClick(View().m_btnStartStop, Qt::LeftButton);
                ActivateFrame();
            }
            Settle();
            const bool runs = !refused || start.key == Qt::Key_unknown;
            ASSERT_EQ(View().RunShown(), runs);
            EXPECT_EQ(RangeMessages(), refused ? 1u : 0u);
            EXPECT_FLOAT_EQ(g_AlarmLimit, refused ? -90.0f : -80.0f);
            EXPECT_EQ(Alarm()->text(), QString::fromLatin1(refused ? "-90.0" : "-80.0"));
            if (runs) {
                ASSERT_TRUE(Drive([this] { return m_sim.State().twoToneRunning; }));
                View().m_btnStartStop->setFocus(Qt::TabFocusReason);
                QTest::keyClick(View().m_btnStartStop, Qt::Key_F4);
                ASSERT_TRUE(DriveUntilRunEnds());
                EXPECT_FLOAT_EQ(g_AlarmLimit, refused ? -90.0f : -80.0f);
            }
        }
    }
}

// A compensation typed into the panel is taken when another window takes the focus and is not
// taken again when the operator comes back and leaves the box; a refused one is warned about
// once and the box shows the compensation in force again.
TEST_F(FocusRoadsTest, ATypedCompensationIsTakenOnceWhenTheWindowIsLeft)
{
    const struct {
        const char* typed;
        const char* inForce;
        size_t messages;
    } entries[] = {{"1.5", "1.5", 0}, {"abc", "0.0", 1}};
    for (const auto& entry : entries) {
        for (const BackCase& c : kBackCases) {
            SCOPED_TRACE(std::string(entry.typed) + ", back by " + c.name);
            View().m_power1_compensation = g_strPowerCompText2 = QStringLiteral("0.0");
            View().UpdateData(false);
            MessageBoxScript::Clear();
            m_sim.ClearLog();
            QLineEdit* box = Edit(IDC_POWER1_COMP);
            TypeInto(box, entry.typed);
            ActivateOther();
            Settle();
            EXPECT_EQ(View().m_power1_compensation, QString::fromLatin1(entry.inForce));
            EXPECT_EQ(MessageBoxScript::Shown().size(), entry.messages);
            ASSERT_TRUE(Drive([this] { return Idle(); }));
            const qsizetype sent = m_sim.ReceivedCommands().size();
            // The tone's power goes out with an accepted compensation, nothing with a refused one.
            EXPECT_EQ(sent > 0, entry.messages == 0);
            if (c.back == Back::ClickElsewhere)
                QTest::mouseClick(View().Control(IDC_MARKER1_FREQ), Qt::LeftButton);
            else if (c.back == Back::ClickTheField)
                QTest::mouseClick(box, Qt::LeftButton);
            ActivateFrame();
            View().Control(IDC_MARKER2_FREQ)->setFocus(Qt::TabFocusReason);
            Settle();
            ASSERT_TRUE(Drive([this] { return Idle(); }));
            EXPECT_EQ(View().m_power1_compensation, QString::fromLatin1(entry.inForce));
            EXPECT_EQ(box->text(), QString::fromLatin1(entry.inForce));
            EXPECT_EQ(m_sim.ReceivedCommands().size(), sent) << "nothing goes out again";
            EXPECT_EQ(MessageBoxScript::Shown().size(), entry.messages);
        }
    }
}
