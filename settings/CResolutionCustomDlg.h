#pragma once
#include "settings/SmallDialog.h"

// The custom window size dialog (template 220, "定制"): width by height in pixels, kept in
// ResolutionCustom.ccz ("%4d%4d") for the view's custom layout.
class CResolutionCustomDlg : public SmallDialog {
public:
    enum : int { IDD = 220, IDC_WIDTH = 1357, IDC_HEIGHT = 1358 };

    explicit CResolutionCustomDlg(QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnOK() override;

    int m_nWidth = 0;
    int m_nHeight = 0;

protected:
    void DoDataExchange(DataExchange& dx) override;
};
