#pragma once
#include <QString>

// The measurement view's mode and repetition texts: one rule for the mode commands, the
// start's stored mode and the fixed mode a band path forces.

// "点频模式", "扫频模式", "频谱模式" for MeasMode 1 .. 3; empty otherwise.
QString MeasModeText(int measMode);

// The repetition text of a mode from the run settings: fixed "持续" or "单次"; sweep
// "持续", "附带频谱", "多次" or "单次"; spectrum "持续".
QString RepeatText(int measMode);
