#pragma once
// One world of the soak explorer: the program as its start-up builds it (the main frame with
// its working view, a fresh settings folder under its own ZOL_ROOT) against the in-process
// simulated analyzer on its pseudo-terminal through the real serial layer. Every timer of the
// program is driven by ticks of the world's own loop, so one tick is one unit of event-loop
// time and a script replays the same way on a busy machine.
#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "common/Edition.h"
#include "sim/ScpiInstrument.h"
#include "sim/SimulatedAnalyzer.h"
#include "sim/SimulatedUsbtmcSensor.h"

class CKesmarApp;
class CMainFrame;
class FileSizeLimit;
class QDialog;
class CKesmarFormView;
class QuietLine;
class TimerHub;

// Faults planted in the world (never in the program) that the self-tests use to show each
// invariant can fail.
struct PlantedFaults {
    bool ignoreOneTonesOff = false;   // the analyzer keeps its tones after one "#M2T0"
    bool alterLevels = false;         // every level reply is altered between the wire and the store
    bool alterReceiverLevels = false; // the same for every level the external receiver or sensor answers
    bool acceptOtherFrequency = false; // the analyzer takes every f1 it is sent 5 MHz off
    bool sweepStepElsewhere = false;  // the analyzer takes every tone frequency of a sweep run 3 MHz off
    bool touchAccessFile = false;     // pin.ccz changes behind the program's back
    bool adminBehindOperator = false; // an administrator command (of the removed menu) runs in operator mode
    bool holdLoopWithTone = false;    // the event loop is held while a tone is on
    bool cutSavedResult = false;      // a result file a save wrote loses its second half
    bool untranslatedBox = false;     // a box with a text no edition translates is shown once in a step
    bool untranslatedFileCaption = false; // a file is asked for once with a caption no edition translates
    bool sensorAskedInMvk = false;    // the sensor is asked once behind the back of the mvk variant
};

// The result the program shows, as a save must write it: the levels of the curve (a fixed
// run's in order, a sweep's up and down points slot by slot, dBm), the limit and the verdict.
struct ShownResult {
    bool fixed = false;
    // A spectrum run's file says "SWEEP" with the order's plan, while its points follow the
    // third order's products: a short one may load on the down curve. Its levels are its own.
    bool spectrum = false;
    std::vector<float> up;
    std::vector<float> down;
    float limit = 0.0f;
    int status = 0;
    bool dbc = false;
    float dbcReference = 0.0f;
};

// Files by path relative to a folder, with their bytes.
using FileSnapshot = std::map<QString, QByteArray>;

// The external receiver the world has beside the analyzer: a SCPI instrument at the default
// GPIB address (the settings folder's alias file points it at the simulator on loopback), or,
// with no instrument there, the USB sensor on its device file.
enum class WorldReceiver { SpectrumAnalyzer, Nrv, Nrp, Sensor };

// How a world begins: the start-up's login or not, which receiver is there, whether the
// operator chooses the external receiver (its menu command) right after the start-up, the
// analyzer's model code and firmware as its identity reply carries them, and the edition
// (language, and the variant without external receivers, which never chooses one).
struct WorldStart {
    bool login = false;
    WorldReceiver receiver = WorldReceiver::SpectrumAnalyzer;
    bool external = false;
    QByteArray model = "QX-1300";
    QByteArray firmware = "6.0";
    Edition edition;
};

class SoakWorld : public QObject {
public:
    static constexpr const char* kPassword = "soak-admin-7";
    static constexpr const char* kFactoryCode = "soak-factory-3";

    explicit SoakWorld(PlantedFaults planted = {});
    ~SoakWorld() override;

    // Builds the program as its start-up does, runs the analyzer's start-up dialogue, and
    // leaves the world idle. False with the reason when the world could not be built.
    bool Begin(const WorldStart& start, QString* error);
    // The exit road as a request to end takes it; afterwards the program is gone.
    void End();
    bool Ended() const { return m_ended; }
    // The program quit on its own (its exit, a hand-over, a port it cannot number): its process
    // would end here. What it sent on its way out is given time to reach the analyzer.
    bool ProgramQuit() const;
    void LetQuitSettle();
    // The process ends (the frame goes, the exit's last chance runs) and the operator starts the
    // program again in the same folder, through the application object's start-up, against the
    // analyzer as it is now. False when the new start ended before its window showed (its login
    // left): the world has no program any more.
    bool Restart();
    int Restarts() const { return m_restarts; }

