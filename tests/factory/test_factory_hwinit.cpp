// The hardware initialisation: the type and band-box rules, the sequence's exact wire bytes
// against the simulated analyzer, the option byte, the re-power flow and its refusals.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>

#include "common/AccessModes.h"
#include "common/FactorySequence.h"
#include "common/InstrumentLinkState.h"
#include "factory/HardwareInitRules.h"
#include "tests/factory/FactoryFixture.h"
#include "tests/support/WaitFor.h"

namespace {

// Builds a band set in which the listed bands are on and all the others off, so the tests can
// compare whole sets with EXPECT_EQ and a band wrongly left on fails as surely as one missing.
InitBands With(std::initializer_list<InitBand> on)
{
    // The empty braces clear every flag first; With({}) is therefore a real empty set, which the
    // rules below are also tested with.
    InitBands bands{};
    for (InitBand b : on)
        bands[b] = true;
    return bands;
}

TEST(HardwareInitRules, TypesKeepTheirBands)
{
    // Starting from every band on shows exactly which ones a type lets through: whatever is
    // missing afterwards was cleared by PresetBands.
    const InitBands all = [] {
        InitBands b;
        b.fill(true);
        return b;
    }();
    EXPECT_EQ(PresetBands(0, all), With({INIT_LTE, INIT_DIGDIV, INIT_AMPS, INIT_EGSM}));
    EXPECT_EQ(PresetBands(3, all), With({INIT_PCS, INIT_AWS}));
    // Type 4 keeps the TD_C box that was on and drops AMPS, but does not turn on UMTS2, although
    // UMTS2 alone selects type 4 in TypeFromBands.
    EXPECT_EQ(PresetBands(4, With({INIT_AMPS, INIT_TD_C})), With({INIT_TD_C}));
    EXPECT_EQ(PresetBands(5, all), With({INIT_WIMAX}));
    // With no type chosen (-1) the result is the same as for type 5: WIMAX comes on although it
    // was off before, and AMPS goes.
    EXPECT_EQ(PresetBands(-1, With({INIT_AMPS})), With({INIT_WIMAX}));
    EXPECT_EQ(PresetBands(2, With({INIT_AMPS})), With({}));  // kept boxes only stay as they were
}

TEST(HardwareInitRules, ACheckedBoxClearsWhatCannotGoWithIt)
{
    // The before set already contains the checked band, because the rule runs after the box has
    // taken its new state.
    struct Case {
        InitBand checked;
        InitBands before;
        InitBands after;
    };
    // Each row mixes bands that must go with one that may stay. Checking AMPS in {AMPS, AWS,
    // WIMAX, DCS} clears AWS and WIMAX and leaves {AMPS, DCS}, a pair from which TypeFromBands
    // then derives type 1. WIMAX tolerates neither of the bands set beside it.
    const Case cases[] = {
        {INIT_AMPS, With({INIT_AMPS, INIT_AWS, INIT_WIMAX, INIT_DCS}), With({INIT_AMPS, INIT_DCS})},
        {INIT_PCS, With({INIT_PCS, INIT_AWS, INIT_UMTS2}), With({INIT_PCS, INIT_AWS})},
        {INIT_TD_A, With({INIT_TD_A, INIT_AWS, INIT_AMPS}), With({INIT_TD_A, INIT_AMPS})},
        {INIT_AWS, With({INIT_AWS, INIT_AMPS, INIT_DCS, INIT_TD_A}), With({INIT_AWS, INIT_DCS})},
        {INIT_UMTS2, With({INIT_UMTS2, INIT_TD_C, INIT_AMPS}), With({INIT_UMTS2, INIT_TD_C})},
        {INIT_TD_C, With({INIT_TD_C, INIT_UMTS2, INIT_PCS}), With({INIT_TD_C, INIT_UMTS2})},
        {INIT_WIMAX, With({INIT_WIMAX, INIT_UMTS2, INIT_AMPS}), With({INIT_WIMAX})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BandsAfterCheck(c.checked, c.before), c.after) << c.checked;
}

TEST(HardwareInitRules, TypeFromTheBoxes)
{
    // type is the selection before the rule runs, -1 for none; derived is what the combo should
    // show afterwards.
    struct Case {
        int type;
        InitBands bands;
        int derived;
    };
    // The rows starting at -1 derive a type from the boxes alone. The rows with a type and a band
    // foreign to it fall back to -1: PCS is not among type 0's bands, so {0, PCS} loses its type.
    // The last two show that a type whose bands fit is kept.
    const Case cases[] = {
        {-1, With({INIT_AMPS, INIT_DCS}), 1},
        {-1, With({INIT_TD_A}), 1},
        {-1, With({INIT_WIMAX}), 5},
        {-1, With({INIT_UMTS2}), 4},
        {-1, With({INIT_TD_C}), 4},
        {-1, With({INIT_AWS, INIT_UMTS}), 2},
        {0, With({INIT_PCS}), -1},
        {1, With({INIT_AWS}), -1},
        {2, With({INIT_LTE}), -1},
        {3, With({INIT_DCS}), -1},
        {4, With({INIT_PCS}), -1},
        {5, With({INIT_AMPS}), -1},
        {-1, With({INIT_LTE}), -1},  // a band alone never selects type 0 or 3
        {0, With({INIT_LTE}), 0},
        {3, With({INIT_PCS, INIT_AWS}), 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeFromBands(c.type, c.bands), c.derived) << c.type;
}

TEST(HardwareInitRules, PathCommandsAndBandSlots)
{
    // slot holds the pair of table addresses belonging to the band, and is empty when no band is
    // set.
    struct Case {
        int type;
        InitBands bands;
        FirmClass firm;
        QList<QByteArray> commands;
        std::optional<std::pair<char, char>> slot;
    };
    // One band gives three commands; two bands give only the #RBSPD one, as {AMPS, EGSM} on type 0
    // shows. The digit after #RBSPD is not the type number: types 0 to 5 map to 0, 4, 1, 5, 3, 2.
    // The firmware class can change the #SAB digit: type 0 with AMPS sends #SAB2 for class B but
    // #SAB0 for class A.
    const Case cases[] = {
        {0, With({INIT_AMPS}), FirmClass::B, {"#RBSPD0", "#SAB2", "#BDT1"}, std::pair{'i', 'j'}},
        {0, With({INIT_AMPS}), FirmClass::A, {"#RBSPD0", "#SAB0", "#BDT1"}, std::pair{'i', 'j'}},
        {0, With({INIT_AMPS, INIT_EGSM}), FirmClass::B, {"#RBSPD0"}, std::pair{'i', 'j'}},
        {0, With({INIT_LTE}), FirmClass::C, {"#RBSPD0", "#SAB2", "#BDT1"}, std::pair{'m', 'n'}},
        {1, With({INIT_TD_A}), FirmClass::B, {"#RBSPD4", "#SAB8", "#BDT1"}, std::pair{'i', 'j'}},
        {1, With({INIT_UMTS, INIT_LTE}), FirmClass::B, {"#RBSPD4"}, std::pair{'m', 'n'}},
        {1, With({INIT_PCS}), FirmClass::B, {"#RBSPD4", "#SAB5", "#BDT1"}, std::pair{'k', 'l'}},
        {2, With({INIT_UMTS}), FirmClass::B, {"#RBSPD1", "#SAB3", "#BDT1"}, std::pair{'m', 'n'}},
        {2, With({INIT_TD_B}), FirmClass::A, {"#RBSPD1", "#SAB3", "#BDT1"}, std::pair{'o', 'p'}},
        {3, With({INIT_PCS}), FirmClass::B, {"#RBSPD5", "#SAB1", "#BDT1"}, std::pair{'k', 'l'}},
        {4, With({INIT_TD_C}), FirmClass::B, {"#RBSPD3", "#SAB1", "#BDT1"}, std::pair{'k', 'l'}},
        {5, With({INIT_WIMAX}), FirmClass::C, {"#RBSPD2", "#SAB0", "#BDT1"}, std::pair{'i', 'j'}},
        {5, With({}), FirmClass::C, {"#RBSPD2", "#SAB0", "#BDT1"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathCommands(c.type, c.bands, c.firm), c.commands) << c.type;
        // The slot is checked apart from the commands because the two can differ in outcome: type
        // 5 without a band still has its three path commands but no slot to write.
        EXPECT_EQ(BandSlot(c.type, c.bands), c.slot) << c.type;
    }
    // Both edges of class B are pinned: 5.0 and 5.6 belong to it, 5.7 is already A and 4.9 is
    // still C.
    EXPECT_EQ(FirmClassOf(Stepped("5.6")), FirmClass::B);
    EXPECT_EQ(FirmClassOf(Stepped("5.7")), FirmClass::A);
    EXPECT_EQ(FirmClassOf(Stepped("5.0")), FirmClass::B);
    EXPECT_EQ(FirmClassOf(Stepped("4.9")), FirmClass::C);
}

// Runs the initialisation against the simulated analyzer, with the calibration panel open. A test
// sets type and boxes, queues the answers to the message boxes, calls OnHardwareInitialize, which
// only starts the sequence, and then drives it with RunSequence before looking at frames, memory,
// log and timers.
class HwInitTest : public FactoryFixture {
protected:
    // The order matters: connecting and opening the panel may leave messages and traffic behind,
    // so both logs are cleared last and the first frame a test sees is the initialisation's own.
    void SetUp() override
    {
        FactoryFixture::SetUp();
        Connect();
        View().OnCalibration();
        MessageBoxScript::Clear();
        m_sim.ClearLog();
    }
    // Puts the panel into a known state whatever the previous case left: every band box is cleared
    // before the wanted ones are set, so a loop over cases cannot carry a band over. A type of -1
    // leaves the combo without a selection.
    void Choose(int type, std::initializer_list<int> boxes)
    {
        qobject_cast<QComboBox*>(View().Control(IDC_EQUIPMENT_TYPE))->setCurrentIndex(type);
        for (int id : {IDC_INIT_LTE, IDC_INIT_DIGDIV, IDC_INIT_AMPS, IDC_INIT_EGSM, IDC_INIT_DCS, IDC_INIT_PCS,
                       IDC_INIT_TD_A, IDC_INIT_TD_B, IDC_INIT_TD_C, IDC_INIT_UMTS, IDC_INIT_AWS, IDC_INIT_UMTS2,
                       IDC_INIT_WIMAX})
            qobject_cast<QAbstractButton*>(View().Control(id))->setChecked(false);
        for (int id : boxes)
            qobject_cast<QAbstractButton*>(View().Control(id))->setChecked(true);
    }
    // The sequence up to its end marker: every reply collected.
    bool RunSequence()
    {
        // Both conditions are needed: the flag says the sequence has ended, the stopped timer that
        // no reply is still awaited. The result of Drive is handed on for the caller to assert.
        return Drive([this] { return !g_bHwInitRunning && !Running(TimerId::WaitCommTimer); });
    }
    // Builds the frame that writes one table value: the prefix, the page and address characters,
    // the value as one raw byte and a carriage return. Write('n', 'd', 104) is "$RBSWEnd", the
    // byte 0x68 and the return, not the digits 1, 0, 4.
    static QByteArray Write(char page, char address, unsigned char data)
    {
        QByteArray f("$RBSWE");
        f += page;
        f += address;
        // Appended as a single character, so a value of 0, as written to 'i' and 'j', stays in the
        // frame as a zero byte instead of ending the string.
        f += static_cast<char>(data);
        f += '\r';
        return f;
    }
};

TEST_F(HwInitTest, TheWorkedExampleGoesOutByteForByteAndEndsWithTheRepowerFlow)
{
    FirmVersion = Stepped("5.0");
    Choose(0, {IDC_INIT_AMPS});
    SetEdit(IDC_DEV_SN, QStringLiteral("12345"));
    // Page 110 is the character 'n' and address 95 is '_', the option byte. Its starting value has
    // bits of its own, so the test can see that the rewrite adds to them and does not replace
    // them.
    m_sim.State().memory[110][95] = 0x81;
    // The answer must be queued before the call, because the question comes up while
    // OnHardwareInitialize is running.
    MessageBoxScript::Answer(IDYES);  // 3-dB bridge
    View().OnHardwareInitialize();
    EXPECT_EQ(g_bHwInitRunning, 1);
    ASSERT_TRUE(RunSequence());

    // Type 0 with AMPS on class B firmware gives the #RBSPD0, #SAB2, #BDT1 group. The serial
    // number is split into high and low byte at 'x' and 'y': 12345 is 48 * 256 + 57. AMPS owns the
    // slot 'i' and 'j', both written as 0. The option byte is read just before it is written back,
    // and 0x81 with 0x10 and 0x20 added becomes 0xB1.
    const QList<QByteArray> expected = {
        "#BDT0\r", "#RBSPD0\r", "#SAB2\r", "#BDT1\r", "#RBSPA0\r", "#2TTIM10\r",
        Write('n', 'f', 1), Write('n', 'd', 104), Write('n', 'e', 204), Write('n', 's', 3),
        Write('n', 'x', 48), Write('n', 'y', 57), Write('n', 'i', 0), Write('n', 'j', 0),
        Write('n', 't', 101), "$RBSREn_0\r",
        Write('n', '_', 0x81 | 0x10 | 0x20),  // PA check off, level detector in, no switch matrix
    };
    // The whole list is compared, so an extra frame, a missing one or a changed order fails here.
    EXPECT_EQ(Frames(), expected);
    // The frame alone does not prove the write arrived; the simulator's memory does.
    EXPECT_EQ(m_sim.State().memory[110]['t'], 101);
    EXPECT_EQ(View().m_hwInitLog.toStdString(), "Initialize finished.");
    EXPECT_EQ(Edit(IDC_HW_INIT_LOG), QStringLiteral("Initialize finished."));  // shown with the box
    ASSERT_GE(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, QStringLiteral("该设备是基于3-dB电桥方案的吗？"));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("初始化完成 \r\n请重新启动设备"));
    EXPECT_EQ(g_bHwInitRunning, 0);

    // Re-power: No asks again, Yes looks for the analyzer, which is found again.
    ASSERT_TRUE(Running(TimerId::Repowertimer));
    MessageBoxScript::Answer(IDNO);
    // Fired by hand, so the test need not wait for the period. The No queued above must leave the
    // timer running, since the question has to come again.
    Timers().Fire(TimerId::Repowertimer);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("设备已经重启？"));
    EXPECT_TRUE(Running(TimerId::Repowertimer));
    MessageBoxScript::Answer(IDYES);
    Timers().Fire(TimerId::Repowertimer);
    EXPECT_TRUE(View().m_hwInitLog.isEmpty());
    ASSERT_TRUE(Running(TimerId::scanCommtimer));
    m_sim.ClearLog();
    // Each pass fires the scan timer while it is running, which carries the search forward without
    // its real waiting time.
    ASSERT_TRUE(Drive([this] {
        if (Running(TimerId::scanCommtimer))
            Timers().Fire(TimerId::scanCommtimer);
        // Idle() by itself could already hold before the first command went out; asking for three
        // commands as well makes sure the identification has begun.
        return Commands().size() >= 3 && Idle() && !Running(TimerId::scanCommtimer);
    }, 20000));
    // The re-powered analyzer is identified again, its serial number read back into the field.
    EXPECT_EQ(Commands().value(0), QByteArray("#SR"));
    EXPECT_TRUE(Commands().contains("#IDN?"));
    EXPECT_TRUE(Commands().contains("#SAB?"));
    EXPECT_TRUE(View().m_MSComm.GetPortOpen());
    // The serial number is compared only once the start-up phase has ended and the queue is empty,
    // because the field is filled from a reply that may come later than the first commands.
    ASSERT_TRUE(Drive([this] { return g_isSWStart == 0 && Idle(); }, 20000));
    EXPECT_EQ(View().m_devSN, DeviceSN);
    EXPECT_EQ(Edit(IDC_DEV_SN), DeviceSN);
}

TEST_F(HwInitTest, WhileItRunsRunStartsPanelsAndLeavingAreRefused)
{
    FirmVersion = Stepped("5.0");
    Choose(0, {IDC_INIT_AMPS});
    MessageBoxScript::Answer(IDYES);
    View().OnHardwareInitialize();
    ASSERT_EQ(g_bHwInitRunning, 1);
    const QString wait = QStringLiteral("Please wait for the hardware initialization to finish.");
    // Each attempt carries a name, printed on failure, since all of them share the same checks.
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"start button", [this] { View().OnStartStopMeas(); }},
        {"F4", [this] { View().OnKeyDown(Qt::Key_F4, &View()); }},
        {"test panel", [this] { View().OnFatigue(); }},
        {"calibration panel", [this] { View().OnCalibration(); }},
        {"second initialisation", [this] { View().OnHardwareInitialize(); }},
        {"leaving factory mode", [this] {
             // The question about leaving is answered with Yes, so only the refusal can keep
             // factory mode on.
             PressHomeYes();
             EXPECT_TRUE(View().FactoryModeOn());
         }},
    };
    // The sequence is not driven between the attempts, so each one meets it in progress. The panel
    // check matters most for the calibration attempt: the panel is open since SetUp, and the same
    // call would normally close it.
    for (const auto& [what, attempt] : attempts) {
        MessageBoxScript::Clear();
        attempt();
        EXPECT_EQ(MessageBoxScript::LastText(), wait) << what;
        EXPECT_FALSE(View().RunShown()) << what;
        EXPECT_TRUE(FactoryView::CalibrationPanelShown(View())) << what;
        EXPECT_EQ(g_bHwInitRunning, 1) << what;
    }
    // The refused attempts must not have harmed the sequence either: it still runs to its end and
    // reports success.
    ASSERT_TRUE(RunSequence());
    EXPECT_TRUE(ShownText("初始化完成 \r\n请重新启动设备"));
    // Stopped so that the question about the restart does not come up with no answer queued.
    Timers().KillTimer(TimerId::Repowertimer);
}

