// Against the simulated analyzer: what the program holds of the analyzer (its band path, the
// band that path stands for, the plan and the tone powers in force, the line losses) is what
// every later run puts on the wire, whatever was shown, typed or loaded in between.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include "common/Compensation.h"
#include "common/DeviceCommandQueue.h"
#include "common/MeasurementSetup.h"
#include "common/PendingSetup.h"
#include "measure/FormControlIds.h"
#include "platform/FileDialogs.h"
#include "settings/CBandPowerDlg.h"
#include "tests/shell/BandFrameFixture.h"
#include "tests/support/WaitFor.h"

namespace {

class AnalyzerRecordTest : public BandFrameTest {
protected:
    void SetUp() override
    {
        BandFrameTest::SetUp();
        FileDialogScript::Begin();
        StartAnalyzer();
    }
    void TearDown() override
    {
        FileDialogScript::End();
        BandFrameTest::TearDown();
    }

    void ChooseBand(int commandId)
    {
        Choose(commandId);
        ASSERT_TRUE(DriveUntilIdle());
    }
    // One fixed run from the start key to its first reading, then stopped: the wire of its
    // start, the analyzer's tones as they were at that reading.
    QList<QByteArray> RunToFirstReading()
    {
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        View().OnStartStopMeas();
        const bool read = Drive([this] {
            m_tonesOn = m_sim.State().rf;
            return m_sim.ReceivedCommands().contains("#IMP?");
        });
        const QList<QByteArray> start = m_sim.ReceivedCommands();
        View().StopMeas();
        EXPECT_TRUE(read) << start.join(' ').toStdString() << " / " << MessageBoxScript::LastText().toStdString();
        EXPECT_TRUE(DriveUntilIdle());
        return start.mid(0, start.indexOf("#IMP?"));
    }
    // The commands of a run start before its tones go on.
    static QList<QByteArray> BeforeTonesOn(const QList<QByteArray>& start)
    {
        return start.mid(0, start.indexOf("#M2T1"));
    }
    static QList<QByteArray> Starting(const QList<QByteArray>& wire, const char* prefix)
    {
        QList<QByteArray> found;
        for (const QByteArray& command : wire)
            if (command.startsWith(prefix))
                found.append(command);
        return found;
    }
    // A fixed run of the band now on the analyzer, saved as a text file of the results folder.
    QString SavedRun(const QString& name)
    {
        RunToFirstReading();
        const QString path = m_root.path() + QLatin1Char('/') + name;
        FileDialogScript::Answer(path);
        Choose(ID_STORE_DATA);
        return path;
    }
    // A band's power dialog from the menu: both powers typed, Set, Exit; then the analyzer's
    // answers, a refusal's put-back included.
    void SetPowers(int band, const char* power)
    {
        TypeAndSet(band, power);
        ASSERT_TRUE(DriveUntilIdle());
        ASSERT_TRUE(WaitFor([] { return PendingSetupCount() == 0 && !PutBackMessageOwed(); }));
    }
    void TypeAndSet(int band, const char* power)
    {
        QTimer::singleShot(0, [power] {
            auto* dialog = dynamic_cast<CBandPowerDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            for (int id : {CPowerSetupDlg::IDC_F1_POWER, CPowerSetupDlg::IDC_F2_POWER})
                qobject_cast<QLineEdit*>(dialog->Control(id))->setText(QString::fromLatin1(power));
            qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_SET))->click();
            qobject_cast<QPushButton*>(dialog->Control(CPowerSetupDlg::IDC_EXIT))->click();
        });
        Frame().OnBandPowerSetup(band);
    }
    void Load(const QString& path)
    {
        FileDialogScript::AnswerFiles({path});
        Choose(ID_LOAD_DATA);
    }

    RfState m_tonesOn;  // the analyzer's tones at the last run's first reading
};

