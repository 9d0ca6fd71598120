#pragma once
// The form view's window timers (dispatched by CKesmarFormView::OnTimer). Ids 1, 2, 7, 23
// and 27 are not used by the view. The curve control's own timers (0 and 3) live on its window.

namespace TimerId {
enum : int {
    commsendTimer = 3,        // command sender, 10 ms
    T2messuretimer = 4,       // fixed-run tick, tone2SetTimes
    SweepTimer = 5,
    ConnectWaitTimer = 6,
    LayoutTimer = 8,          // 100 ms: first layout, connect hold, marker panel, operator menu
    YRangeRepeatTimer = 9,
    WaitCommTimer = 10,       // reply time-out
    AnalyzerSweepTimer = 11,
    FatigueTimer1 = 12,
    FatigueTimer2 = 13,
    FatigueTimer3 = 14,
    ShowValuesTimer = 15,
    BeepTimer1 = 16,
    BeepTimer2 = 17,
    SettingCheck = 18,
    CalStepTimer = 19,
    CalReadTimer = 20,
    WaitNextSweep = 21,
    SaveJpgTimer = 22,
    HardBandInitOn = 24,
    scanCommtimer = 25,       // port scan, 2000 ms
    SavePdfTimer = 26,
    BeepTimer3 = 28,
    CloseZOL = 29,
    CalDoneTimer = 30,
    Repowertimer = 31,
    AnalyzerSpectrumTimer = 32,
    SpectrumSweepTimer = 33,
    WaitQueueTimer = 34,
};
}  // namespace TimerId

constexpr int kLayoutTimerPeriodMs = 100;
constexpr int kScanCommTimerPeriodMs = 2000;

// Periods of the run control's timers (ms).
constexpr int kSendTimerPeriodMs = 10;            // 3
constexpr int kSweepTimerPeriodMs = 103;          // 5 and 33 from a run start
constexpr int kSweepAfterAnalyzerPeriodMs = 100;  // 5 and 33 from timers 11 and 32
constexpr int kAnalyzerSweepPeriodMs = 100;       // 11 and 32
constexpr int kBeepTimer1PeriodMs = 800;          // 16
constexpr int kBeepTimer2PeriodMs = 300;          // 17
constexpr int kBeepTimer3PeriodMs = 1500;         // 28
constexpr int kSettingCheckPeriodMs = 2000;       // 18
constexpr int kWaitNextSweepPeriodMs = 1000;      // 21
constexpr int kCloseZolPeriodMs = 200;            // 29
constexpr int kWaitQueuePeriodMs = 300;           // 34

// Every timer of the view with its name, period (0: set by the run, tone2SetTimes for timer 4
// and the on/off periods of the fatigue test) and who starts and stops it. The curve
// control's timers 0 (RefreshTimer, 100 ms) and 3 (PowerTextTimer, 10 ms) live on its window.
struct ViewTimer {
    int id;
    const char* name;
    int periodMs;
    const char* startedBy;
    const char* stoppedBy;
};