// After the initialisation the analyzer waits to be powered again: every start is refused
// with the initialisation's own message, nothing reaches the analyzer, until it is found again.
TEST_F(HwInitTest, InTheRepowerWaitEveryStartIsRefusedUntilTheAnalyzerIsFoundAgain)
{
    FirmVersion = Stepped("5.0");
    Choose(0, {IDC_INIT_AMPS});
    MessageBoxScript::Answer(IDYES);
    View().OnHardwareInitialize();
    ASSERT_TRUE(RunSequence());
    ASSERT_TRUE(Running(TimerId::Repowertimer));
    // The same text that announces the end of the initialisation also serves as the refusal.
    const QString repower = QStringLiteral("初始化完成 \r\n请重新启动设备");
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"start button", [this] { View().OnStartStopMeas(); }},
        {"F4", [this] { View().OnKeyDown(Qt::Key_F4, &View()); }},
        {"Space", [this] {
             // Space is passed in through PreTranslateMessage, as a key press event aimed at the
             // view, whereas F4 is given to OnKeyDown directly.
             QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
             View().PreTranslateMessage(&View(), &space);
         }},
    };
    // The first pass tests the wait before the question has been asked, the second after it was
    // answered with No; the refusal has to hold in both.
    for (const int answer : {0, int(IDNO)}) {
        if (answer != 0) {
            MessageBoxScript::Answer(answer);
            Timers().Fire(TimerId::Repowertimer);  // not powered again yet
        }
        m_sim.ClearLog();
        for (const auto& [what, start] : starts) {
            MessageBoxScript::Clear();
            start();
            EXPECT_EQ(MessageBoxScript::LastText(), repower) << what;
            EXPECT_FALSE(View().RunShown()) << what;
        }
        ASSERT_TRUE(Drive([] { return true; }));
        EXPECT_TRUE(Commands().isEmpty());
        // An empty command log only shows that nothing was sent; the queue position shows that
        // nothing is waiting to be sent either.
        EXPECT_EQ(CommSendPoint, 0);
    }
    // Leaving the calibration panel is not refused: no run shows.
    View().OnCalibration();
    EXPECT_FALSE(ShownText("\n请先停止测量！"));
    EXPECT_FALSE(FactoryView::CalibrationPanelShown(View()));

    // Yes ends the question but not the refusal: the start that follows is still turned away,
    // because the analyzer has not been found yet.
    MessageBoxScript::Answer(IDYES);
    Timers().Fire(TimerId::Repowertimer);
    View().OnStartStopMeas();  // found again only after the scan
    EXPECT_EQ(MessageBoxScript::LastText(), repower);
    ASSERT_TRUE(Drive([this] {
        if (Running(TimerId::scanCommtimer))
            Timers().Fire(TimerId::scanCommtimer);
        // A start is tried again only when the scan has stopped, the queue is empty and both
        // start-up counters have reached the values tested here.
        return g_nInitialization >= 1 && g_init >= 5 && Idle() && !Running(TimerId::scanCommtimer);
    }, 20000));
    // A short tone time in fixed mode lets the test follow a complete run, from #M2T1 to #M2T0,
    // and so prove that the refusal is really lifted.
    g_nTwoToneTimeMs = 1000;
    g_nMeasMode = MEAS_FIXED;
    View().OnStartStopMeas();
    EXPECT_TRUE(View().RunShown());
    ASSERT_TRUE(DriveUntilRunEnds());
    EXPECT_TRUE(Commands().contains("#M2T1"));
    EXPECT_TRUE(Commands().contains("#M2T0"));
}

