// The output-power calibration against the simulated analyzer, whose output follows the
// level-control value, and a receiver behind the attenuator that reads it: the loop
// converges, the values land in the analyzer's memory, and every refusal and end holds.
#include <gtest/gtest.h>

#include <QTimer>

#include <cmath>
#include <functional>

#include "tests/factory/CalibrationFixture.h"
#include "tests/support/WaitFor.h"

namespace {

using namespace FactoryView;

using CalibrationTest = CalibrationFixture;

// The grid is 871, 873 and 875 MHz at 42 and 43 dBm, so every count below comes from three
// frequencies and two levels, with tone f1 alone.
TEST_F(CalibrationTest, ASmallGridConvergesAndIsWrittenIntoTheAnalyzersMemory)
{
    View().OnCal();
    EXPECT_EQ(Caption(IDC_CAL_START), QString::fromUtf8(kCalRunning));
    // The press only queues the start commands, and RunToEnd then drives them out. Power and
    // frequency travel in tenths: 42 dBm is 00420 and 871 MHz is 08710.
    EXPECT_EQ(Queued(), (QList<QByteArray>{"#SPA1", "#SPWA00420", "#SFA08710", "#RBSAL02500"}));
    EXPECT_EQ(Timers().Period(TimerId::CalStepTimer), 203);
    ASSERT_TRUE(RunToEnd());

    EXPECT_EQ(Caption(IDC_CAL_START), QString::fromUtf8(kCalIdle));
    EXPECT_TRUE(ShownText("Calibration finished!"));
    EXPECT_EQ(TagCalf1f2, 0);
    const QList<QByteArray> wire = Commands();
    // The run must end with both tones switched off, f2 included, although only f1 was calibrated.
    EXPECT_EQ(wire.mid(wire.size() - 2), (QList<QByteArray>{"#SPB0", "#SPA0"}));
    // Each frequency is tuned just once for its two levels, so the levels step inside a frequency
    // and not the other way round.
    EXPECT_EQ(CommandsStarting("#SFA"), (QList<QByteArray>{"#SFA08710", "#SFA08730", "#SFA08750"}));
    // Two levels at three frequencies, each value split into a high and a low byte on two pages:
    // 12 writes.
    EXPECT_EQ(MemoryWrites(), 2 * 3 * 2);

    // Newest line first: the last frequency and level.
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("875, 43.0, "))) << lines.first().toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("871, 42.0, "))) << lines.last().toStdString();

    // Firmware 5.0, tone f1: level 42 in pages 22/49, level 43 in pages 23/50; QX-1300 AMPS
    // addresses on the 2 MHz grid.
    for (const auto& [mhz, address] : {std::pair{871, 1}, {873, 2}, {875, 3}}) {
        // Both pages move with the level: the high page is the level less 20, the low page the
        // level plus 7, so 42 gives 22 and 49. Addresses count 2 MHz steps from 869, so 873 MHz is
        // address 2.
        for (const auto& [level, high, low] : {std::tuple{42, 22, 49}, {43, 23, 50}}) {
            // The table holds a thousand times the setting, so the tolerance of 10 allows the loop
            // to end 0.01 away from the exact setting.
            const double expected = ExactSetting(level, mhz) * 1000.0;
            EXPECT_NEAR(Stored(high, low, address), expected, 10.0) << mhz << " MHz " << level << " dBm";
        }
    }
}

TEST_F(CalibrationTest, BothTonesRunOneAfterTheOther)
{
    // One f1 frequency, two f2 frequencies and a single level, so the log sizes of the two tones
    // differ and show whose lines remain.
    Grid(871, 2, 871, 885, 2, 887, 43, 1, 43);
    Tones(true, true);
    View().OnCal();
    ASSERT_TRUE(RunToEnd());
    const QList<QByteArray> wire = Commands();
    const QList<QByteArray> toneSwitch = From(wire, "#SPA0");
    ASSERT_GE(toneSwitch.size(), 3);
    // Tone f1 has to go off before f2 comes on; the f2 power follows only after that.
    EXPECT_EQ(toneSwitch.mid(0, 3), (QList<QByteArray>{"#SPA0", "#SPB1", "#SPWB00430"}));
    EXPECT_EQ(CommandsStarting("#SFB"), (QList<QByteArray>{"#SFB08850", "#SFB08870"}));
    // Tone f2 on firmware 5.0: level 43 in pages 77/104; f2's log replaced f1's.
    EXPECT_NEAR(Stored(77, 104, 8), ExactSetting(43, 885) * 1000.0, 10.0);
    // Both tones count addresses from 869 MHz here: (887 - 869) / 2 = 9.
    EXPECT_NEAR(Stored(77, 104, 9), ExactSetting(43, 887) * 1000.0, 10.0);
    EXPECT_EQ(LogLines().size(), 2);
    EXPECT_TRUE(View().m_hwInitLog.endsWith(QStringLiteral("\r\n\r\n\r\n")));
    EXPECT_TRUE(ShownText("Calibration finished!"));
}

