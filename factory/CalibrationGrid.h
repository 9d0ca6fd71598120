#pragma once
#include <optional>

#include "factory/CalibrationRules.h"

class CKesmarFormView;

// What the output-power calibration and its read-back share of the calibration panel: the
// start checks of the panel's fields and the grids they give.

CalGrid CalToneGrid(const CKesmarFormView& view, bool toneF1);
CalGrid CalLevelGrid(const CKesmarFormView& view);
// Rows of a tone: the grid, plus the stop frequency where the model's 2 MHz grid misses it.
int CalToneRows(const CKesmarFormView& view, bool toneF1);
// The address of a logged frequency in the band's row of the selected model and firmware.
std::optional<int> CalAddressOf(const CKesmarFormView& view, int loggedMhz);

// The external receiver is chosen; else its message and false.
bool CalReceiverAccepted();
// The panel read into the members, then the attenuation cell, a tone (`chooseTone` is the
// message without one), the QX-1300/QX-1600 2 MHz step and the open port; false after the
// message of the first check that fails.
bool CalPanelAccepted(CKesmarFormView& view, const char* chooseTone);
// The grids' sizes: steps above 0, at most 1000 frequencies and 100 levels; false after the
// message.
bool CalGridSizesAccepted(const CKesmarFormView& view);
// Every point of the grids has an address and two pages of one byte each; false after the
// message.
bool CalGridPlacesAccepted(const CKesmarFormView& view);
