#pragma once
#include <QDialog>
#include <QString>

#include <map>

#include "common/ShellTypes.h"

class QComboBox;
class QPushButton;
class DataExchange;
struct AnalyzerSetupFields;

// The spectrum analyzer's set-up dialog (template 143, "RS 频谱仪设置"): centre, span,
// reference level, y scale, attenuation, preamplifier and both bandwidths, kept in
// "rs_ANALYZER_setup.ccz" and sent to the analyzer by "设置", which leaves the dialog open and
// disables itself until the next edit. The analyzer's own centre, span and reference level
// replace the file's values when it answers.
class CRSAnalyzerDlg : public QDialog {
public:
    enum : int {
        IDD = 143,
        IDC_SET = 1,
        IDC_EXIT = 2,
        IDC_SCALE = 1003,
        IDC_CENTER = 1005,
        IDC_SPAN = 1006,
        IDC_REF_LEVEL = 1053,
        IDC_RBW = 1055,
        IDC_ATTENUATION = 1056,
        IDC_VBW = 1057,
        IDC_PREAMP = 1058,
        IDC_DEFAULTS = 1064,
    };

    // bandIndex: the main frame's band (BandIndex), for the default centre.
    explicit CRSAnalyzerDlg(int bandIndex = BAND_NONE, QWidget* parent = nullptr);

    // OnInitDialog, then the modal loop; IDCANCEL when closed by "退出".
    int DoModal();
    void OnInitDialog();
    void OnOK();              // "设置": validate, store, send; the dialog stays open
    void OnDefaults();        // "缺省值"
    void OnSettingEdited();   // any edit or list change
    void OnCancel();          // "退出"

    QWidget* Control(int id) const;
    bool UpdateData(bool saveAndValidate = true);

    QComboBox* m_cbPreamp = nullptr;
    QComboBox* m_cbAttenuation = nullptr;
    QComboBox* m_cbVbw = nullptr;
    QComboBox* m_cbRbw = nullptr;
    QString m_strCenter;
    QString m_strSpan;
    QString m_strRefLevel;
    QString m_strScale;

protected:
    void reject() override;

private:
    void CreateControls();
    QComboBox* AddCombo(int id, const QStringList& entries);
    void DoDataExchange(DataExchange& dx);
    void SelectDefaults();
    void TakeFile();
    void TakeAnalyzerSettings();
    // The label of the first field that cannot be sent, or stored so that it reads back as
    // typed; empty when every field can.
    QString InvalidField() const;
    AnalyzerSetupFields Fields() const;
    void SendSettings() const;
    void ReconnectIfFailed();
    void EnableSet(bool enabled);

    int m_bandIndex;
    int m_preamp = 0;
    int m_attenuation = 0;
    int m_vbw = 0;
    int m_rbw = 0;
    std::map<int, QWidget*> m_controls;
    QPushButton* m_btnSet = nullptr;
};

// The default centre text of a band ("915" for any band without its own).
QString DefaultCenterForBand(int bandIndex);