// A band that shares its path with another of the model's (TETRA 390 and DCS on a QX-1300)
// stays the one chosen through the echoes of every later run start: its name, its plan and
// its powers are what the analyzer transmits with.
TEST_F(AnalyzerRecordTest, ABandSharingItsPathKeepsItsPlanOverRuns)
{
    putFile("TETRA_A_pow_setup.ccz", "0041000410");
    ChooseBand(ID_TETRA390_SEL);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        const QList<QByteArray> start = RunToFirstReading();
        EXPECT_EQ(Starting(start, "#SAB"), QList<QByteArray>{"#SAB4"});
        EXPECT_EQ(Frame().m_bandIndex, BAND_TETRA390);
        EXPECT_EQ(View().m_Band_sel, "TETRA 390");
        EXPECT_DOUBLE_EQ(m_tonesOn.tone1.freqMhz, 390.0);
        EXPECT_DOUBLE_EQ(m_tonesOn.tone2.freqMhz, 397.0);
        EXPECT_DOUBLE_EQ(m_tonesOn.tone1.powerDbm, 41.0);
        EXPECT_EQ(View().m_f1Text, "390.0");
        EXPECT_EQ(strpow1, "00410");
    }
}

// A start-up dialogue blanks the band until the analyzer reports its path: the same analyzer's
// report of the path chosen shows the band chosen again, with its plan at the next run; another
// model's report of that path names that model's band.
TEST_F(AnalyzerRecordTest, TheStartUpDialogueShowsTheBandOnTheAnalyzerAgain)
{
    putFile("TETRA_A_pow_setup.ccz", "0041000410");
    ChooseBand(ID_TETRA390_SEL);
    View().InitPA();  // the short dialogue of the analyzer known
    ASSERT_TRUE(Drive([] { return g_init >= 5 && g_bResetOnSst == 0 && CommSendPoint == 0; }));
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(View().m_Band_sel, "TETRA 390");
    EXPECT_EQ(Frame().m_bandIndex, BAND_TETRA390);
    const QList<QByteArray> start = RunToFirstReading();
    EXPECT_EQ(Starting(start, "#SAB"), QList<QByteArray>{"#SAB4"}) << start.join(' ').toStdString();
    EXPECT_DOUBLE_EQ(m_tonesOn.tone1.freqMhz, 390.0);
    EXPECT_DOUBLE_EQ(m_tonesOn.tone1.powerDbm, 41.0);

    ChooseBand(ID_LTE_SEL);  // path 0, which a QX-1500 reports as DCS
    AnalyzerIdentity other;
    other.firmware = "6.0";
    other.modelCode = "QX-1500";
    m_sim.SetIdentity(other);
    g_init = 0;
    View().DoInitPA();
    ASSERT_TRUE(Drive([] { return g_init >= 5 && g_bResetOnSst == 0 && CommSendPoint == 0; }));
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_EQ(View().m_devType, "QX-1500");
    EXPECT_EQ(View().m_Band_sel, "DCS");
    EXPECT_EQ(Frame().m_bandIndex, BAND_DCS);
}

// Whatever else set a tone's power on the analyzer since the band's own power commands (the
// service console, a Set the analyzer refused and that was put back), the next run start
// sends the band's powers before its tones go on; the start after it does not.
TEST_F(AnalyzerRecordTest, APowerSetElsewhereIsReplacedByTheBandsAtTheNextStart)
{
    const auto typed = [this](std::vector<const char*> commands) {
        return [this, commands] {
            for (const char* command : commands)
                PushRawCommand(command);  // as the service console sends what is typed
            ASSERT_TRUE(DriveUntilIdle());
        };
    };
    const struct {
        const char* name;
        std::function<void()> setElsewhere;
    } cases[] = {
        {"tone 1 by hand", typed({"#SPWA00370"})},
        {"tone 2 by hand, its tone on", typed({"#SPB1", "#SPWB00370", "#SPB0"})},
        {"both by hand", typed({"#SPWA00250", "#SPWB00250"})},
        {"a Set refused and put back", [this] {
             for (const char* command : {"#SPWA00400", "#SPWB00400"}) {
                 Fault refused = Fault::ErrorFor(command, "SYNTAX ERROR");
                 refused.times = 1;
                 m_sim.AddFault(refused);
             }
             SetPowers(BAND_LTE700, "40");
             ASSERT_EQ(fileBytes("lte_pow_setup.ccz"), "0043000430");
         }},
    };
    putFile("lte_pow_setup.ccz", "0043000430");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setElsewhere();
        const QList<QByteArray> start = RunToFirstReading();
        EXPECT_EQ(Starting(BeforeTonesOn(start), "#SPW"), (QList<QByteArray>{"#SPWA00430", "#SPWB00430"}))
            << start.join(' ').toStdString();
        EXPECT_DOUBLE_EQ(m_tonesOn.tone1.powerDbm, 43.0);
        EXPECT_DOUBLE_EQ(m_tonesOn.tone2.powerDbm, 43.0);
        EXPECT_EQ(Starting(RunToFirstReading(), "#SPW"), QList<QByteArray>{});
    }
}

