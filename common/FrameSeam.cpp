#include "common/FrameSeam.h"

#include <QCoreApplication>

namespace {

FrameSeam* g_frame = nullptr;

}  // namespace

FrameSeam* Frame() { return g_frame; }

void RegisterFrame(FrameSeam* frame)
{
    if (!g_frame)
        g_frame = frame;
}

void UnregisterFrame(FrameSeam* frame)
{
    if (g_frame == frame)
        g_frame = nullptr;
}

void QuitProgram() { QCoreApplication::exit(kQuitExitCode); }