TEST_F(HwInitTest, VariantsOfFirmwareSerialAndBridge)
{
    // page is the table the values go to, which depends on the firmware; x and y are the serial
    // number's high and low byte, t follows the bridge answer and fWrite says whether address 'f'
    // is written.
    struct Case {
        const char* firmware;
        const char* serial;
        const char* sweepDelay;
        int bridgeAnswer;
        char page;
        bool fWrite;
        unsigned char x, y, t;
        const char* shownSerial;
    };
    // 70000 does not fit two bytes and is limited to 65535, so both are 255 and the field shows
    // the limited number. "abc" counts as 0 but stays in the field as typed. 300 is 1 * 256 + 44.
    // Answering Yes to the bridge question writes 101, No writes 100. Below 5.0 the page is 'd'
    // and the 'f' write is left out.
    const Case cases[] = {
        {"5.7", "70000", "101", IDNO, '}', true, 255, 255, 100, "65535"},
        {"5.6", "abc", "100", IDYES, 'n', true, 0, 0, 101, "abc"},
        {"4.9", "300", "100", IDNO, 'd', false, 1, 44, 100, "300"},
    };
    for (const Case& c : cases) {
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        FirmVersion = Stepped(c.firmware);
        // Type 5 with WIMAX has the same path commands in all three firmware classes, so one
        // expected head serves every row.
        Choose(5, {IDC_INIT_WIMAX});
        SetEdit(IDC_DEV_SN, QString::fromLatin1(c.serial));
        SetEdit(IDC_SWEEP_DELAY, QString::fromLatin1(c.sweepDelay));
        // A single digit is padded to two in the command: 5 goes out as #2TTIM05.
        SetEdit(IDC_TONE_TIME, QStringLiteral("5"));
        // Cleared before each run, so the byte written back consists only of the bits the boxes
        // add: 0x10 | 0x20 is 0x30.
        m_sim.State().memory[static_cast<unsigned char>(c.page)][95] = 0;
        MessageBoxScript::Answer(c.bridgeAnswer);
        View().OnHardwareInitialize();
        ASSERT_TRUE(RunSequence()) << c.firmware;
        const QList<QByteArray> frames = Frames();
        // Only the first six frames are the same for each row and compared in order; the writes
        // after them depend on the page and are looked up one by one.
        EXPECT_EQ(frames.mid(0, 6), (QList<QByteArray>{"#BDT0\r", "#RBSPD2\r", "#SAB0\r", "#BDT1\r", "#RBSPA0\r",
                                                        "#2TTIM05\r"}))
            << c.firmware;
        EXPECT_EQ(frames.contains(Write(c.page, 'f', 1)), c.fWrite) << c.firmware;
        EXPECT_TRUE(frames.contains(Write(c.page, 'x', c.x))) << c.firmware;
        EXPECT_TRUE(frames.contains(Write(c.page, 'y', c.y))) << c.firmware;
        EXPECT_TRUE(frames.contains(Write(c.page, 'i', 0))) << c.firmware;
        EXPECT_TRUE(frames.contains(Write(c.page, 't', c.t))) << c.firmware;
        QByteArray read("$RBSRE");
        read += c.page;
        read += "_0\r";
        EXPECT_TRUE(frames.contains(read)) << c.firmware;
        // The option byte comes back rewritten on every page, "}" included.
        EXPECT_EQ(frames.last(), Write(c.page, '_', 0x30)) << c.firmware;
        EXPECT_EQ(View().m_devSN, QString::fromLatin1(c.shownSerial));
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("初始化完成 \r\n请重新启动设备")) << c.firmware;
        // Prepares the next case: no question about the restart may interrupt it, and the send
        // timer has to run again for its commands to go out.
        Timers().KillTimer(TimerId::Repowertimer);
        Timers().SetTimer(TimerId::commsendTimer, kSendTimerPeriodMs);
    }
}

