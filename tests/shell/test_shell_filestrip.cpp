// The saved-data file strip: showing and hiding, paging, picking and removing names.
#include "tests/shell/ResultFrameFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/ActionTable.h"
#include "shell/CommandIds.h"

namespace {

constexpr int kSlotIds[7] = {IDC_FILE1, IDC_FILE2, IDC_FILE3, IDC_FILE4, IDC_FILE5, IDC_FILE6, IDC_FILE7};

}  // namespace

class FileStripTest : public ResultFrameTest {
protected:
    // n saved fixed runs "r0.dat" .. in the result folder, loaded together.
    void loadRuns(int n)
    {
        prepareFixedRun();
        QStringList paths;
        for (int i = 0; i < n; ++i) {
            StoreData[0] = -100.0f - float(i);
            paths.append(resultPath(QStringLiteral("r%1.dat").arg(i)));
            frame().DataSave(paths.back());
        }
        FileDialogScript::AnswerFiles(paths);
        frame().Actions().Trigger(ID_LOAD_DATA);
    }
    QString slotText(int slot) { return qobject_cast<QLineEdit*>(view().Control(kSlotIds[slot]))->text(); }
    QStringList slotTexts()
    {
        QStringList texts;
        for (int slot = 0; slot < 7; ++slot)
            texts.append(slotText(slot));
        return texts;
    }
    static QStringList names(int first, int count, int total)
    {
        QStringList list;
        for (int i = first; i < first + count; ++i)
            list.append(i < total ? QStringLiteral("r%1.dat").arg(i) : QString());
        return list;
    }
    // The shown run is told by its first level.
    static int shownRun() { return int(-100.0f - StoreData[0] + 0.5f); }
    bool stripShown()
    {
        for (int id : {IDC_FILE1, IDC_FILE7, IDC_STRIP_FIRST, IDC_STRIP_PREV, IDC_STRIP_NEXT, IDC_STRIP_LAST,
                       IDC_STRIP_REMOVE})
            if (view().Control(id)->isHidden())
                return false;
        return true;
    }
};

TEST_F(FileStripTest, LoadingSeveralFilesShowsTheStrip)
{
    view().m_graph.setGeometry(0, 0, 800, 400);
    struct Case {
        int files;
        int last;
    };
    for (const Case c : {Case{3, 6}, Case{9, 8}}) {
        const int curveHeight = view().m_graph.height();
        const bool wasShown = g_bFileStripShown == 1;
        loadRuns(c.files);
        EXPECT_EQ(g_bFileStripShown, 1);
        EXPECT_TRUE(stripShown());
        EXPECT_EQ(g_nStripLast, c.last);
        EXPECT_EQ(g_nStripTop, 0);
        EXPECT_EQ(g_nStripSelected, 0);
        EXPECT_EQ(slotTexts(), names(0, 7, c.files));
        EXPECT_EQ(shownRun(), 0);
        EXPECT_EQ(view().m_graph.height(), curveHeight - (wasShown ? 0 : 20));
    }
    // One file hides it again.
    const int curveHeight = view().m_graph.height();
    loadRuns(1);
    EXPECT_EQ(g_bFileStripShown, 0);
    EXPECT_TRUE(view().Control(IDC_FILE1)->isHidden());
    EXPECT_EQ(view().m_graph.height(), curveHeight + 20);
    EXPECT_TRUE(g_strLoadedFiles[1].isEmpty()) << "the list holds the last selection only";
}

