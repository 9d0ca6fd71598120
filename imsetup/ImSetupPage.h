#pragma once
#include <QString>
#include <QWidget>

#include <map>

#include "imsetup/ImSetupModel.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What an IM setup page reads of the main frame and its measurement view; the shell (or a
// test) gives it, so the page needs neither.
class ImPageHost {
public:
    virtual ~ImPageHost() = default;
    virtual bool HasView() const = 0;                // the main window has an active view
    virtual QString SelectedBandText() const = 0;    // the view's m_Band_sel
    virtual int CurrentImType() const = 0;           // CMainFrame::m_imType
    // A Set of the selected band and order changed the tones in force: the read-outs follow.
    virtual void TonesApplied() {}
    // A Set that would send the selected band's values asks first: true (after the message)
    // while the analyzer's start-up dialogue would drop them with its queue.
    virtual bool RefuseUntilDialogueEnds() = 0;
};

// One tab of a band power dialog for one IM order: the fixed pair, both sweeps with their
// step and held tones of the band in g_SetupBand, checked against the band's limits, kept in
// the band's setup file and, for the selected band, sent to the analyzer. The page loads its
// band the first time its tab is shown (OnSetActive).
class CImSetupPage : public QWidget {
public:
    enum : int {
        IDC_SET = 3,
        IDC_DEFAULT = 1099,
        IDC_SAVE_DEFAULT = 1135,
        IDC_READOUT = 1226,
        IDC_VERIFY = 1227,
        IDC_BAND_TEXT = 1316,
    };

    CImSetupPage(int imOrder, ImPageHost* host, QWidget* parent = nullptr);

    const ImOrderRecord& Order() const { return *m_order; }
    QString Caption() const { return QString::fromLatin1(m_order->caption); }
    QWidget* Control(int id) const;
    bool Loaded() const { return m_loaded; }

    // The tab is shown: the first time the page loads its band, later the members go to the
    // controls. Leaving the tab takes the controls; false (after the prompt) when an edit
    // holds no number, and the tab stays.
    void OnSetActive();
    bool OnKillActive();

    bool OnInitDialog();
    void OnDefaultImSetup();
    void OnSetImSetup();
    void OnSaveDefaultImSetup();
    void OnImEditUpdate();
    void OnVerifyInput();
    void UpdateImReadout();

    // Members <-> controls in the order's exchange order. Taking the controls stops at the
    // first edit that holds no number: the fields before it are taken, it and the later ones
    // keep their values. With prompt the platform's prompt is shown and the edit gets the
    // focus; without, nothing is shown (the read-out's quiet reading while the operator types).
    bool TakeControls(bool prompt);
    void ShowMembers();
    void ShowFields();  // the edits only; the readout waits for the next transfer

    // The nine values, in file order, with the names the page's members go by.
    ImSetupValues m_values;
    float& m_fixF1 = m_values.mhz[kImFixF1];
    float& m_fixF2 = m_values.mhz[kImFixF2];
    float& m_startF1 = m_values.mhz[kImSweepStartF1];
    float& m_startF2 = m_values.mhz[kImSweepStartF2];
    float& m_step = m_values.mhz[kImStep];
    float& m_stopF1 = m_values.mhz[kImSweepStopF1];
    float& m_stopF2 = m_values.mhz[kImSweepStopF2];
    float& m_fixF1Sweep2 = m_values.mhz[kImSwpFixF1];
    float& m_fixF2Sweep1 = m_values.mhz[kImSwpFixF2];
    QString m_readout;
    QString m_readoutShown;  // m_readout as the edition shows it
    QString m_bandText;

private:
    void CreateControls();
    void EnableSet(bool enabled);
    // The band's file over the values when it held anything; nothing for a band without a row.
    void ReadFileOver(const QString& name);

    const ImOrderRecord* m_order;
    ImPageHost* m_host;
    bool m_loaded = false;
    std::map<int, QWidget*> m_controls;
    QPushButton* m_btnSet = nullptr;
};

// The pages by their class names.
template <int ImOrder>
class ImSetupPageOf : public CImSetupPage {
public:
    explicit ImSetupPageOf(ImPageHost* host, QWidget* parent = nullptr) : CImSetupPage(ImOrder, host, parent) {}
};
using CLTE_IM3_SETUP = ImSetupPageOf<3>;
using CLTE_IM5_SETUP = ImSetupPageOf<5>;
using CLTEIM7SET = ImSetupPageOf<7>;
using CLTEIM9SET = ImSetupPageOf<9>;
using CLTEIM11SET = ImSetupPageOf<11>;
