#pragma once
// A sweep's readings as the run's records hold them (the store and the frequency tables):
// frequency and level, slot by slot, whether a run or a load filled them.
#include <ostream>
#include <vector>

#include "common/RunResults.h"

struct SweepReading {
    float mhz;
    float level;
    bool operator==(const SweepReading&) const = default;
};

struct SweepReadings {
    std::vector<SweepReading> up;
    std::vector<SweepReading> down;
};

inline SweepReadings ReadingsOfTheRecords()
{
    SweepReadings readings;
    for (int i = 0; i < kSweepPoints && fimSWeepStdPoint[i] >= 0; ++i)
        if (StoreData[i] != 0.0f)
            readings.up.push_back({fimStd[fimSWeepStdPoint[i]], StoreData[i]});
    for (int j = 0; j < kSweepPoints && g_nSweepStdPointDown[j] >= 0; ++j)
        if (g_fStoreDataDown[j] != 0.0f)
            readings.down.push_back({fimStd[g_nSweepStdPointDown[j]], g_fStoreDataDown[j]});
    return readings;
}

inline std::ostream& operator<<(std::ostream& out, const std::vector<SweepReading>& list)
{
    for (const SweepReading& r : list)
        out << '<' << r.mhz << ", " << r.level << "> ";
    return out;
}