// Two data files and a result text chosen together: the load dialog lets the text be chosen
// with the others, the strip lists all three and each shows its own result.
TEST_F(FileStripTest, DataFilesAndATextChosenTogetherAllLoad)
{
    prepareFixedRun();
    const QStringList paths = {resultPath("r0.dat"), resultPath("r1.dat"), resultPath("r2.txt")};
    for (int i = 0; i < 3; ++i) {
        StoreData[0] = -100.0f - float(i);
        frame().DataSave(paths[i]);
    }
    FileDialogScript::AnswerFiles(paths);
    frame().Actions().Trigger(ID_LOAD_DATA);
    ASSERT_FALSE(FileDialogScript::Asked().empty());
    const QString filter = FileDialogScript::Asked().back().filter;
    const QString firstChoice = filter.section(QStringLiteral(";;"), 0, 0);
    for (const char* pattern : {"*.dat", "*.txt", "*.xls"})
        EXPECT_TRUE(firstChoice.contains(QLatin1String(pattern))) << filter.toStdString();

    EXPECT_TRUE(stripShown());
    EXPECT_EQ(slotTexts(), QStringList({"r0.dat", "r1.dat", "r2.txt", "", "", "", ""}));
    EXPECT_EQ(g_nStripLast, 6);
    EXPECT_EQ(shownRun(), 0);
    for (int slot : {2, 1, 2}) {
        view().OnSetfocusFile(slot);
        EXPECT_EQ(shownRun(), slot) << slot;
        EXPECT_EQ(g_strWorstValue.contains(QStringLiteral("DAT")), slot == 2) << slot;
    }
}

TEST_F(FileStripTest, PagesByOneNameAndToEitherEnd)
{
    loadRuns(10);
    ASSERT_EQ(g_nStripLast, 9);
    for (int top : {1, 2, 3, 3}) {
        view().OnNextFilePage();
        EXPECT_EQ(g_nStripTop, top);
    }
    EXPECT_EQ(slotTexts(), names(3, 7, 10));
    view().OnFirstFilePage();
    EXPECT_EQ(g_nStripTop, 0);
    view().OnLastFilePage();
    EXPECT_EQ(g_nStripTop, 3);
    EXPECT_EQ(g_nStripSelected, 0);
    EXPECT_EQ(shownRun(), 3) << "the last page shows its first name";
}

TEST_F(FileStripTest, FewNamesDoNotPage)
{
    loadRuns(3);
    view().OnNextFilePage();
    view().OnLastFilePage();
    view().OnPrevFilePage();
    view().OnFirstFilePage();
    EXPECT_EQ(g_nStripTop, 0);
    EXPECT_EQ(slotTexts(), names(0, 7, 3));
}

TEST_F(FileStripTest, SelectionFollowsItsNameOutOfTheStripAndBack)
{
    loadRuns(10);
    view().OnSetfocusFile(2);
    EXPECT_EQ(g_nStripSelected, 2);
    EXPECT_EQ(shownRun(), 2);
    for (int selected : {1, 0, -1}) {
        view().OnNextFilePage();
        EXPECT_EQ(g_nStripSelected, selected);
    }
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_TRUE(qobject_cast<QLineEdit*>(view().Control(kSlotIds[slot]))->selectedText().isEmpty()) << slot;
    view().OnPrevFilePage();
    EXPECT_EQ(g_nStripSelected, 0);
    EXPECT_EQ(qobject_cast<QLineEdit*>(view().Control(IDC_FILE1))->selectedText(), QStringLiteral("r2.dat"));
    EXPECT_EQ(shownRun(), 2) << "paging shows no file";
}

TEST_F(FileStripTest, RemoveTakesTheSelectedNameOut)
{
    loadRuns(10);
    view().OnRemoveStripFile();
    EXPECT_EQ(slotTexts(), QStringList({"r1.dat", "r2.dat", "r3.dat", "r4.dat", "r5.dat", "r6.dat", "r7.dat"}));
    EXPECT_EQ(g_nStripLast, 8);
    EXPECT_EQ(shownRun(), 1);
    EXPECT_TRUE(g_strLoadedFiles[9].isEmpty());
    EXPECT_EQ(g_strLoadedFiles[8], QStringLiteral("r9.dat"));
}

TEST_F(FileStripTest, NothingMovesWhileARunIsGoing)
{
    loadRuns(10);
    view().m_btnStartStop->setText(QStringLiteral("停止测量"));
    StoreData[0] = -1.0f;
    view().OnNextFilePage();
    view().OnLastFilePage();
    view().OnSetfocusFile(3);
    view().OnRemoveStripFile();
    EXPECT_EQ(g_nStripTop, 0);
    EXPECT_EQ(g_nStripSelected, 0);
    EXPECT_EQ(g_nStripLast, 9);
    EXPECT_FLOAT_EQ(StoreData[0], -1.0f);
}

