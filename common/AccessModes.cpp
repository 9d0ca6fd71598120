#include "common/AccessModes.h"

unsigned char g_bOperatorMode = 0;

void ResetAccessModes()
{
    g_bOperatorMode = 0;
}
