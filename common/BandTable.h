#pragma once
#include <QString>

#include <span>

#include "common/ShellTypes.h"

// The one table of the bands: the number (BandIndex), the text the view shows in
// CKesmarFormView::m_Band_sel, the word that names the band's setting files
// (<word>_pow_setup.ccz, <word>_im<N>_setup.ccz) and the band menu's select command.
// Every part of the program that needs one of these looks it up here.
struct BandRow {
    int index;             // BandIndex
    const char* text;      // m_Band_sel
    const char* fileWord;  // nullptr: the band has no setting files
    int commandId;         // select command of the band menu; 0: none
};

std::span<const BandRow> BandRows();

const BandRow* FindBand(int index);                // nullptr for a number that names no band
const BandRow* FindBandByText(const QString& text);
const BandRow* FindBandByCommand(int commandId);

QString BandTextOf(int index);  // empty for a number that names no band
QString BandFileWord(int index);  // empty for a band without setting files

// "<word>_pow_setup.ccz" and "<word>_im<N>_setup.ccz" (N the IM order 3 .. 11).
QString PowerSetupFileName(const QString& word);
QString ImSetupFileName(const QString& word, int imOrder);

// The IM order of an ImType 1 .. 5 (3, 5, 7, 9, 11); 0 for any other type.
int ImOrderOf(int imType);
