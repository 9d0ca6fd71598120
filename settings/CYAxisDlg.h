#pragma once
#include "settings/SmallDialog.h"

// The y-axis dialog (template 151, "纵轴设置"): the top and bottom of the curve's level axis in
// the unit the display shows, kept in dBm in g_YAxisTop/g_YAxisBottom and dbmset.ccz. It has
// no button 1: Enter ends it as the framework's OK does, storing nothing.
class CYAxisDlg : public SmallDialog {
public:
    enum : int {
        IDD = 151,
        IDC_TOP = 1082,
        IDC_BOTTOM = 1083,
        IDC_CONFIRM = 1084,
        IDC_TOP_UNIT = 1341,
        IDC_BOTTOM_UNIT = 1342,
    };

    explicit CYAxisDlg(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnConfirm();  // button 1084 "确认"

    float m_fTop = -60.0f;
    float m_fBottom = -150.0f;

protected:
    void DoDataExchange(DataExchange& dx) override;
};
