// The operator's keys on the shown program against the simulated analyzer: Space and F4 start
// and stop a run whatever control of the panel has the focus, and the menu's accelerators work
// with the focus in a line edit of the panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/ActionTable.h"
#include "results/CPrintPreviewDlg.h"
#include "shell/CommandIds.h"
#include "tests/measure/RunFixture.h"

namespace {

class RunKeysTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        ConnectForStoppedRuns();  // a key stops the run
        if (!g_bShowSerialNo)
            m_frame->Actions().Trigger(ID_SERIAL_NUMBER_FIELD);
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    }

    QLineEdit* Serial() { return qobject_cast<QLineEdit*>(View().Control(IDC_DUT_SERIAL)); }

    void Focus(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
    }
};

}  // namespace

TEST_F(RunKeysTest, SpaceAndF4StartAndStopTheRunWhateverControlHasTheFocus)
{
    QTest::keyClicks(Serial(), QStringLiteral("SN7"));
    const struct {
        const char* name;
        int id;
    } controls[] = {
        {"DUT serial", IDC_DUT_SERIAL},
        {"alarm edit", IDC_ALARM_LEVEL},
        {"band field", IDC_BAND},
        {"start button", IDC_START_STOP},
    };
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_F4}) {
        for (const auto& c : controls) {
            SCOPED_TRACE(std::string(c.name) + (key == Qt::Key_Space ? " / Space" : " / F4"));
            QWidget* control = View().Control(c.id);
            Focus(control);
            m_sim.ClearLog();
            QTest::keyClick(control, key);
            ASSERT_TRUE(View().RunShown());
            // The analyzer measures: its tones are on and it is asked for levels.
            ASSERT_TRUE(Drive([this] { return m_sim.State().twoToneRunning && Commands().count("#IMP?") >= 2; }));
            Focus(control);
            QTest::keyClick(control, key);
            ASSERT_TRUE(DriveUntilRunEnds());
            EXPECT_FALSE(m_sim.State().twoToneRunning);
            EXPECT_EQ(Commands().mid(Commands().size() - 2), (QList<QByteArray>{"#M2T0", "#SMREF"}));
        }
    }
    // No blank reached the serial, which names the saved files.
    EXPECT_EQ(Serial()->text(), QStringLiteral("SN7"));
    EXPECT_EQ(View().m_dutSerial, QStringLiteral("SN7"));
}

TEST_F(RunKeysTest, CtrlVWithTheFocusInTheSerialEditOpensThePreview)
{
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(Serial(), QStringLiteral("SN7"));
    Focus(Serial());
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* preview = qobject_cast<CPrintPreviewDlg*>(QApplication::activeModalWidget())) {
            opened = true;
            preview->OnCancel();
        }
    });
    poll.start(5);
    QTest::keyClick(Serial(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Serial()->text(), QStringLiteral("SN7"));  // nothing was pasted into the serial
}
