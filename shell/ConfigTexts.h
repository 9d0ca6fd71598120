#pragma once
#include <QString>

#include "common/MeasModeTexts.h"

// The measurement view's texts of the measuring configuration (the mode and repetition
// texts in common/MeasModeTexts.h).

// "IM3" .. "IM11" for ImType 1 .. 5; empty otherwise.
QString ImOrderText(int imType);

// The IM order that "#USEID" sends: the order of ImType 1 .. 5; with an inter-band test its
// order where the analyzer's receiver has it (IM3 or IM5), else IM3, the start-up's order.
int ReceiverImOrder(int imType);
