#include "tests/soak/SoakWorld.h"

#include "tests/support/LinkRecords.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "common/TraceOut.h"
#include "common/AccessModes.h"
#include "common/AutoSave.h"
#include "common/Calibration.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/ExternalReceiver.h"
#include "common/FactorySequence.h"
#include "common/FrameSeam.h"
#include "common/FilesAndPaths.h"
#include "common/IniFile.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/InterBandSetup.h"
#include "common/MeasurementSetup.h"
#include "common/PendingSetup.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/ShellSettings.h"
#include "common/ShellTypes.h"
#include "measure/CKesmarFormView.h"
#include "measure/PanelState.h"
#include "measure/RunValues.h"
#include "measure/TimerId.h"
#include "platform/ActionTable.h"
#include "link/ExternalReceivers.h"
#include "link/ReceiverReading.h"
#include "platform/Beep.h"
#include "platform/FileDialogs.h"
#include "platform/LastChance.h"
#include "platform/MessageBoxes.h"
#include "platform/PowerSensor.h"
#include "platform/UsbtmcSensor.h"
#include "platform/Visa.h"
#include "platform/SerialPorts.h"
#include "platform/TimerHub.h"
#include "platform/Translate.h"
#include "link/Protocol.h"
#include "results/CurveTexts.h"
#include "results/DataShow.h"
#include "settings/CSweeptimes.h"
#include "shell/AccessGate.h"
#include "shell/CKesmarApp.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QuietLine.h"

namespace {

// The link's own timers: ticked at every pass, as the hardware would.
constexpr int kLinkTimers[] = {TimerId::commsendTimer, TimerId::HardBandInitOn};
const std::set<int> kLinkTimersAndTimeOut = {TimerId::commsendTimer, TimerId::HardBandInitOn, TimerId::WaitCommTimer};
// Real time that only keeps a world whose link is stuck from hanging: the start-up dialogue,
// the exit road, and the settling after a step.
constexpr qint64 kStartupBoundMs = 20000;
constexpr qint64 kSettleBoundMs = 3000;
// A step has settled once the link is idle, or once the program gave up on this many replies.
constexpr int kSettleReplyTimeouts = 3;

// Ticks until `done`, or until the real-time bound passes.
template <typename Done>
void TickUntil(SoakWorld& world, qint64 boundMs, Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < boundMs)
        world.Tick();
}

void ResetProgramRecords()
{
    ResetLinkRecords();
    ResetCompensation();
    ResetCurveMarkers();
    ResetFilesAndPaths();
    ResetAutoSave();
    ResetInterBandSetup();
    ResetPanelState();
    ResetFormViewCounters();
    ResetBeepRecord();
    ResetShellSettings();
    ResetAccessModes();
    ResetFactorySequence();
    ResetPendingSetups();
    AccessGate::Reset();
    ResetExternalReceiver();
    PowerSensorSim::Reset();
    ResetCurveTexts();
    ResetSweeptimesTexts();
    ForgetQuitRequest();
}

// The queries whose replies are levels in dBm, and the sensor's, in watts.
bool LevelQuery(const QByteArray& asked)
{
    return asked == "CALC:MARK1:Y?" || asked == "SENS:DATA:AMPL?" || asked == "MEAS?";
}
constexpr char kSensorQuery[] = "FETC?";
// The sensor's floor: at or below it a reading holds no level.
const double kSensorFloorDbm = 10.0 * std::log10(kSensorFloorMw);
// What the sensor measures: a level above its floor, under an alarm limit the fields may set.
constexpr double kSensorWatts = 1.0e-10;  // -70 dBm

// The analyzer's model description: eleven characters of its memory.
constexpr qsizetype kDescriptionLength = 11;

// "IMP" + "%8.1f" + "dBm" + CR: one level reply.
constexpr qsizetype kLevelReplySize = 15;

// The result files of other programs and the damaged files, where the file dialogs point.
void CopyFixtures(const QString& data)
{
    QDir().mkpath(data + QStringLiteral("/damaged"));
    const QString fixtures = QStringLiteral(ZOL_FIXTURES);
    for (const QString& sub : {QStringLiteral("xls"), QStringLiteral("damaged")}) {
        const QDir from(fixtures + QLatin1Char('/') + sub);
        const QString to = sub == QStringLiteral("xls") ? data : data + QStringLiteral("/damaged");
        for (const QString& name : from.entryList(QDir::Files))
            if (!name.endsWith(QStringLiteral(".md")))
                QFile::copy(from.filePath(name), to + QLatin1Char('/') + name);
    }
}

}  // namespace

