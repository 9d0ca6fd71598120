#pragma once
#include <QBrush>
#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>

#include "common/RunResults.h"
#include "common/FrameSeam.h"
#include "measure/FormControlIds.h"
#include "measure/PanelRules.h"
#include "measure/RxLossTable.h"
#include "measure/TimerId.h"
#include "platform/CMSComm.h"
#include "platform/TimerHub.h"
#include "results/CurveHost.h"
#include "results/DataShow.h"

enum class RunBreak : int;  // common/RunResults.h

class QComboBox;
class QKeyEvent;
class QPushButton;
class DataExchange;
struct ControlSpec;
struct FormLayout;

// The curve display control embedded at control 1008.
using CurveControl = DataShow;

// Creations and destructions of form views: Create adds 1 and does the one-time set-up only
// for the first; a destructor adds 1 as well.
extern int g_nViewCount;
// The body of OnInitialUpdate runs while this is 0; the first run sets it to 1.
extern int g_nInitialUpdateCount;
void ResetFormViewCounters();  // for tests: back to the program start

// The measurement form view: the main frame's working view, carrying the measurement panel
// (curve, status line, frequencies, read-out, alarm line, markers, buttons, file strip,
// compensation line) and the hidden factory panels. Other subsystems reach it as the frame's
// active view and work on its members and controls directly, as the framework view did; its
// member functions are implemented in the folder of the subsystem that owns them.
class CKesmarFormView : public QWidget, public CurveHost {
    Q_OBJECT
public:
    explicit CKesmarFormView(QWidget* parent = nullptr);
    ~CKesmarFormView() override;

    // Counts the creation; the first one sets the settings folder and the receiver up.
    // Always true: the widget exists once constructed.
    bool Create();
    // The view's start-up: runs its body once per program run, later calls only repaint.
    void OnInitialUpdate();
    // Exit button 1078.
    void OnExit();
    // The exit asked for from outside (a termination signal, the main window destroyed):
    // nothing is asked, a run or calibration stops without its saving, the tones go off
    // through the one release and the program quits.
    void ExitWithoutAsking();
    bool ExitingUnasked() const { return m_exitingUnasked; }

    // The control of the template with this id (nullptr for an unknown id and for the
    // serial-port control 1001, which has no window).
    QWidget* Control(int id) const;
    QString ControlCaption(int id) const;  // empty for an unknown id

    TimerHub& Timers() { return m_timers; }
    // Every timer of the view arrives here with its id (TimerId); an id without a branch
    // does nothing.
    void OnTimer(int id);
    bool InTimerBranch() const { return m_timerBranchDepth > 0; }  // a timer's branch is running

    // Layout of the test panel for g_nLayout; does nothing while a factory panel is shown.
    void LayoutControls();
    // The view's size handler (client width cx, height cy).
    void OnSize(int type, int cx, int cy);

    // Members <-> controls, with the range checks of the template. False when saving stopped
    // at a failing field (its prompt was shown).
    bool UpdateData(bool saveAndValidate = true);
    void DoDataExchange(DataExchange& dx);

    // The alarm line of the display (dB, in the unit shown). Every change goes through
    // SetAlarmLevel, which also writes it into the alarm edit 1019: a field left showing an
    // old value would be taken as a new limit by the next Tab through it.
    float AlarmLevel() const { return m_alarmLevel; }
    void SetAlarmLevel(float level);
    void ShiftAlarmLevel(float delta) { SetAlarmLevel(m_alarmLevel + delta); }
    // In dBc, levels are relative to the tone 1 in force (strpow1) less the port-1 line loss:
    // the reference becomes that, the limit keeps its dBm value and the alarm line follows it.
    // False, changing nothing, when that would carry the limit outside the alarm bounds.
    bool TakeDbcReferenceOfTones();
    static float DbcReferenceOfTones();
    // Writes the alarm line as "%.1f" into the alarm edit 1019.
    void ShowAlarmLevel();
    // After the alarm limit moved: a shown FAIL or PASS is judged again from the values the
    // curve control holds; other states stay.
    void RejudgeVerdict();

    // Bounded access to m_rxLoss: a slot outside 0..27 reads as 0 and is refused with a trace.
    float RxLoss(int slot) const;
    bool SetRxLoss(int slot, float lossDb);

