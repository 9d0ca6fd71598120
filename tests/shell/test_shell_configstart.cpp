// The start a configuration import makes ("-ConfigStart"), against the simulated analyzer:
// the measuring mode and the port mode kept in the settings folder are the ones the panel
// shows, the toolbar ticks, the program holds and the analyzer is put in.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "common/DeviceCommandQueue.h"
#include "common/ExternalReceiver.h"
#include "common/MeasurementSetup.h"
#include "common/ReportTexts.h"
#include "common/ShellSettings.h"
#include "imsetup/ImSetupPage.h"
#include "measure/FormControlIds.h"
#include "measure/SettingFileChecks.h"
#include "platform/ActionTable.h"
#include "platform/SerialPorts.h"
#include "settings/CBandPowerDlg.h"
#include "shell/CKesmarApp.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
#include "shell/ConfigGuards.h"
#include "tests/measure/BandSetupFixture.h"
#include "tests/support/SimulatedLink.h"
#include "tests/support/WhenModal.h"

namespace {

constexpr unsigned char kReflectionStatusBit = 0x20;
constexpr int kReportPortLine = 14;  // the report's port-mode line

class ConfigStartTest : public BandRecordsTest {
protected:
    void SetUp() override
    {
        BandRecordsTest::SetUp();
        ResetShellSettings();
        IdentifyAsQx1300(m_sim);
        m_sim.SetBaud(0);
        QString error;
        ASSERT_TRUE(m_sim.Start(&error)) << error.toStdString();
        qputenv(SerialPorts::kExtraPortsVariable, m_sim.SlavePath().toLocal8Bit());
    }
    void TearDown() override
    {
        m_app.reset();
        m_caseRoot.reset();
        m_sim.Stop();
        qunsetenv(SerialPorts::kExtraPortsVariable);
        BandRecordsTest::TearDown();
    }

    // A settings folder of its own for each start, as on another installation: what the start
    // tells the operator about its files is told once per folder.
    void UseFreshFolder()
    {
        m_app.reset();
        m_caseRoot = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_caseRoot->isValid());
        qputenv("ZOL_ROOT", m_caseRoot->path().toLocal8Bit());
        ASSERT_TRUE(QDir(m_caseRoot->path()).mkpath(QStringLiteral("ZOL")));
        SetSystemDrive();
        putFile("internalreceiver.ccz", "");  // the analyzer's own receiver
    }
    void StartProgram(const QString& commandLine)
    {
        ResetFormViewCounters();
        m_app = std::make_unique<CKesmarApp>(commandLine);
        ASSERT_TRUE(m_app->InitInstance());
    }
    // The port scan finds the analyzer and the start-up dialogue runs to its end.
    bool Connect()
    {
        View().Timers().Fire(TimerId::scanCommtimer);
        return FinishDialogue();
    }
    bool FinishDialogue()
    {
        return DriveLink(View(), m_sim, [this] {
            // Its status reply (which empties the queue) has come; a dialogue after the first
            // reads no serial number and stays at stage 5.
            return g_init >= 5 && g_bResetOnSst == 0 && g_nInitialization >= 1 && CommSendPoint == 0 &&
                   View().tagCommPend == 0;
        });
    }

    CMainFrame& Frame() { return *m_app->MainWnd(); }
    CKesmarFormView& View() { return *Frame().GetActiveView(); }
    bool Ticked(int commandId)
    {
        Frame().Actions().Update(commandId);
        return Frame().Actions().Action(commandId)->isChecked();
    }
    std::string Shown(int id)
    {
        auto* edit = qobject_cast<QLineEdit*>(View().Control(id));
        return edit ? edit->text().toStdString() : std::string();
    }
    bool Visible(int id) { return !View().Control(id)->isHidden(); }
    // The last port-mode command on the wire: the mode the analyzer is in.
    std::string AnalyzerPortMode() const
    {
        const QList<QByteArray> wire = m_sim.ReceivedCommands();
        for (qsizetype i = wire.size() - 1; i >= 0; --i)
            if (wire[i] == "#SMREF" || wire[i] == "#SMTRA")
                return wire[i].toStdString();
        return {};
    }
    // The settings status byte the dialogue sent ("#SST" and one byte).
    int SentStatusByte() const
    {
        for (const QByteArray& command : m_sim.ReceivedCommands())
            if (command.startsWith("#SST") && command.size() == 5 && command[4] != '?')
                return static_cast<unsigned char>(command[4]);
        return -1;
    }
    bool RefusalShownFor(const char* file)
    {
        for (const ShownMessage& m : MessageBoxScript::Shown())
            if (m.text == QString::fromUtf8(kSettingFileRefusedText).arg(QLatin1String(file)))
                return true;
        return false;
    }

