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
