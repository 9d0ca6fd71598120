// The test panel's EEPROM byte access and service console, and the calibration panel's
// receive-loss table file, against the simulated analyzer.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "common/CodePage.h"
#include "common/FactorySequence.h"
#include "common/InstrumentLinkState.h"

#include <functional>
#include "tests/factory/FactoryFixture.h"

namespace {

using namespace FactoryView;

// Tests here share one pattern: fill the edits, call the handler a button would call, let the link
// run, then compare the frames at the simulated analyzer, its memory, the view's members and the
// message boxes. A handler only queues its command, so checks placed before the drive see the
// state while the reply is still awaited.
class ToolsTest : public FactoryFixture {
protected:
    void SetUp() override
    {
        FactoryFixture::SetUp();
        Connect();
        // The handler toggles the panel, so one call leaves it open and a second one, as some
        // tests make, closes it.
        View().OnFatigue();  // the test panel
        // Dropped here so that tests which count messages, or expect none, see only their own.
        MessageBoxScript::Clear();
    }

    // Fills the edits only; the view's members take the entries over when a handler runs. Nothing
    // is range-checked here, so a test can enter a page such as 128 to see it refused.
    void Enter(int page, int address, int value)
    {
        SetEdit(IDC_EEPROM_PAGE, QString::number(page));
        SetEdit(IDC_EEPROM_ADDR, QString::number(address));
        SetEdit(IDC_EEPROM_VALUE, QString::number(value));
    }

    // An idle link is not enough: the wait timer must have stopped too, since the tests look at
    // the shown value and the messages right afterwards.
    bool DriveUntilCollected() { return Drive([this] { return Idle() && !Running(TimerId::WaitCommTimer); }); }

