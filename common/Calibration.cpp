/*
 * Defines the state the calibration tools share and the one routine that puts it back to its start
 * values. A variable added here needs its line in ResetCalibration too, with the same value as its
 * definition.
 */
#include "common/Calibration.h"

#include <initializer_list>

#include "common/FactorySequence.h"

unsigned char TagCalf1f2 = 0;
unsigned char g_bCalAxisShown = 0;
float g_fCalAxisTop = 0.0f;
float g_fCalAxisBottom = 0.0f;
unsigned char g_bHwInitRunning = 0;
unsigned char g_byCalTable[kCalTableBytes] = {};
unsigned char g_byRxCal[kRxCalBytes] = {};
int g_nEquipmentType = -1;
HwInitOptions g_hwInitOptions;
int g_nAdcVolt50 = 0;
int g_nAdcVolt80 = 0;
CalTable g_calTableF1;
CalTable g_calTableF2;
int g_nCalFreqIndex = 0;
int g_nCalLevelIndex = 0;
unsigned char g_bCalToneF1 = 1;
float g_fCalSetting = 0.0f;
unsigned char g_bCalStopPointPending = 0;
unsigned char g_bCalStopped = 0;

void ResetCalibration()
{
    // The factory sequence keeps its state elsewhere and is reset along with this one.
    ResetFactorySequence();
    TagCalf1f2 = 0;
    g_bCalAxisShown = 0;
    g_fCalAxisTop = g_fCalAxisBottom = 0.0f;
    g_bHwInitRunning = 0;
    for (unsigned char& byte : g_byCalTable)
        byte = 0;
    for (unsigned char& byte : g_byRxCal)
        byte = 0;
    g_nAdcVolt50 = 0;
    g_nAdcVolt80 = 0;
    for (CalTable* table : {&g_calTableF1, &g_calTableF2}) {
        for (auto& row : *table) {
            // A fresh CalPoint rather than zeros: high and windowHigh start at 5.0, and with 0 the
            // bracket would be empty from the start.
            for (CalPoint& point : row)
                point = CalPoint{};
        }
    }
    g_nEquipmentType = -1;
    g_hwInitOptions = HwInitOptions{};
    g_nCalFreqIndex = 0;
    g_nCalLevelIndex = 0;
    g_bCalToneF1 = 1;
    g_fCalSetting = 0.0f;
    g_bCalStopPointPending = 0;
    g_bCalStopped = 0;
}
