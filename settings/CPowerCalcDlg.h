#pragma once
#include <QString>

#include "settings/SmallDialog.h"

struct PowerValues;

// The converter (template 232, "Calculate"): a power in dBm and mW and its voltage in mV
// across Zo, rewritten live while one of them is typed. It stores nothing outside itself and
// has no buttons: Esc and the close box end it.
class CPowerCalcDlg : public SmallDialog {
public:
    enum : int { IDD = 232, IDC_MW = 1003, IDC_DBM = 1305, IDC_MV = 1307, IDC_ZO = 1308 };

    explicit CPowerCalcDlg(QWidget* parent = nullptr);

    void OnChangeDbm();
    void OnChangeMw();
    void OnChangeMv();
    void OnChangeZo();

    double m_dMw = 0.0;
    double m_dDbm = 0.0;
    double m_dMv = 0.0;
    QString m_strMw;
    QString m_strDbm;
    QString m_strMv;
    unsigned m_nZo = 50;

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    bool TakeValues();
    void Take(const PowerValues& values);
    void ShowConversion(const std::optional<PowerValues>& values, int typedId);
};
