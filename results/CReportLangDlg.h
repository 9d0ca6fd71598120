#pragma once
#include <QDialog>

#include <map>

class QComboBox;

// ReportLang.ccz: "%.1d" of g_nReportLang, one character, no line end. False when the file
// could not be written (the flag is set anyway).
bool WriteReportLanguage();

// The report-language dialog (dialog 267, "报告语言"): Chinese or English reports and curve
// texts. OK stores the choice; the close box ends it cancelled; both take the skin away
// (Esc does not).
class CReportLangDlg : public QDialog {
    Q_OBJECT
public:
    enum : int { IDC_LANG = 1225 };
    explicit CReportLangDlg(QWidget* parent = nullptr);
    int DoModal();  // IDOK or IDCANCEL
    QWidget* Control(int id) const;

    void OnInitDialog();
    void OnOK();
    void OnClose();

    QComboBox* m_comboLang = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::map<int, QWidget*> m_controls;
};
