// Damaged and unwritable settings: loading damaged result files through the frame (each one is
// refused with the loader's message, within a second, and changes no setting file), and a
// start on a settings folder that cannot be written.
#include "tests/shell/ResultFrameFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>

#include <functional>
#include <memory>

#include "common/SettingFiles.h"
#include "measure/TimerId.h"
#include "platform/SerialPorts.h"
#include "sim/SimulatedAnalyzer.h"
#include "imsetup/ImSetupModel.h"
#include "tests/shell/BandFrameFixture.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/QuietLine.h"
#include "tests/support/UnwritableFolder.h"
#include "tests/support/WaitFor.h"

class DamagedFilesLoadTest : public ResultFrameTest {
protected:
    // Every file of the settings folder with its bytes.
    static QMap<QString, QByteArray> SettingFiles()
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(SettingPath(QString())).entryList(QDir::Files))
            files.insert(name, bytesOf(SettingPath(name)));
        return files;
    }
};

TEST_F(DamagedFilesLoadTest, EveryDamagedFileIsRefusedWithItsMessage)
{
    const QString folder = QStringLiteral(ZOL_FIXTURES "/damaged/");
    QStringList files =
        QDir(folder).entryList({QStringLiteral("*.xls"), QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    // Those named "xls-..." are sound workbooks that are hard to load: they are loaded or
    // refused within bounds (test_results_boundedload).
    files.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("xls-")); });
    ASSERT_GE(files.size(), 8);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = resultPath(name);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(folder + name, path));
        const QByteArray before = bytesOf(path);
        const QMap<QString, QByteArray> settingsBefore = SettingFiles();
        MessageBoxScript::Clear();
        const double startMs = ProcessorMs();
        frame().CurrentShow(path);
        EXPECT_LT(ProcessorMs() - startMs, 1000);  // processor time: a busy machine does not count
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("无法读取 ") + path))
            << MessageBoxScript::LastText().toStdString();
        EXPECT_EQ(g_bShowingFile, 0);
        EXPECT_EQ(StoreData[0], 0.0f);
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(SettingFiles(), settingsBefore)
            << "no setting file is written";
    }
}

// ---- damaged setting files at the start, against the simulated analyzer ----

namespace {

class DamagedSettingsWireTest : public BandFrameTest {
protected:
    void SetUp() override
    {
        BandFrameTest::SetUp();
        ConnectSimulatedAnalyzer();
    }
};

// Every tone power, frequency and step on the wire is one the dialogs would have taken.
void ExpectOnlyValuesInRange(const QList<QByteArray>& wire)
{
    const struct {
        const char* name;
        int lowTenths;
        int highTenths;
    } ranges[] = {
        {"#SPWA", 200, 460}, {"#SPWB", 200, 460},                   // dBm
        {"#SFA", 7450, 7930}, {"#SFB", 7450, 7930}, {"#SSA", 7450, 7930}, {"#SSB", 7450, 7930},
        {"#STA", 7450, 7930}, {"#STB", 7450, 7930}, {"#SWA", 1, 480},  // LTE's carriers, MHz
    };
    for (const QByteArray& command : wire) {
        for (const auto& r : ranges) {
            if (!command.startsWith(r.name) || command.endsWith('?'))
                continue;
            const QByteArray value = command.mid(qstrlen(r.name));
            bool ok = false;
            const int tenths = value.toInt(&ok);
            EXPECT_TRUE(ok && value.size() == 5 && tenths >= r.lowTenths && tenths <= r.highTenths)
                << command.toStdString();
        }
    }
}

QByteArray LteIm3WithStep(float stepMhz)
{
    ImSetupValues v = BuiltInValues(3, BAND_LTE700, 0, false);
    v.mhz[kImStep] = stepMhz;
    return ImSetupFileText(v);
}

}  // namespace

