#pragma once
#include <QString>

class CKesmarFormView;

// Steps of showing a loaded result that concern the view's unit: the display switches to
// the unit of the shown file, keeping the absolute value of every read-out.

// The five unit labels of the read-outs, markers and alarm line ("dBc    " or "dBm    ").
void ShowUnitLabels(CKesmarFormView& view, bool dbc);

// A read-out whose leading number lies below -0.1 dB moves by delta ("%.1f"); others stay.
void ShiftReadout(QString& text, float delta);

// The view's worst-level and result read-outs move by delta, then the members reach the
// controls.
void ShiftViewReadouts(CKesmarFormView& view, float delta);

// The DUT serial's line (label and field) shown or hidden, and the report picture told.
void ShowSerialField(CKesmarFormView& view, bool shown);

// Whether the curve shows a result that is not from a .dat file (its name with the note that
// no formal report can come from it).
bool ShowingNoDatFile();
