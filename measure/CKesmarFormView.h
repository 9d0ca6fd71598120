#pragma once
#include <QBrush>
#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

#include <map>

#include "measure/FormControlIds.h"
#include "measure/RxLossTable.h"
#include "measure/TimerId.h"
#include "platform/CMSComm.h"
#include "platform/TimerHub.h"

class QComboBox;
class QPushButton;
class DataExchange;
struct ControlSpec;
struct FormLayout;

// The curve display control embedded at control 1008. Until the curve control is built this
// is a plain widget holding its place.
using CurveControl = QWidget;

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
class CKesmarFormView : public QWidget {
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

    // The control of the template with this id (nullptr for an unknown id and for the
    // serial-port control 1001, which has no window).
    QWidget* Control(int id) const;
    QString ControlCaption(int id) const;  // empty for an unknown id

    TimerHub& Timers() { return m_timers; }
    // Every timer of the view arrives here with its id (TimerId); an id without a branch
    // does nothing.
    void OnTimer(int id);

    // Layout of the test panel for g_nLayout; does nothing while a factory panel is shown.
    void LayoutControls();
    // The view's size handler (client width cx, height cy).
    void OnSize(int type, int cx, int cy);

    // Members <-> controls, with the range checks of the template. False when saving stopped
    // at a failing field (its prompt was shown).
    bool UpdateData(bool saveAndValidate = true);
    void DoDataExchange(DataExchange& dx);

    // Writes m_alarmLevel as "%.1f" into the alarm edit 1019.
    void ShowAlarmLevel();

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
    float m_alarmLevel = 0.0f;              // shown in 1019, dB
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
    void OnRepowerTimer();       // timer 31: the re-power question
    void OnConnectWaitTimer();   // timer 6: the connect watchdog
    // Steps of other subsystems the link calls; link/PendingHooks.cpp holds them until
    // their subsystems bring them.
    void HardBandInit();         // band hardware set-up; ends by advancing the dialogue
    void StopMeas();             // stops a running measurement
    void StartMeas();            // starts a measurement
    // ---- end of the instrument link ----

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    QWidget* MakeControl(const ControlSpec& entry);
    void CreateFonts();
    void ReadSettingsBeforeTimers();
    void ReadSettingsAfterTimers();
    void ReadRxLossTable();
    void OnLayoutTimer();
    void ApplyLayout(const FormLayout& layout);
    void MoveMainWindow(const QRect& rect);
    bool FactoryPanelShown() const;

    TimerHub m_timers;
    std::map<int, QWidget*> m_controls;
    bool m_created = false;
    bool m_inLayoutTimer = false;
    bool m_applyingLayout = false;
    QSize m_layoutWindowSize;  // the main window size the last layout asked for
};
