/*
 * Keeps the inter-band choice in plain globals, derives the IM order from its flags and passes a
 * dialog request on to whatever runner was installed.
 */
#include "common/InterBandSetup.h"

#include <utility>

int g_bInterBand = 0;
QString g_strInterBandRx;
int g_bInterIm2 = 0;
int g_bInterIm3 = 1;
int g_bInterIm4 = 0;
int g_bInterIm5 = 0;
float g_fInterBandStep = 0.0f;

int InterBandImOrder()
{
    if (g_bInterIm2)
        return 2;
    if (g_bInterIm3)
        return 3;
    if (g_bInterIm4)
        return 4;
    return 5;
}

void ResetInterBandSetup()
{
    g_bInterBand = 0;
    g_strInterBandRx.clear();
    g_bInterIm2 = g_bInterIm4 = g_bInterIm5 = 0;
    g_bInterIm3 = 1;
    g_fInterBandStep = 0.0f;
}

namespace {
std::function<int()>& DialogRunner()
{
    // Being local to the function, the runner is built on first use, so it can be installed even
    // while other globals are still being initialised.
    static std::function<int()> runner;
    return runner;
}
}  // namespace

void SetInterBandDialogRunner(std::function<int()> runner) { DialogRunner() = std::move(runner); }

int RunInterBandDialog()
{
    const std::function<int()>& runner = DialogRunner();
    return runner ? runner() : 0;
}