TEST_F(HwInitTest, RefusalsQueueNothing)
{
    struct Case {
        int type;
        std::initializer_list<int> boxes;
        const char* lower;
        const char* upper;
        const char* message;  // nullptr: the panel's range message
    };
    // One reason for refusal per row: no band, limits the wrong way round, no type, and a lower
    // limit of 19, one below the smallest accepted value that the message names as 20.
    const Case cases[] = {
        {0, {}, "36", "46", "请选择频带"},
        {0, {IDC_INIT_AMPS}, "46", "36", "无效值(已超出频带范围)，重新输入"},
        {-1, {IDC_INIT_AMPS}, "36", "46", "无效值(已超出频带范围)，重新输入"},
        {0, {IDC_INIT_AMPS}, "19", "46", nullptr},
    };
    for (const Case& c : cases) {
        MessageBoxScript::Clear();
        Choose(c.type, c.boxes);
        SetEdit(IDC_LOWER_POWER_LIMIT, QString::fromLatin1(c.lower));
        SetEdit(IDC_UPPER_POWER_LIMIT, QString::fromLatin1(c.upper));
        View().OnHardwareInitialize();
        // A refusal has to come before anything is queued or the running flag is set; otherwise
        // the next attempt would find a sequence that never ends.
        EXPECT_EQ(CommSendPoint, 0) << c.lower;
        EXPECT_EQ(g_bHwInitRunning, 0) << c.lower;
        // Exactly one message: neither the bridge question nor a second complaint may follow the
        // refusal.
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u) << c.lower;
        if (c.message)
            EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(MessageBoxScript::LastText().contains(QStringLiteral("20")));
    }
}

