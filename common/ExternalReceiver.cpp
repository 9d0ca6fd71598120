#include "common/ExternalReceiver.h"

int g_nReceiverPort = RECEIVER_INTERNAL;
int g_nReceiverType = 1;
int g_nRxReadErrCount = 0;

void ResetExternalReceiver()
{
    g_nReceiverPort = RECEIVER_INTERNAL;
    g_nReceiverType = 1;
    g_nRxReadErrCount = 0;
}
