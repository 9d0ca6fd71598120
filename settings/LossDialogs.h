#pragma once
#include <QString>

#include <functional>

#include "settings/SmallDialog.h"

// The line-loss dialog (template 225, "线路损耗设置"): the losses between the analyzer's ports
// and the device, kept in g_PathLoss/g_PathLoss2 and pathloss.ccz/pathloss2.ccz. In dBc the
// reference follows the port-1 loss, and what is shown in dBc moves by the change of the
// reference so that its dBm value stays; the view's share of that is the caller's
// (`rebaseView` with the shift in dB, then `redrawCurve`). Nothing is stored or written
// before every check has passed.
class CLineLossDlg : public SmallDialog {
public:
    enum : int {
        IDD = 225,
        IDC_LOSS1 = 1266,
        IDC_LOSS2 = 1267,
        IDC_LOSS2_LABEL = 1325,
        IDC_LOSS2_UNIT = 1326,
    };

    // bandIndex: the main frame's band (BandIndex), whose power file gives the dBc reference.
    CLineLossDlg(int bandIndex, std::function<void(float)> rebaseView = {},
                 std::function<void()> redrawCurve = {}, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnOK() override;

    float m_fLoss1;
    float m_fLoss2;

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    int m_bandIndex;
    std::function<void(float)> m_rebaseView;
    std::function<void()> m_redrawCurve;
};

// The receive-loss dialog (template 104, "接收线路损耗补偿"): the port-2 loss as typed, for the
// rest of the program's run; bounded like the line loss.
class CRxLossDlg : public SmallDialog {
public:
    enum : int { IDD = 104, IDC_LABEL = 1391, IDC_LOSS = 1392, IDC_UNIT = 1393 };

    explicit CRxLossDlg(QWidget* parent = nullptr);

    void OnOK() override;

    QString m_strLoss;

protected:
    void DoDataExchange(DataExchange& dx) override;
};

// The power compensation dialog (template 105, "功率补偿设置"): what is added to each tone's
// power at the band's next set-up, checked against the selected band's powers before anything
// is stored.
class CPowerCompDlg : public SmallDialog {
public:
    enum : int { IDD = 105, IDC_COMP1 = 1390, IDC_COMP2 = 1391 };

    explicit CPowerCompDlg(int bandIndex, QWidget* parent = nullptr);

    // Refuses a compensation that is not a number (the exchange's prompt), below 0, or one
    // that takes a tone above what the power commands send; OK copies nothing before that.
    void OnOK() override;

    QString m_strComp1;  // f1
    QString m_strComp2;  // f2

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    int m_bandIndex;
};

// The band's power file that the line-loss dialog reads in dBc: AMPS to TD-SCDMA-E have one;
// empty for any other band.
QString LineLossPowerFile(int bandIndex);
