#pragma once

// Texts of the measurement panel that several commands show or compare against.
inline constexpr char kFixedModeText[] = "点频模式";       // mode edit 1014 in fixed mode
inline constexpr char kReflectionText[] = "反射模式";      // port-mode edit
inline constexpr char kTransmissionText[] = "传输模式";
inline constexpr char kCalibrationIdleText[] = "校准";     // calibration buttons while idle
inline constexpr char kInitialisingText[] = "正在初始化，请稍等!";
inline constexpr char kStopFirstText[] = "\n请先停止测量！";
inline constexpr char kCannotSetText[] = "不能设置";  // a command refused in this state
// The end of a hardware initialisation, shown again to every start until the analyzer has
// been powered again and found.
inline constexpr char kRepowerFirstText[] = "初始化完成 \r\n请重新启动设备";
// The start-up dialogue did not come to its end (no band, no identity): the lamp stays unlit.
inline constexpr char kStartUpUnfinishedText[] = "设备初始化没有完成，请检查设备后重新连接。";