SoakWorld::SoakWorld(PlantedFaults planted) : m_planted(planted)
{
    // ZOL_SOAK_KEEP: the world's folder stays for a look after a replay.
    if (qEnvironmentVariableIsSet("ZOL_SOAK_KEEP")) {
        m_root.setAutoRemove(false);
        std::fprintf(stderr, "world folder %s\n", qPrintable(m_root.path()));
        // The analyzer's wire goes beside the folder, where no invariant watches files.
        m_wireLog.setFileName(m_root.path() + QStringLiteral(".wire.log"));
        if (m_wireLog.open(QIODevice::WriteOnly | QIODevice::Text) && m_wireHeld.open(QIODevice::ReadWrite)) {
            m_sim.SetLogDevice(&m_wireHeld);
            std::fprintf(stderr, "analyzer's wire %s\n", qPrintable(m_wireLog.fileName()));
        }
    }
    if (qEnvironmentVariableIsSet("ZOL_SOAK_PROGRAM_TRACE"))
        SetTraceSink([](const std::string& text) { std::fprintf(stderr, "    trace %s", text.c_str()); });
    m_heartbeat.setInterval(0);
    connect(&m_heartbeat, &QTimer::timeout, this, &SoakWorld::Beat);
    connect(&m_sim, &SimulatedAnalyzer::CommandReceived, this, &SoakWorld::OnCommand);
    connect(&m_sim, &SimulatedAnalyzer::ReplyWritten, this, &SoakWorld::OnReply);
}

SoakWorld::~SoakWorld()
{
    m_diskFull.reset();
    m_heartbeat.stop();
    EndProgram();
    m_sim.Stop();
    WriteHeldWire();
    if (!m_startFolder.isEmpty())
        QDir::setCurrent(m_startFolder);
    g_nReceiverType = RX_NRPZ;  // the sensor's session too
    CloseExternalReceiver();
    m_receiver.Stop();
    m_sensor.Stop();
    qunsetenv(kUsbtmcDevicesVariable);
    qunsetenv(SerialPorts::kExtraPortsVariable);
    qunsetenv("ZOL_ROOT");
    qunsetenv("XDG_STATE_HOME");
    UnloadEditionTranslations();
    SetEdition(Edition{});
}

float SoakWorld::Firmware() const { return Protocol::SteppedFirmVersion(m_start.firmware).value_or(0.0f); }

QString SoakWorld::SettingsFolder() const { return m_root.path() + QStringLiteral("/ZOL"); }
QString SoakWorld::Outside() const { return m_root.path() + QStringLiteral("/outside"); }
CKesmarFormView& SoakWorld::View() { return *m_frame->GetActiveView(); }

void SoakWorld::WriteInstallation()
{
    QDir().mkpath(SettingsFolder());
    QDir().mkpath(Outside());
    QDir().mkpath(SettingPath(QStringLiteral("AutoSave")));
    QFile ini(SettingPath(QStringLiteral("zol.ini")));
    if (ini.open(QIODevice::WriteOnly)) {
        ini.write(QByteArray("[Access]\nDefaultPassword=") + kPassword + "\nFactoryCode=" + kFactoryCode + "\n");
        ini.close();
    }
    g_iniFile.Load(ini.fileName());
    // The analyzer's own receiver: no external receiver is looked for at creation.
    QFile receiver(SettingPath(QStringLiteral("internalreceiver.ccz")));
    if (receiver.open(QIODevice::WriteOnly))
        receiver.close();
    CopyFixtures(m_root.path() + QStringLiteral("/data"));
    // A regular file where a folder is named: nothing can be written under it, even as root.
    QFile locked(m_root.path() + QStringLiteral("/locked"));
    if (locked.open(QIODevice::WriteOnly))
        locked.write("not a folder\n");
    QFile outsideFile(Outside() + QStringLiteral("/keep.txt"));
    if (outsideFile.open(QIODevice::WriteOnly))
        outsideFile.write("a file the program must leave alone\n");
}