    // Returns an empty array when nothing was sent, so a comparison fails normally instead of
    // calling last() on an empty list.
    QByteArray LastFrame() const
    {
        const QList<QByteArray> frames = Frames();
        return frames.isEmpty() ? QByteArray() : frames.last();
    }
};

TEST_F(ToolsTest, EepromWriteSendsPageAddressAndValueAsRawBytes)
{
    struct Case {
        int page, address, value;
        QByteArray wire;
    };
    // The length 10 (six letters, three raw bytes, the carriage return) is given because a plain C
    // string would end at the first zero byte, as in the second row. In the third row page and
    // value are 13, the same byte as the closing carriage return, so a carriage return inside the
    // data must not end the frame.
    const Case cases[] = {
        {110, 100, 7, QByteArray("$RBSWE\x6E\x64\x07\r", 10)},  // the bytes read as "n" and "d"
        {0, 0, 0, QByteArray("$RBSWE\0\0\0\r", 10)},
        {13, 200, 13, QByteArray("$RBSWE\x0D\xC8\x0D\r", 10)},
        {127, 255, 255, QByteArray("$RBSWE\x7F\xFF\xFF\r", 10)},
    };
    for (const Case& c : cases) {
        // The frame list is compared as a whole below, so the previous row's frame has to go
        // first.
        m_sim.ClearLog();
        Enter(c.page, c.address, c.value);
        View().OnEepromWrite();
        // Looked at before the drive, which empties the queue. These two entries go ahead of the
        // write but are not sent: the frame list below holds the write alone.
        EXPECT_EQ(Queued().value(0), QByteArray("#WAITE0"));
        EXPECT_EQ(Queued().value(1), QByteArray("#WAITE"));
        ASSERT_TRUE(DriveUntilCollected()) << c.page;
        EXPECT_EQ(Frames(), QList<QByteArray>{c.wire}) << c.page;
        EXPECT_EQ(m_sim.State().memory[c.page][c.address], c.value) << c.page;
        EXPECT_EQ(int(View().m_eepromValue), c.value) << c.page;
        EXPECT_EQ(g_bShowRawReply, 1);
    }
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// The member is changed between the press and the drive. A frame built from the member at sending
// time would carry 9 instead of 7.
TEST_F(ToolsTest, EepromValueIsTheOneEnteredWhenQueued)
{
    Enter(110, 100, 7);
    View().OnEepromWrite();
    View().m_eepromValue = 9;  // a later entry does not change the queued write
    ASSERT_TRUE(DriveUntilCollected());
    EXPECT_EQ(LastFrame(), QByteArray("$RBSWE\x6E\x64\x07\r", 10));
}

TEST_F(ToolsTest, EepromReadShowsZeroThenTheStoredByteAndIsNeverPageTranslated)
{
    FirmVersion = Stepped("5.0");
    m_sim.State().memory[5][120] = 48;
    m_sim.State().memory[100][3] = 77;
    // A decoy: if page 100 were translated to page 110, the read would return 99 instead of 77.
    m_sim.State().memory[110][3] = 99;
    // The stored 48 is also the character code of the digit 0, so a reply byte taken as text would
    // show 0 rather than 48.
    const std::tuple<int, int, int> cases[] = {{5, 120, 48}, {100, 3, 77}};
    for (const auto& [page, address, stored] : cases) {
        m_sim.ClearLog();
        // The entry 200 is neither zero nor a stored byte, so the 0 seen after the press proves a
        // reset and the later value proves the reply.
        Enter(page, address, 200);
        View().OnEepromRead();
        EXPECT_EQ(View().m_eepromValue, 0);
        EXPECT_EQ(Edit(IDC_EEPROM_VALUE), QStringLiteral("0"));
        ASSERT_TRUE(DriveUntilCollected());
        // A read frame carries no value byte: six letters, page, address and carriage return.
        // Appending byte by byte needs no explicit length.
        QByteArray wire("$RBSRE");
        wire += char(page);
        wire += char(address);
        wire += '\r';
        EXPECT_EQ(Frames(), QList<QByteArray>{wire});
        EXPECT_EQ(int(View().m_eepromValue), stored);
        EXPECT_EQ(Edit(IDC_EEPROM_VALUE), QString::number(stored));
    }
}

TEST_F(ToolsTest, EepromRefusesAPageAbove127AndAShortReplyShowsAnError)
{
    Enter(128, 0, 0);
    View().OnEepromWrite();
    View().OnEepromRead();
    // Neither press queued anything, and each gave its own message, hence the two counted below.
    EXPECT_EQ(CommSendPoint, 0);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_TRUE(MessageBoxScript::Shown()[0].text.contains(QStringLiteral("127")));

    MessageBoxScript::Clear();
    Fault shortReply = SimFault(FaultKind::Reply, "$RBSRE", 0, 1);
    // The reply stops after the command letters, with no page, address or value to take. The value
    // stays at the 0 set by the press, not at the 33 entered.
    shortReply.reply = "RBSRE";
    m_sim.AddFault(shortReply);
    Enter(5, 120, 33);
    View().OnEepromRead();
    ASSERT_TRUE(DriveUntilCollected());
    EXPECT_EQ(View().m_eepromValue, 0);
    EXPECT_EQ(MessageBoxScript::LastText(),
              QStringLiteral("EEPROM 访问失败：页 5、地址 120 的读取：分析仪应答“RBSRE”，不是该命令的回显。"));
}

// A write or read whose reply is not its echo (a refusal, another byte, no reply) shows no
// value and says which access failed.
TEST_F(ToolsTest, EepromAccessCountsOnlyItsEcho)
{
    // `write` picks both the handler and the command the fault applies to. `reply` is null for the
    // silent case, where the fault's reply is left as it is.
    struct Case {
        const char* what;
        bool write;
        FaultKind kind;
        const char* reply;
        const char* message;
    };
    // The third reply has the form of an echo but names address 0x22, which is 34, not 33. That
    // byte is a printable quotation mark, so the message shows it as it is, while 0x02 and 0x07
    // appear as escapes.
    const Case cases[] = {
        {"refused write", true, FaultKind::Reply, "SYNTAX ERROR\r",
         "EEPROM 访问失败：页 2、地址 33 写入 44：分析仪应答“SYNTAX ERROR”，不是该命令的回显。"},
        {"refused read", false, FaultKind::Reply, "SYNTAX ERROR\r",
         "EEPROM 访问失败：页 2、地址 33 的读取：分析仪应答“SYNTAX ERROR”，不是该命令的回显。"},
        {"read of another address", false, FaultKind::Reply, "RBSRE\x02\x22\x07",
         "EEPROM 访问失败：页 2、地址 33 的读取：分析仪应答“RBSRE\\x02\"\\x07”，不是该命令的回显。"},
        {"silent write", true, FaultKind::Silence, nullptr, "EEPROM 访问失败：页 2、地址 33 写入 44：分析仪没有应答。"},
    };
    for (const Case& c : cases) {
        MessageBoxScript::Clear();
        m_sim.ClearFaults();
        // Memory and member start from 9 and 5, which differ from the results expected below, so a
        // value left over from the row before cannot pass.
        m_sim.State().memory[2][33] = 9;
        View().m_eepromValue = 5;
        Fault fault = SimFault(c.kind, c.write ? "$RBSWE" : "$RBSRE", 0, 1);
        if (c.reply)
            fault.reply = c.reply;
        m_sim.AddFault(fault);
        Enter(2, 33, 44);
        c.write ? View().OnEepromWrite() : View().OnEepromRead();
        ASSERT_TRUE(DriveUntilCollected()) << c.what;
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.message)) << c.what;
        // In an echo the value is the eighth byte, after five letters, page and address. The
        // eighth byte of "SYNTAX ERROR" is the letter E, code 69, which would show up as the value
        // if the reply were not checked first.
        EXPECT_EQ(int(View().m_eepromValue), c.write ? 44 : 0) << c.what;  // as entered, never 69
        EXPECT_EQ(Edit(IDC_EEPROM_VALUE), c.write ? QStringLiteral("44") : QStringLiteral("0")) << c.what;
        // A failed access, even one without a reply, must leave the port in text mode for the
        // commands that follow.
        EXPECT_EQ(View().m_MSComm.GetInputMode(), CMSComm::kInputModeText) << c.what;
    }
    // Answered: the read shows the stored byte.
    MessageBoxScript::Clear();
    m_sim.ClearFaults();
    m_sim.State().memory[2][33] = 9;
    Enter(2, 33, 0);
    View().OnEepromRead();
    ASSERT_TRUE(DriveUntilCollected());
    EXPECT_EQ(int(View().m_eepromValue), 9);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// A memory access or a console command typed by hand waits while a run or a fatigue test
// drives the analyzer: refused with the panel's message, nothing queued.
TEST_F(ToolsTest, HandTypedCommandsAreRefusedWhileARunOrAFatigueTestGoes)
{
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const Case presses[] = {
        {"EEPROM write", [this] { View().OnEepromWrite(); }},
        {"EEPROM read", [this] { View().OnEepromRead(); }},
        {"console send", [this] {
             // The console needs some text here, because an empty command sends nothing anyway and
             // would not show the refusal.
             SetEdit(IDC_CONSOLE_CMD, QStringLiteral("#SPA1"));
             View().OnConsoleSend();
         }},
    };
    // A valid page and address, so that the running test is the only ground for refusing.
    Enter(2, 33, 44);
    g_nMeasMode = MEAS_FIXED;
    g_nTwoToneTimeMs = 600000;
    m_holdRunTimers = true;  // the run goes on until it is stopped
    {
        // The braces end this object's life before the presses below, which have to count as typed
        // by hand and not as a step of a sequence.
        FactorySequenceStep own;  // behind the panel only the panel's own sequences start a run
        View().OnStartStopMeas();
    }
    ASSERT_TRUE(View().RunShown());
    // The queue has to be at rest, or the counts taken before and after a press could differ
    // through the run's own commands.
    ASSERT_TRUE(Drive([this] { return Idle(); }));
    for (const Case& c : presses) {
        MessageBoxScript::Clear();
        const int queued = CommSendPoint;
        c.press();
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("\n请先停止测量！")) << c.what;
        EXPECT_EQ(CommSendPoint, queued) << c.what;
    }
    // The same handler stops the run. It must be completely over before the fatigue test starts,
    // so that the second round of refusals comes from the fatigue test.
    View().OnStartStopMeas();
    ASSERT_TRUE(Drive([this] { return !View().RunShown() && Idle(); }));