    // Steps that later parts of the program fill in (each named where it is called).
    void SetUpReceiverOnce();         // first creation: internal marker or external receiver
    void CloseReceiverSessions();     // the last view goes: VISA sessions and the USB sensor
    void ShowLoginDialog();           // start-up with user modes enabled (user_EN.ccz "1")
    void StartCurvePowerTextTimer();  // start-up: the curve control's power-text timer
    void ScanCommTimerTick();         // timer 25: the port scan
    void RefreshMarkers();            // timer 8: the marker panel

    // Members, in the framework's declaration order. Public: every subsystem reads them.
    QBrush m_bkBrush;                  // background of the coloured edits
    QFont m_fontFreq;
    QFont m_fontText;
    QFont m_fontLabel;
    QFont m_fontResult;
    QPushButton* m_btnStartStop = nullptr;  // 1023: "启动测量" idle, "停止测量" running
    QPushButton* m_btnScan = nullptr;       // 1000: scan, connect, disconnect
    QComboBox* m_cbPort = nullptr;          // 1080
    CurveControl m_graph;                   // 1008
    CMSComm m_MSComm;                       // 1001
    QString m_ncom;
    QString m_comSet;
    QString m_devType;
    QString m_revdatastr_name;              // 1010
    QString m_resultText;                   // 1022, frozen while it holds a space
    QString m_Band_sel;                     // 1011
    QString m_imText;                       // 1013
    QString m_modeText;                     // 1012
    QString m_f1Text;                       // 1016
    QString m_f2Text;                       // 1017
    QString m_reflTransText;                // 1027
    QString m_fimText;                      // 1125
    QString m_markerFreq[3];                // 1032, 1035, 1038
    QString m_markerLevel[3];               // 1031, 1034, 1037
    QString m_dutSerial;                    // 1151, at most 32 characters
    int m_fatigueOnSec = 0;                 // 1124
    int m_fatigueOffSec = 0;                // 1146
    int m_fatigueRepeat = 0;                // 1132
    int m_fatigueDone = 0;                  // 1147
    int m_marker1Worst = 0;                 // 1192
    int m_marker1Up = 0;                    // 1195
    int m_marker1Down = 0;                  // 1198
    int m_marker2Down = 0;                  // 1199
    int m_marker2Worst = 0;                 // 1193
    int m_marker2Up = 0;                    // 1196
    int m_marker3Down = 0;                  // 1200
    int m_marker3Worst = 0;                 // 1194
    int m_marker3Up = 0;                    // 1197
    int m_bSwitchMatrix = 0;                // 1262
    QString m_strEdit1050;                  // hidden edits that nothing writes
    QString m_strEdit1051;
    QString m_consoleCmd;                   // 1229
    QString m_consoleReply;                 // 1230
    int m_calF1Start = 0;                   // 1170, MHz
    int m_calF1Delta = 1;                   // 1003
    int m_calF1Stop = 0;                    // 1004
    int m_calF2Delta = 1;                   // 1020
    int m_calF2Start = 0;                   // 1009
    int m_calF2Stop = 0;                    // 1021
    int m_calLevelStop = 46;                // 1007, dBm
    int m_calLevelStart = 36;               // 1005, dBm
    int m_calLevelDelta = 1;                // 1006, dB
    float m_attenuationCell = 0.0f;         // 1235
    unsigned char m_eepromValue = 0;        // 1245
    unsigned char m_eepromAddr = 0;         // 1244
    unsigned char m_eepromPage = 0;         // 1243
    QString m_hwInitLog;                    // 1253
    int m_bLevelDetector = 1;               // 1260
    unsigned m_lowerPowerLimit = 36;        // 1265, dBm
    unsigned m_upperPowerLimit = 46;        // 1024, dBm
    unsigned m_sweepDelay = 100;            // 1267
    unsigned m_levelGaugeDelay = 210;       // 1025
    QString m_devSN;                        // 1270, at most 11 characters
    QString m_fileName[7];                  // 1026, 1041, 1028, 1042, 1029, 1040, 1039
    RxLossArray m_rxLoss{};                 // dB, indexed by RxLossSlot
    unsigned m_hwInitToneSec = 10;          // 1299, s
    QString m_repeatText;                   // 1055
    // 1302 LTE, 1307 PCS, 1308 TD-B, 1309 UMTS, 1310 UMTS2, 1311 WiMax, 1305 EGSM,
    // 1303 DIG-DIV, 1306 DCS, 1304 AMPS, 1315 AWS, 1321 TD-A, 1320 TD-C
    int m_bInitBand[13] = {};
    int m_bCalF1 = 1;                       // 1185
    int m_bCalF2 = 1;                       // 1186
    QString m_adcCalF1Text;                 // 1333
    QString m_adcCalF2Text;                 // 1334
    QString m_calGenText;                   // 1335
    int m_bPaErrorCheck = 0;                // 1271
    QString m_power1_compensation;          // 1369, dB
    QString m_power2_compensation;          // 1372, dB
    QString m_rxLossCompText;               // 1373, dB
    QString m_compStatus;                   // 1377
    QString m_revdatastr;                   // reply text collected from the port
    QString m_replyFlag;                    // one-character reply marker
    std::map<QString, QString> m_mpxMap;    // band name -> switch-matrix relay code
    QString m_worstFreqText;
    QString m_worstLevelText;
    int tagCommPend = 0;                    // expected reply length of the command in flight
    int m_connectHold = 0;                  // ticks during which the connect button does nothing

