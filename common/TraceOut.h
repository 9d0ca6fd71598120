#pragma once
#include <functional>
#include <string>

// The program's silent trace: every trace text goes here and is written nowhere.
// Tests may install a sink to see what was traced.
void TraceOut(const char* format, ...) __attribute__((format(printf, 1, 2)));

using TraceSink = std::function<void(const std::string&)>;
void SetTraceSink(TraceSink sink);  // empty sink: back to silence