    SimulatedAnalyzer m_sim;
    std::unique_ptr<QTemporaryDir> m_caseRoot;
    std::unique_ptr<CKesmarApp> m_app;
};

struct StoredModes {
    const char* testmode;
    const char* reftrans;
    int measMode;
    int portMode;
    bool testmodeRefused;
    bool reftransRefused;
};

const char* ModeText(int measMode)
{
    return measMode == MEAS_SWEEP ? "扫频模式" : measMode == MEAS_SPECTRUM ? "频谱模式" : "点频模式";
}

// With three sweeps a run stored (Sweeptime.ccz).
const char* RepeatTextOfThreeSweeps(int measMode)
{
    return measMode == MEAS_SWEEP ? "多次" : measMode == MEAS_SPECTRUM ? "持续" : "单次";
}

int ModeCommand(int measMode)
{
    return measMode == MEAS_SWEEP ? ID_SWEEP_MODE : measMode == MEAS_SPECTRUM ? ID_SPECTRUM_MODE : ID_FIXED_FREQ_MODE;
}

}  // namespace

// Every stored pair, sound or damaged: the panel, the toolbar, the program's records and the
// analyzer agree, and a value no mode command writes is refused with the default, named once.
TEST_F(ConfigStartTest, TheStoredModesAreShownHeldAndSent)
{
    const StoredModes cases[] = {
        {"2", "2", MEAS_SWEEP, PORT_TRANSMISSION, false, false},
        {"1", "2", MEAS_FIXED, PORT_TRANSMISSION, false, false},
        {"3", "1", MEAS_SPECTRUM, PORT_REFLECTION, false, false},
        {"2", "1", MEAS_SWEEP, PORT_REFLECTION, false, false},
        {"", "", MEAS_FIXED, PORT_REFLECTION, false, false},
        {"7", "x", MEAS_FIXED, PORT_REFLECTION, true, true},
        {"0", "3", MEAS_FIXED, PORT_REFLECTION, true, true},
        {"-", "2", MEAS_FIXED, PORT_TRANSMISSION, true, false},
    };
    for (const StoredModes& c : cases) {
        SCOPED_TRACE(std::string("testmode '") + c.testmode + "', reftrans '" + c.reftrans + "'");
        UseFreshFolder();
        putFile("testmode.ccz", c.testmode);
        putFile("reftrans.ccz", c.reftrans);
        putFile("Sweeptime.ccz", "0000003");
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        StartProgram(QStringLiteral("-ConfigStart"));
        ASSERT_TRUE(Connect());
        const bool transmission = c.portMode == PORT_TRANSMISSION;

        EXPECT_EQ(g_nMeasMode, c.measMode);
        EXPECT_EQ(Frame().m_reflTrans, c.portMode);
        EXPECT_TRUE(Ticked(ModeCommand(c.measMode)));
        EXPECT_EQ(Ticked(ID_TRANSMISSION), transmission);
        EXPECT_EQ(Ticked(ID_REFLECTION), !transmission);
        EXPECT_EQ(Shown(IDC_MODE), ModeText(c.measMode));
        EXPECT_EQ(Shown(IDC_REPEAT), RepeatTextOfThreeSweeps(c.measMode));
        EXPECT_EQ(Shown(IDC_REFL_TRANS), transmission ? "传输模式" : "反射模式");
        EXPECT_EQ(Visible(IDC_TRANSMISSION_PICTURE), transmission);
        EXPECT_EQ(Visible(IDC_REFLECTION_PICTURE), !transmission);

        EXPECT_EQ(AnalyzerPortMode(), transmission ? "#SMTRA" : "#SMREF");
        EXPECT_EQ(m_sim.State().transmission, transmission);
        const int sent = SentStatusByte();
        ASSERT_GE(sent, 0);
        EXPECT_EQ((sent & kReflectionStatusBit) != 0, !transmission);
        EXPECT_EQ((g_bySstStatus & kReflectionStatusBit) != 0, !transmission);

        EXPECT_EQ(RefusalShownFor("testmode.ccz"), c.testmodeRefused);
        EXPECT_EQ(RefusalShownFor("reftrans.ccz"), c.reftransRefused);
        EXPECT_EQ(fileBytes("testmode.ccz"), c.testmode) << "the start-up does not write them";
        EXPECT_EQ(fileBytes("reftrans.ccz"), c.reftrans);
        m_app.reset();
    }
}

