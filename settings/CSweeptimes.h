#pragma once
#include <QString>

#include "settings/SmallDialog.h"

struct SweeptimesForm;

// The last non-empty texts typed into the sweep count and the sweep interval: OK takes the
// numbers from these, so an edit emptied by continuous or spectrum mode keeps its value.
extern QString g_strSweepTimesText;
extern QString g_strSweepIntervalText;
void ResetSweeptimesTexts();  // none typed yet, as a program starts

// The measurement settings dialog (template 199, "测量设置"): sweeps per run and the pause
// between them, the fixed-frequency measuring time, continuous measurement and the sweep with
// spectrum; kept in RunSettings and in 2tone_time.ccz, Sweeptime.ccz and SweepInter.ccz.
class CSweeptimes : public SmallDialog {
public:
    enum : int {
        IDD = 199,
        IDC_TWO_TONE_TIME = 1124,
        IDC_SWEEP_TIMES = 1147,
        IDC_INTERVAL = 1250,
        IDC_CONTINUOUS = 1315,
        IDC_INTERVAL_LABEL = 1336,
        IDC_INTERVAL_UNIT = 1337,
        IDC_CONTINUOUS_SETUP = 1338,
        IDC_SWEEP_TIMES_LABEL = 1339,
        IDC_SPECTRUM = 1340,
    };

    explicit CSweeptimes(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnOK() override;
    void OnContinuous();
    void OnSpectrum();
    void OnChangeSweepTimes();
    void OnChangeInterval();
    void OnContinuousSetup();  // button 1338: the continuous-measurement dialog

    int m_Continu;
    QString m_strSweepTimes;
    QString m_strInterval;
    int m_bSpectrum;
    int m_nTwoToneSec = 5;

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    bool FieldsReadWhole();
    SweeptimesForm Form() const;
    void Show(const SweeptimesForm& form);
};

// The continuous-measurement dialog (template 223, "持续测量设置"): runs of a series, the pause
// between runs and whether each new run replaces the shown data or clears the screen.
class CRepeatMeasDlg : public SmallDialog {
public:
    enum : int {
        IDD = 223,
        IDC_COUNT = 1254,
        IDC_RUN_INTERVAL = 1255,
        IDC_REPLACE = 1298,
        IDC_CLEAR = 1299,
    };
    static constexpr int kMaxCount = 1000000;

    explicit CRepeatMeasDlg(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnOK() override;
    void OnReplaceMode();
    void OnClearMode();
    void OnChangeInterval();

    int m_nCount;
    int m_nInterval;
    int m_bReplace;
    int m_bClear = 0;

protected:
    void DoDataExchange(DataExchange& dx) override;
};