    // One unit of event-loop time: the link's pump, its reply timer when the line is quiet,
    // and the program's other timers when the link has nothing in flight.
    void Tick();
    void Settle();  // ticks until the link is idle or the program gave up on a few replies
    void Wait(int ticks);  // `ticks` of the world's clock pass (it stands still while the link is busy)
    bool LinkIdle() const;
    bool InFlight() const;  // what keeps the clock still: an exchange, or commands being sent
    bool Live() const;
    bool LinkCanMove() const;
    bool ClockRuns() const;
    long Ticks() const { return m_ticks; }
    long ClockMs() const { return m_clockMs; }
    void SetTickObserver(std::function<void()> observer) { m_tickObserver = std::move(observer); }
    // Whether a tone on at the analyzer is one the running program may act on: a hold of the
    // event loop counts only then (a tone an earlier program left on, at an analyzer this one
    // cannot have reached yet, waits for its start-up either way).
    void SetToneInReach(std::function<bool()> inReach) { m_toneInReach = std::move(inReach); }

    CMainFrame& Frame() { return *m_frame; }
    CKesmarFormView& View();
    SimulatedAnalyzer& Sim() { return m_sim; }
    WorldReceiver Receiver() const { return m_start.receiver; }
    // The simulated analyzer's model code, and its firmware as the program holds it.
    QString Model() const { return QString::fromLatin1(m_start.model); }
    float Firmware() const;
    const Edition& WorldEdition() const { return m_start.edition; }
    // Queries the external receiver or the sensor answered since the world began.
    qsizetype ReceiverAnswers() const { return m_receiverAnswersSeen + m_sensorAnswersSeen; }
    // The external receiver's faults (the instrument's, or the sensor's in a world that has it),
    // switched once the simulator has taken everything the program sent before.
    void SetReceiverFaults(const ReplyFaults& faults);
    QString Root() const { return m_root.path(); }
    QString SettingsFolder() const;
    QString Outside() const;   // a folder beside the settings folder the program may not touch

    // What the analyzer itself says.
    bool ToneOnAtAnalyzer() const;
    // Something shown that may keep a tone on: a run, the factory mode (its calibration,
    // fatigue test and console), a modal dialog still open.
    bool MayTransmitShown() const;
    bool OperatorMode() const;   // the login chose the operator: the menu is gone
    bool Vanished() const { return !m_sim.IsRunning(); }
    void Reappear();  // the vanished analyzer comes back
    // The disk fills: while the program plays (the steps and the exit road) no file grows past
    // `bytes` (a write beyond fails part-way, in the settings folder as in every save folder)
    // until it is freed; the explorer's own output between the steps is not cut.
    void FillDisk(long bytes);
    void FreeDisk();
    bool DiskFull() const { return m_diskFullBytes.has_value(); }
    void EndStep();
    long ReappearedAtMs() const { return m_reappearedAtMs; }
    // The analyzer came back and no command has reached it since.
    bool UnheardSinceReappearing() const { return !m_heardSinceReappearing; }

    // Records the invariants read: the levels the analyzer answered ("#IMP?" replies) and the
    // external receiver or sensor answered (its level queries' replies, in dBm), and the
    // command ids the frame's actions ran, in order.
    void TakeReceiverLevels();
    const std::vector<float>& AnsweredLevels() const { return m_levels; }
    qsizetype LevelQueries() const { return m_levelQueries; }
    const std::vector<int>& RanCommands() const { return m_ranCommands; }
    // Every command the frame's actions ran since the world began (by key, menu or toolbar).
    bool EverRan(int id) const { return m_everRan.count(id) > 0; }
    void ClearRanCommands() { m_ranCommands.clear(); }
    // The longest the event loop was held (ms) while the analyzer had a tone on, since the last
    // call; the heartbeat is measured from the world's zero-interval timer.
    qint64 TakeLongestHoldWithTone();
    void PauseHeartbeat();  // the test's own work (snapshots, checks) is not the program's

    ShownResult Shown();
    // A command only the administrator's menu offers: no key runs it, the toolbar has none.
    int AdministratorCommand();

