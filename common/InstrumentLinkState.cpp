/*
 * Defines the shared state of the analyzer link and port discovery, and restores it in one call.
 * The reset only assigns variables: it stops no timer, closes no port and sends nothing. A new
 * variable needs its start value both at its definition and in the reset.
 */
#include "common/InstrumentLinkState.h"

#include "common/ShellTypes.h"

int g_init = 0;
int g_nInitialization = 0;
unsigned char g_isSWStart = 0;
QByteArray TagCurrentCommand;
int tagtemp = 0;
unsigned char TagWaitTimerIsKilled = 1;
int CommPendCt = 0;
int RealReceiveTime = 0;
qint64 g_nSendTick = 0;
unsigned char g_bResetOnSst = 0;
unsigned char TagSettingcheck = 0;
unsigned char g_bShowRawReply = 0;
unsigned char g_bStepValuePending = 0;
QByteArray g_strSabCommand;
int g_nAnalyzerBand = BAND_NONE;
QString g_strAnalyzerBandModel;
unsigned char g_bySstStatus = kSstStartStatus;
unsigned char g_bPcsPathIsAws = 1;
unsigned char g_byTonesOnWire = 0;
unsigned char g_bTonePowersDue = 0;
QByteArray g_strTonePowerWritten[kTonePowerSlots];
unsigned char g_bAwaitingRepower = 0;

QString g_portList[kPortListSize];
int g_nPortCount = 0;
int g_nOpenedPort = 0;
int g_nFailedScans = 0;
int g_nConnectWaitTicks = 0;
int g_bStartAfterConnect = 0;

void ResetInstrumentLinkState()
{
    g_init = 0;
    g_nInitialization = 0;
    g_isSWStart = 0;
    TagCurrentCommand.clear();
    tagtemp = 0;
    // The idle value is 1 here, since 0 would claim that the reply timer is running.
    TagWaitTimerIsKilled = 1;
    CommPendCt = 0;
    RealReceiveTime = 0;
    g_nSendTick = 0;
    g_bResetOnSst = 0;
    TagSettingcheck = 0;
    g_bShowRawReply = 0;
    g_bStepValuePending = 0;
    g_strSabCommand.clear();
    g_nAnalyzerBand = BAND_NONE;
    g_strAnalyzerBandModel.clear();
    g_bySstStatus = kSstStartStatus;
    g_bPcsPathIsAws = 1;
    g_byTonesOnWire = 0;
    g_bTonePowersDue = 0;
    // With both slots empty, no earlier power command can pass for the band's own at the next run
    // start.
    for (QByteArray& power : g_strTonePowerWritten)
        power.clear();
    g_bAwaitingRepower = 0;
    // The names go together with their count, so no port of an earlier scan stays in the list.
    for (QString& name : g_portList)
        name.clear();
    g_nPortCount = 0;
    g_nOpenedPort = 0;
    g_nFailedScans = 0;
    g_nConnectWaitTicks = 0;
    g_bStartAfterConnect = 0;
}