TEST_F(FileStripTest, ClickedFieldShowsItsFile)
{
    loadRuns(5);
    frame().show();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    view().m_btnStartStop->setFocus();
    auto* field = qobject_cast<QLineEdit*>(view().Control(IDC_FILE4));
    field->setFocus(Qt::MouseFocusReason);  // as a click gives it
    QApplication::processEvents();
    EXPECT_EQ(g_nStripSelected, 3);
    EXPECT_EQ(shownRun(), 3);
}

// Only the operator's choice shows a file: the focus coming back to a field (the window
// activated again, a menu or a box closed) leaves what is shown, and the comments file, alone.
TEST_F(FileStripTest, FocusComingBackShowsNothing)
{
    loadRuns(5);
    struct Case {
        Qt::FocusReason reason;
        bool shows;
    };
    for (const Case c : {Case{Qt::ActiveWindowFocusReason, false}, Case{Qt::PopupFocusReason, false},
                         Case{Qt::OtherFocusReason, false}, Case{Qt::MouseFocusReason, true},
                         Case{Qt::TabFocusReason, true}, Case{Qt::BacktabFocusReason, true}}) {
        StoreData[0] = 0.0f;
        putFile(QStringLiteral("Add_comments.ccz"), "operator's comment");
        QFocusEvent focusIn(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(view().Control(IDC_FILE3), &focusIn);
        EXPECT_EQ(StoreData[0] != 0.0f, c.shows) << c.reason;
        EXPECT_EQ(fileBytes(QStringLiteral("Add_comments.ccz")) == "operator's comment", !c.shows) << c.reason;
        if (c.shows) {
            EXPECT_EQ(shownRun(), 2) << c.reason;
        }
    }
}

// A click on a name while another window is active activates the window and gives the name
// the focus only with the activation; it shows that file as the same click does in the active
// window. The click on the name that held the focus when the window was left shows nothing
// again, as in the active window, and neither does coming back without a click.
TEST_F(FileStripTest, ClickOnANameOfTheInactiveWindowShowsItsFile)
{
    loadRuns(5);
    frame().show();
    view().LayoutControls();  // the fields take their places, where a click finds them
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    view().m_btnStartStop->setFocus();
    QWidget other;
    other.resize(200, 100);
    other.show();
    const struct {
        int clicked;  // slot, -1: no click, the window activated again
        int shown;    // the run shown afterwards, -1: nothing shown
    } steps[] = {{3, 3}, {3, -1}, {-1, -1}, {4, 4}, {1, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.clicked);
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        StoreData[0] = 0.0f;
        putFile(QStringLiteral("Add_comments.ccz"), "operator's comment");
        if (step.clicked >= 0)
            QTest::mouseClick(view().Control(kSlotIds[step.clicked]), Qt::LeftButton);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        if (step.shown < 0) {
            EXPECT_EQ(StoreData[0], 0.0f);
            EXPECT_EQ(fileBytes(QStringLiteral("Add_comments.ccz")), "operator's comment");
        } else {
            EXPECT_EQ(shownRun(), step.shown);
            EXPECT_EQ(g_nStripSelected, step.shown);
        }
    }
}

// Hiding the strip (a run's start, the reset command, one file loaded) while a name holds the
// focus passes the focus on through the fields being hidden, as Tab would: that is no choice,
// no file shows for it and the comment saved since stays.
TEST_F(FileStripTest, HidingTheStripWithANameFocusedShowsNoFile)
{
    loadRuns(5);
    frame().show();
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    view().Control(IDC_FILE2)->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(shownRun(), 1);
    putFile(QStringLiteral("Add_comments.ccz"), "operator's comment");
    view().ToggleFileStrip();
    ASSERT_FALSE(stripShown());
    EXPECT_EQ(shownRun(), 1);
    EXPECT_EQ(g_nStripSelected, 1);
    EXPECT_EQ(fileBytes(QStringLiteral("Add_comments.ccz")), "operator's comment");
}
