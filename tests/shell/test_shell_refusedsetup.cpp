// A Set whose command the simulated analyzer refuses (an error reply) or never answers: the
// value before it stays in force, stored and labelled, and the operator is told once which
// value the analyzer did not take. A Set it takes stays as the wire, the file and the label say.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QFocusEvent>
#include <QTest>
#include <QTimer>

#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/PendingSetup.h"
#include "common/RunResults.h"
#include "imsetup/ImSetupModel.h"
#include "imsetup/ImSetupPage.h"
#include "link/Protocol.h"
#include "measure/FormControlIds.h"
#include "settings/CBandPowerDlg.h"
#include "tests/shell/BandFrameFixture.h"
#include "tests/support/WaitFor.h"

namespace {

class RefusedSetupTest : public BandFrameTest {
protected:
    // 频带/功率 → LTE 700: both powers typed, Set, Exit; then the link until it is idle.
    void SetLtePowers(const char* f1, const char* f2)
    {
        QTimer::singleShot(0, [f1, f2] {
            auto* dialog = dynamic_cast<CBandPowerDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto edit = [dialog](int id) { return qobject_cast<QLineEdit*>(dialog->Control(id)); };
            if (dialog->Control(CPowerSetupDlg::IDC_SYNC)->property("checked").toBool())
                qobject_cast<QAbstractButton*>(dialog->Control(CPowerSetupDlg::IDC_SYNC))->click();
            edit(CPowerSetupDlg::IDC_F1_POWER)->setText(QString::fromLatin1(f1));
            edit(CPowerSetupDlg::IDC_F2_POWER)->setText(QString::fromLatin1(f2));
            qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_SET))->click();
            qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_EXIT))->click();
        });
        EXPECT_EQ(Frame().OnBandPowerSetup(BAND_LTE700), IDOK);
        ASSERT_TRUE(DriveUntilIdle());
        ASSERT_TRUE(WaitFor([] { return PendingSetupCount() == 0 && !PutBackMessageOwed(); }));
    }


    void Settled()
    {
        ASSERT_TRUE(DriveUntilIdle());
        ASSERT_TRUE(WaitFor([] { return PendingSetupCount() == 0 && !PutBackMessageOwed(); }));
    }

    // Told once of the command, whatever else was shown.
    int TimesTold(const QByteArray& command)
    {
        int told = 0;
        for (const ShownMessage& shown : MessageBoxScript::Shown())
            told += shown.text.contains(QString::fromLatin1(command)) ? 1 : 0;
        return told;
    }

    // The IM3 page of LTE 700, its file holding `before`: Set with fixed tone 1 half a MHz up,
    // which the analyzer refuses; the tone in force stays, in the file and on the panel.
    void ExpectImTonePutBack(const QByteArray& before)
    {
        const QString file = SetupFileFor(3, BAND_LTE700);
        putFile(file, before);
        StartAnalyzer();
        const float f1Before = fix_f1;
        const QString panelBefore = EditText(IDC_F1);
        const QString typed = QString::number(double(f1Before) + 0.5, 'f', 1);
        const QByteArray command = Protocol::TenthsCommand(Protocol::kFreqA, typed.toDouble());
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        m_sim.AddFault(Fault::ErrorFor(command, "OUT OF RANGE"));
        QTimer::singleShot(0, [typed] {
            auto* dialog = dynamic_cast<CBandPowerDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            CImSetupPage* im3 = dialog->Page(0);
            qobject_cast<QLineEdit*>(im3->Control(1090))->setText(typed);
            qobject_cast<QPushButton*>(im3->Control(CImSetupPage::IDC_SET))->click();
            qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_EXIT))->click();
        });
        EXPECT_EQ(Frame().OnBandPowerSetup(BAND_LTE700), IDOK);
        Settled();
        EXPECT_TRUE(m_sim.ReceivedCommands().contains(command));
        EXPECT_EQ(fileBytes(file).left(5), QByteArray::fromStdString(FormatTenths5(f1Before)));
        EXPECT_FLOAT_EQ(fix_f1, f1Before);
        EXPECT_EQ(EditText(IDC_F1), panelBefore);
        EXPECT_EQ(TimesTold(command), 1);
    }

    // The analyzer at 43.0/43.0 on LTE; Set 40.0/40.0 with "#SPWA00400" met by `fault`.
    void ExpectTonePutBack(Fault fault, const char* told)
    {
        putFile("lte_pow_setup.ccz", "0043000430");
        StartAnalyzer();
        ASSERT_EQ(View().m_Band_sel, "LTE");
        ASSERT_EQ(strpow1, "00430");
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        fault.command = "#SPWA00400";
        fault.times = 1;
        m_sim.AddFault(fault);

        SetLtePowers("40.0", "40.0");

        EXPECT_TRUE(m_sim.ReceivedCommands().contains("#SPWA00400"));
        EXPECT_EQ(fileBytes("lte_pow_setup.ccz").left(5), "00430");
        EXPECT_EQ(strpow1, "00430");
        // Told once, naming the value and its command.
        int toldTimes = 0;
        for (const ShownMessage& shown : MessageBoxScript::Shown()) {
            if (!shown.text.contains(QStringLiteral("#SPWA00400")))
                continue;
            ++toldTimes;
            EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8(told).section(QLatin1Char('%'), 0, 0)));
            EXPECT_TRUE(shown.text.contains(QStringLiteral("f1 40.0 dBm")));
        }
        EXPECT_EQ(toldTimes, 1);
    }
};

