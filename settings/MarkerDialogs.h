#pragma once
#include "settings/SmallDialog.h"

class QComboBox;
struct CurveMarker;

// The sweep-group dialogs of the markers M1, M2 and M3 (templates 173 to 175, "Marker k 设置"):
// on which sweep group of a run the marker reads its values. The marker is off while its
// dialog is open and gets its mode back either way. One class; the three differ only in
// their row of the table behind MarkerDialogRow.
class CMarkerDlg : public SmallDialog {
public:
    static constexpr int kGroupEntries = 10;  // "01" .. "10"

    // marker: 0 .. 2 for M1 .. M3.
    explicit CMarkerDlg(int marker, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int ComboId() const;
    QComboBox* m_comboGroup = nullptr;
    int m_nSavedMode;

private:
    void RestoreMode();

    int m_marker;
};

class CMarker1Dlg : public CMarkerDlg {
public:
    enum : int { IDD = 173, IDC_GROUP = 1149 };
    explicit CMarker1Dlg(QWidget* parent = nullptr) : CMarkerDlg(0, parent) {}
};
class CMarker2Dlg : public CMarkerDlg {
public:
    enum : int { IDD = 174, IDC_GROUP = 1148 };
    explicit CMarker2Dlg(QWidget* parent = nullptr) : CMarkerDlg(1, parent) {}
};
class CMarker3Dlg : public CMarkerDlg {
public:
    enum : int { IDD = 175, IDC_GROUP = 1150 };
    explicit CMarker3Dlg(QWidget* parent = nullptr) : CMarkerDlg(2, parent) {}
};

// The sweep-group dialog (template 224, "选择扫频组"): the sweep the curve shows when the
// menu's ten group entries do not reach it; 0 shows all sweeps. What is shown changes, never
// the run's verdict.
class CSweepGroupDlg : public SmallDialog {
public:
    enum : int { IDD = 224, IDC_GROUP = 1255 };
    static constexpr int kMaxGroup = 100000;

    explicit CSweepGroupDlg(QWidget* parent = nullptr);

    void OnOK() override;

    int m_nGroup = 0;

protected:
    void DoDataExchange(DataExchange& dx) override;
};