inline constexpr ViewTimer kViewTimers[] = {
    {TimerId::commsendTimer, "commsendTimer", kSendTimerPeriodMs,
     "OnComm, DoInitPA, InitPA, AutoSaveResults",
     "OnButton1, ConnectDev, ScanComm, CommSend, AutoSaveResults, import and edition commands, timers 10, 29, 31"},
    {TimerId::T2messuretimer, "T2messuretimer", 0, "the run starts (fixed mode)",
     "StopMeas; its own branch at the run end and before a pause"},
    {TimerId::SweepTimer, "SweepTimer", kSweepTimerPeriodMs,
     "the run starts (sweep mode, internal receiver), timer 11",
     "StopMeas; its own branch at the end of the pass; timer 3 before a pause of a counted series"},
    {TimerId::ConnectWaitTimer, "ConnectWaitTimer", 100, "OnButton1, ConnectDev", "its own branch"},
    {TimerId::LayoutTimer, "LayoutTimer", kLayoutTimerPeriodMs, "OnInitialUpdate, OnFatigue, OnCalibration",
     "OnFatigue, OnCalibration"},
    {TimerId::YRangeRepeatTimer, "YRangeRepeatTimer", 100, "the four y-range buttons",
     "the y-range buttons, the y-range reset, a mouse click on the view, its own branch"},
    {TimerId::WaitCommTimer, "WaitCommTimer", 1000, "CommSend",
     "OnButton1, ConnectDev, ScanComm, OnComm, CommSend, its own branch, timer 31"},
    {TimerId::AnalyzerSweepTimer, "AnalyzerSweepTimer", kAnalyzerSweepPeriodMs,
     "the run starts (sweep mode, external receiver)", "its own branch, StartMeas, StopMeas"},
    {TimerId::FatigueTimer1, "FatigueTimer1", 0, "OnFatigueStartStop",
     "OnFatigue, OnFatigueStartStop, timers 12 and 14"},
    {TimerId::FatigueTimer2, "FatigueTimer2", 0, "OnFatigueStartStop",
     "OnFatigue, OnFatigueStartStop, its own branch, timer 12"},
    {TimerId::FatigueTimer3, "FatigueTimer3", 0, "timer 13", "OnFatigue, OnFatigueStartStop, timers 12 and 14"},
    {TimerId::ShowValuesTimer, "ShowValuesTimer", 300, "CMainFrame::CurrentShow", "its own branch"},
    {TimerId::BeepTimer1, "BeepTimer1", kBeepTimer1PeriodMs, "OnStartStopMeas (run start)", "StopMeas, the run ends"},
    {TimerId::BeepTimer2, "BeepTimer2", kBeepTimer2PeriodMs, "OnStartStopMeas", "StopMeas, the run ends"},
    {TimerId::SettingCheck, "SettingCheck", kSettingCheckPeriodMs,
     "OnComm, StopMeas, the run ends, OnFatigue, OnCalibration",
     "OnButton1, ConnectDev, ScanComm, OnStartStopMeas, OnExit, OnFatigue, OnCalibration, OnCalRead, timers 10 and 31"},
    {TimerId::CalStepTimer, "CalStepTimer", 203, "OnCal", "OnCal, OnCalibration, CalibrationStep, StopMeas"},
    {TimerId::CalReadTimer, "CalReadTimer", 603, "OnCalRead, timer 3 (next level of the read-back)",
     "StopMeas, its own branch"},
    {TimerId::WaitNextSweep, "WaitNextSweep", kWaitNextSweepPeriodMs,
     "the run ends (pause before the next run or sweep)", "StopMeas, its own branch"},
    {TimerId::SaveJpgTimer, "SaveJpgTimer", 1, "CMainFrame::OnSaveReportJpg", "its own branch"},
    {TimerId::HardBandInitOn, "HardBandInitOn", 10, "DoInitPA", "OnButton1, its own branch"},
    {TimerId::scanCommtimer, "scanCommtimer", kScanCommTimerPeriodMs, "OnInitialUpdate, timers 10 and 31",
     "ScanComm, its own branch"},
    {TimerId::SavePdfTimer, "SavePdfTimer", 1, "CMainFrame::OnSaveReportPdf", "its own branch"},
    {TimerId::BeepTimer3, "BeepTimer3", kBeepTimer3PeriodMs, "OnStartStopMeas", "StopMeas, the run ends"},
    {TimerId::CloseZOL, "CloseZOL", kCloseZolPeriodMs, "OnExit", "its own branch"},
    {TimerId::CalDoneTimer, "CalDoneTimer", 1500, "OnCal, CalibrationStep", "its own branch"},
    {TimerId::Repowertimer, "Repowertimer", 2000, "CommSend, its own branch", "its own branch"},
    {TimerId::AnalyzerSpectrumTimer, "AnalyzerSpectrumTimer", kAnalyzerSweepPeriodMs,
     "the run starts (spectrum mode, external receiver)", "its own branch, StartMeas, StopMeas"},
    {TimerId::SpectrumSweepTimer, "SpectrumSweepTimer", kSweepTimerPeriodMs,
     "the run starts (spectrum mode, internal receiver), timer 32", "StopMeas, its own branch"},
    {TimerId::WaitQueueTimer, "WaitQueueTimer", kWaitQueuePeriodMs,
     "OnStartStopMeas (start while commands are still queued, or after connecting)",
     "its own branch, a second press, StartMeas, StopMeas, OnExit"},
};

// The row of a timer id, or nullptr for an id the view does not use (1, 2, 7, 23, 27, ...).
constexpr const ViewTimer* FindViewTimer(int id)
{
    for (const ViewTimer& timer : kViewTimers) {
        if (timer.id == id)
            return &timer;
    }
    return nullptr;
}