TEST_F(RefusedSetupTest, ARefusedPowerIsNeitherStoredNorLabelled)
{
    ExpectTonePutBack(Fault::ErrorFor("#SPWA00400", "SYNTAX ERROR"), kSetupRefusedText);
    EXPECT_EQ(g_nResultStatus, RESULT_SYNTAX_ERROR);  // the error still holds the verdict back
}

TEST_F(RefusedSetupTest, AnUnansweredPowerIsNeitherStoredNorLabelled)
{
    Fault silence;
    silence.kind = FaultKind::Silence;
    ExpectTonePutBack(silence, kSetupUnansweredText);
    // Tone 2's command never went out before the analyzer was given up: it goes back too, and
    // the next connection's band set-up sends what the file holds.
    EXPECT_FALSE(m_sim.ReceivedCommands().contains("#SPWB00400"));
    EXPECT_EQ(fileBytes("lte_pow_setup.ccz"), "0043000430");
    EXPECT_EQ(strpow2, "00430");
}

// An answer that is neither the command's echo nor an error (garbled on the line) does not say
// the analyzer took the value: it goes back as an unanswered one, and nothing of it stays
// pending for a later loss of the analyzer to put back over what was set since.
TEST_F(RefusedSetupTest, AGarbledAnswerToAPowerIsNeitherStoredNorLabelled)
{
    Fault garbled;
    garbled.kind = FaultKind::Garbage;
    ExpectTonePutBack(garbled, kSetupUnansweredText);
    EXPECT_EQ(PendingSetupCount(), 0);
    EXPECT_TRUE(m_sim.ReceivedCommands().contains("#SPWB00400"));  // the link went on
}

// Tone 2 taken, tone 1 refused: each tone keeps what the analyzer has.
TEST_F(RefusedSetupTest, EachToneKeepsWhatTheAnalyzerHas)
{
    putFile("lte_pow_setup.ccz", "0043000430");
    StartAnalyzer();
    m_sim.AddFault(Fault::ErrorFor("#SPWA00400", "SYNTAX ERROR"));
    SetLtePowers("40.0", "41.0");
    EXPECT_EQ(m_sim.ReceivedCommands().mid(m_sim.ReceivedCommands().size() - 2),
              (QList<QByteArray>{"#SPWA00400", "#SPWB00410"}));
    EXPECT_EQ(fileBytes("lte_pow_setup.ccz"), "0043000410");
    EXPECT_EQ(strpow1, "00430");
    EXPECT_EQ(strpow2, "00410");
    EXPECT_EQ(g_nResultStatus, RESULT_SYNTAX_ERROR);  // the error still holds the verdict back
}

// A Set the analyzer takes is on the wire, in the file and in the label, and no one is told.
TEST_F(RefusedSetupTest, ATakenPowerStandsAsBefore)
{
    putFile("lte_pow_setup.ccz", "0043000430");
    StartAnalyzer();
    m_sim.ClearLog();
    MessageBoxScript::Clear();
    SetLtePowers("40.0", "40.0");
    EXPECT_EQ(m_sim.ReceivedCommands(), (QList<QByteArray>{"#SPWA00400", "#SPWB00400"}));
    EXPECT_EQ(PendingSetupCount(), 0);
    EXPECT_DOUBLE_EQ(m_sim.State().rf.tone1.powerDbm, 40.0);
    EXPECT_EQ(fileBytes("lte_pow_setup.ccz"), "0040000400");
    EXPECT_EQ(strpow1, "00400");
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// The IM3 page's fixed tone 1, refused: its file and the panel keep the tone in force.
TEST_F(RefusedSetupTest, ARefusedImToneStaysOutOfTheFileAndThePanel)
{
    const QByteArray before = ImSetupFileText(BuiltInValues(3, BAND_LTE700, 0, false));
    ExpectImTonePutBack(before);
    EXPECT_EQ(fileBytes(SetupFileFor(3, BAND_LTE700)), before);
}

// The same when the file held nothing before, as the page leaves it when it loads: the band
// set-up had sent the band's plan, and the refused tone is no more in force than it was.
TEST_F(RefusedSetupTest, ARefusedImToneStaysOutOfAFileThatHeldNothing)
{
    ExpectImTonePutBack(QByteArray());
}

// A compensation typed into the panel whose power command is refused: the box shows the
// compensation the analyzer still has.
TEST_F(RefusedSetupTest, ARefusedCompensationLeavesTheBoxAsBefore)
{
    putFile("lte_pow_setup.ccz", "0043000430");
    StartAnalyzer();
    m_sim.ClearLog();
    MessageBoxScript::Clear();
    m_sim.AddFault(Fault::ErrorFor("#SPWA00460", "SYNTAX ERROR"));
    const QString before = View().m_power1_compensation;
    auto* f1 = qobject_cast<QLineEdit*>(View().Control(IDC_POWER1_COMP));
    f1->selectAll();
    QTest::keyClicks(f1, QStringLiteral("3.0"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f1, &out);
    Settled();
    EXPECT_TRUE(m_sim.ReceivedCommands().contains("#SPWA00460"));
    EXPECT_EQ(View().m_power1_compensation, before);
    EXPECT_EQ(f1->text(), before);
    EXPECT_EQ(TimesTold("#SPWA00460"), 1);
}

}  // namespace