    FileSnapshot Snapshot(const QString& folder) const;
    PlantedFaults& Planted() { return m_planted; }
    void NoteStepMayTouchAccess(bool yes) { m_accessCommandThisStep = yes; }
    bool AccessCommandThisStep() const { return m_accessCommandThisStep; }
    bool FactoryCodeThisStep() const { return m_factoryThisStep; }
    void NoteFactoryCodeTyped() { m_factoryThisStep = true; }
    void BeginStep();
    // After a step whose saves named `targets`: the planted cut of a file one of them wrote.
    void AfterSaves(const QStringList& targets, const FileSnapshot& before);

    // Answers a step gives on purpose rather than at random (a series' set-up, the factory
    // code, Yes to a question): the next dialog of a class is answered by its function, the
    // next box that offers the button by that button. They hold for the step that gave them.
    using DialogAnswer = std::function<void(QDialog&)>;
    void DirectDialog(const QString& className, DialogAnswer answer) { m_directedDialogs[className] = std::move(answer); }
    DialogAnswer TakeDirectedDialog(const QString& className);
    void DirectBox(int button) { m_directedBox = button; }
    std::optional<int> TakeDirectedBox(const std::vector<int>& offered);
    // The steps a sequence step planned to follow it ("<kind> <arguments>"), which the
    // generator plays before it picks again.
    QStringList& Agenda() { return m_agenda; }

    static constexpr int kTickMs = 10;  // the world's clock: event-loop time a tick stands for

private:
    void ResetRecords();
    void EndProgram();
    void PlantUntranslatedTexts();
    void WriteHeldWire();
    void WriteInstallation();
    void WatchActions();
    void OnCommand(const QByteArray& frame);
    void OnReply(const QByteArray& bytes);
    void RecordLevel(float level, bool planted);
    bool StartReceiver(QString* error);
    void Beat();
    void FireDueTimers(TimerHub& timers, std::map<int, long>& due, const std::set<int>& skipped);
    void TickCurve();

    QTemporaryDir m_root;
    QFile m_wireLog;          // with ZOL_SOAK_KEEP: the analyzer's wire, beside the folder
    QBuffer m_wireHeld;       // the wire of the step under way
    QString m_startFolder;    // the explorer's working folder, given back at the world's end
    QTemporaryDir m_portDir;  // the analyzer's port link, outside the files the world watches
    PlantedFaults m_planted;
    SimulatedAnalyzer m_sim;
    WorldStart m_start;
    ScpiInstrument m_receiver;
    SimulatedUsbtmcSensor m_sensor;
    qsizetype m_receiverAnswersSeen = 0;
    qsizetype m_sensorAnswersSeen = 0;
    std::unique_ptr<CMainFrame> m_firstFrame;  // the first start's, built as the start-up builds it
    std::unique_ptr<CKesmarApp> m_app;         // a restart's, through the application object
    CMainFrame* m_frame = nullptr;             // the program's main window, of whichever start
    int m_restarts = 0;
    std::unique_ptr<QuietLine> m_line;
    std::unique_ptr<FileSizeLimit> m_diskFull;
    std::optional<long> m_diskFullBytes;
    QTimer m_heartbeat;
    QElapsedTimer m_beatClock;
    qint64 m_lastBeatMs = -1;
    qint64 m_longestHoldMs = 0;
    long m_ticks = 0;
    long m_reappearedAtMs = -1000000;
    bool m_heardSinceReappearing = true;
    long m_clockMs = 0;       // the world's clock: kTickMs for each tick with the link idle
    long m_replyTimeouts = 0; // reply-timer ticks given because no reply came
    bool m_ended = false;
    bool m_endRoad = false;
    bool m_accessCommandThisStep = false;
    bool m_factoryThisStep = false;
    QByteArray m_replyTail;
    std::vector<float> m_levels;
    qsizetype m_levelQueries = 0;
    std::vector<int> m_ranCommands;
    std::map<QString, DialogAnswer> m_directedDialogs;
    std::optional<int> m_directedBox;
    QStringList m_agenda;
    std::set<int> m_everRan;
    std::function<void()> m_tickObserver;
    std::function<bool()> m_toneInReach;
    std::map<int, long> m_viewDue;   // when each of the view's timers ticks next (world's ms)
    std::map<int, long> m_curveDue;
};
