#pragma once
#include <QString>

#include <functional>

#include "settings/SmallDialog.h"

class QComboBox;

// What the inter-band dialog needs of the main frame and the view, handed in by its caller.
struct InterBandDialogHost {
    int band = 0;  // the frame's band (BandIndex)
    // The IM order label the close button returns to ("IM3" .. "IM11"): the order that was
    // shown before the inter-band test was switched on.
    QString imLabelBefore = QStringLiteral("IM3");
    std::function<void(int imType)> setImType;              // the frame's IM order (ImType)
    std::function<void(const QString& text)> setImText;     // the view's IM label
    // The refusal the inter-band sweep start would give for a step (MHz, as stored) with an
    // order (2 .. 5) in a receive band; null or an empty text when the start takes it.
    std::function<QString(int order, const QString& rxBand, float step)> stepRefusal;
};

// The inter-band measurement dialog (template 239, "频带间互调测量"): the two tones in the
// transmit band of AMPS, EGSM or DCS, the IM product (IM2 .. IM5) in another system's receive
// band. "开启频带间互调测试" checks the entries and stores them into InterBandSetup and the
// measurement frequencies, the frame's IM order becomes inter-band; "关闭频带间互调测试"
// switches the test off and returns to the order shown before. Both end the dialog with IDOK;
// Esc and the close box change nothing (IDCANCEL). Nothing is written to a file.
class CInterBandDlg : public SmallDialog {
public:
    enum : int {
        IDD = 239,
        IDC_RX_BAND = 1059,
        IDC_FIX_F1 = 1090,
        IDC_FIX_F2 = 1091,
        IDC_START_F1 = 1092,
        IDC_STOP_F1 = 1093,
        IDC_SWP_FIX_F1 = 1094,  // f1 held while f2 sweeps
        IDC_START_F2 = 1095,
        IDC_STOP_F2 = 1096,
        IDC_SWP_FIX_F2 = 1097,  // f2 held while f1 sweeps
        IDC_STEP = 1098,
        IDC_IM2 = 1317,
        IDC_IM3 = 1318,
        IDC_IM4 = 1319,
        IDC_IM5 = 1320,
        IDC_CLOSE_INTER_BAND = 1321,
    };

    explicit CInterBandDlg(InterBandDialogHost host, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnOK() override;
    void OnCloseInterBand();
    void OnIm2() { OnImClicked(2); }
    void OnIm3() { OnImClicked(3); }
    void OnIm4() { OnImClicked(4); }
    void OnIm5() { OnImClicked(5); }
    void OnSelchangeRxBand();

    QString m_strImLabel;
    int m_bIm2;
    int m_bIm3;
    int m_bIm4;
    int m_bIm5;
    QString m_strRxBand;
    float m_fFixF1 = 0.0f;
    float m_fFixF2 = 0.0f;
    float m_fStartF1 = 0.0f;
    float m_fStartF2 = 0.0f;
    float m_fStep = 1.0f;
    float m_fStopF1 = 0.0f;
    float m_fStopF2 = 0.0f;
    float m_fSwpFixF1 = 0.0f;
    float m_fSwpFixF2 = 0.0f;

protected:
    void DoDataExchange(DataExchange& dx) override;

private:
    void OnImClicked(int order);
    void SetDefaultFrequencies();
    // The boxes in order IM2 .. IM5.
    int* OrderBox(int order);
    bool WithinBandLimits() const;
    QComboBox* RxCombo() const;

    InterBandDialogHost m_host;
};