// The run the operator starts after such a start is a sweep in transmission, and says so.
TEST_F(ConfigStartTest, TheFirstRunMeasuresInTheStoredModes)
{
    UseFreshFolder();
    putFile("testmode.ccz", "2");
    putFile("reftrans.ccz", "2");
    StartProgram(QStringLiteral("-ConfigStart"));
    ASSERT_TRUE(Connect());
    ASSERT_EQ(View().m_Band_sel, "LTE");
    m_sim.ClearLog();
    Frame().Actions().Trigger(ID_START_STOP_MEAS);
    ASSERT_TRUE(DriveLink(View(), m_sim, [this] { return m_sim.ReceivedCommands().contains("#IMP?"); }));
    QList<QByteArray> start = m_sim.ReceivedCommands();
    start = start.mid(0, start.indexOf("#IMP?"));
    EXPECT_TRUE(start.contains("#SMTRA"));
    EXPECT_FALSE(start.contains("#SMREF"));
    EXPECT_TRUE(start.contains("#SPA1")) << "a sweep switches its tones on for the sweep";
    EXPECT_FALSE(start.contains("#M2T1"));
    EXPECT_TRUE(m_sim.State().transmission);
    EXPECT_EQ(g_strReport[kReportPortLine], QString::fromUtf8("传输模式"));

    Frame().Actions().Trigger(ID_START_STOP_MEAS);
    ASSERT_TRUE(DriveLink(View(), m_sim, [this] { return CommSendPoint == 0 && View().tagCommPend == 0; }));
    EXPECT_TRUE(m_sim.ReceivedCommands().contains("#SPA0"));
}

namespace {

bool StatusCommandQueued()
{
    for (int i = 0; i < CommSendPoint; ++i)
        if (CommSendCmd[i].startsWith("#SST") && CommSendCmd[i].size() == 5 && CommSendCmd[i][4] != '?')
            return true;
    return false;
}

}  // namespace

// The operator changes the port mode while the start-up dialogue's status is still on its way
// (an analyzer slow to answer makes that a wide window): what the panel then shows, the file
// keeps and the analyzer is in are one mode.
TEST_F(ConfigStartTest, APortModeChosenBeforeTheDialogueEndsIsTheOneInForce)
{
    for (const int command : {ID_REFLECTION, ID_TRANSMISSION}) {
        const bool transmission = command == ID_TRANSMISSION;
        SCOPED_TRACE(transmission ? "transmission chosen" : "reflection chosen");
        UseFreshFolder();
        putFile("reftrans.ccz", transmission ? "1" : "2");
        m_sim.ClearLog();
        StartProgram(QStringLiteral("-ConfigStart"));
        View().Timers().Fire(TimerId::scanCommtimer);
        ASSERT_TRUE(DriveLink(View(), m_sim, StatusCommandQueued));
        MessageBoxScript::Clear();
        Frame().Actions().Trigger(command);
        ASSERT_TRUE(FinishDialogue());
        // Refused until the dialogue is over, with the message the sweep mode gives then.
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("正在初始化，请稍等!"));
        EXPECT_NE(Frame().m_reflTrans, transmission ? PORT_TRANSMISSION : PORT_REFLECTION);
        const int shown = Frame().m_reflTrans;
        EXPECT_EQ(Shown(IDC_REFL_TRANS), shown == PORT_TRANSMISSION ? "传输模式" : "反射模式");
        EXPECT_EQ(Ticked(ID_TRANSMISSION), shown == PORT_TRANSMISSION);
        EXPECT_EQ(fileBytes("reftrans.ccz"), QByteArray::number(shown));
        EXPECT_EQ(AnalyzerPortMode(), shown == PORT_TRANSMISSION ? "#SMTRA" : "#SMREF");
        EXPECT_EQ(m_sim.State().transmission, shown == PORT_TRANSMISSION);
        EXPECT_EQ((g_bySstStatus & kReflectionStatusBit) == 0, shown == PORT_TRANSMISSION);

        // Once it is over, the same command goes through and reaches the analyzer.
        MessageBoxScript::Clear();
        Frame().Actions().Trigger(command);
        ASSERT_TRUE(FinishDialogue());
        EXPECT_TRUE(MessageBoxScript::Shown().empty());
        EXPECT_EQ(Frame().m_reflTrans, transmission ? PORT_TRANSMISSION : PORT_REFLECTION);
        EXPECT_EQ(AnalyzerPortMode(), transmission ? "#SMTRA" : "#SMREF");
        EXPECT_EQ(fileBytes("reftrans.ccz"), transmission ? "2" : "1");
        m_app.reset();
    }
}