TEST_F(CalibrationTest, TheStopFrequencyTheGridMissesGetsAPointOfItsOwn)
{
    // Steps of 2 from 889 reach 891 and 893 and would then pass 894, so the stop frequency is
    // added as a fourth point, 1 MHz after the third.
    Grid(889, 2, 894, 885, 2, 889, 43, 1, 43);
    View().OnCal();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(CommandsStarting("#SFA"), (QList<QByteArray>{"#SFA08890", "#SFA08910", "#SFA08930", "#SFA08940"}));
    EXPECT_TRUE(LogLines().first().startsWith(QStringLiteral("894, 43.0, ")));
    // 894 MHz: address ceil((894 - 869) / 2) = 13.
    EXPECT_NEAR(Stored(23, 50, 13), ExactSetting(43, 894) * 1000.0, 10.0);
}

TEST_F(CalibrationTest, LevelsAcrossTheHighRangeSwitchItsPowerAt34)
{
    // The QX-1500 takes a 1 MHz grid, which the QX-1300 refuses. On it 870 MHz is address 870 -
    // 869 = 1.
    View().m_devType = QStringLiteral("QX-1500");
    Grid(870, 1, 870, 885, 1, 885, 32, 1, 35);
    View().OnCal();
    ASSERT_TRUE(RunToEnd());
    const QList<QByteArray> power = CommandsStarting("#SPWA");
    // Four levels give only three power commands: the power is not sent again for each level, and
    // the last command brings it back to the starting 32.0.
    EXPECT_EQ(power, (QList<QByteArray>{"#SPWA00320", "#SPWA00340", "#SPWA00320"}));
    for (const auto& [level, high, low] : {std::tuple{32, 12, 39}, {33, 13, 40}, {34, 14, 41}, {35, 15, 42}})
        EXPECT_NEAR(Stored(high, low, 1), ExactSetting(level, 870) * 1000.0, 10.0) << level;
}