    // ---- Instrument link (implemented in link/) ----
    void CommSend();             // sends the head of the device command queue (timer 3 only)
    void CommandPumpTick();      // timer 3's pump: sends the next command when none is in flight
    void OnComm();               // the serial-port control's receive event
    void DoInitPA();             // queues the commands of the start-up stage in g_init
    int InitPA();                // the short start-up dialogue of a later connection; 1
    int ScanComm();              // 1 connected, 0 port list offered, -1 no port found
    int SetComm();               // 1 when the port named by m_ncom is open afterwards
    void OnButton1();            // connect button 1000
    int ConnectDev();            // 1 connected, 0 not connected, -1 no port found
    void OnWaitCommTimer();      // timer 10: reply time-out
    void OnHardBandInitTimer();  // timer 24: band set-up once a band is known
    void EndDialogueWithoutBand();  // the start-up ends, lamp lit, with no band set up
    void EndDialogueUnset();        // the same, told by the set-up itself
    void OnRepowerTimer();       // timer 31: the re-power question
    void OnConnectWaitTimer();   // timer 6: the connect watchdog
    // The serial layer found the port closed under it (the analyzer unplugged), or the settings
    // check found it closed: the lamp shows the loss and the scan looks for the analyzer again.
    void OnPortLost();
    // The band set-up, which the link calls (measure/BandHardware.cpp).
    void HardBandInit();         // band hardware set-up; ends by advancing the dialogue
    // The f1, f2 and fIM read-outs from the tones in force (the mode's pair, the order's or the
    // inter-band order's coefficients), written to the panel: after any dialog that changed
    // the tones outside a run.
    void ShowToneReadouts();
    // ---- end of the instrument link ----

    // ---- External receivers (implemented in link/FormViewReceivers.cpp) ----
    void VisaConnect();          // connects the external receiver (start-up, receiver command)
    void AnalyzerSetup();        // the spectrum analyzer's set-up from rs_ANALYZER_setup.ccz
    // ---- end of the external receivers ----