// The same for the IM order: an order chosen while the status is on its way would be dropped
// from the queue with it, and the analyzer would measure IM3 under an IM5 label.
TEST_F(ConfigStartTest, AnImOrderChosenBeforeTheDialogueEndsIsTheOneInForce)
{
    UseFreshFolder();
    StartProgram(QStringLiteral("-ConfigStart"));
    View().Timers().Fire(TimerId::scanCommtimer);
    ASSERT_TRUE(DriveLink(View(), m_sim, StatusCommandQueued));
    MessageBoxScript::Clear();
    Frame().Actions().Trigger(ID_IM5);
    ASSERT_TRUE(FinishDialogue());
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("正在初始化，请稍等!"));
    EXPECT_EQ(Frame().m_imType, IMTYPE_IM3);
    EXPECT_EQ(View().m_imText, "IM3");
    EXPECT_EQ(m_sim.State().rf.imOrder, 3);

    MessageBoxScript::Clear();
    Frame().Actions().Trigger(ID_IM5);
    ASSERT_TRUE(FinishDialogue());
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(Frame().m_imType, IMTYPE_IM5);
    EXPECT_EQ(m_sim.State().rf.imOrder, 5);
}

// A later dialogue (the analyzer found again after a loss) puts it back in the port mode the
// panel shows, whichever start or command chose it.
TEST_F(ConfigStartTest, ALaterDialogueSendsThePortModeInForce)
{
    UseFreshFolder();
    StartProgram(QString{});
    ASSERT_TRUE(Connect());
    EXPECT_EQ(AnalyzerPortMode(), "#SMREF");
    Frame().Actions().Trigger(ID_TRANSMISSION);
    ASSERT_TRUE(FinishDialogue());
    ASSERT_EQ(AnalyzerPortMode(), "#SMTRA");

    m_sim.State().transmission = false;  // as an analyzer powered again comes up
    m_sim.ClearLog();
    View().InitPA();
    ASSERT_TRUE(FinishDialogue());
    EXPECT_EQ(AnalyzerPortMode(), "#SMTRA");
    EXPECT_TRUE(m_sim.State().transmission);
    EXPECT_EQ(SentStatusByte() & kReflectionStatusBit, 0);
    EXPECT_EQ(Shown(IDC_REFL_TRANS), "传输模式");
}

// The display unit kept with them: the values are shown in it and every unit label names it.
TEST_F(ConfigStartTest, TheStoredUnitIsTheOneTheLabelsName)
{
    for (const bool dbc : {true, false}) {
        SCOPED_TRACE(dbc ? "dBc" : "dBm");
        UseFreshFolder();
        putFile("unit.ccz", dbc ? "1" : "0");
        StartProgram(QStringLiteral("-ConfigStart"));
        ASSERT_TRUE(Connect());
        EXPECT_EQ(g_DbcMode, dbc ? 1 : 0);
        EXPECT_EQ(Ticked(ID_DBM_DBC), dbc);
        for (const int id : {IDC_ALARM_UNIT, IDC_RESULT_UNIT, IDC_MARKER1_DBM, IDC_MARKER2_DBM, IDC_MARKER3_DBM}) {
            auto* label = qobject_cast<QLabel*>(View().Control(id));
            ASSERT_NE(label, nullptr) << id;
            EXPECT_EQ(label->text().trimmed().toStdString(), dbc ? "dBc" : "dBm") << id;
        }
        m_app.reset();
    }
}

namespace {

// The commands still queued or in flight: what the dialogue has left to send.
QList<QByteArray> QueuedCommands()
{
    QList<QByteArray> queued;
    for (int i = 0; i < CommSendPoint; ++i)
        queued.append(CommSendCmd[i]);
    return queued;
}

// What the operator does in the window, and what of the panel it would change.
struct WindowCase {
    const char* what;
    std::function<void(CMainFrame&, CKesmarFormView&)> act;
    std::function<QString(CMainFrame&, CKesmarFormView&)> shown;
};

void SetInPowerDialog(CMainFrame& frame)
{
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CBandPowerDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        qobject_cast<QLineEdit*>(dialog->Control(CPowerSetupDlg::IDC_F1_POWER))->setText(QStringLiteral("40"));
        qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_SET))->click();
        qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_EXIT))->click();
    });
    frame.OnBandPowerSetup(frame.m_bandIndex);
}