// The first command without its echo ends the initialisation: silent, refused or answered
// with something else, nothing after it goes out, and the log says which it was.
TEST_F(HwInitTest, TheFirstCommandWithoutItsEchoStopsItAndIsNamed)
{
    struct Case {
        const char* what;
        FaultKind kind;
        const char* command;
        const char* reply;
        QByteArray last;  // the last frame the analyzer received
        const char* log;
    };
    // The faults match on the start of a frame, so "$RBSWEnx" hits the write whatever its value.
    // Serial number 300 makes that value 1. The refused write at 'd' carries 0x68, and the log
    // names page, address and value in decimal: 110, 100 and 104.
    const Case cases[] = {
        {"silent at a command", FaultKind::Silence, "#RBSPA0", nullptr, "#RBSPA0\r",
         "初始化已停止：分析仪不再应答。\r\n请检查连接后重新初始化。"},
        {"silent at a table write", FaultKind::Silence, "$RBSWEnx", nullptr, QByteArray("$RBSWEnx\x01\r"),
         "初始化已停止：分析仪不再应答。\r\n请检查连接后重新初始化。"},
        {"a refused table write", FaultKind::Reply, "$RBSWEnd", "SYNTAX ERROR\r", QByteArray("$RBSWEnd\x68\r"),
         "初始化已停止：页 110、地址 100 写入 104：分析仪应答“SYNTAX ERROR”，不是该命令的回显。\r\n"
         "之后没有再写入任何值，请检查后重新初始化。"},
        {"another reply to a command", FaultKind::Reply, "#2TTIM", "2TTIM99\r", "#2TTIM10\r",
         "初始化已停止：命令 #2TTIM10：分析仪应答“2TTIM99”，不是该命令的回显。\r\n"
         "之后没有再写入任何值，请检查后重新初始化。"},
    };
    FirmVersion = Stepped("5.0");
    for (const Case& c : cases) {
        Choose(0, {IDC_INIT_AMPS});
        SetEdit(IDC_LOWER_POWER_LIMIT, QStringLiteral("36"));
        SetEdit(IDC_DEV_SN, QStringLiteral("300"));
        m_sim.ClearLog();
        m_sim.ClearFaults();
        MessageBoxScript::Clear();
        Fault fault = SimFault(c.kind, c.command, 0, 1);
        // Rows without a reply keep the fault as SimFault built it; the others replace the echo
        // with their own text.
        if (c.reply)
            fault.reply = c.reply;
        m_sim.AddFault(fault);
        MessageBoxScript::Answer(IDYES);
        View().OnHardwareInitialize();
        ASSERT_TRUE(RunSequence()) << c.what;
        // The last frame received being the faulty command itself proves that nothing was sent
        // after it.
        EXPECT_EQ(Frames().last(), c.last) << c.what;
        EXPECT_EQ(View().m_hwInitLog, QString::fromUtf8(c.log)) << c.what;
        EXPECT_FALSE(ShownText("初始化完成 \r\n请重新启动设备")) << c.what;
        EXPECT_FALSE(Running(TimerId::Repowertimer)) << c.what;
        EXPECT_EQ(g_bHwInitRunning, 0) << c.what;
        EXPECT_FALSE(FactorySequenceActive()) << c.what;
        // A stopped sequence may leave the search for the port running and the send timer off.
        // Both are put back, or the next case would start without its commands going out.
        Timers().KillTimer(TimerId::scanCommtimer);
        if (!Running(TimerId::commsendTimer))
            Timers().SetTimer(TimerId::commsendTimer, kSendTimerPeriodMs);
    }
}

