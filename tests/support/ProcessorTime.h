#pragma once
#include <ctime>

// Processor time this process has used so far, in ms. Unlike the wall clock it does not grow
// while other work on the machine has the processor, so a bound on it holds on a busy machine.
inline double ProcessorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
