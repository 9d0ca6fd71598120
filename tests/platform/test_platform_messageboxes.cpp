/*
 * Checks AfxMessageBox and MessageBoxWithCaption, first with MessageBoxScript active and then with
 * real QMessageBox windows. A scripted call records its text, caption, style and answer, and
 * returns the next queued answer or else the default button's code. The RealBoxes tests go through
 * RunRealBox, whose timer finds the open box, copies what it shows and lets the test act on it.
 * They need scripting to be off, which the fixture's TearDown sees to.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "platform/MessageBoxes.h"

namespace {

class ScriptedBoxes : public testing::Test {
protected:
    // Script state outlives the fixture object, so it is started and ended around each test. gtest
    // runs TearDown after a failed assertion too.
    void SetUp() override { MessageBoxScript::Begin(); }
    void TearDown() override { MessageBoxScript::End(); }
};

// Shows a real box and lets `act` work on it from inside the box's own nested loop.
struct BoxRun {
    // -99 matches none of the codes expected here, so a result that was never set cannot pass for
    // an answer.
    int result = -99;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// An empty caption takes the AfxMessageBox path, any other the MessageBoxWithCaption path. act has
// to close the box by some means, because the call below does not return until it is answered.
BoxRun RunRealBox(const QString& text, unsigned style, const std::function<void(QMessageBox*)>& act,
                  const QString& caption = QString())
{
    BoxRun run;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A tick may come before the box is up; the next one looks again.
        if (!box)
            return;
        // Stopped before act runs, because act may process events itself, and another tick would
        // then call it a second time on the same box.
        poll.stop();
        run.caption = box->windowTitle();
        run.text = box->text();
        run.icon = box->icon();
        act(box);
    });
    poll.start();
    run.result = caption.isEmpty() ? AfxMessageBox(text, style)
                                   : MessageBoxWithCaption(nullptr, text, caption, style);
    return run;
}

void Press(QMessageBox* box, Qt::Key key) { QTest::keyClick(box, key); }

}  // namespace

TEST_F(ScriptedBoxes, RecordsTextCaptionStyleAndAnswer)
{
    // Nothing is queued, so the default buttons answer: OK here and Yes for the next box. Leaving
    // out the style is recorded as MB_OK.
    EXPECT_EQ(AfxMessageBox(QStringLiteral("正在初始化，请稍等!")), IDOK);
    EXPECT_EQ(MessageBoxWithCaption(nullptr, QStringLiteral("文件已存在，是否覆盖？"),
                                    QStringLiteral("保存数据文件"), MB_YESNO),
              IDYES);
    const auto& shown = MessageBoxScript::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("正在初始化，请稍等!"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Kesmar"));
    EXPECT_EQ(shown[0].style, unsigned(MB_OK));
    EXPECT_EQ(shown[0].answer, IDOK);
    EXPECT_EQ(shown[1].caption, QStringLiteral("保存数据文件"));
    EXPECT_EQ(shown[1].style, unsigned(MB_YESNO));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("文件已存在，是否覆盖？"));
}

TEST_F(ScriptedBoxes, EmptyCaptionMeansTheApplicationTitle)
{
    MessageBoxWithCaption(nullptr, QStringLiteral("x"), QString(), MB_OK);
    EXPECT_EQ(MessageBoxScript::Shown().back().caption, QStringLiteral("Kesmar"));
}

TEST_F(ScriptedBoxes, WithoutAScriptedAnswerTheDefaultButtonAnswers)
{
    struct Case { unsigned style; int expected; };
    // MB_DEFBUTTON2 and MB_DEFBUTTON3 count the buttons in the order of the style's name: with
    // abort, retry, ignore, the second is Retry.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_OK | MB_DEFBUTTON2, IDOK},  // no second button: the first answers
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxMessageBox(QStringLiteral("q"), c.style), c.expected) << std::hex << c.style;
}

TEST_F(ScriptedBoxes, ScriptedAnswersAreTakenInOrderThenDefaultsAgain)
{
    // Two answers for three boxes. The third finds the queue empty and falls back to its default,
    // Yes.
    MessageBoxScript::Answer(IDNO);
    MessageBoxScript::Answer(IDCANCEL);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("1"), MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("2"), MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("3"), MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxScript::Shown()[1].answer, IDCANCEL);
}

TEST_F(ScriptedBoxes, ClearKeepsTestModeAndEndLeavesIt)
{
    AfxMessageBox(QStringLiteral("a"));
    // Clear drops the records but leaves scripting on, so a test can start counting afresh halfway
    // through.
    MessageBoxScript::Clear();
    EXPECT_TRUE(MessageBoxScript::Active());
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_TRUE(MessageBoxScript::LastText().isEmpty());
    MessageBoxScript::End();
    EXPECT_FALSE(MessageBoxScript::Active());
    MessageBoxScript::Begin();  // for TearDown
}

TEST(RealBoxes, ShowsTheTextPlainUnderTheApplicationTitle)
{
    // The tags belong to the message and must reach the box unchanged, along with the line break.
    const BoxRun run = RunRealBox(QStringLiteral("<b>a</b>\n请先停止测量！"), MB_OK | MB_ICONWARNING,
                                  [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.caption, QStringLiteral("Kesmar"));
    EXPECT_EQ(run.text, QStringLiteral("<b>a</b>\n请先停止测量！"));
    EXPECT_EQ(run.icon, QMessageBox::Warning);
}

TEST(RealBoxes, OwnCaptionAndIcons)
{
    struct Case { unsigned icon; QMessageBox::Icon expected; };
    const Case cases[] = {
        {MB_ICONERROR, QMessageBox::Critical},
        {MB_ICONQUESTION, QMessageBox::Question},
        {MB_ICONINFORMATION, QMessageBox::Information},
        {0, QMessageBox::NoIcon},
    };
    // Button and icon choices occupy separate bits of the style, so they combine with a bitwise
    // or. Clicking No must come back as IDNO, not as Qt's own button value.
    for (const Case& c : cases) {
        const BoxRun run = RunRealBox(QStringLiteral("t"), MB_YESNO | c.icon,
                                      [](QMessageBox* box) { box->button(QMessageBox::No)->click(); },
                                      QStringLiteral("重启设备"));
        EXPECT_EQ(run.result, IDNO);
        EXPECT_EQ(run.caption, QStringLiteral("重启设备"));
        EXPECT_EQ(run.icon, c.expected);
    }
}

TEST(RealBoxes, EscapeAnswersAsOnWindows)
{
    struct Case { unsigned style; int expected; };
    // Escape picks Cancel where there is one. A box with only OK answers IDOK, and a Yes/No box
    // answers IDNO.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_YESNO, IDNO},
        {MB_RETRYCANCEL, IDCANCEL},
    };
    for (const Case& c : cases) {
        const BoxRun run = RunRealBox(QStringLiteral("esc"), c.style,
                                      [](QMessageBox* box) { Press(box, Qt::Key_Escape); });
        EXPECT_EQ(run.result, c.expected) << std::hex << c.style;
    }
}

TEST(RealBoxes, EscapeDoesNothingOnAnAbortRetryIgnoreBox)
{
    bool stillOpen = false;
    const BoxRun run = RunRealBox(QStringLiteral("ari"), MB_ABORTRETRYIGNORE, [&](QMessageBox* box) {
        // Escape and close() are two separate ways to dismiss a box, so both are tried. Processing
        // events lets a close that got through take effect before isVisible() is read.
        Press(box, Qt::Key_Escape);
        box->close();
        QApplication::processEvents();
        stillOpen = box->isVisible();
        // The box has refused to go away, so a real button must be clicked or the nested loop
        // would never end.
        box->button(QMessageBox::Retry)->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(run.result, IDRETRY);
}

TEST(RealBoxes, EnterChoosesTheDefaultButton)
{
    struct Case { unsigned style; int expected; };
    // These defaults agree with the ones the scripted boxes give for the same styles, so a
    // scripted test and a user pressing Enter get the same answer.
    const Case cases[] = {
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
    };
    for (const Case& c : cases) {
        const BoxRun run = RunRealBox(QStringLiteral("enter"), c.style,
                                      [](QMessageBox* box) { Press(box, Qt::Key_Return); });
        EXPECT_EQ(run.result, c.expected) << std::hex << c.style;
    }
}
