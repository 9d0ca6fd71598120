/*
 * Exercises the command table on a real main window. A command id leads to one QAction, which
 * carries text, prompt, tip, shortcut and tick, while handlers and updaters are registered
 * separately under the same id. Tests first configure ids, then reach the command by Trigger, by
 * the action itself or by key presses, and count handler runs. Key tests must show the window and
 * wait until it is active, since Qt delivers these shortcuts only to an active window.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ActionTable.h"

namespace {

constexpr int kIm11 = 33003;
constexpr int kXlsSave = 33015;
constexpr int kExit = 57665;
constexpr int kSelectAll = 57604;
constexpr int kSerialField = 32798;
constexpr int kPreview = 32848;
constexpr int kComments = 57609;

class Actions : public testing::Test {
protected:
    // Declared before the table, which receives its address, so the window is built first and
    // destroyed last.
    QMainWindow m_window;
    ActionTable m_table{&m_window};
};

}  // namespace

TEST_F(Actions, TriggerRunsTheHandlerAndAMissingHandlerDoesNothing)
{
    int runs = 0;
    m_table.SetHandler(kIm11, [&] { ++runs; });
    m_table.Trigger(kIm11);
    m_table.Action(kIm11)->trigger();  // as the menu item chooses it
    EXPECT_EQ(runs, 2);

    // Setting a text is enough to create the action, so an id can exist without a handler.
    // Triggering it, or an unknown id, must be harmless, and the latter must not create an entry.
    m_table.SetText(kSelectAll, QStringLiteral("全选"));
    EXPECT_TRUE(m_table.Has(kSelectAll));
    EXPECT_FALSE(m_table.HasHandler(kSelectAll));
    m_table.Trigger(kSelectAll);
    m_table.Trigger(12345);  // an id never made
    EXPECT_FALSE(m_table.Has(12345));
    EXPECT_EQ(runs, 2);
}

TEST_F(Actions, TextPromptAndTipAreKept)
{
    // The ampersand mnemonic and the key name after the tab stay part of the text; prompt and tip
    // go to separate properties of the action.
    m_table.SetText(kIm11, QStringLiteral("IM11(&E)\tCtrl+E"));
    m_table.SetPrompt(kIm11, QStringLiteral("选择 IM11"), QStringLiteral("IM11"));
    QAction* action = m_table.Action(kIm11);
    EXPECT_EQ(action->text(), QStringLiteral("IM11(&E)\tCtrl+E"));
    EXPECT_EQ(action->statusTip(), QStringLiteral("选择 IM11"));
    EXPECT_EQ(action->toolTip(), QStringLiteral("IM11"));
    EXPECT_EQ(action->data().toInt(), kIm11);
}

TEST_F(Actions, AcceleratorsWorkOnTheWindowWithoutAMenu)
{
    int im11 = 0;
    m_table.SetText(kIm11, QStringLiteral("IM11(&E)\tCtrl+E"));
    m_table.SetHandler(kIm11, [&] { ++im11; });
    // The bound keys differ from the Ctrl+E in the text on purpose: a lookup or key press that
    // followed the text would show up below.
    m_table.SetAccelerator(kIm11, QKeySequence(Qt::CTRL | Qt::Key_1));
    m_table.SetAccelerator(kSelectAll, QKeySequence(Qt::CTRL | Qt::Key_A));  // bound, no handler

    EXPECT_EQ(m_table.CommandForKeys(QKeySequence(Qt::CTRL | Qt::Key_1)), kIm11);
    // 0 means that no command owns the keys.
    EXPECT_EQ(m_table.CommandForKeys(QKeySequence(Qt::CTRL | Qt::Key_E)), 0) << "the menu text binds nothing";
    EXPECT_EQ(m_table.CommandForKeys(QKeySequence(Qt::CTRL | Qt::Key_A)), kSelectAll);
    // A shortcut works only through a widget its action belongs to, and no menu holds this one, so
    // the action has to be on the window itself.
    EXPECT_TRUE(m_window.actions().contains(m_table.Action(kIm11)));

    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    QTest::keyClick(&m_window, Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(&m_window, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(&m_window, Qt::Key_A, Qt::ControlModifier);
    // One run in all: Ctrl+1 counts, Ctrl+E is unbound, and Ctrl+A reaches a command without a
    // handler.
    EXPECT_EQ(im11, 1);
}

// A line edit takes Ctrl+C and Ctrl+V for itself; on the window the accelerators come first.
// A dialog is a window of its own and its edits keep copying and pasting.
TEST_F(Actions, AcceleratorsComeBeforeTheWindowsLineEditsButNotADialogs)
{
    int previews = 0;
    int comments = 0;
    m_table.SetHandler(kPreview, [&] { ++previews; });
    m_table.SetAccelerator(kPreview, QKeySequence(Qt::CTRL | Qt::Key_V));
    m_table.SetHandler(kComments, [&] { ++comments; });
    m_table.SetAccelerator(kComments, QKeySequence(Qt::CTRL | Qt::Key_C));
    auto* serial = new QLineEdit(QStringLiteral("SN1"), &m_window);
    m_window.setCentralWidget(serial);
    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    serial->setFocus();
    // With the whole text selected, a Ctrl+V taken by the edit would replace "SN1" and a Ctrl+C
    // would replace "clip". Both staying unchanged proves that the accelerators took the keys.
    serial->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("clip"));

    QTest::keyClick(serial, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(serial, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(comments, 1);
    EXPECT_EQ(serial->text(), QStringLiteral("SN1"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("clip"));
    // The cut also proves that the edit had focus and its selection throughout, so the earlier
    // checks did not pass merely because no key reached it.
    QTest::keyClick(serial, Qt::Key_X, Qt::ControlModifier);  // no accelerator: the edit's key
    EXPECT_EQ(serial->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("SN1"));

    // The dialog is a child of the main window yet still a separate window, so this covers the
    // closest case in which the accelerators might leak through.
    QDialog dialog(&m_window);
    auto* comment = new QLineEdit(QStringLiteral("KS42"), &dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    comment->setFocus();
    comment->selectAll();
    QTest::keyClick(comment, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("KS42"));
    comment->clear();
    QTest::keyClick(comment, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(comment->text(), QStringLiteral("KS42"));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(comments, 1);
}

// Qt treats a shortcut held by two active actions as ambiguous and runs neither. The earlier
// action must therefore lose its keys, not just its place in the lookup.
TEST_F(Actions, ALaterBindingOfTheSameKeysReplacesTheEarlierOne)
{
    int exits = 0;
    m_table.SetHandler(kExit, [&] { ++exits; });
    m_table.SetAccelerator(kXlsSave, QKeySequence(Qt::CTRL | Qt::Key_X));
    m_table.SetAccelerator(kExit, QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(m_table.CommandForKeys(QKeySequence(Qt::CTRL | Qt::Key_X)), kExit);
    EXPECT_TRUE(m_table.Action(kXlsSave)->shortcut().isEmpty());

    m_window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    QTest::keyClick(&m_window, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(exits, 1);
}

TEST_F(Actions, UpdateHandlersTickItemsBeforeTheMenuShowsAndNeverDisable)
{
    bool shown = true;
    m_table.SetText(kSerialField, QStringLiteral("序列号(&N)\tCtrl+N"));
    m_table.SetUpdater(kSerialField, [&] { return shown; });
    m_table.SetHandler(kSerialField, [&] { shown = !shown; });
    QAction* action = m_table.Action(kSerialField);
    // Disabled beforehand so that the check below shows the update enabling the item again.
    action->setEnabled(false);

    QMenu* menu = m_window.menuBar()->addMenu(QStringLiteral("数据(&D)"));
    menu->addAction(action);
    m_table.AttachMenu(menu);
    m_window.show();
    // popup returns at once, unlike exec, so the state set just before showing can be checked
    // while the menu is open.
    menu->popup(QPoint(0, 0));
    EXPECT_TRUE(action->isCheckable());
    EXPECT_TRUE(action->isChecked());
    EXPECT_TRUE(action->isEnabled());
    menu->hide();

    action->trigger();  // the tick follows the state the handler left
    EXPECT_FALSE(shown);
    EXPECT_FALSE(action->isChecked());
    // The table cannot notice a change made behind its back; the tick stays old until UpdateAll or
    // the next showing of the menu asks the updater.
    shown = true;
    m_table.UpdateAll();
    EXPECT_TRUE(action->isChecked());
}

// Replacing the handler must not destroy the callable that is still executing. The first Trigger
// runs only the old one and the second only the new one, giving one run each.
TEST_F(Actions, AHandlerMayReplaceItselfWhileItRuns)
{
    int first = 0;
    int second = 0;
    m_table.SetHandler(kIm11, [&] {
        ++first;
        m_table.SetHandler(kIm11, [&] { ++second; });
    });
    m_table.Trigger(kIm11);
    m_table.Trigger(kIm11);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}