    // ---- Run control (implemented in measure/Run*.cpp and measure/SettingsCheck.cpp) ----
    void OnStartStopMeas();      // button 1023, command 32949, the keys: start or stop
    // The same pressed by the operator (the press's stamp, 0 when unknown): a press made while
    // the window still showed the run was that run's Stop and starts nothing (StartPress).
    void OnStartStopPressed(std::uint64_t pressStamp);
    void StartStopOnce();        // one pass of the handler; OnStartStopMeas repeats it on request
    void StartMeas();            // builds a run and starts it (also a series' next run or sweep)
    void StartMeasRepData();     // the next run of a series in data-replace mode
    void StopMeas();             // stops the run at once: end commands, verdict, idle panel
    // The same when the analyzer was given up: the run cannot pass, and the curve says why.
    void StopMeasOnLinkLoss(RunBreak why);
    void StopMeasOnReceiverLoss();  // the same when the external receiver gives no readings
    void StartAfterConnect();    // the connect watchdog saw the model code of a pending start
    bool RunShown() const;       // button 1023 reads other than "启动测量"
    bool FactoryPanelShown() const;  // the test or the calibration panel is open
    // A sweep point's value was stored: the tone read-outs follow the pass (the up pass moves
    // tone 1, the down pass tone 2; the first point after a jump only clears the flag).
    void FollowSweepReadout(bool upPass);
    void OnTwoToneTimer();       // timer 4: the fixed-run tick and its run end
    void OnSweepTimer();         // timer 5: the up and down passes
    void OnSpectrumSweepTimer(); // timer 33
    void OnCommSendTimer();      // timer 3: the pump with the sweep's readings and phases
    void OnAnalyzerSweepTimer(int id);  // timers 11 and 32: the external analyzer's set-up
    void OnWaitNextSweepTimer(); // timer 21: the pause before the next run or sweep
    void OnWaitQueueTimer();     // timer 34: the start that waits for the queue or the dialogue
    void OnBeepTimer(int id);    // timers 16, 17, 28
    void OnSettingCheckTimer();  // timer 18
    // The one place that arms timer 18: not while it is armed, nor while a factory panel is
    // shown (the panel's fields must keep what the operator types).
    void ArmSettingCheck();
    void OnCloseZolTimer();      // timer 29: the shut-down, and every release of the analyzer
    // The one way of letting go of the analyzer (the exit, a hand-over to another program, a
    // lost link while the port is open): from then on no run starts; the tones are switched
    // off on the wire and their replies awaited, a bounded wait on timer 29, then `released`
    // runs (at once when there is nothing to switch off). False, and nothing changes, while an
    // exit or a hand-over is under way; a lost link's release gives way to them.
    bool ReleaseAnalyzer(std::function<void()> released, bool linkLoss = false);
    bool LettingGo() const;  // a release has begun and the program has not gone on since
    bool ReleaseUnderWay() const;  // it still waits for the tones' replies
    void EndRelease();       // the program goes on after all: runs may start again
    void EndReleaseWait();   // the analyzer answers no more or its port went: release now
    struct ReleaseState {
        int stage = 0;  // 0 none, 1 confirmed (the tones go off next tick), 2 draining, 3 released
        bool forLinkLoss = false;
        bool waitEnded = false;
        int drainTicks = 0;
        std::function<void()> released;
    };
    ReleaseState m_release;
    // Steps of other parts that the run calls: the result files' (measure/AutoSaveAfterRun.cpp,
    // measure/FileStrip.cpp), and two in measure/RunHooks.cpp until their parts bring them.
    void AfterRunEnd();                        // the saving after a run
    // One numbered data file of a series; true when written. `beforeAsking` runs before the
    // save asks or tells anything.
    SaveOutcome SaveSeriesFile(const QString& path, const std::function<void()>& beforeAsking);
    void ToggleFileStrip();                    // shows or hides the saved-data file strip
    void StartMeasInterBand();                 // the inter-band run start
    void CalReadBackNextLevel();               // the calibration read-back's next power level (factory/)
    void CalReadBackEnded();                   // a read-back's run ended or was stopped (factory/)
    // A read-back's point was read: the read-out of its tone shows the point's frequency (factory/).
    void ShowReadBackPoint(int code, float mhz);
    void ClearCalibrationCurve();              // leaving factory mode: its levels go (factory/)
    // Another curve takes the place of a read-back's (a run's start, a shown file): the
    // operator's settings, panel and axis come back, and curves are judged again.
    void LetReadBackCurveGo();
    // ---- end of the run control ----

    // ---- Band hardware set-up (HardBandInit above, in measure/BandHardware.cpp) ----
    // Steps of other parts that the band set-up and the band reset call
    // (measure/FormViewHooks.cpp until their parts bring them).
    void ClearStoredCurves();  // curve control: first ten sweep groups of its four tables to 0, earlier runs forgotten
    void ReloadCurves();       // curve control: loads the current sweep, then repaints
    void UpdateGeneratorFreqText();  // calibration panel: the generator's IM frequency text
    // ---- end of the band hardware set-up ----

    // ---- Result files in the view (measure/FileStrip.cpp, measure/AutoSaveAfterRun.cpp) ----
    // ToggleFileStrip, AfterRunEnd and SaveSeriesFile above are implemented there too.
    void AutoSaveResults();          // the automatic saving after a run (AfterRunEnd calls it)
    void OnSetfocusFile(int slot);   // strip field of slot 0..6 (edits 1026 .. 1039) focused
    void OnFirstFilePage();          // "|<" 1275
    void OnPrevFilePage();           // "<<" 1274
    void OnNextFilePage();           // ">>" 1273
    void OnLastFilePage();           // ">|" 1272
    void OnRemoveStripFile();        // "X" 1276
    void ConnectFileStrip();         // the strip's fields and buttons to their handlers
    void OnShowValuesTimer();        // timer 15: the loaded file's worst point to the read-outs
    // ---- end of the result files ----