// A shown result of another band leaves the analyzer's band: the power dialog of the shown
// band sends nothing, the dialog of the analyzer's band does, and the next run is the
// analyzer's band with its plan and its name.
TEST_F(AnalyzerRecordTest, AShownResultOfAnotherBandLeavesTheAnalyzersBand)
{
    ChooseBand(ID_DCS_SEL);
    const QString dcs = SavedRun(QStringLiteral("dcs.txt"));
    ChooseBand(ID_LTE_SEL);
    ASSERT_EQ(View().m_Band_sel, "LTE");
    RunToFirstReading();
    const RfState lte = m_tonesOn;
    const QString lteF1 = View().m_f1Text;

    Load(dcs);
    ASSERT_EQ(View().m_Band_sel, "DCS") << MessageBoxScript::LastText().toStdString();
    m_sim.ClearLog();
    SetPowers(BAND_DCS, "38");
    EXPECT_EQ(m_sim.ReceivedCommands(), QList<QByteArray>{});
    EXPECT_EQ(fileBytes("dcs_pow_setup.ccz"), "0038000380");
    SetPowers(BAND_LTE700, "41");
    EXPECT_EQ(m_sim.ReceivedCommands(), (QList<QByteArray>{"#SPWA00410", "#SPWB00410"}));

    const QList<QByteArray> start = RunToFirstReading();
    EXPECT_EQ(Starting(start, "#SAB"), QList<QByteArray>{"#SAB0"}) << start.join(' ').toStdString();
    EXPECT_EQ(Frame().m_bandIndex, BAND_LTE700);
    EXPECT_EQ(View().m_Band_sel, "LTE");
    EXPECT_EQ(View().m_f1Text, lteF1);
    EXPECT_DOUBLE_EQ(m_tonesOn.tone1.freqMhz, lte.tone1.freqMhz);
    EXPECT_DOUBLE_EQ(m_tonesOn.tone2.freqMhz, lte.tone2.freqMhz);
    EXPECT_DOUBLE_EQ(m_tonesOn.tone1.powerDbm, 41.0);
    EXPECT_EQ(strpow1, "00410");
}

// The band of a shown result is not the band in use: choosing it from the band menu puts the
// analyzer on it, where choosing the analyzer's own band again drops it.
TEST_F(AnalyzerRecordTest, ChoosingTheShownResultsBandPutsTheAnalyzerOnIt)
{
    ChooseBand(ID_DCS_SEL);
    const QString dcs = SavedRun(QStringLiteral("dcs.txt"));
    ChooseBand(ID_LTE_SEL);
    Load(dcs);
    ASSERT_EQ(View().m_Band_sel, "DCS") << MessageBoxScript::LastText().toStdString();
    m_sim.ClearLog();
    ChooseBand(ID_DCS_SEL);
    EXPECT_EQ(Starting(m_sim.ReceivedCommands(), "#SAB"), QList<QByteArray>{"#SAB4"});
    EXPECT_EQ(Frame().m_bandIndex, BAND_DCS);
    EXPECT_EQ(View().m_Band_sel, "DCS");
    const QList<QByteArray> start = RunToFirstReading();
    EXPECT_EQ(Starting(start, "#SFA"), QList<QByteArray>{"#SFA18250"}) << start.join(' ').toStdString();
    EXPECT_EQ(View().m_Band_sel, "DCS");

    Load(dcs);
    m_sim.ClearLog();
    ChooseBand(ID_DCS_SEL);  // the band in use, shown by its own result
    EXPECT_EQ(m_sim.ReceivedCommands(), QList<QByteArray>{});
    EXPECT_EQ(Frame().m_bandIndex, BAND_NONE);
}

