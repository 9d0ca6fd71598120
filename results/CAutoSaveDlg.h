#pragma once
#include <QDialog>
#include <QString>

#include <map>

class DataExchange;

// The automatic-saving set-up (dialog 233, "自动存储"): the formats written after each run
// and the folder they go to. OK stores them in the record AutoSave, keeps the folder in
// AutoSavePath.ccz and works out each format's first name and running number from the DUT
// serial. There is no cancel button; Esc and the close box end it without OK.
class CAutoSaveDlg : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDOK_BUTTON = 1,
        IDC_BROWSE = 1353,
        IDC_PDF = 1354,
        IDC_DAT = 1355,
        IDC_FOLDER = 1356,
        IDC_TXT = 1357,
        IDC_XLS_SPLIT = 1358,
        IDC_XLS_DETAIL = 1359,
    };

    // dutSerial: the view's DUT serial, the base of the names (and the browse proposal).
    explicit CAutoSaveDlg(const QString& dutSerial, QWidget* parent = nullptr);

    // Shows the dialog modally: IDOK after OK, IDCANCEL after Esc or the close box.
    int DoModal();

    QWidget* Control(int id) const;
    bool UpdateData(bool saveAndValidate = true);
    void DoDataExchange(DataExchange& dx);

    void OnInitDialog();
    void OnOK();
    void OnBrowse();

    QString m_strFolder;
    int m_bPdf = 0;
    int m_bDat = 0;
    int m_bTxt = 0;
    int m_bXlsSplit = 0;
    int m_bXlsDetail = 0;

private:
    void BuildControls();
    void StoreNames() const;

    QString m_dutSerial;
    std::map<int, QWidget*> m_controls;
};