    // ---- Reports in the view (measure/BatchReports.cpp) ----
    ReportViewTexts ReportView() const override;  // what the report picture shows of the view
    void PrepareReportView() override;            // a shown file's load finished first
    void OnSaveJpgTimer();   // timer 22: the JPG batch over the loaded files, one step a tick
    void OnSavePdfTimer();   // timer 26: the PDF batch
    bool BatchReportRunning() const;  // timer 22 or 26 is running
    // Ends a load's wait for its worst point at once (timer 15's work), so a report written
    // next carries this file's values. False when the shown file has no worst point (no
    // values): its read-outs stay empty.
    bool FinishShownLoad();
    // The marker panel's texts found from the shown file at once, as the panel's refresh timer
    // finds them, so that no report carries the markers of the file shown before.
    void RefreshShownMarkers();
    // Timer 15 stopped and its count back at 0: a new load, or a run, waits afresh.
    void RestartShowValuesWait();
    int m_showValuesTicks = 0;  // ticks timer 15 has waited since the load
    // ---- end of the reports ----

    // ---- Panel handlers, marker panel and alarm line (measure/FormViewPanel*.cpp,
    //      FormViewColours.cpp, FormViewMarker*.cpp, FormViewAlarm.cpp) ----
    // What the curve control reads of the frame and the view.
    int SelectedBand() const override;
    bool RunIdle() const override;
    QString WorstLevelText() const override;
    // Y-range buttons: 1045 "R", 1127, 1126, 1129, 1128; timer 9 repeats the step.
    void OnResetYRange();
    void OnRaiseYBottom();
    void OnLowerYBottom();
    void OnLowerYTop();
    void OnRaiseYTop();
    void OnYRangeRepeatTimer();
    // A key of the view or one of its controls before the control gets it; true = consumed.
    bool PreTranslateMessage(QWidget* target, QKeyEvent* event);
    void OnKeyDown(int key, QWidget* source, std::uint64_t pressStamp = 0);
    void OnPaint();
    // Mouse on the view (the view's client pixels): dragging a marker.
    void OnLButtonDown(QPoint point);
    void OnMouseMove(QPoint point);
    void OnLButtonUp();
    // Applies and returns the colours of edit `id` (nullopt: the framework's own); for the PIM
    // read-out it also re-arms the alarm beeps.
    std::optional<EditColours> OnCtlColor(int id);
    void OnUpdateStatusEdit();  // 1027, 1011, 1013, 1010, 1055, 1377: they show members only
    void OnUpdateEdit1022();
    void OnUpdateEdit1151();
    void OnUpdateModeText();
    void FormatCompensationText();
    // What the operator typed into the compensation boxes and has not had taken: taken, or
    // refused with its message, when a box is left, on Return and at a run's start; no refresh
    // of the panel writes over it meanwhile. A limit typed into the alarm field is taken with
    // them. False when one was refused.
    bool TakePanelEntries();
    // The marker panel; marker 0..2 is M1..M3.
    void OnMarkerSource(int marker);      // its worst, up and down boxes
    void OnUpdateMarkerFreq(int marker);  // its frequency or time edit
    void OnMarkerOnOff(int marker);       // buttons 1206 .. 1208
    void OnMarker1OnOff() { OnMarkerOnOff(0); }
    void OnMarker2OnOff() { OnMarkerOnOff(1); }
    void OnMarker3OnOff() { OnMarkerOnOff(2); }
    void OnMarkerEditChanged();   // level edits' updates, read-out and frequency edits' changes
    void OnKillfocusAlarmLevel();  // alarm edit 1019, when it loses the focus
    // The alarm edit's text checked and, when accepted, made the limit; false when refused.
    bool TakeAlarmEntry();
    // Steps of the user modes and the factory tools that the keys call
    // (measure/FormViewHooks.cpp until their parts bring them).
    bool FactoryModeOn() const;     // g_bFactoryMode
    int RunFactoryAccessDialog();   // CFactoryPasswordDlg, modal; its result
    void LeaveFactoryMode();        // g_bFactoryMode = 0, g_bTdFixedFreqLocked = 1
    void OnConsoleSend();           // console button 1228
    void OnFatigue();               // button 1154: opens or closes the fatigue panel
    void OnCalibration();           // button 1155: opens or closes the calibration panel
    // Leaving factory mode: stops what the tools run (fatigue test, a measurement, the
    // calibration, the read-back, which gives the operator's settings back) and closes the
    // panels; false, after its message, while a hardware initialisation runs.
    bool EndFactoryTools();
    // ---- end of the panel handlers ----

