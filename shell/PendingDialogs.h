#pragma once

// Dialogs of other parts that the frame's commands run. Each body stands in until its part
// brings the dialog (and then goes from this file).

// The inter-band dialog (dialog 239 "频带间互调测量"), modal without a parent; the dialog
// result (0 when it could not be shown).
int RunInterBandDialog();