    EnterFatigue("2", "3", "5");
    View().OnFatigueStartStop();  // its first off period
    ASSERT_TRUE(FactorySequenceActive());
    for (const Case& c : presses) {
        MessageBoxScript::Clear();
        c.press();
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("\n请先停止疲劳测试！")) << c.what;
        EXPECT_EQ(CommSendPoint, 0) << c.what;
    }
    // Stops the fatigue test so that its sequence does not stay active after this test.
    View().OnFatigueStartStop();
}

// What the technician types stays in its box through a run's refreshes and the fatigue test's
// ticks; the write and the send that follow go out with it.
TEST_F(ToolsTest, TypedEntriesOutliveTheRefreshesAndAreWhatGoesOut)
{
    Enter(1, 10, 3);
    SetEdit(IDC_CONSOLE_CMD, QStringLiteral("#NULL"));
    // Takes the first entries (1, 10, 3 and "#NULL") into the members. They differ from what is
    // typed next, so a refresh that wrote members back over the boxes would bring them back and be
    // noticed.
    ASSERT_TRUE(View().UpdateData(true));  // the members hold the entries of before
    // Types through key events, as a person would, instead of setting the text. Selecting
    // everything first makes the new text replace the old rather than add to it.
    const auto type = [this](int id, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(View().Control(id));
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    };
    type(IDC_EEPROM_PAGE, "2");
    type(IDC_EEPROM_ADDR, "33");
    type(IDC_EEPROM_VALUE, "44");
    type(IDC_CONSOLE_CMD, "#IDN?");
    type(IDC_FATIGUE_ON, "7");
    type(IDC_CAL_F1_START, "925");

    g_nMeasMode = MEAS_FIXED;
    View().OnStartStopMeas();  // a run, with its refreshes
    ASSERT_TRUE(Drive([this] { return !View().RunShown() && Idle(); }));
    for (int i = 0; i < 5; ++i)
        View().UpdateData(false);  // the panel's periodic refresh
    const std::pair<int, const char*> held[] = {{IDC_EEPROM_PAGE, "2"}, {IDC_EEPROM_ADDR, "33"},
                                                {IDC_EEPROM_VALUE, "44"}, {IDC_CONSOLE_CMD, "#IDN?"},
                                                {IDC_FATIGUE_ON, "7"}, {IDC_CAL_F1_START, "925"}};
    for (const auto& [id, text] : held)
        EXPECT_EQ(Edit(id), QString::fromLatin1(text)) << id;

    m_sim.ClearLog();
    View().OnEepromWrite();
    ASSERT_TRUE(DriveUntilCollected());
    // The typed 2, 33 and 44 as raw bytes: 0x02, 0x21, 0x2C.
    EXPECT_EQ(Frames(), QList<QByteArray>{QByteArray("$RBSWE\x02\x21\x2C\r", 10)});
    EXPECT_EQ(m_sim.State().memory[2][33], 44);
    m_sim.ClearLog();
    View().OnConsoleSend();
    ASSERT_TRUE(DriveUntilCollected());
    EXPECT_EQ(Frames(), QList<QByteArray>{QByteArray("#IDN?\r")});
    // Neither box belongs to the two commands just sent, yet their typed numbers have reached the
    // members as well.
    EXPECT_EQ(View().m_fatigueOnSec, 7);
    EXPECT_EQ(View().m_calF1Start, 925);
}