// The option byte is rewritten with the boxes as they stood when "Initialize" was pressed,
// whatever is clicked and read from the panel while the commands go out.
TEST_F(HwInitTest, OptionBoxesClickedWhileItRunsChangeNothingOfIt)
{
    auto box = [this](int id) { return qobject_cast<QAbstractButton*>(View().Control(id)); };
    FirmVersion = Stepped("5.0");
    Choose(0, {IDC_INIT_AMPS});
    // The same setting as in the worked example, which adds 0x10 and 0x20 to the option byte.
    box(IDC_PA_ERROR_CHECK)->setChecked(false);
    box(IDC_LEVEL_DETECTOR)->setChecked(true);
    box(IDC_SWITCH_MATRIX)->setChecked(false);
    m_sim.State().memory[110][95] = 0x81;
    MessageBoxScript::Answer(IDYES);
    View().OnHardwareInitialize();
    ASSERT_EQ(g_bHwInitRunning, 1);
    // All three boxes are turned round, so using any of the new states would change the byte that
    // is expected below.
    box(IDC_PA_ERROR_CHECK)->setChecked(true);
    box(IDC_LEVEL_DETECTOR)->setChecked(false);
    box(IDC_SWITCH_MATRIX)->setChecked(true);
    box(IDC_CAL_F2_CHECK)->click();  // reads the whole panel
    // Confirms that the click really carried the new states into the view's members; without that
    // the test could pass while proving nothing.
    ASSERT_EQ(View().m_bPaErrorCheck, 1);
    ASSERT_TRUE(RunSequence());
    EXPECT_EQ(Frames().last(), Write('n', '_', 0x81 | 0x10 | 0x20));
    EXPECT_EQ(m_sim.State().memory[110][95], 0x81 | 0x10 | 0x20);
    EXPECT_TRUE(ShownText("初始化完成 \r\n请重新启动设备"));
    Timers().KillTimer(TimerId::Repowertimer);
}