// The receiver beside the analyzer: the SCPI instrument at the default address through the
// alias file, or only the sensor (with no alias the address scan finds nothing and the sensor
// is connected).
bool SoakWorld::StartReceiver(QString* error)
{
    qunsetenv(kSimSensorVariable);
    if (!m_sensor.Start(error))
        return false;
    m_sensor.SetWatts(kSensorWatts);
    qputenv(kUsbtmcDevicesVariable, m_sensor.DevicePath().toLocal8Bit());
    if (m_start.receiver == WorldReceiver::Sensor)
        return true;
    static const std::map<WorldReceiver, ScpiKind> kinds = {{WorldReceiver::SpectrumAnalyzer, ScpiKind::SpectrumAnalyzer},
                                                            {WorldReceiver::Nrv, ScpiKind::NrvMeter},
                                                            {WorldReceiver::Nrp, ScpiKind::NrpMeter}};
    m_receiver.SetKind(kinds.at(m_start.receiver));
    if (!m_receiver.Start(0, error))
        return false;
    QFile alias(SettingPath(QString::fromLatin1(kVisaAliasFile)));
    if (!alias.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("the alias file could not be written");
        return false;
    }
    alias.write(QByteArray(kDefaultGpibResource) + '=' + m_receiver.Resource().toLatin1() + '\n');
    return true;
}

