#pragma once
#include <QDialog>
#include <QPoint>
#include <QString>

#include <map>

#include "settings/BandPowerTable.h"
#include "settings/TonePowers.h"

class DataExchange;
class QComboBox;
class QPushButton;
class QTabWidget;
class CImSetupPage;

// The power part every band power dialog shares: the two tone powers in dBm or W with the
// sync box, Default, Set (store, and for the selected band apply, through ApplyTonePowers)
// and Exit, and the band's receive loss shown read-only.
class CPowerSetupDlg : public QDialog {
public:
    enum : int {
        IDC_SET = 3,
        IDC_EXIT = 4,
        IDC_DEFAULT_POWER = 1057,
        IDC_F1_POWER = 1058,
        IDC_F1_UNIT = 1059,
        IDC_F2_POWER = 1060,
        IDC_F2_UNIT = 1061,
        IDC_SYNC = 1249,
        IDC_RX_LOSS = 1276,
    };

    CPowerSetupDlg(const BandPowerRow& row, PowerDialogHost* host, QWidget* parent = nullptr);

    // OnInitDialog, then the modal run: IDOK (1) after Exit, IDCANCEL (2) after Esc or the
    // title bar's close button, 0 when the dialog could not be shown.
    int DoModal();
    virtual void OnInitDialog();

    void OnSetPower();
    void OnExitSetup();
    void OnDefaultPower();
    void OnUpdateF1Power();
    void OnUpdateF2Power();
    void OnSelchangeUnit1();
    void OnSelchangeUnit2();
    void OnSyncTones();

    const BandPowerRow& Row() const { return m_row; }
    QWidget* Control(int id) const;
    bool UpdateData(bool saveAndValidate = true);

    QComboBox* m_unit1 = nullptr;
    QComboBox* m_unit2 = nullptr;
    int m_sync = 0;
    QString m_f1Power;
    QString m_f2Power;
    float m_rxLoss = 0.0f;

protected:
    virtual void DoDataExchange(DataExchange& dx);
    // The power controls with their rectangles in dialog units, moved by origin pixels.
    void CreatePowerControls(QPoint origin, bool twoToneTemplate);
    // Steps of the initialisation after the sheet: the stored powers, the receive loss.
    void LoadPowers();
    void EnableSet(bool enabled);
    void Place(int id, QWidget* widget, const QRect& rect);

    const BandPowerRow& m_row;
    PowerDialogHost* m_host;
    std::map<int, QWidget*> m_controls;
    QPushButton* m_btnSet = nullptr;

private:
    void CopyTone(int fromId, int toId);
    void FollowUnit(QComboBox* from, QComboBox* to);
};

// A band's power dialog with its IM setup pages as tabs (five, four for the TETRA bands).
class CBandPowerDlg : public CPowerSetupDlg {
public:
    CBandPowerDlg(const BandPowerRow& row, PowerDialogHost* host, QWidget* parent = nullptr);

    void OnInitDialog() override;

    QTabWidget* Sheet() const { return m_sheet; }
    int PageCount() const;
    CImSetupPage* Page(int index) const;  // 0 IM3 .. 4 IM11; nullptr past the dialog's pages

    CImSetupPage* m_pageIm3 = nullptr;
    CImSetupPage* m_pageIm5 = nullptr;
    CImSetupPage* m_pageIm7 = nullptr;
    CImSetupPage* m_pageIm9 = nullptr;
    CImSetupPage* m_pageIm11 = nullptr;  // none on the TETRA dialogs

private:
    // Leaving a tab takes its entries (and stays on a refused one); a tab shown loads its page.
    void OnTabChange(int index);
    void SelectQuietly(int index);  // without running OnTabChange

    QTabWidget* m_sheet = nullptr;
    int m_shownTab = -1;
};

// The dialogs by their class names. Each is the row of its band in the table.
template <int Band>
class BandPowerDlgOf : public CBandPowerDlg {
public:
    explicit BandPowerDlgOf(PowerDialogHost* host, QWidget* parent = nullptr)
        : CBandPowerDlg(*FindBandPowerRow(Band), host, parent)
    {
    }
};
using AMPS_SETUP = BandPowerDlgOf<1>;
using EGSM_SETUP = BandPowerDlgOf<2>;
using LTE_SETUP = BandPowerDlgOf<3>;
using DCS_SETUP = BandPowerDlgOf<4>;
using UMTS_SETUP = BandPowerDlgOf<5>;
using PCS_SETUP = BandPowerDlgOf<6>;
using WIMAX_SETUP = BandPowerDlgOf<7>;
using TDF_SETUP = BandPowerDlgOf<9>;
using UMTS2_SETUP = BandPowerDlgOf<10>;
using DIGDIV_SETUP = BandPowerDlgOf<11>;
using AWS_SETUP = BandPowerDlgOf<12>;
using TDE_SETUP = BandPowerDlgOf<13>;
using WIFI_SETUP = BandPowerDlgOf<15>;
using TETRA_A_SETUP = BandPowerDlgOf<16>;
using TETRA_B_SETUP = BandPowerDlgOf<17>;
using LTE700L_SETUP = BandPowerDlgOf<20>;
using LTE700U_SETUP = BandPowerDlgOf<21>;
using WCS_SETUP = BandPowerDlgOf<23>;