TEST_F(CalibrationTest, StartChecksRefuseWithTheirMessages)
{
    struct Case {
        const char* what;
        std::function<void(CalibrationTest&)> set;
        const char* message;
    };
    const Case cases[] = {
        {"internal receiver", [](CalibrationTest&) { g_nReceiverPort = RECEIVER_INTERNAL; },
         "请选择“设置-〉接收端口-〉外部”"},
        {"attenuation 0.05", [](CalibrationTest& t) { t.SetEdit(IDC_ATTENUATION, QStringLiteral("0.05")); },
         "Please input \"Attenuation Cell\""},
        {"no tone", [](CalibrationTest& t) { t.Tones(false, false); },
         "Please select f1 or/and f2 to do calibration."},
        {"1 MHz on the QX-1300", [](CalibrationTest& t) { t.Grid(871, 1, 875, 885, 2, 889, 42, 1, 43); },
         "Please use 2MHz as delta for QX-1300/QX-1600."},
        {"level delta 0", [](CalibrationTest& t) { t.Grid(871, 2, 875, 885, 2, 889, 42, 0, 43); },
         "Please use a delta above 0 for the frequencies and the levels."},
        {"delta below 0", [](CalibrationTest& t) {
             // Another model than the QX-1300, so that its 2 MHz rule cannot answer in place of
             // the check for a delta above 0.
             t.View().m_devType = QStringLiteral("QX-1500");
             t.Grid(871, -2, 875, 885, 2, 889, 42, 1, 43);
         }, "Please use a delta above 0 for the frequencies and the levels."},
        {"1001 frequencies", [](CalibrationTest& t) {
             t.View().m_devType = QStringLiteral("QX-1500");
             // 1 to 1001 in steps of 1 is one frequency over the limit. Most of these also lie
             // below the address table, so the message shows that the size is checked before the
             // addresses.
             t.Grid(1, 1, 1001, 885, 2, 889, 42, 1, 43);
         }, "The calibration grid holds at most 1000 frequencies and 100 levels."},
        {"101 levels", [](CalibrationTest& t) { t.Grid(871, 2, 875, 885, 2, 889, 0, 1, 100); },
         "The calibration grid holds at most 1000 frequencies and 100 levels."},
        {"no address row", [](CalibrationTest& t) { t.Band("Wifi"); },
         "This band and grid have no place in the calibration tables."},
        {"address below 0", [](CalibrationTest& t) {
             t.View().m_devType = QStringLiteral("QX-1500");
             // 860 MHz lies 9 MHz below the table's first frequency, 869, which would give address
             // -9.
             t.Grid(860, 1, 875, 885, 2, 889, 42, 1, 43);
         }, "This band and grid have no place in the calibration tables."},
        {"page below 0", [](CalibrationTest& t) {
             FirmVersion = Stepped("4.9");
             t.Grid(871, 2, 875, 885, 2, 889, 10, 1, 12);
         }, "This band and grid have no place in the calibration tables."},
    };
    // A refusal must leave no trace: besides the message, the button keeps its idle caption, the
    // step timer does not run and no command is queued.
    auto expectRefused = [this](const char* what, const char* message) {
        View().OnCal();
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(message)) << what;
        EXPECT_EQ(Caption(IDC_CAL_START), QString::fromUtf8(kCalIdle)) << what;
        EXPECT_FALSE(Running(TimerId::CalStepTimer)) << what;
        EXPECT_EQ(CommSendPoint, 0) << what;
    };
    for (const Case& c : cases) {
        // Each case from the panel as the fixture set it up.
        g_nReceiverPort = RECEIVER_EXTERNAL;
        FirmVersion = Stepped("5.0");
        View().m_devType = QStringLiteral("QX-1300");
        Band("AMPS");
        Grid(871, 2, 875, 885, 2, 889, 42, 1, 43);
        SetEdit(IDC_ATTENUATION, QString::number(kAttenuationDb));
        Tones(true, false);
        MessageBoxScript::Clear();
        c.set(*this);
        expectRefused(c.what, c.message);
    }
    MessageBoxScript::Clear();
    // The last case left its own levels and firmware behind. With a valid grid, receiver and
    // firmware restored, only the closed port can cause the refusal.
    Grid(871, 2, 875, 885, 2, 889, 42, 1, 43);
    g_nReceiverPort = RECEIVER_EXTERNAL;
    FirmVersion = Stepped("5.0");
    // This comes after the table of cases because their reset does not open the port again.
    View().m_MSComm.SetPortOpen(false);
    expectRefused("port closed", "Please check if your equipment is connected with your PC.");
}

TEST_F(CalibrationTest, StartFrequenciesAlignToTheQx1300Grid)
{
    const std::tuple<const char*, int, int, int> cases[] = {
        {"PCS", BAND_PCS, 1931, 1932}, {"AMPS", BAND_AMPS, 870, 871},
    };
    // Both starts lie between two grid points and move up by one: AMPS counts from 869 in twos, so
    // 870 becomes 871.
    for (const auto& [band, index, start, aligned] : cases) {
        Band(band);
        m_frame->m_bandIndex = index;
        Grid(start, 2, start + 4, start, 2, start + 4, 43, 1, 43);
        View().OnCal();
        // The alignment happens within the press itself, before any command is driven out, and the
        // edit field shows the frequency really used.
        EXPECT_EQ(View().m_calF1Start, aligned) << band;
        EXPECT_EQ(Edit(IDC_CAL_F1_START), QString::number(aligned)) << band;
        View().OnCal();  // stop
        // The same button starts and stops, so the stop has to run to its end before the next
        // band's press can count as a start.
        ASSERT_TRUE(RunToEnd());
    }
}

