/*
 * Formats trace texts and hands them to the installed sink, if there is one.
 */
#include "common/TraceOut.h"

#include <cstdarg>
#include <cstdio>

namespace {
TraceSink g_sink;
}

void TraceOut(const char* format, ...)
{
    if (!g_sink)
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    // Cuts a longer text to 1023 characters.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    g_sink(text);
}

void SetTraceSink(TraceSink sink) { g_sink = std::move(sink); }
