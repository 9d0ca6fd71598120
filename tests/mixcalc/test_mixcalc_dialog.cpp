/*
 * Exercises the calculator dialog through its controls, and at the end the program around it. The
 * dialog cases type into edits or pick combo items, then read the member fields, the band globals
 * and the scripted message boxes to see what was taken over. UpdateData(true) carries the edits
 * into the members and UpdateData(false) carries the members back. The program cases touch state
 * of the whole process, such as signal handling and the working directory.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QDir>
#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include "mixcalc/CAboutDlg.h"
#include "mixcalc/CMixCalcApp.h"
#include "mixcalc/CMixCalcDlg.h"
#include "mixcalc/CalcData.h"
#include "mixcalc/FieldExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/TimerHub.h"
#include "platform/WinTypes.h"
#include "tests/mixcalc/MixCalcDialogCase.h"
#include "tests/support/TextFit.h"
#include "tests/support/WaitFor.h"

namespace {

class MixCalcDialog : public MixCalcDialogCase {
protected:
    // QApplication::focusWidget() reports a widget only while its window is active, so call this
    // before checking the focus. A failed wait ends just this helper, not the test that called it.
    void showActive()
    {
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }

};

TEST_F(MixCalcDialog, FreshStart)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("MixCalc"));
    for (int k = 0; k < 15; ++k) {
        // isHidden() is used because the dialog has not been shown: isVisible() would be false for
        // every edit, hidden or not.
        EXPECT_EQ(carrier(k)->isHidden(), k >= 2) << k;
        EXPECT_EQ(carrier(k)->text(), QStringLiteral("0")) << k;
    }
    EXPECT_EQ(edit(CMixCalcDlg::IDC_TARGET_IM)->text(), QStringLiteral("0"));
    EXPECT_EQ(edit(CMixCalcDlg::IDC_IM_FROM)->text(), QStringLiteral("880"));
    EXPECT_EQ(edit(CMixCalcDlg::IDC_IM_TO)->text(), QStringLiteral("915"));
    EXPECT_EQ(combo(CMixCalcDlg::IDC_BAND)->currentText(), QStringLiteral("EGSM 900"));
    EXPECT_EQ(combo(CMixCalcDlg::IDC_CARRIER_COUNT)->currentText(), QStringLiteral("2"));
    EXPECT_EQ(combo(CMixCalcDlg::IDC_ORDER)->currentText(), QStringLiteral("IM 3"));
    EXPECT_EQ(combo(CMixCalcDlg::IDC_BAND)->currentIndex(), -1);  // texts only, no item chosen
    EXPECT_EQ(combo(CMixCalcDlg::IDC_BAND)->count(), 10);
    EXPECT_EQ(combo(CMixCalcDlg::IDC_CARRIER_COUNT)->count(), 14);
    EXPECT_EQ(combo(CMixCalcDlg::IDC_ORDER)->count(), 4);
    // Band limits are whole numbers in 0.1 MHz, so 9250 is 925.0 MHz, while the edits and float
    // members hold MHz.
    EXPECT_EQ(g_nBandLow, 9250);
    EXPECT_EQ(g_nBandHigh, 9600);
    EXPECT_FALSE(dlg->Control(CMixCalcDlg::IDC_LOGO)->isHidden());
    EXPECT_EQ(qobject_cast<QPushButton*>(dlg->Control(CMixCalcDlg::IDC_CALC_IM))->text(), QStringLiteral("<-计算"));
    EXPECT_EQ(qobject_cast<QPushButton*>(dlg->Control(CMixCalcDlg::IDC_CALC_CARRIERS))->text(), QStringLiteral("计算->"));
    EXPECT_TRUE(qobject_cast<QPushButton*>(dlg->Control(CMixCalcDlg::IDC_EXIT))->isDefault());
    EXPECT_TRUE(dlg->m_strImList.isEmpty());
    EXPECT_TRUE(dlg->m_strCombos.isEmpty());
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(MixCalcDialog, BandChangeSetsRangeAndLimitsAndKeepsTypedCarriers)
{
    carrier(0)->setText(QStringLiteral("3520"));
    edit(CMixCalcDlg::IDC_TARGET_IM)->setText(QStringLiteral("3450"));
    choose(CMixCalcDlg::IDC_BAND, QStringLiteral("WiMax 3500"));
    EXPECT_EQ(edit(CMixCalcDlg::IDC_IM_FROM)->text(), QStringLiteral("3410"));
    EXPECT_EQ(edit(CMixCalcDlg::IDC_IM_TO)->text(), QStringLiteral("3484"));
    // The choice writes the new range start to member and edit alike, but leaves the typed carrier
    // in its edit alone.
    EXPECT_EQ(dlg->m_fImFrom, 3410.0f);
    EXPECT_EQ(g_nBandLow, 35100);
    EXPECT_EQ(g_nBandHigh, 35940);
    EXPECT_EQ(g_strBand, QStringLiteral("WiMax 3500"));
    EXPECT_EQ(carrier(0)->text(), QStringLiteral("3520"));
    EXPECT_EQ(edit(CMixCalcDlg::IDC_TARGET_IM)->text(), QStringLiteral("3450"));
    EXPECT_EQ(dlg->m_fCarrier[0], 0.0f);  // not taken over until the next calculation
}

TEST_F(MixCalcDialog, CarrierCountShowsTheEditsInCarrierOrderAndKeepsHiddenValues)
{
    choose(CMixCalcDlg::IDC_CARRIER_COUNT, QStringLiteral("15"));
    for (int k = 0; k < 15; ++k)
        EXPECT_FALSE(carrier(k)->isHidden()) << k;
    // c13, c14, c15 are the edits 1020, 1022, 1024 below c12.
    EXPECT_EQ(dlg->Control(1020)->y(), dlg->Control(1023)->y() + (dlg->Control(1023)->y() - dlg->Control(1021)->y()));
    EXPECT_LT(dlg->Control(1020)->y(), dlg->Control(1022)->y());
    EXPECT_LT(dlg->Control(1022)->y(), dlg->Control(1024)->y());
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(carrier(k)->geometry().left(), carrier(0)->geometry().left()) << k;  // one column
    carrier(5)->setText(QStringLiteral("940.5"));
    carrier(14)->setText(QStringLiteral("951"));
    choose(CMixCalcDlg::IDC_CARRIER_COUNT, QStringLiteral("2"));
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(carrier(k)->isHidden(), k >= 2) << k;
    // Unlike a band change, a new count takes the typed texts over into the members, including
    // those of edits that end up hidden.
    EXPECT_EQ(dlg->m_fCarrier[5], 940.5f);
    EXPECT_EQ(dlg->m_fCarrier[14], 951.0f);
    EXPECT_EQ(carrier(5)->text(), QStringLiteral("940.5"));
}

TEST_F(MixCalcDialog, SpaceMovesOnLikeTabAndTypesNoBlank)
{
    showActive();
    carrier(0)->setFocus();
    QTest::keyClick(carrier(0), Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), carrier(1));
    EXPECT_EQ(carrier(0)->text(), QStringLiteral("0"));
    QTest::keyClick(carrier(1), Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), carrier(0));
    // c2 is followed by the target (the hidden edits are skipped), then the IM list box.
    carrier(1)->setFocus();
    QTest::keyClick(carrier(1), Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), dlg->Control(CMixCalcDlg::IDC_TARGET_IM));
    auto* list = dlg->Control(CMixCalcDlg::IDC_IM_LIST);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), dlg->Control(CMixCalcDlg::IDC_COMBOS));
    EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(list)->toPlainText().isEmpty());
    QWidget* bandEdit = combo(CMixCalcDlg::IDC_BAND)->lineEdit();
    combo(CMixCalcDlg::IDC_BAND)->setFocus();
    // The key goes to the line edit inside the combo, but focus is read from the combo, which is
    // the line edit's focus proxy.
    QTest::keyClick(bandEdit, Qt::Key_Space);
    EXPECT_EQ(combo(CMixCalcDlg::IDC_BAND)->currentText(), QStringLiteral("EGSM 900"));
    EXPECT_EQ(QApplication::focusWidget(), combo(CMixCalcDlg::IDC_CARRIER_COUNT));
}

struct FieldCase {
    const char* text;
    bool number;
    float value;
};

TEST(FloatField, ReadsAsTheOriginalExchangeDid)
{
    // A zero counts as a number in the forms 0 and 0.0 but not as -0 or .0, and a text with
    // anything but whitespace after the number is refused. In the last case 1 and its 30 zeros
    // fill the 31 characters, so xyz is never seen.
    const FieldCase cases[] = {
        {"925.5", true, 925.5f},  {"  925.5\t ", true, 925.5f}, {"+12", true, 12.0f},
        {"1e2", true, 100.0f},    {".5", true, 0.5f},           {"5.", true, 5.0f},
        {"0", true, 0.0f},        {"0.0", true, 0.0f},          {"-3.25", true, -3.25f},
        {"", false, 0},           {"   ", false, 0},            {"abc", false, 0},
        {"12 3", false, 0},       {"12x", false, 0},            {"-0", false, 0},
        {".0", false, 0},         {"0x10", false, 0},           {"1e", false, 0},
        // Only the first 31 characters are read.
        {"1000000000000000000000000000000xyz", true, 1e30f},
    };
    for (const FieldCase& c : cases) {
        const std::optional<float> value = ParseFloatField(QString::fromLatin1(c.text));
        EXPECT_EQ(value.has_value(), c.number) << c.text;
        // A wrong verdict is already reported above; the 0 in refused cases is only a filler and
        // is not compared.
        if (value && c.number) {
            EXPECT_EQ(*value, c.value) << c.text;
        }
    }
}

TEST_F(MixCalcDialog, TakeOverStopsAtTheFirstFailingField)
{
    // All 15 edits must be showing, since the refused edit 1019 has to receive the focus and a
    // hidden widget can't.
    choose(CMixCalcDlg::IDC_CARRIER_COUNT, QStringLiteral("15"));
    carrier(0)->setText(QStringLiteral("930"));
    edit(1019)->setText(QStringLiteral("abc"));  // c10 is taken right after c1
    carrier(1)->setText(QStringLiteral("950"));  // c2 comes later
    edit(CMixCalcDlg::IDC_IM_FROM)->setText(QStringLiteral("900"));
    showActive();
    // Fields are taken in a fixed order that is not the carrier order: c1 is stored, c10 fails,
    // and c2 and the range start keep 0 and 880 although valid texts wait in their edits.
    EXPECT_FALSE(dlg->UpdateData(true));
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, QStringLiteral("请输入一个数字。"));
    EXPECT_EQ(MessageBoxScript::Shown()[0].caption, QStringLiteral("MixCalc"));
    EXPECT_EQ(dlg->m_fCarrier[0], 930.0f);
    EXPECT_EQ(dlg->m_fCarrier[1], 0.0f);
    EXPECT_EQ(dlg->m_fImFrom, 880.0f);
    EXPECT_EQ(QApplication::focusWidget(), edit(1019));
}

TEST_F(MixCalcDialog, RangeOutsideTheLimitsIsTakenAndKeepsTheDialogOpen)
{
    showActive();
    edit(CMixCalcDlg::IDC_IM_FROM)->setText(QStringLiteral("200000"));
    QTest::mouseClick(qobject_cast<QPushButton*>(dlg->Control(CMixCalcDlg::IDC_EXIT)), Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("请输入一个介于 0 和 100000 之间的数字。"));
    // The value is stored before its range is checked, so the member holds 200000 although the
    // notice refused it.
    EXPECT_EQ(dlg->m_fImFrom, 200000.0f);
    EXPECT_EQ(dlg->m_fImTo, 915.0f);
    // The upper limit itself is allowed, so this second click ends the dialog with IDOK.
    edit(CMixCalcDlg::IDC_IM_FROM)->setText(QStringLiteral("100000"));
    QTest::mouseClick(qobject_cast<QPushButton*>(dlg->Control(CMixCalcDlg::IDC_EXIT)), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), IDOK);
}

TEST_F(MixCalcDialog, EscapeAndTheCloseBoxEndTheDialogWithoutTakingOver)
{
    showActive();
    // This text would raise the number notice if the fields were read, so an empty list of boxes
    // shows that they were not.
    carrier(0)->setText(QStringLiteral("abc"));
    QTest::keyClick(carrier(0), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), IDCANCEL);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    showActive();
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), IDCANCEL);
}

TEST_F(MixCalcDialog, FloatsAreWrittenWithSixSignificantDigits)
{
    // Exponent form starts where six digits no longer reach the units, as 1234567 becomes
    // 1.23457e+06, or where the exponent falls below -4, as with 1.2e-05.
    dlg->m_fCarrier[0] = 925.123456f;
    dlg->m_fCarrier[1] = 1234567.0f;
    dlg->m_fTargetIm = 0.000012f;
    dlg->UpdateData(false);
    EXPECT_EQ(carrier(0)->text(), QStringLiteral("925.123"));
    EXPECT_EQ(carrier(1)->text(), QStringLiteral("1.23457e+06"));
    EXPECT_EQ(edit(CMixCalcDlg::IDC_TARGET_IM)->text(), QStringLiteral("1.2e-05"));
}

TEST_F(MixCalcDialog, TheHistogramsEndLabelsShowTheWidestRangeWhole)
{
    dlg->m_strHistFrom = QStringLiteral("99999.9");
    dlg->m_strHistTo = QStringLiteral("100000.0");
    dlg->UpdateData(false);
    // Shown first, so that the layout has given the labels their final sizes before they are
    // measured.
    showActive();
    const std::vector<QString> faults = textfit::Faults(*dlg, QStringLiteral("MixCalc"));
    EXPECT_TRUE(faults.empty()) << QStringList(faults.begin(), faults.end()).join(u'\n').toStdString();
    EXPECT_LT(dlg->Control(1039)->geometry().right(), dlg->Control(1040)->geometry().left());
}

TEST_F(MixCalcDialog, AboutEntryShowsTheAboutBox)
{
    QString caption;
    QString version;
    // OnSysCommand() does not return until the box closes, so the look inside is queued beforehand
    // and runs in the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        caption = about->windowTitle();
        for (QLabel* label : about->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                version = label->text();
        // Ends the box's loop; without it the call below would wait for a user.
        about->accept();
    });
    dlg->OnSysCommand(CMixCalcDlg::IDM_ABOUTBOX);
    EXPECT_EQ(caption, QStringLiteral("About MixCalc"));
    EXPECT_EQ(version, QStringLiteral("MixCalc Version 1.4"));
}

}  // namespace

// The main program's exit sends the termination request; a notice about a refused field is
// open at that moment. The program ends without anyone answering it.
TEST(MixCalcProgram, TheTerminationRequestEndsItBehindAnOpenNotice)
{
    MessageBoxScript::End();  // real boxes: the notice runs its own event loop
    CMixCalcApp::CatchTermination();
    CMixCalcApp app;
    bool noticeOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CMixCalcDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        qobject_cast<QLineEdit*>(dlg->Control(CMixCalcDlg::IDC_IM_FROM))->setText(QStringLiteral("200000"));
        // Queued before the click, since click() returns only once the notice is closed; the timer
        // then fires inside the notice's loop.
        QTimer::singleShot(0, [&] {
            // Recorded at the moment of the signal: an exit with no notice open would prove
            // nothing.
            noticeOpen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
            ::raise(SIGTERM);
        });
        qobject_cast<QPushButton*>(dlg->Control(CMixCalcDlg::IDC_EXIT))->click();  // the notice
    });
    // Should it not end, nothing else would close the notice: the watchdog does, and says so.
    bool watchdog = false;
    QTimer::singleShot(kEventBoundMs, [&] {
        watchdog = true;
        // Closing goes from the innermost modal window outwards, notice first and dialog after it,
        // until none is left.
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Runs the dialog to its end and returns false, so the checks below see the finished run.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(noticeOpen);
    EXPECT_FALSE(watchdog);
}

// The calculator starts in the settings folder and reads the edition's language there. A named
// pipe under that file's name has no writer: the start goes on in Chinese instead of waiting.
TEST(MixCalcProgram, TheStartReadsNoPipeForItsLanguage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QByteArray pipe = QFile::encodeName(folder.filePath(QStringLiteral("Install_info.ccz")));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    // Opening a pipe for reading can block until a writer comes, so the call runs on its own
    // thread and the test can go on watching it.
    auto language = std::async(std::launch::async, [] { return CMixCalcApp::InstalledLanguage(); });
    const bool answered = WaitFor([&] { return language.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    if (!answered)
        ::close(::open(pipe.constData(), O_WRONLY));  // lets the blocked read end
    EXPECT_TRUE(answered);
    EXPECT_EQ(language.get(), LANG_CHINESE);
    // The working directory belongs to the whole process, so it is put back for later tests, and
    // before the temporary folder is removed.
    QDir::setCurrent(before);
}