void SetOnImPage(CMainFrame& frame)
{
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CBandPowerDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        CImSetupPage* page = dialog->Page(0);
        auto* f1 = qobject_cast<QLineEdit*>(page->Control(1090));
        f1->setText(QString::number(f1->text().toDouble() + 1.0));
        qobject_cast<QPushButton*>(page->Control(CImSetupPage::IDC_SET))->click();
        qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_EXIT))->click();
    });
    frame.OnBandPowerSetup(frame.m_bandIndex);
}

QString Tones() { return QStringLiteral("%1/%2 %3/%4").arg(strpow1, strpow2).arg(fix_f1).arg(g_fFixF2); }

const WindowCase kWindowCases[] = {
    {"internal receiver", [](CMainFrame& f, CKesmarFormView&) { f.Actions().Trigger(ID_INTERNAL_RECEIVER); },
     [](CMainFrame&, CKesmarFormView&) { return QString::number(g_nReceiverPort); }},
    {"external receiver", [](CMainFrame& f, CKesmarFormView&) { f.Actions().Trigger(ID_EXTERNAL_RECEIVER); },
     [](CMainFrame&, CKesmarFormView&) { return QString::number(g_nReceiverPort); }},
    {"band", [](CMainFrame& f, CKesmarFormView&) { f.Actions().Trigger(ID_DCS_SEL); },
     [](CMainFrame& f, CKesmarFormView& v) { return v.m_Band_sel + QString::number(f.m_bandIndex); }},
    {"sweep mode", [](CMainFrame& f, CKesmarFormView&) { f.Actions().Trigger(ID_SWEEP_MODE); },
     [](CMainFrame&, CKesmarFormView& v) { return v.m_modeText + QString::number(g_nMeasMode); }},
    {"power dialog's Set", [](CMainFrame& f, CKesmarFormView&) { SetInPowerDialog(f); },
     [](CMainFrame&, CKesmarFormView&) { return Tones(); }},
    {"IM page's Set", [](CMainFrame& f, CKesmarFormView&) { SetOnImPage(f); },
     [](CMainFrame&, CKesmarFormView&) { return Tones(); }},
    {"compensation box",
     [](CMainFrame&, CKesmarFormView& v) {
         auto* box = qobject_cast<QLineEdit*>(v.Control(IDC_POWER1_COMP));
         box->selectAll();
         QTest::keyClicks(box, QStringLiteral("2.0"));
         QTest::keyClick(box, Qt::Key_Return);
     },
     [](CMainFrame&, CKesmarFormView& v) { return v.m_power1_compensation + '/' + v.m_power2_compensation; }},
    {"power compensation dialog",
     [](CMainFrame& f, CKesmarFormView&) {
         WhenModal dialog([](SmallDialog& d) { d.OnCancel(); });
         f.Actions().Trigger(ID_POWER_COMPENSATION);
     },
     [](CMainFrame&, CKesmarFormView& v) { return v.m_power1_compensation + '/' + v.m_power2_compensation; }},
    {"start", [](CMainFrame&, CKesmarFormView& v) { v.OnStartStopMeas(); },
     [](CMainFrame&, CKesmarFormView& v) { return v.ControlCaption(IDC_START_STOP); }},
};

}  // namespace

// The analyzer has answered the band set-up (the lamp is green) but not yet the dialogue's
// status, whose reply empties the queue: every command that would queue a setting is refused
// with the one message, and neither the panel nor the analyzer changes; the dialogue ends as
// it would have.
TEST_F(ConfigStartTest, NothingQueuedBeforeTheDialogueEndsIsDropped)
{
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(c.what);
        UseFreshFolder();
        m_sim.ClearLog();
        StartProgram(QStringLiteral("-ConfigStart"));
        View().Timers().Fire(TimerId::scanCommtimer);
        ASSERT_TRUE(DriveLink(View(), m_sim, [] { return StatusCommandQueued() && g_nInitialization >= 1; }));
        ASSERT_FALSE(ConfigGuards::UnlitLampShown(View()));
        const QString before = c.shown(Frame(), View());
        const qsizetype sent = m_sim.ReceivedCommands().size();
        const QList<QByteArray> left = QueuedCommands();
        MessageBoxScript::Clear();
        c.act(Frame(), View());
        ASSERT_TRUE(FinishDialogue());
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8("正在初始化，请稍等!"));
        EXPECT_EQ(c.shown(Frame(), View()), before);
        // The wire after the command: the dialogue's own last commands, nothing dropped or added.
        const QList<QByteArray> wire = m_sim.ReceivedCommands().mid(sent);
        EXPECT_EQ(wire.mid(wire.size() - left.size()), left);
        EXPECT_LE(wire.size(), left.size() + 1);  // and the command in flight then
        m_app.reset();
    }
}
