#pragma once
#include <QDialog>
#include <QString>

class QLabel;

// About box (dialog 208 "关于 ZOL"): the main icon, the program's label with its version
// (label 1381), a second line and "确定". The label first shows the version without its last
// part; a click on it shows the whole version, the next click the short one again.
class CAboutVersionDlg : public QDialog {
public:
    enum : int { IDD = 208, IDC_VERSION = 1381 };

    explicit CAboutVersionDlg(QWidget* parent = nullptr);

    int DoModal();
    void DoDataExchange();   // the first exchange takes the label's text as the full version
    void OnVersionClick();   // label 1381

    QLabel* VersionLabel() const { return m_versionLabel; }

    QString m_strVersion;       // full text
    QString m_strShortVersion;  // full text cut before its last "."
    int m_bFullShown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_versionLabel = nullptr;
};

// The label's resource text: the program's label and version.
QString AboutVersionText();