// The port vanishing on a command in the middle, or on the option byte's read-back, the last
// command before the end marker.
TEST_F(HwInitTest, ALostAnalyzerEndsItSayingSoAndNothingMoreIsSent)
{
    const QString lost = QStringLiteral("初始化已停止：分析仪不再应答。\r\n请检查连接后重新初始化。");
    for (const char* command : {"#RBSPA0", "$RBSREn_0"}) {
        // The first round leaves the port gone. The simulator has to bring it back and the view
        // has to open it before the second round can send anything.
        if (!View().m_MSComm.GetPortOpen()) {
            ASSERT_TRUE(m_sim.Reappear());
            ASSERT_TRUE(OpenSimPort());
        }
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        FirmVersion = Stepped("5.0");
        Choose(0, {IDC_INIT_AMPS});
        m_sim.AddFault(SimFault(FaultKind::Vanish, command, 0, 1));
        MessageBoxScript::Answer(IDYES);
        View().OnHardwareInitialize();
        ASSERT_TRUE(RunSequence()) << command;
        // Here too the last frame is the one on which the port vanished; the remaining commands
        // are dropped, not held for a later connection.
        EXPECT_EQ(Frames().last(), QByteArray(command) + '\r');
        EXPECT_EQ(View().m_hwInitLog, lost) << command;
        // The loss is both logged and shown in a message box, with the same text.
        EXPECT_EQ(MessageBoxScript::LastText(), lost) << command;
        EXPECT_FALSE(ShownText("初始化完成 \r\n请重新启动设备")) << command;
        EXPECT_FALSE(Running(TimerId::Repowertimer)) << command;
        EXPECT_EQ(g_bHwInitRunning, 0) << command;
        EXPECT_FALSE(FactorySequenceActive()) << command;
        EXPECT_TRUE(Running(TimerId::scanCommtimer)) << command;  // the port is looked for again
    }
}

