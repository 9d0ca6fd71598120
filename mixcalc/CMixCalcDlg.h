#pragma once
#include <QDialog>
#include <QIcon>
#include <QString>

#include <array>
#include <map>
#include <vector>

#include "mixcalc/CalcLimits.h"
#include "mixcalc/CalcWorkers.h"
#include "mixcalc/Histogram.h"

class FieldExchange;
class TimerHub;

// The calculator's one dialog: the carriers of a band on the left give the IM list of a range
// (button "<-计算", followed by a histogram of how many combinations give each value); the
// target on the right gives its carrier combinations (button "计算->"). Its caption is
// "MixCalc"; closing it ends the program.
class CMixCalcDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids of the dialog.
    enum : int {
        IDC_EXIT = 1,
        IDC_BAND = 1000,
        IDC_IM_LIST = 1025,
        IDC_CARRIER_COUNT = 1026,
        IDC_TARGET_IM = 1027,
        IDC_ORDER = 1028,
        IDC_COMBOS = 1029,
        IDC_CALC_IM = 1030,
        IDC_CALC_CARRIERS = 1031,
        IDC_IM_FROM = 1032,
        IDC_IM_TO = 1033,
        IDC_LOGO = 1038,
        IDC_HIST_FROM = 1039,
        IDC_HIST_TO = 1040,
    };
    // The edits of carriers c1 to c15, in carrier order.
    static constexpr std::array<int, kMaxCarriers> kCarrierIds = {
        1001, 1003, 1005, 1007, 1009, 1011, 1013, 1015, 1017, 1019, 1021, 1023, 1020, 1022, 1024};
    // The dialog's timers, all ticking every 50 ms.
    enum : int { ForwardRunTimer = 0, ReverseRunTimer = 1, HistogramRunTimer = 2, HistogramDrawTimer = 3 };
    static constexpr int kRunTickMs = 50;
    static constexpr int IDM_ABOUTBOX = 16;  // the About entry of the window's menu

    explicit CMixCalcDlg(QWidget* parent = nullptr);
    ~CMixCalcDlg() override;

    QWidget* Control(int id) const;
    TimerHub& Timers() { return *m_timers; }
    // Takes the fields over from the controls (true) or writes the members into them (false);
    // false when a field failed and its notice was shown.
    bool UpdateData(bool saveAndValidate = true);

    void OnSelchangeBand();
    void OnSelchangeCarrierCount();
    void OnEditCarrierCount() {}
    void OnCalcImOfCarriers();
    void OnCalcCarriersFromIm();
    void OnTimer(int id);
    void OnSysCommand(int id);
    void OnOK();

    // The lines drawn for the histogram (empty while none is shown).
    const std::vector<HistLine>& HistogramLines() const { return m_histLines; }
    // Blocks until a running worker has returned (for tests of the run ticks).
    void WaitForWorker() { m_worker.Wait(); }

    std::array<float, kMaxCarriers> m_fCarrier{};
    float m_fTargetIm = 0;
    QString m_strCombos;
    QString m_strImList;
    float m_fImFrom = 0;
    float m_fImTo = 0;
    QString m_strHistFrom;
    QString m_strHistTo;
    QIcon m_hIcon;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void done(int result) override;

private:
    enum class RunKind { ImList, Combos };

    void CreateControls();
    void ConnectControls();
    void OnInitDialog();
    void DoDataExchange(FieldExchange& dx);
    void ShowCarrierEdits(int count);
    QString ComboText(int id) const;

    bool TakeRunInputs(RunKind kind);
    void StartRun(RunKind kind);
    void RunTick(int id);
    void EndImListRun();
    void EndComboRun();
    void StartHistogramPass();
    void HistogramRunTick();
    void HistogramDrawTick();
    void EndRunAtLimit(int id);
    void StopAll();

    std::map<int, QWidget*> m_controls;
    TimerHub* m_timers = nullptr;
    CalcWorkerThread m_worker;
    std::array<bool, 4> m_inTimer{};
    // The IM range of the last IM list run, as typed, for the histogram's labels and scale.
    float m_runImFrom = 0;
    float m_runImTo = 0;
    int32_t m_histFrom = 0;
    int32_t m_histTo = 0;
    std::vector<HistLine> m_histLines;
};
