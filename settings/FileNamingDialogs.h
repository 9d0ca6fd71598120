#pragma once
#include <QString>

#include "settings/SmallDialog.h"

// The file naming dialogs of the automatic saving. What they set lives in AutoSave until the
// program ends; none of them writes a file.

// The xls template dialog (template 285, "当前Excel模板导出"): which of the two spreadsheet
// layouts the automatic saving writes; one at a time.
class CXlsTemplateDlg : public SmallDialog {
public:
    enum : int { IDD = 285, IDC_XLS_SPLIT = 1358, IDC_XLS_DETAIL = 1359, IDC_CONFIRM = 1366,
                 IDC_BACK = 1367 };

    explicit CXlsTemplateDlg(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnConfirm();  // 1366 "模板导出确认", the default button
    void OnBack();     // 1367 "返回": nothing stored
    void OnXlsSplit();
    void OnXlsDetail();

    int m_bXlsSplit = 0;
    int m_bXlsDetail = 0;

protected:
    void DoDataExchange(DataExchange& dx) override;
};

// The file-suffix dialog (template 283, "文件后缀名设置"): the suffix after each saved base name
// and the folder below the auto-save folder that the saving after a run writes into.
class CFileSuffixDlg : public SmallDialog {
public:
    enum : int { IDD = 283, IDC_SUFFIX = 1002, IDC_FOLDER_NAME = 1111 };

    explicit CFileSuffixDlg(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnOK() override;

    QString m_strSuffix;
    QString m_strFolderName;

protected:
    void DoDataExchange(DataExchange& dx) override;
};

// The DUT serial dialog (template 288, "DUT 序列号设置"): the prefix and the first number of
// the serials the automatic saving gives its results.
class CDutSerialDlg : public SmallDialog {
public:
    enum : int { IDD = 288, IDC_PREFIX = 1378, IDC_START_NO = 1379 };
    static constexpr int kMaxPrefix = 12;
    static constexpr int kMaxStartNo = 5;

    explicit CDutSerialDlg(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnOK() override;

    QString m_strPrefix;
    QString m_strStartNo;

protected:
    void DoDataExchange(DataExchange& dx) override;
};