TEST_F(DamagedSettingsWireTest, NothingOutsideItsRangeReachesTheAnalyzer)
{
    putFile("lte_pow_setup.ccz", "-0050-0050");
    putFile("lte_im3_setup.ccz", QByteArray(45, '9'));
    View().DoInitPA();
    ASSERT_TRUE(Drive([] { return g_init == 6 && CommSendPoint == 0; }));
    ASSERT_TRUE(DriveUntilIdle());
    ASSERT_EQ(View().m_Band_sel, "LTE");
    const QList<QByteArray> start = m_sim.ReceivedCommands();
    EXPECT_TRUE(start.contains("#SPWA00430"));
    EXPECT_TRUE(start.contains("#SPWB00430"));
    ExpectOnlyValuesInRange(start);
    EXPECT_EQ(g_nResultStatus, RESULT_NONE);  // the analyzer refused nothing
    EXPECT_EQ(RefusedSetupStatus(), RESULT_NONE);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);  // each refused file named once
    EXPECT_TRUE(MessageBoxScript::Shown()[0].text.contains(QStringLiteral("lte_pow_setup.ccz")));
    EXPECT_TRUE(MessageBoxScript::Shown()[1].text.contains(QStringLiteral("lte_im3_setup.ccz")));

    // A step of 0 in an otherwise sound file: the sweep mode sends nothing of the file.
    putFile("lte_im3_setup.ccz", LteIm3WithStep(0.0f));
    m_sim.ClearLog();
    Choose(ID_SWEEP_MODE);
    ASSERT_TRUE(DriveUntilIdle());
    const QList<QByteArray> sweep = m_sim.ReceivedCommands();
    EXPECT_FALSE(sweep.isEmpty());
    ExpectOnlyValuesInRange(sweep);
    EXPECT_FALSE(sweep.contains("#SWA00000"));

    // The same file with a sound step goes out as it stands.
    putFile("lte_im3_setup.ccz", LteIm3WithStep(1.0f));
    m_sim.ClearLog();
    Choose(ID_FIXED_FREQ_MODE);
    ASSERT_TRUE(DriveUntilIdle());
    EXPECT_TRUE(m_sim.ReceivedCommands().contains("#SWA00010"));
    ExpectOnlyValuesInRange(m_sim.ReceivedCommands());
}

// ---- a settings folder that cannot be written ----

namespace {

// The whole folder, or only the file of the port numbers. A full disk cannot stand in here:
// a file-size limit of the process would also stop the serial layer's lock files (the number
// file on a full disk: test_platform_serialports).
enum class Unwritable { FolderIsAFile, NumberFileIsAFolder };

// The program started on a settings folder it cannot write, against the simulated analyzer.
class UnwritableFolderTest : public BandRecordsTest, public testing::WithParamInterface<Unwritable> {
protected:
    void SetUp() override
    {
        BandRecordsTest::SetUp();
        ResetFormViewCounters();
        m_sim.SetBaud(0);
        QString error;
        ASSERT_TRUE(m_sim.Start(&error)) << error.toStdString();
        qputenv(SerialPorts::kExtraPortsVariable, m_sim.SlavePath().toLocal8Bit());
    }
    void TearDown() override
    {
        m_frame.reset();
        m_sim.Stop();
        qunsetenv(SerialPorts::kExtraPortsVariable);
        BandRecordsTest::TearDown();
    }

    void MakeUnwritable()
    {
        if (GetParam() == Unwritable::FolderIsAFile) {
            ASSERT_TRUE(ReplaceFolderByFile(SettingFolder().chopped(1)));
        } else {
            putFile("internalreceiver.ccz", "");
            ASSERT_TRUE(QDir(SettingFolder()).mkdir(QString::fromLatin1(SerialPorts::kNumberFile)));
        }
    }

    CKesmarFormView& View() { return *m_frame->GetActiveView(); }

