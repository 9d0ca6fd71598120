#pragma once
#include <QString>

#include <map>

#include "platform/Visa.h"

// GPIB texts (canonical, "GPIB0::7::INSTR") and the LAN resource each stands for, from the
// alias file; lines that are not "GPIB...=TCPIP..." are left out with a trace. Internal to
// the VISA layer.
using VisaAliases = std::map<QString, VisaResource>;
VisaAliases ReadVisaAliases();
