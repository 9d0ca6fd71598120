#include "shell/PendingDialogs.h"

#include "common/TraceOut.h"

// The settings dialogs' part brings the dialog; until then it cannot be shown.
int RunInterBandDialog()
{
    TraceOut("inter-band dialog not available\n");
    return 0;
}
