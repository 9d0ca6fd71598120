#pragma once
// Results to save and load in the result-file tests: an AMPS IM3 run as the saver would
// hand it over, fixed or sweep.
#include "results/ResultData.h"

#include <QString>

inline ResultData AmpsFixedResult()
{
    ResultData d;
    d.f1 = 869.0f;
    d.f1Start = 869.0f;
    d.f1Stop = 871.0f;
    d.power1 = 43.0f;
    d.f2 = 894.0f;
    d.f2Start = 894.0f;
    d.f2Stop = 889.0f;
    d.power2 = 43.0f;
    d.imOrder = 3;
    d.model = "QX-1300";
    d.modelCode = QStringLiteral("QX-1300");
    d.deviceSerial = "00000";
    d.date = {2015, 11, 20, 14, 5, false};
    d.up = {{0.0f, -95.32f}, {0.1f, -5.0f}, {0.2f, -105.32f}};
    d.limit = -90.0f;
    d.dutSerial = "DUT1";
    return d;
}

inline ResultData AmpsSweepResult()
{
    ResultData d = AmpsFixedResult();
    d.sweep = true;
    d.up = {{844.0f, -110.5f}, {845.0f, -111.0f}, {846.0f, -89.25f}, {847.0f, -112.0f}};
    d.down = {{844.0f, -120.0f}, {845.0f, -121.5f}, {846.0f, -122.0f}, {847.0f, -123.25f},
              {848.0f, -124.0f}};
    return d;
}

// The header of AmpsFixedResult, byte for byte.
inline constexpr char kAmpsFixedHeader[] =
    "f1 0869.0 MHz START 0869.0 MHz STOP 0871.0 MHz POWER +43.0 dBm\n"
    "f2 0894.0 MHz START 0894.0 MHz STOP 0889.0 MHz POWER +43.0 dBm\n"
    "MEAS IM3 UNIT dBm 2-TON\n"
    "Model Nr. QX-1300, SERIAL 00000\n"
    "20151120 14:05\n\n";
