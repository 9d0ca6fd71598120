#pragma once
// Record ExternalReceiver: which receiver measures and the sessions of an external one.

enum ReceiverPort : int { RECEIVER_EXTERNAL = 0, RECEIVER_INTERNAL = 1 };

extern int g_nReceiverPort;  // ReceiverPort
extern int g_nReceiverType;     // 1 spectrum analyzer, 2 NRV, 3 NRP on GPIB, 4 NRP-Z USB sensor
extern int g_nRxReadErrCount;   // >0 while the read-back waits for the USB power sensor

void ResetExternalReceiver();  // back to the initial values