// A tone switched on from the console goes off with the test panel, and with factory mode.
TEST_F(ToolsTest, ATonesSwitchedOnFromTheConsoleGoOffWithThePanelAndFactoryMode)
{
    // The first round closes the panel by its own handler, the second leaves factory mode with the
    // panel still open.
    for (bool leaveFactoryMode : {false, true}) {
        // The first round leaves the panel closed, so the second must reopen it. Without the
        // condition the toggle would close the panel in the first round, where it is already open.
        if (!TestPanelShown(View()))
            View().OnFatigue();
        m_sim.ClearLog();
        for (const char* typed : {"#SPA1", "#SPB1"}) {
            SetEdit(IDC_CONSOLE_CMD, QString::fromLatin1(typed));
            View().OnConsoleSend();
            ASSERT_TRUE(DriveUntilCollected()) << typed;
        }
        // Both tones must really be on, or finding them off below would prove nothing.
        ASSERT_TRUE(m_sim.State().rf.tone1.on && m_sim.State().rf.tone2.on);
        if (leaveFactoryMode)
            PressHomeYes();
        else
            View().OnFatigue();
        ASSERT_FALSE(TestPanelShown(View()));
        // The tone-off commands still have to travel over the link before the analyzer's state can
        // be read.
        ASSERT_TRUE(DriveUntilCollected());
        EXPECT_FALSE(m_sim.State().rf.tone1.on) << leaveFactoryMode;
        EXPECT_FALSE(m_sim.State().rf.tone2.on) << leaveFactoryMode;
        // One tone-off for each tone, counted for this round alone because the log was cleared at
        // its start.
        EXPECT_EQ(CommandsStarting("#SPA0").size(), 1) << leaveFactoryMode;
        EXPECT_EQ(CommandsStarting("#SPB0").size(), 1) << leaveFactoryMode;
        EXPECT_EQ(g_byTonesOnWire, 0) << leaveFactoryMode;
    }
}

