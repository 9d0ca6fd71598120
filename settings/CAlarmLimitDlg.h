#pragma once
#include <functional>

#include "settings/SmallDialog.h"

// The alarm-limit dialog (template 172, "报警设置"): the limit in the unit the display shows,
// kept in g_AlarmLimit and, in dBm, in AlarmUp.ccz. The whole entry is judged before anything
// is stored; what the view shows of the limit and its verdict is the caller's, told through
// `limitSet` once the new limit is stored.
class CAlarmLimitDlg : public SmallDialog {
public:
    enum : int { IDD = 172, IDC_LIMIT = 1101, IDC_UNIT = 1146 };

    explicit CAlarmLimitDlg(std::function<void()> limitSet = {}, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnOK() override;

    float m_fLimit;

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    std::function<void()> m_limitSet;
};