TEST_F(CalibrationTest, AFailedReadingBreaksOffWithoutWriting)
{
    m_receiver.failAfter = 0;
    View().OnCal();
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(ShownText("Receiver Error! \r\nCheck and do calibration again."));
    EXPECT_FALSE(ShownText("Calibration finished!"));
    EXPECT_EQ(MemoryWrites(), 0);
    EXPECT_EQ(Caption(IDC_CAL_START), QString::fromUtf8(kCalIdle));
    const QList<QByteArray> wire = Commands();
    // A failed run takes the same tone-off ending as a finished one.
    EXPECT_EQ(wire.mid(wire.size() - 2), (QList<QByteArray>{"#SPB0", "#SPA0"}));
}

// A USB sensor at its floor (it sees no power) is read again at the calibration's next steps,
// with the window's events handled between the readings, Stop among them: never in one loop
// that holds the window while the tone is on. After ten such readings the calibration breaks
// off with its tone off and nothing written.
TEST_F(CalibrationTest, ASensorAtItsFloorIsReadAgainBetweenTheWindowsEvents)
{
    g_nReceiverType = RX_NRPZ;
    m_receiver.noPower = true;
    int readsWithoutEvents = 0;
    bool eventsHandled = true;
    // Every reading clears the flag and posts a zero timer that sets it again once the event loop
    // runs. A reading that finds the flag still cleared followed the previous one with no events
    // handled between them.
    m_receiver.onRead = [&] {
        if (!eventsHandled)
            ++readsWithoutEvents;
        eventsHandled = false;
        QTimer::singleShot(0, &View(), [&eventsHandled] { eventsHandled = true; });
    };
    View().OnCal();
    ASSERT_TRUE(RunToEnd());
    // The callback refers to this test's local variables and belongs to the first part only; the
    // stop part below counts its readings through `reads`.
    m_receiver.onRead = nullptr;
    EXPECT_EQ(m_receiver.reads, 10);
    EXPECT_EQ(readsWithoutEvents, 0);
    EXPECT_TRUE(ShownText("Receiver Error! \r\nCheck and do calibration again."));
    EXPECT_FALSE(ShownText("Calibration finished!"));
    EXPECT_EQ(MemoryWrites(), 0);
    EXPECT_FALSE(m_sim.State().rf.tone1.on);

    // Stopped between two readings: the tone goes off and nothing more is read.
    MessageBoxScript::Clear();
    m_receiver.reads = 0;
    View().OnCal();
    // The stop is only meaningful with the tone on, so the start commands must first have reached
    // the analyzer.
    ASSERT_TRUE(Drive([this] { return Idle() && m_sim.State().rf.tone1.on; }));
    // Steps are fired by hand, each once the queue is empty, up to three readings. That stays
    // below the limit of ten, so the run is still alive when Stop is pressed.
    while (m_receiver.reads < 3) {
        ASSERT_TRUE(Drive([this] { return Idle(); }));
        ASSERT_TRUE(Running(TimerId::CalStepTimer));
        Timers().Fire(TimerId::CalStepTimer);
    }
    View().OnCal();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(m_receiver.reads, 3);
    EXPECT_FALSE(m_sim.State().rf.tone1.on);
    EXPECT_FALSE(ShownText("Calibration finished!"));
}

TEST_F(CalibrationTest, AnOperatorStopIsNeverReportedAsFinished)
{
    // Stopped while the start commands are still queued, and while it steps.
    for (int steps : {0, 5}) {
        MessageBoxScript::Clear();
        View().OnCal();
        // With 0 steps the second press follows the first directly, before any start command is
        // driven out; with 5 the calibration is already stepping.
        for (int k = 0; k < steps; ++k) {
            ASSERT_TRUE(Drive([this] { return Idle(); }));
            Timers().Fire(TimerId::CalStepTimer);
        }
        View().OnCal();
        EXPECT_FALSE(Running(TimerId::CalStepTimer));
        // Stopping replaces the step timer with the done timer, so the ending still has to be
        // driven. That ending must tell a stop from a completed grid.
        EXPECT_TRUE(Running(TimerId::CalDoneTimer));
        ASSERT_TRUE(RunToEnd());
        EXPECT_FALSE(ShownText("Calibration finished!")) << steps;
        EXPECT_EQ(Caption(IDC_CAL_START), QString::fromUtf8(kCalIdle));
    }
}

}  // namespace