TEST_F(ToolsTest, ConsoleSendsTheTextAsTypedAndShowsTheRawReply)
{
    // Lower case and odd arguments must pass unchanged. "#WAITE0" is also an entry the program
    // queues for itself without sending it, but typed here it goes out like other text.
    const QString cases[] = {QStringLiteral("#IDN?"), QStringLiteral("#sfa 0869 x"),
                             QStringLiteral("#WAITE0"), QStringLiteral("#NULL"), QStringLiteral("$RBSWEde")};
    for (const QString& typed : cases) {
        m_sim.ClearLog();
        SetEdit(IDC_CONSOLE_CMD, typed);
        View().OnConsoleSend();
        EXPECT_EQ(g_bShowRawReply, 1);
        ASSERT_TRUE(DriveUntilCollected()) << typed.toStdString();
        EXPECT_EQ(Frames(), QList<QByteArray>{ToCodePage(typed) + '\r'}) << typed.toStdString();
        EXPECT_EQ(Edit(IDC_CONSOLE_CMD), typed);
    }
    m_sim.ClearLog();
    SetEdit(IDC_CONSOLE_CMD, QStringLiteral("#IDN?"));
    View().OnConsoleSend();
    ASSERT_TRUE(DriveUntilCollected());
    // Latin-1 maps one character to one byte, so the shown reply can be compared with the bytes
    // the analyzer sent.
    EXPECT_EQ(View().m_consoleReply.toLatin1(), m_sim.SentBytes());
    EXPECT_TRUE(Edit(IDC_CONSOLE_REPLY).contains(QStringLiteral("QX-1300")));
}

// A character the analyzer's code page cannot carry would go out as "?": the command is not
// sent, and the operator is told which character it was.
TEST_F(ToolsTest, ConsoleRefusesACharacterOutsideTheCodePage)
{
    // The second character lies beyond the 16-bit range, so a QString holds it as two units. The
    // message must quote the pair, not half of it.
    const struct {
        QString typed;
        QString outside;
    } cases[] = {{QStringLiteral("#SFA\u0E010869"), QStringLiteral("\u0E01")},
                 {QStringLiteral("#IDN?\U0001F600"), QStringLiteral("\U0001F600")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        MessageBoxScript::Clear();
        SetEdit(IDC_CONSOLE_CMD, c.typed);
        View().OnConsoleSend();
        EXPECT_EQ(CommSendPoint, 0);
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("命令含有分析仪代码页以外的字符“%1”，未发送。").arg(c.outside));
        // The refused text stays in its box, where it can be corrected.
        EXPECT_EQ(Edit(IDC_CONSOLE_CMD), c.typed);
    }
}

TEST_F(ToolsTest, ConsoleSendsNothingWhenEmptyOrWithTheTestPanelClosed)
{
    // An old reply is cleared by the press even though nothing is sent, so it cannot be taken for
    // the answer to the empty command.
    View().m_consoleReply = QStringLiteral("old");
    SetEdit(IDC_CONSOLE_CMD, QString());
    View().OnConsoleSend();
    EXPECT_EQ(CommSendPoint, 0);
    EXPECT_TRUE(View().m_consoleReply.isEmpty());

    SetEdit(IDC_CONSOLE_CMD, QStringLiteral("#IDN?"));
    View().OnFatigue();  // closed
    View().OnConsoleSend();
    // The Return key in the command box is a second way to send, and it must be just as dead as
    // the button's handler once the panel is closed.
    View().OnKeyDown(Qt::Key_Return, View().Control(IDC_CONSOLE_CMD));
    EXPECT_EQ(CommSendPoint, 0);
}

