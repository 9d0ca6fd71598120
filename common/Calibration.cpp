#include "common/Calibration.h"

unsigned char TagCalf1f2 = 0;
unsigned char g_bHwInitRunning = 0;
unsigned char g_byCalTable[kCalTableBytes] = {};
unsigned char g_byRxCal[kRxCalBytes] = {};
int g_nAdcVolt50 = 0;
int g_nAdcVolt80 = 0;

void ResetCalibration()
{
    TagCalf1f2 = 0;
    g_bHwInitRunning = 0;
    for (unsigned char& byte : g_byCalTable)
        byte = 0;
    for (unsigned char& byte : g_byRxCal)
        byte = 0;
    g_nAdcVolt50 = 0;
    g_nAdcVolt80 = 0;
}