TEST_F(HwInitTest, AReconnectDuringItEndsItSoNothingStaysRefused)
{
    FirmVersion = Stepped("5.0");
    Choose(0, {IDC_INIT_AMPS});
    MessageBoxScript::Answer(IDYES);
    View().OnHardwareInitialize();
    ASSERT_EQ(ActiveFactorySequence(), FactorySequence::HardwareInit);
    // With the end marker gone from the queue, nothing left in it could clear the running flag, so
    // InitPA has to end the sequence itself. Otherwise every later start and panel change would be
    // refused.
    View().InitPA();  // the queue, its end marker with it, is emptied
    EXPECT_EQ(g_bHwInitRunning, 0);
    EXPECT_FALSE(FactorySequenceActive());
    MessageBoxScript::Clear();
    // The panel is open since SetUp, so this call closes it, and without a message: proof that the
    // refusal is over.
    View().OnCalibration();
    EXPECT_FALSE(FactoryView::CalibrationPanelShown(View()));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(HwInitTest, EveryEquipmentTypeShowsWholeInItsCombo)
{
    auto* combo = qobject_cast<QComboBox*>(View().Control(IDC_EQUIPMENT_TYPE));
    // The widths measured below mean something only when the panel is open and the combo laid out.
    ASSERT_TRUE(combo->isVisible());
    for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        const QLineEdit* face = combo->lineEdit();
        // The space for text is the line edit's inner width less the margin on both sides, the
        // right one taken as equal to the left.
        const int room = face->contentsRect().width() - 2 * face->textMargins().left();
        EXPECT_LE(face->fontMetrics().horizontalAdvance(combo->itemText(i)), room)
            << combo->itemText(i).toStdString();
    }
}

TEST_F(HwInitTest, TheComboAndTheBoxesFollowEachOther)
{
    auto* combo = qobject_cast<QComboBox*>(View().Control(IDC_EQUIPMENT_TYPE));
    auto box = [this](int id) { return qobject_cast<QAbstractButton*>(View().Control(id)); };
    // Three bands from different types, with no type chosen, give the selection below something to
    // keep and something to clear.
    Choose(-1, {IDC_INIT_AMPS, IDC_INIT_DCS, IDC_INIT_UMTS2});
    combo->setCurrentIndex(0);
    // Called directly after setting the index. Type 0 admits AMPS but neither DCS nor UMTS2, so
    // only the first box stays checked.
    View().OnSelchangeEquipmentType();
    EXPECT_TRUE(box(IDC_INIT_AMPS)->isChecked());
    EXPECT_FALSE(box(IDC_INIT_DCS)->isChecked());
    EXPECT_FALSE(box(IDC_INIT_UMTS2)->isChecked());

    box(IDC_INIT_WIMAX)->setChecked(true);
    // Now the other direction: the checked box first clears what cannot go with it, here AMPS, and
    // the type is then derived from what remains, moving the combo from 0 to 5.
    View().OnCheckInitBand(INIT_WIMAX);
    EXPECT_FALSE(box(IDC_INIT_AMPS)->isChecked());
    EXPECT_EQ(combo->currentIndex(), 5);

    Choose(-1, {});
    box(IDC_INIT_LTE)->setChecked(true);
    View().OnCheckInitBand(INIT_LTE);
    // LTE alone leaves the combo empty; only DCS, added next, settles the type as 1.
    EXPECT_EQ(combo->currentIndex(), -1);
    box(IDC_INIT_DCS)->setChecked(true);
    View().OnCheckInitBand(INIT_DCS);
    EXPECT_EQ(combo->currentIndex(), 1);
}

}  // namespace
