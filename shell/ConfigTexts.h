#pragma once
#include <QString>

// The measurement view's texts of the measuring configuration.

// "点频模式", "扫频模式", "频谱模式" for MeasMode 1 .. 3; empty otherwise.
QString MeasModeText(int measMode);

// The repetition text of a mode from the run settings: fixed "持续" or "单次"; sweep
// "持续", "附带频谱", "多次" or "单次"; spectrum "持续".
QString RepeatText(int measMode);

// "IM3" .. "IM11" for ImType 1 .. 5; empty otherwise.
QString ImOrderText(int imType);

// The IM order that "#USEID" sends: the order of ImType 1 .. 5; with an inter-band test its
// order where the analyzer's receiver has it (IM3 or IM5), else IM3, the start-up's order.
int ReceiverImOrder(int imType);