// Works on the file alone, without connecting to the analyzer. The save dialog is scripted: its
// answer is set before the handler is called, because the handler asks for the path while it runs.
class RxLossFileTest : public FactoryFixture {
protected:
    void SetUp() override
    {
        FactoryFixture::SetUp();
        View().OnCalibration();
        m_path = SettingPath(QStringLiteral("table.conf"));
    }
    // A missing file reads as "(none)", which keeps it apart from a file that exists but is empty.
    QByteArray Written()
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    void SetAll(const QString& value)
    {
        for (const RxLossRow& row : kRxLossRows)
            SetEdit(row.editId, value);
    }
    QString m_path;
};

TEST_F(RxLossFileTest, WritesThePanelsThirteenValuesWithoutLineEnd)
{
    SetAll(QStringLiteral("0"));
    FileDialogScript::Answer(m_path);
    View().OnCreateRxLossConfig();
    EXPECT_EQ(Written(), QByteArray("000.0").repeated(13));
    ASSERT_EQ(FileDialogScript::Asked().size(), 1u);
    EXPECT_TRUE(FileDialogScript::Asked()[0].save);
    EXPECT_TRUE(FileDialogScript::Asked()[0].filter.contains(QStringLiteral("*.conf")));

    SetAll(QStringLiteral("2"));
    // The minus sign uses one of the five places: -1.5 becomes "-01.5", where 2 becomes "002.0".
    SetEdit(1054, QStringLiteral("-1.5"));  // LTE 700
    FileDialogScript::Answer(m_path);
    View().OnCreateRxLossConfig();
    const QByteArray text = Written();
    // Thirteen values of five characters make 65, which leaves no room for a separator or a line
    // end.
    EXPECT_EQ(text.size(), 65);
    EXPECT_TRUE(text.startsWith("-01.5002.0002.0"));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(RxLossFileTest, ARefusedEntryOrACancelWritesNothing)
{
    SetAll(QStringLiteral("1"));
    FileDialogScript::Answer(m_path);
    View().OnCreateRxLossConfig();
    // A good file is written first, so a refused save that emptied or rewrote it would be seen.
    const QByteArray before = Written();

    // 10 would fit the five places as "010.0" and is refused all the same, so the limit is on the
    // number and not only on its width; -100 would not fit either.
    for (const char* bad : {"10", "-100", "abc"}) {
        SetEdit(1057, QString::fromLatin1(bad));  // AWS
        // A path is ready even though the entry is bad, so a save that got past the check would
        // reach the file and change it.
        FileDialogScript::Answer(m_path);
        MessageBoxScript::Clear();
        View().OnCreateRxLossConfig();
        EXPECT_EQ(Written(), before) << bad;
        EXPECT_EQ(MessageBoxScript::Shown().size(), 1u) << bad;
    }
    // The entry is valid again and differs from the stored 1, so only the dialog's answer can keep
    // the file unchanged.
    SetEdit(1057, QStringLiteral("3"));
    FileDialogScript::Answer(QString());
    View().OnCreateRxLossConfig();
    EXPECT_EQ(Written(), before);
}

TEST_F(RxLossFileTest, AFileThatCannotBeCreatedIsReported)
{
    SetAll(QStringLiteral("1"));
    // Opening a file for writing does not create its parent folders, so this path fails. The
    // message must give the full path that was tried.
    FileDialogScript::Answer(SettingPath(QStringLiteral("no/such/folder/table.conf")));
    View().OnCreateRxLossConfig();
    EXPECT_EQ(MessageBoxScript::LastText(),
              QStringLiteral("文件保存失败\n\n") + SettingPath(QStringLiteral("no/such/folder/table.conf")));
}

}  // namespace