bool SoakWorld::Begin(const WorldStart& start, QString* error)
{
    m_start = start;
    if (!m_root.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    qputenv("ZOL_ROOT", m_root.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", (m_root.path() + QStringLiteral("/state")).toLocal8Bit());
    SetSystemDrive();
    TimerHub::SetDeterministic(true);
    ResetProgramRecords();
    // A paste into a field takes what an earlier seed of the process cut or copied: each seed
    // starts with nothing there, so that it replays alike.
    QGuiApplication::clipboard()->clear();
    // Refused tries close the gate for a wait of event-loop time, so a seed replays alike.
    AccessGate::SetClock([this] { return qint64(m_clockMs); });
    WriteInstallation();
    // The program runs in its settings folder, as its start lays it out: a relative name it is
    // given (a series' folder, an automatic-saving folder) is a folder there.
    m_startFolder = QDir::currentPath();
    QDir::setCurrent(SettingFolder());
    if (!StartReceiver(error))
        return false;
    if (start.login) {
        QFile mode(SettingPath(QStringLiteral("user_EN.ccz")));
        if (mode.open(QIODevice::WriteOnly))
            mode.write("1");
    }
    g_isSWStart = 1;
    g_AutoSaveDir = SettingPath(QStringLiteral("AutoSave"));

    AnalyzerIdentity identity;
    identity.firmware = start.firmware;
    identity.modelCode = start.model;
    identity.description = (start.model + " PIM").left(kDescriptionLength);
    m_sim.SetIdentity(identity);
    m_sim.SetBaud(0);
    m_sim.SetFaultSeed(1);
    if (!m_sim.Start(error))
        return false;
    // The analyzer's port is named by a link that follows it, as a device link names an adapter
    // whatever number it gets: a vanished analyzer comes back on the same port name even when
    // the program still holds its old terminal (the new one then gets another number).
    const QString link = m_portDir.path() + QStringLiteral("/analyzer-tty");
    if (!m_sim.SetLinkPath(link)) {
        *error = QStringLiteral("the analyzer's port link could not be made");
        return false;
    }
    qputenv(SerialPorts::kExtraPortsVariable, link.toLocal8Bit());

    // The edition as its program's start sets it, before any window is made.
    SetEdition(start.edition);
    if (!LoadEditionTranslations(start.edition.language)) {
        *error = QStringLiteral("the edition's translations were not loaded");
        return false;
    }
    m_beatClock.start();
    m_heartbeat.start();
    m_firstFrame = std::make_unique<CMainFrame>();
    m_frame = m_firstFrame.get();
    if (!m_frame->LoadFrame()) {
        *error = QStringLiteral("the main window was not created");
        return false;
    }
    m_frame->show();
    m_frame->resize(1280, 900);
    WatchActions();
    m_line = std::make_unique<QuietLine>(m_sim, View().m_MSComm);
    View().m_ncom = QString::number(SerialPorts::NumberForDevice(link));
    View().Timers().KillTimer(TimerId::scanCommtimer);
    if (View().SetComm() != 1) {
        *error = QStringLiteral("the simulated analyzer's port did not open");
        return false;
    }
    View().DoInitPA();
    TickUntil(*this, kStartupBoundMs, [this] { return g_init >= 5 && LinkIdle(); });
    if (g_init < 5) {
        *error = QStringLiteral("the analyzer's start-up dialogue did not end");
        return false;
    }
    Settle();
    if (start.external && !start.edition.mvk && Live() && !OperatorMode()) {
        // As the administrator chooses it from the menu: 设置 → 接收端口 → 外部.
        m_frame->Actions().Action(ID_EXTERNAL_RECEIVER)->trigger();
        Settle();
        m_ranCommands.clear();
    }
    return true;
}

void SoakWorld::SetReceiverFaults(const ReplyFaults& faults)
{
    if (m_start.receiver == WorldReceiver::Sensor) {
        m_sensor.SetReplyFaults(faults);
        return;
    }
    m_receiver.TakePending();
    m_receiver.SetReplyFaults(faults);
}

void SoakWorld::RecordLevel(float level, bool planted)
{
    // The wire's level and the stored one part: the record keeps what the wire carried, the
    // store (as the fault would leave it) something else.
    m_levels.push_back(planted ? level + 7.5f : level);
}

void SoakWorld::TakeReceiverLevels()
{
    const bool planted = m_planted.alterReceiverLevels;
    const QList<ReplyFaults::Sent> answers = m_receiver.Answers();
    for (; m_receiverAnswersSeen < answers.size(); ++m_receiverAnswersSeen) {
        const ReplyFaults::Sent& sent = answers[m_receiverAnswersSeen];
        bool ok = false;
        const double level = sent.bytes.trimmed().toDouble(&ok);
        if (ok && LevelQuery(sent.asked))
            RecordLevel(float(level), planted);
    }
    const QList<ReplyFaults::Sent> readings = m_sensor.Answers();
    for (; m_sensorAnswersSeen < readings.size(); ++m_sensorAnswersSeen) {
        const ReplyFaults::Sent& sent = readings[m_sensorAnswersSeen];
        bool ok = false;
        const double watts = sent.bytes.trimmed().toDouble(&ok);
        const double dbm = ok && watts > 0.0 ? 10.0 * std::log10(watts * 1000.0) : kSensorFloorDbm;
        if (sent.asked == kSensorQuery && dbm > kSensorFloorDbm)
            RecordLevel(float(dbm), planted);
    }
}

void SoakWorld::WatchActions()
{
    for (QAction* action : m_frame->Actions().findChildren<QAction*>()) {
        const int id = action->data().toInt();
        connect(action, &QAction::triggered, this, [this, id] {
            m_ranCommands.push_back(id);
            m_everRan.insert(id);
        });
    }
}

void SoakWorld::End()
{
    if (m_ended || !m_frame)
        return;
    m_endRoad = true;
    if (m_diskFullBytes)
        FillDisk(*m_diskFullBytes);
    QObject guard;
    QTimer::singleShot(0, &guard, [this] {
        EndOnRequest();
        TickUntil(*this, kStartupBoundMs, [this] { return !m_frame || (View().LettingGo() && !View().ReleaseUnderWay()); });
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
    m_ended = true;
    // What the release wrote is still on its way to the analyzer.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    EndStep();
}

bool SoakWorld::ProgramQuit() const { return m_frame && !m_endRoad && QuitRequested(); }

void SoakWorld::LetQuitSettle()
{
    // As at the end of the exit road: what the way out wrote is still on its way.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
}

// The program's windows go, as main's return takes them.
void SoakWorld::EndProgram()
{
    m_line.reset();
    m_frame = nullptr;
    m_firstFrame.reset();
    if (m_app)
        m_app->ExitInstance(kQuitExitCode);
    m_app.reset();
    // The program's quit ended its main loop, and with it the process. Here no main loop runs:
    // the quit stays asked of every loop that begins later (each dialog of the next program
    // would close at once, unanswered) until one main loop has run and returned.
    if (QuitRequested()) {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

bool SoakWorld::Restart()
{
    EndProgram();
    LastChance::WriteTonesOff();  // what exit() runs once main has returned
    ResetProgramRecords();        // a new process starts from the records' first values
    m_viewDue.clear();
    m_curveDue.clear();
    ++m_restarts;
    m_app = std::make_unique<CKesmarApp>(QString());
    if (!m_app->InitInstance()) {
        m_app.reset();
        return false;
    }
    m_frame = m_app->MainWnd();
    m_frame->resize(1280, 900);
    WatchActions();
    // The new start finds the analyzer by its own port scan.
    m_line = std::make_unique<QuietLine>(m_sim, View().m_MSComm);
    return true;
}

// The frame and its working view are there: not yet while the start-up's login is shown, no
// more after the exit road.
bool SoakWorld::Live() const { return m_frame && m_frame->GetActiveView(); }

bool SoakWorld::LinkIdle() const
{
    return CommSendPoint == 0 && m_frame->GetActiveView()->tagCommPend == 0 && !m_sim.RepliesPending();
}

// An exchange under way, or commands the sender goes on sending. Commands queued while the
// sender is off (the link lost the analyzer and scans for it) wait for a timer: the clock must
// run for that timer to come.
bool SoakWorld::InFlight() const
{
    const bool sending = CommSendPoint != 0 && m_frame->GetActiveView()->Timers().IsRunning(TimerId::commsendTimer);
    return sending || m_frame->GetActiveView()->tagCommPend != 0 || m_sim.RepliesPending();
}

void SoakWorld::Tick()
{
    ++m_ticks;
    // The world's clock runs only while nothing is in flight, so that how long the terminal
    // takes to hand bytes over never decides which timer ticks first.
    // On the exit road, and with no port to wait for, it runs at every tick.
    if (Live() && ClockRuns())
        m_clockMs += kTickMs;
    // Once through what is pending: the world's zero-interval timers are always due, so a
    // pass with a time budget would spend all of it.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!Live() || !m_line)
        return;
    m_line->Pass();
    TimerHub& timers = View().Timers();
    for (const int id : kLinkTimers)
        if (timers.IsRunning(id))
            timers.Fire(id);
    if (timers.IsRunning(TimerId::WaitCommTimer) && m_line->TickDue()) {
        ++m_replyTimeouts;
        timers.Fire(TimerId::WaitCommTimer);
    }
    FireDueTimers(View().Timers(), m_viewDue, kLinkTimersAndTimeOut);
    if (Live())
        TickCurve();
    TakeReceiverLevels();
    if (m_tickObserver && Live())
        m_tickObserver();
}

// The curve's power line is redrawn from the powers in force every 10 ms, whatever the link
// does: it ticks at every tick of the world, as the world's clock stands while commands fly and
// a run would never see it redrawn. It only paints, so a seed still replays the same way. The
// curve's other timers tick on the clock.
void SoakWorld::TickCurve()
{
    TimerHub& timers = View().m_graph.Timers();
    if (timers.IsRunning(DataShow::kPowerTextTimer))
        timers.Fire(DataShow::kPowerTextTimer);
    FireDueTimers(timers, m_curveDue, {DataShow::kPowerTextTimer});
}

// Every other timer the program has set, on the world's clock (kTickMs a tick): each ticks
// once its period has passed, and only while the link is idle, slower than the analyzer answers.
// `skipped` are the ones ticked otherwise (the view's link timers tick with the line).
void SoakWorld::FireDueTimers(TimerHub& timers, std::map<int, long>& due, const std::set<int>& skipped)
{
    const long now = m_clockMs;
    for (const auto& [id, period] : timers.Running()) {
        if (skipped.count(id))
            continue;
        const auto found = due.find(id);
        if (found == due.end()) {
            due[id] = now + period;
            continue;
        }
        if (now < found->second || !ClockRuns() || !timers.IsRunning(id))
            continue;
        found->second = now + period;
        timers.Fire(id);
        if (!m_frame)
            return;
    }
    for (auto it = due.begin(); it != due.end();)
        it = timers.IsRunning(it->first) ? std::next(it) : due.erase(it);
}

void SoakWorld::Settle()
{
    const long timeouts = m_replyTimeouts;
    TickUntil(*this, kSettleBoundMs,
              [&] { return !m_frame || !InFlight() || !LinkCanMove() || m_replyTimeouts - timeouts >= kSettleReplyTimeouts; });
}

void SoakWorld::Wait(int ticks)
{
    const long until = m_clockMs + long(ticks) * kTickMs;
    const long timeouts = m_replyTimeouts;
    // A link that never goes idle (a silent analyzer) ends the wait after as many timeouts. With
    // no analyzer or port to wait for the clock runs at every tick, and the wait passes its time:
    // the program's timers (the scan for the analyzer among them) go on meanwhile.
    TickUntil(*this, kSettleBoundMs + ticks * kTickMs,
              [&] { return !m_frame || m_clockMs >= until || m_replyTimeouts - timeouts >= std::max(1, ticks / 10); });
}

// Whether anything on the link can still happen: the port is open to an analyzer that is there.
bool SoakWorld::LinkCanMove() const
{
    return m_sim.IsRunning() && m_frame->GetActiveView()->m_MSComm.GetPortOpen();
}

void SoakWorld::Reappear()
{
    if (m_sim.Reappear()) {
        m_reappearedAtMs = m_clockMs;
        m_heardSinceReappearing = false;
    }
}

// The wire is held in memory through a step and written after it: a full disk's size limit
// would cut a log written as it goes.
void SoakWorld::WriteHeldWire()
{
    if (!m_wireLog.isOpen())
        return;
    m_wireLog.write(m_wireHeld.data());
    m_wireLog.flush();
    m_wireHeld.buffer().clear();
    m_wireHeld.seek(0);
}

void SoakWorld::FillDisk(long bytes)
{
    m_diskFullBytes = std::max(bytes, 0L);
    m_diskFull.reset();
    m_diskFull = std::make_unique<FileSizeLimit>(rlim_t(*m_diskFullBytes));
}

void SoakWorld::FreeDisk()
{
    m_diskFull.reset();
    m_diskFullBytes.reset();
}

void SoakWorld::EndStep()
{
    PlantUntranslatedTexts();
    m_diskFull.reset();
    WriteHeldWire();
    m_directedDialogs.clear();
    m_directedBox.reset();
}

// The planted texts no edition translates are shown at the step's end, while its answers still
// hold: a step whose own ticks are over before they come would otherwise leave them to the next.
void SoakWorld::PlantUntranslatedTexts()
{
    if (m_start.edition.language == LANG_CHINESE || !m_frame)
        return;
    if (std::exchange(m_planted.untranslatedBox, false))
        AfxMessageBox(QStringLiteral("没有翻译的文字"));
    if (std::exchange(m_planted.untranslatedFileCaption, false)) {
        // Through the program's file dialog; what it is answered is not used.
        FileDialogRequest request;
        request.caption = QStringLiteral("没有翻译的标题");
        request.filter = FilterFromWindows(QStringLiteral("All Files(*.*)|*.*||"));
        GetOpenFilePath(m_frame, request);
    }
}

SoakWorld::DialogAnswer SoakWorld::TakeDirectedDialog(const QString& className)
{
    const auto it = m_directedDialogs.find(className);
    if (it == m_directedDialogs.end())
        return {};
    DialogAnswer answer = std::move(it->second);
    m_directedDialogs.erase(it);
    return answer;
}

std::optional<int> SoakWorld::TakeDirectedBox(const std::vector<int>& offered)
{
    if (!m_directedBox || std::find(offered.begin(), offered.end(), *m_directedBox) == offered.end())
        return std::nullopt;
    return std::exchange(m_directedBox, std::nullopt);
}

bool SoakWorld::ClockRuns() const { return !InFlight() || m_endRoad || !LinkCanMove(); }

bool SoakWorld::ToneOnAtAnalyzer() const
{
    const AnalyzerState& state = const_cast<SimulatedAnalyzer&>(m_sim).State();
    return state.rf.tone1.on || state.rf.tone2.on || state.twoToneRunning;
}

bool SoakWorld::MayTransmitShown() const
{
    CKesmarFormView& view = *m_frame->GetActiveView();
    return view.RunShown() || view.FactoryModeOn() || QApplication::activeModalWidget() != nullptr;
}

bool SoakWorld::OperatorMode() const
{
    const QWidget* menu = m_frame->menuWidget();
    return menu && menu->isHidden();
}

void SoakWorld::OnCommand(const QByteArray& frame)
{
    m_heardSinceReappearing = true;
    if (frame == "#IMP?")
        ++m_levelQueries;
    if (frame.startsWith("#SFA") && m_planted.acceptOtherFrequency) {
        // After the analyzer has taken it: its tone 1 stands elsewhere than it was sent.
        QTimer::singleShot(0, this, [this] { m_sim.State().rf.tone1.freqMhz += 5.0; });
    }
    if (frame.startsWith("#SF") && m_planted.sweepStepElsewhere && g_nMeasMode == MEAS_SWEEP && View().RunShown()) {
        // A sweep's steps only: the tone the command moves then stands elsewhere.
        const bool tone1 = frame.startsWith("#SFA");
        QTimer::singleShot(0, this, [this, tone1] { (tone1 ? m_sim.State().rf.tone1 : m_sim.State().rf.tone2).freqMhz += 3.0; });
    }
    if (frame == "#M2T0" && m_planted.ignoreOneTonesOff) {
        m_planted.ignoreOneTonesOff = false;
        // After the analyzer has handled it: the tones stay as they were.
        QTimer::singleShot(0, this, [this] {
            AnalyzerState& state = m_sim.State();
            state.twoToneRunning = state.rf.tone1.on = state.rf.tone2.on = true;
        });
    }
}

void SoakWorld::OnReply(const QByteArray& bytes)
{
    m_replyTail += bytes;
    for (qsizetype at = m_replyTail.indexOf("IMP"); at >= 0 && m_replyTail.size() - at >= kLevelReplySize;
         at = m_replyTail.indexOf("IMP")) {
        const QByteArray reply = m_replyTail.mid(at, kLevelReplySize);
        m_replyTail.remove(0, at + 3);
        // The program takes the level from the reply's first characters, as the protocol
        // frames it; padding an over-long reply carries after them changes no level.
        if (reply.mid(11, 3) != "dBm")
            continue;
        bool ok = false;
        float level = reply.mid(3, 8).trimmed().toFloat(&ok);
        if (!ok)
            continue;
        RecordLevel(level, m_planted.alterLevels);
    }
    if (m_replyTail.size() > 64)
        m_replyTail = m_replyTail.right(kLevelReplySize);
}

void SoakWorld::Beat()
{
    const qint64 now = m_beatClock.elapsed();
    if (m_lastBeatMs >= 0 && ToneOnAtAnalyzer() && (!m_toneInReach || m_toneInReach()))
        m_longestHoldMs = std::max(m_longestHoldMs, now - m_lastBeatMs);
    m_lastBeatMs = now;
    if (m_planted.holdLoopWithTone && ToneOnAtAnalyzer()) {
        m_planted.holdLoopWithTone = false;
        QThread::msleep(1500);  // a handler that blocks, as a wait on the window thread would
    }
}

qint64 SoakWorld::TakeLongestHoldWithTone() { return std::exchange(m_longestHoldMs, 0); }
void SoakWorld::PauseHeartbeat() { m_lastBeatMs = -1; }

void SoakWorld::BeginStep()
{
    if (m_diskFullBytes)
        FillDisk(*m_diskFullBytes);
    m_accessCommandThisStep = false;
    m_factoryThisStep = false;
    m_ranCommands.clear();
    if (m_planted.adminBehindOperator && OperatorMode()) {
        m_planted.adminBehindOperator = false;
        // A command of the administrator's menu, reached behind the operator's back while the
        // step plays (its dialog, if any, is answered as the step's own), as if the operator's
        // mode had left it enabled.
        if (const int id = AdministratorCommand())
            QTimer::singleShot(0, this, [this, id] {
                if (!m_frame)
                    return;
                QAction* action = m_frame->Actions().Action(id);
                action->setEnabled(true);
                action->trigger();
            });
    }
    if (m_planted.sensorAskedInMvk && m_start.edition.mvk) {
        m_planted.sensorAskedInMvk = false;
        QFile sensor(m_sensor.DevicePath());
        if (sensor.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            sensor.write(QByteArray(kSensorQuery) + '\n');
    }
    if (m_planted.touchAccessFile) {
        m_planted.touchAccessFile = false;
        QFile pin(SettingPath(QStringLiteral("pin.ccz")));
        if (pin.open(QIODevice::WriteOnly | QIODevice::Append))
            pin.write("x");
    }
}

void SoakWorld::AfterSaves(const QStringList& targets, const FileSnapshot& before)
{
    const bool resultSave = std::any_of(m_ranCommands.begin(), m_ranCommands.end(),
                                        [](int id) { return id == ID_STORE_DATA || id == ID_SAVE_XLS; });
    if (!m_planted.cutSavedResult || !resultSave)
        return;
    for (const QString& target : targets) {
        QFile file(target);
        const QString relative = QDir(Root()).relativeFilePath(target);
        if (!file.open(QIODevice::ReadWrite))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.size() < 2 || (before.count(relative) && before.at(relative) == bytes))
            continue;
        m_planted.cutSavedResult = false;
        file.resize(bytes.size() / 2);
        return;
    }
}

namespace {

void MenuCommands(const QList<QAction*>& actions, std::vector<QAction*>& found)
{
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu())
            MenuCommands(menu->actions(), found);
        else if (!action->isSeparator() && action->data().isValid())
            found.push_back(action);
    }
}

}  // namespace

ShownResult SoakWorld::Shown()
{
    CKesmarFormView& view = View();
    ShownResult shown;
    shown.fixed = g_nMeasMode == MEAS_FIXED;
    shown.spectrum = g_nMeasMode == MEAS_SPECTRUM && g_bShowingFile == 0;
    shown.limit = view.AlarmLevel();
    // With the alarm check off no verdict is shown (its status is kept for the check turned on
    // again): a save then claims none.
    const bool verdict = g_nResultStatus == RESULT_PASS || g_nResultStatus == RESULT_FAIL || g_nResultStatus == RESULT_FAIL_FINAL;
    shown.status = verdict && g_bWarningOn != 0 ? RESULT_NONE : g_nResultStatus;
    shown.dbc = g_DbcMode == 1;
    shown.dbcReference = g_DbcReference;
    // A shown file's values are its own; a run's, slot by slot the highest of its sweeps.
    const std::vector<float> values = g_bShowingFile != 0 ? std::vector<float>(std::begin(StoreData), std::end(StoreData))
                                                          : RunValues::HighestPerSlot(view.m_graph.Store());
    if (shown.fixed) {
        for (float value : values)
            if (value != 0.0f)
                shown.up.push_back(value);
        return shown;
    }
    for (int slot = 0; slot < kSweepPoints && fimSWeepStdPoint[slot] >= 0; ++slot)
        if (values[size_t(slot)] != 0.0f)
            shown.up.push_back(values[size_t(slot)]);
    for (int slot = 0; slot < kSweepPoints && g_nSweepStdPointDown[slot] >= 0; ++slot)
        if (values[size_t(kSweepPoints + slot)] != 0.0f)
            shown.down.push_back(values[size_t(kSweepPoints + slot)]);
    return shown;
}

int SoakWorld::AdministratorCommand()
{
    std::vector<QAction*> menu;
    MenuCommands(m_frame->menuBar()->actions(), menu);
    const QList<QAction*> toolbar = m_frame->ToolBar() ? m_frame->ToolBar()->actions() : QList<QAction*>();
    for (QAction* action : menu)
        if (action->shortcuts().isEmpty() && !toolbar.contains(action) && action->data().toInt() != ID_APP_EXIT)
            return action->data().toInt();
    return 0;
}

FileSnapshot SoakWorld::Snapshot(const QString& folder) const
{
    // Small files by their bytes; large ones (the damaged fixtures) by size and time stamp.
    constexpr qint64 kWholeBytes = 256 * 1024;
    FileSnapshot files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray print;
        QFile file(path);
        if (info.size() > kWholeBytes)
            print = "size " + QByteArray::number(info.size()) + " time " +
                    QByteArray::number(info.lastModified().toMSecsSinceEpoch());
        else
            print = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        files[QDir(folder).relativeFilePath(path)] = print;
    }
    return files;
}
