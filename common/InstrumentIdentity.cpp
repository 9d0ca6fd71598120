/*
 * Defines the identity values and puts them back to the same start values, so a changed initial
 * value belongs in both places.
 */
#include "common/InstrumentIdentity.h"

float FirmVersion = kInitialFirmVersion;
QString IMType;
QString EqName;
QString g_strModelDesc;
QString DeviceSN = QString::fromLatin1(kInitialDeviceSN);
int g_hwVariant = 0;

void ResetInstrumentIdentity()
{
    FirmVersion = kInitialFirmVersion;
    IMType.clear();
    EqName.clear();
    g_strModelDesc.clear();
    DeviceSN = QString::fromLatin1(kInitialDeviceSN);
    g_hwVariant = 0;
}
