#pragma once
#include <QString>

#include <functional>

#include "common/BandTable.h"
#include "common/ShellTypes.h"

// The band and IM choice of the main frame. The frame owns it and its commands change it;
// the view, the reply parser and the run read it (and the reply parser sets the band and
// IM order the analyzer reports).
struct FrameChoice {
    int m_bandIndex = BAND_NONE;
    int m_imType = IMTYPE_IM3;
    int m_reflTrans = PORT_REFLECTION;  // also when reftrans.ccz cannot be opened at all
    // The TETRA band whose power dialog was opened since the band was last chosen: the band
    // menu ticks it, while the band in use (m_bandIndex, what the analyzer was set to and what
    // saves and runs read) stays. BAND_NONE: the menu ticks the band in use.
    int m_setupTickBand = BAND_NONE;
    // m_bandIndex is a shown result's band, not the analyzer's: a run start or a report of the
    // analyzer's path gives the band back to the one the analyzer is on.
    bool m_bandOfShownFile = false;

    // The word that names the band's setting files; empty for a band without them.
    QString BandWord() const { return BandFileWord(m_bandIndex); }
    // A band chosen (by a band command or the analyzer's report): the menu's tick follows it
    // again.
    void SelectBand(int band)
    {
        m_bandIndex = band;
        m_setupTickBand = BAND_NONE;
        m_bandOfShownFile = false;
    }
    // The band of a shown result: shown (and ticked) until a run or the analyzer's band takes over.
    void ShowFileBand(int band)
    {
        SelectBand(band);
        m_bandOfShownFile = true;
    }
    int TickedBand() const { return m_setupTickBand != BAND_NONE ? m_setupTickBand : m_bandIndex; }
};

// How a save of the held result ended: written, the overwrite declined by the operator, or
// not written with the operator told why.
enum class SaveOutcome { Written, Declined, Failed };

// What the view and its parts need the main frame to do. The shell implements it; the
// view sits under the frame and reaches it only through this seam.
class FrameSeam {
public:
    virtual FrameChoice& Choice() = 0;
    // Shows a saved result file in the view as if just measured; false when it could not be
    // read (the view then shows nothing of any file).
    virtual bool ShowSavedResult(const QString& path) = 0;
    // Writes the result the view holds in the form the name asks for. `beforeAsking` runs
    // before the save shows its first question or message. Failed means the operator was told.
    virtual SaveOutcome SaveHeldResult(const QString& path, const std::function<void()>& beforeAsking) = 0;
    // The calculators this program started: closed at the exit, their copy deleted after.
    virtual void CloseCalculators() = 0;
    virtual void DeleteCalculatorCopy() = 0;
    // Operator mode: the menus go, and no command only a menu reaches can be chosen.
    virtual void WithdrawMenus() = 0;

protected:
    ~FrameSeam() = default;
};

// The main window as the view reaches it; null while there is none.
FrameSeam* Frame();
// The main window registers itself (the first one only) and unregisters when it goes.
void RegisterFrame(FrameSeam* frame);
void UnregisterFrame(FrameSeam* frame);

// Every own quit of the program (exit, edition switch, configuration import) ends the event
// loop with this code, which becomes the process exit code.
inline constexpr int kQuitExitCode = 16;
void QuitProgram();
// Whether the program has quit on its own since its start (or since the last ForgetQuitRequest):
// a world that hosts the program in a process of its own learns that its process would end.
bool QuitRequested();
void ForgetQuitRequest();