    // ---- Factory tools (implemented in factory/) ----
    void ConnectFactoryHandlers();   // the factory panels' buttons to their handlers
    void OnFatigueStartStop();       // fatigue test button 1123
    void OnFatigueTimer(int id);     // timers 12, 13, 14
    void OnFatigueStartTick();
    void OnFatigueStopTick();
    // The analyzer answered `echo`: the echo of a fatigue cycle's two-tone start counts it.
    void NoteFatigueEcho(const QByteArray& echo);
    void CountFatigueCycle();  // one more cycle done, and the panel shows it
    void StopFatigueTest();          // timers 12 to 14 off, button 1123 back to its idle caption
    void EndFatigueTest();           // the same, and a running measurement stopped
    // A fatigue test whose analyzer stopped answering (silent, or its port gone) ends saying so.
    void EndFatigueTestOnLoss();
    void EndFatigueTestUnanswered();  // ended, the tones off, saying the analyzer does not answer
    void OnEepromWrite();            // button 1239
    void OnEepromRead();             // button 1247
    void OnCreateRxLossConfig();     // button 1277 "Create Config File"
    void OnCal();                    // button 1232: starts or stops the output-power calibration
    void OnCalStepTimer();           // timer 19: one step while the link is idle
    void CalibrationStep();
    void AdvanceCalibration();       // after a found point: the next level, frequency or tone
    void StopPowerCalibrationOnClose();  // the calibration panel closes during a calibration
    void OnCalDoneTimer();           // timer 30: the calibration's end once the queue drained
    void OnCalRead();                // button 1236 "读出": the calibration read-back
    void OnCalReadTimer();           // timer 20: the read-back's next point
    void OnUpdateCalGenF1();         // edits 1333 and 1334 changed: generator text, tones
    void OnGetVolt(bool volt50);     // buttons 1328 "-50dBm" and 1329 "-80dBm"
    void OnWriteAdcCal();            // button 1330 "Write to EEPROM"
    void OnSelchangeEquipmentType(); // combo 1323: the type's bands
    void OnCheckInitBand(int band);  // band box `band` (m_bInitBand's index) clicked
    void DeriveEquipmentType();      // the combo's type from the band boxes
    void OnHardwareInitialize();     // button 1256 "Initialize"
    // ---- end of the factory tools ----

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Panel handlers (measure/FormViewPanel.cpp).
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The compensation boxes 1369/1372 as the exchange found them, when they differ from the
    // compensation in force; applied once the exchange has ended.
    void TakePanelCompensation(DataExchange& dx);
    bool TakeCompensationEntries();
    bool ApplyPanelCompensation(const QString& c1, const QString& c2);
    bool ApplyPanelRxLoss(const QString& typed);
    void ShowPanelCompensation();
    void TakeCompensation(const QString& c1, const QString& c2);
    bool PanelEntryTyped(int id) const;  // typed into since the box was last shown or taken
    void ForgetPanelEntries();
    void ConnectPanelEntries();
    std::optional<std::pair<QString, QString>> m_typedCompensation;
    bool m_inPanelEntry = false;

    void BuildControls();
    QWidget* MakeControl(const ControlSpec& entry);
    void CreateFonts();
    void ReadSettingsBeforeTimers();
    void ReadSettingsAfterTimers();
    void ReadRxLossTable();
    void OnLayoutTimer();
    void ApplyLayout(const FormLayout& layout);
    void MoveMainWindow(const QRect& rect);
    // Panel handlers.
    void ConnectPanelHandlers();
    void ConnectMarkerHandlers();
    void InstallPanelEventFilter();
    void WatchAlarmEditFocus();
    void ApplyPanelColours();
    PanelColourState ColourState() const;
    void SetMarkerSweepBoxes(bool sweep);

    TimerHub m_timers;
    int m_timerBranchDepth = 0;  // timer branches running, nested ones counted
    std::map<int, QWidget*> m_controls;
    bool m_created = false;
    bool m_inLayoutTimer = false;
    int m_layoutTicks = 0;  // layout timer ticks since the view came up
    bool m_applyingLayout = false;
    QSize m_layoutWindowSize;  // the main window size the last layout asked for
    bool m_inAlarmCheck = false;
    float m_alarmLevel = 0.0f;  // dB, shown in 1019: changed through SetAlarmLevel only
    QString m_handledModeText;  // the mode text the marker panel was last set up for
    bool m_exitingUnasked = false;
};
