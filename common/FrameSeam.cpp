/*
 * Holds the registered main window and the quit flag, which stays set until ForgetQuitRequest
 * clears it.
 */
#include "common/FrameSeam.h"

#include <QCoreApplication>

namespace {

FrameSeam* g_frame = nullptr;
bool g_quitRequested = false;

}  // namespace

FrameSeam* Frame() { return g_frame; }

void RegisterFrame(FrameSeam* frame)
{
    if (!g_frame)
        g_frame = frame;
}

void UnregisterFrame(FrameSeam* frame)
{
    // A second frame that was never registered must not remove the first one when it goes.
    if (g_frame == frame)
        g_frame = nullptr;
}

void QuitProgram()
{
    g_quitRequested = true;
    QCoreApplication::exit(kQuitExitCode);
}

bool QuitRequested() { return g_quitRequested; }

void ForgetQuitRequest() { g_quitRequested = false; }
