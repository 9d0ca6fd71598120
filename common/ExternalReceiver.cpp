/*
 * Defines the state of the receiver choice and of external sessions, and puts it back to its start
 * values.
 */
#include "common/ExternalReceiver.h"

#include <algorithm>
#include <iterator>

int g_nReceiverPort = RECEIVER_INTERNAL;
int g_nReceiverType = 1;
int g_nRxReadErrCount = 0;
std::uint32_t g_hVisaRM = 0;
std::uint32_t g_hVisaInstr = 0;
std::int32_t g_nVisaStatus = 0;
std::uint32_t g_nVisaRetCount = 0;
char g_szVisaBuf[kVisaBufSize] = {};
int g_bVisaError = 0;
std::uint32_t g_hNrpSession = 0;

// Only overwrites the handles and closes nothing, so an open session must be closed beforehand or
// its handle is lost.
void ResetExternalReceiver()
{
    g_nReceiverPort = RECEIVER_INTERNAL;
    g_nReceiverType = 1;
    g_nRxReadErrCount = 0;
    g_hVisaRM = 0;
    g_hVisaInstr = 0;
    g_nVisaStatus = 0;
    g_nVisaRetCount = 0;
    std::fill(std::begin(g_szVisaBuf), std::end(g_szVisaBuf), '\0');
    g_bVisaError = 0;
    g_hNrpSession = 0;
}