// The receive line loss in force stays through a load, refused or shown: the next run's
// readings carry it as the panel says.
TEST_F(AnalyzerRecordTest, ALoadKeepsTheLineLossOfLaterRuns)
{
    const QString shown = SavedRun(QStringLiteral("lte.txt"));
    const QString refused = m_root.path() + QStringLiteral("/refused.txt");
    QFile file(refused);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a result\r\n");
    file.close();
    for (const QString& path : {refused, shown}) {
        g_PathLoss2 = 10.0f;
        g_PathLoss = 2.0f;
        Load(path);
        EXPECT_FLOAT_EQ(g_PathLoss2, 10.0f) << path.toStdString();
        EXPECT_FLOAT_EQ(g_PathLoss, 2.0f) << path.toStdString();
        RunToFirstReading();
        EXPECT_FLOAT_EQ(g_fRunPathLoss, 10.0f) << path.toStdString();
    }
}

// A power Set while a start-up dialogue runs cannot go out: it is refused with its message,
// stores nothing and sends nothing, whichever band the dialogue is to find.
TEST_F(AnalyzerRecordTest, APowerSetDuringTheStartUpDialogueIsRefused)
{
    const QByteArray stored = fileBytes("lte_pow_setup.ccz");
    const struct {
        const char* name;
        std::function<void()> begin;
    } cases[] = {
        {"the short dialogue of an analyzer known", [this] { View().InitPA(); }},
        {"a first dialogue", [this] {
             g_nAnalyzerBand = BAND_NONE;
             g_init = 0;
             View().DoInitPA();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        c.begin();
        TypeAndSet(BAND_LTE700, "40");
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("正在初始化，请稍等!"));
        EXPECT_EQ(fileBytes("lte_pow_setup.ccz"), stored);
        ASSERT_TRUE(Drive([] { return g_init >= 5 && g_bResetOnSst == 0 && CommSendPoint == 0; }));
        ASSERT_TRUE(DriveUntilIdle());
        EXPECT_FALSE(m_sim.ReceivedCommands().contains("#SPWA00400"));
    }
}

// The panel's receive line-loss box takes an entry by the loss dialog's rule: what it takes
// is the loss the readings carry, what it refuses leaves the loss in force shown.
TEST_F(AnalyzerRecordTest, ThePanelsLineLossBoxSetsTheLossTheReadingsCarry)
{
    auto* box = qobject_cast<QLineEdit*>(View().Control(IDC_RX_LOSS_COMP));
    ASSERT_NE(box, nullptr);
    const struct {
        const char* typed;
        float loss;        // in force afterwards
        const char* line;  // the loss as the box shows it afterwards
        bool refused;
    } cases[] = {
        {"10", 10.0f, "10", false},
        {"-1", 10.0f, "10", true},
        {"abc", 10.0f, "10", true},
        {"200", 10.0f, "10", true},
        {"2.5", 2.5f, "2.5", false},
        {"0", 0.0f, "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageBoxScript::Clear();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(MessageBoxScript::Shown().empty(), !c.refused);
        EXPECT_FLOAT_EQ(g_PathLoss2, c.loss);
        EXPECT_EQ(View().m_rxLossCompText, QString::fromLatin1(c.line));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.line));
    }
    RunToFirstReading();
    EXPECT_FLOAT_EQ(g_fRunPathLoss, 0.0f);
}

// A run saved after the band's powers and tones were set up for the next run names the
// powers and tones it ran at in its file, as its curve and the analyzer had them.
TEST_F(AnalyzerRecordTest, ARunSavedAfterTheNextRunsSetUpNamesWhatItRanAt)
{
    const auto header = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QList<QByteArray> lines = file.readAll().split('\n');
        return lines.mid(0, 2);
    };
    putFile("lte_pow_setup.ccz", "0043000430");
    const QList<QByteArray> ran = header(SavedRun(QStringLiteral("ran.txt")));
    ASSERT_EQ(ran.size(), 2);
    EXPECT_TRUE(ran[0].contains("POWER +43.0")) << ran[0].constData();
    EXPECT_TRUE(ran[0].contains(QByteArray::number(m_tonesOn.tone1.freqMhz, 'f', 1))) << ran[0].constData();

    SetPowers(BAND_LTE700, "40");
    putFile("lte_im3_setup.ccz", "074600791007470079100760007760");  // as the IM page's Set writes it
    const QString again = m_root.path() + QStringLiteral("/again.txt");
    FileDialogScript::Answer(again);
    Choose(ID_STORE_DATA);
    EXPECT_EQ(header(again), ran);
}

}  // namespace