    // The pump, the band timer and, when the line stays quiet, the reply timer.
    bool Drive(const std::function<bool()>& done)
    {
        TimerHub& timers = View().Timers();
        QElapsedTimer clock;
        clock.start();
        QuietLine line(m_sim, View().m_MSComm);
        while (!done()) {
            if (clock.elapsed() > kEventBoundMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            line.Pass();
            for (const int id : {TimerId::commsendTimer, TimerId::HardBandInitOn})
                if (timers.IsRunning(id))
                    timers.Fire(id);
            if (timers.IsRunning(TimerId::WaitCommTimer) && line.TickDue())
                timers.Fire(TimerId::WaitCommTimer);
        }
        return true;
    }

    SimulatedAnalyzer m_sim;
    std::unique_ptr<CMainFrame> m_frame;
};

std::string ShownTexts()
{
    QStringList texts;
    for (const ShownMessage& m : MessageBoxScript::Shown())
        texts.append(m.text);
    return texts.join(QStringLiteral(" | ")).toStdString();
}

bool ShownContaining(const QString& part)
{
    for (const ShownMessage& m : MessageBoxScript::Shown())
        if (m.text.contains(part))
            return true;
    return false;
}

}  // namespace

// The port is opened by its device although its number could not be stored, the analyzer is
// set up with the defaults, and the operator is told which settings could not be written.
TEST_P(UnwritableFolderTest, TheStartUpMeasuresWithItsDefaultsAndSaysWhatWasNotWritten)
{
    MakeUnwritable();
    m_frame = std::make_unique<CMainFrame>();
    ASSERT_TRUE(m_frame->LoadFrame());
    ASSERT_TRUE(View().Timers().IsRunning(TimerId::scanCommtimer));
    View().Timers().Fire(TimerId::scanCommtimer);
    EXPECT_EQ(View().m_MSComm.DevicePath(), m_sim.SlavePath()) << ShownTexts();
    ASSERT_TRUE(Drive([this] { return g_init >= 6 && CommSendPoint == 0 && View().tagCommPend == 0; }));
    const QList<QByteArray> wire = m_sim.ReceivedCommands();
    EXPECT_TRUE(wire.contains("#IDN?"));
    EXPECT_TRUE(wire.contains("#SPWA00430"));
    EXPECT_TRUE(wire.contains("#SPWB00430"));
    EXPECT_FALSE(View().Control(IDC_LAMP_GREEN)->isHidden());

    View().Timers().Fire(TimerId::LayoutTimer);
    EXPECT_TRUE(ShownContaining(QStringLiteral("comports.ccz"))) << ShownTexts();
    // A folder under the setting's name is told for what it is: no regular file.
    EXPECT_TRUE(ShownContaining(QString::fromUtf8(GetParam() == Unwritable::FolderIsAFile ? "以下设置无法保存"
                                                                                           : "以下设置文件不是普通文件")))
        << ShownTexts();
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u) << ShownTexts();  // one box for the start-up
    if (GetParam() == Unwritable::FolderIsAFile) {
        // The files the start-up would have made are named in it too; the measuring mode's
        // default holds, so a run can start.
        EXPECT_TRUE(ShownContaining(QStringLiteral("testmode.ccz"))) << ShownTexts();
        EXPECT_TRUE(ShownContaining(QStringLiteral("Resolution.ccz"))) << ShownTexts();
        EXPECT_EQ(g_nMeasMode, MEAS_FIXED);
    } else {
        // The folder in the file's place could not be read either: the same box says so.
        EXPECT_TRUE(ShownContaining(QString::fromUtf8("以下设置文件不是普通文件"))) << ShownTexts();
    }
    const size_t shown = MessageBoxScript::Shown().size();
    View().Timers().Fire(TimerId::LayoutTimer);
    EXPECT_EQ(MessageBoxScript::Shown().size(), shown) << ShownTexts();  // told once
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableFolderTest,
                         testing::Values(Unwritable::FolderIsAFile, Unwritable::NumberFileIsAFolder),
                         [](const testing::TestParamInfo<Unwritable>& info) {
                             return info.param == Unwritable::FolderIsAFile ? "FolderIsAFile" : "NumberFileIsAFolder";
                         });
