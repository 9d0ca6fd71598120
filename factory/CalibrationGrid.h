#pragma once
#include <QString>

#include <optional>

#include "factory/CalibrationRules.h"

class CKesmarFormView;

// What the output-power calibration and its read-back share of the calibration panel: the
// start checks of the panel's fields, and the copy of the panel a sequence takes once it
// starts. The sequence runs on that copy, so what the operator types or clicks on the panel
// meanwhile changes nothing until the next start.

struct CalSetup {
    CalGrid f1;
    CalGrid f2;
    CalGrid levels;
    bool useF1 = false;
    bool useF2 = false;
    float attenuation = 0.0f;
    QString band;  // the band text the addresses are looked up with
    CalModel model = CalModel::Other;
    float firmware = 0.0f;
    bool lowLteStart = false;  // an LTE start below 745 MHz: the low LTE address row

    const CalGrid& Tone(bool toneF1) const { return toneF1 ? f1 : f2; }
    bool Uses(bool toneF1) const { return toneF1 ? useF1 : useF2; }
};

// The panel's members as they stand (read them with UpdateData first).
CalSetup CalSetupOf(const CKesmarFormView& view);
// The copy the running calibration or read-back works on.
CalSetup& CalRunSetup();

// Rows of a tone: the grid, plus the stop frequency where the model's 2 MHz grid misses it.
int CalToneRows(const CalSetup& setup, bool toneF1);
// The address of a logged frequency in the band's row of the copy's model and firmware.
std::optional<int> CalAddressOf(const CalSetup& setup, int loggedMhz);

// The external receiver is chosen; else its message and false.
bool CalReceiverAccepted();
// The panel read into the members, then the attenuation cell, a tone (`chooseTone` is the
// message without one), the QX-1300/QX-1600 2 MHz step and the open port; false after the
// message of the first check that fails.
bool CalPanelAccepted(CKesmarFormView& view, const char* chooseTone);
// The grids' sizes: steps above 0, at most 1000 frequencies and 100 levels; false after the
// message.
bool CalGridSizesAccepted(const CalSetup& setup);
// Every point of the grids has an address and two pages of one byte each; false after the
// message.
bool CalGridPlacesAccepted(const CalSetup& setup);
