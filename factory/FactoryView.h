#pragma once
#include <QString>

#include <span>

class CKesmarFormView;

// What the factory tools share about the view: the panel state kept in the switch buttons'
// captions, the tools' button captions, and small control helpers.
namespace FactoryView {

inline constexpr char kTestClosed[] = "测试";
inline constexpr char kTestOpen[] = "退出测试";
inline constexpr char kCalClosed[] = "校准";
inline constexpr char kCalOpen[] = "退出校准";
inline constexpr char kCalIdle[] = "校准";        // button 1232 while no power calibration runs
inline constexpr char kCalRunning[] = "停止校准";
inline constexpr char kRunning[] = "停止测量";    // button 1023 while a measurement runs
inline constexpr char kIdle[] = "启动测量";
inline constexpr char kFatigueIdle[] = "启动疲劳测试";
inline constexpr char kFatigueRunning[] = "停止疲劳测试";

bool TestPanelShown(const CKesmarFormView& view);
bool CalibrationPanelShown(const CKesmarFormView& view);
bool PowerCalibrationRunning(const CKesmarFormView& view);  // 1232 does not show "校准"
bool MeasurementShown(const CKesmarFormView& view);         // 1023 shows "停止测量"
// Nothing runs and no start waits for the queue or a connection.
bool MeasurementIdle(CKesmarFormView& view);
// A command typed by hand waits while a run or a factory sequence (a fatigue test's off period
// included) drives the analyzer: true after the message that says which.
bool RefusedWhileBusy(CKesmarFormView& view);  // and until the start-up dialogue ends
bool CaptionIs(const CKesmarFormView& view, int id, const char* text);
void SetCaption(CKesmarFormView& view, int id, const char* text);
void ShowControls(CKesmarFormView& view, std::span<const int> ids, bool show);
// Queues the off command of every tone the analyzer was last told to switch on.
void SwitchOffTonesOnWire();

// The controls of each panel, and the main controls they hide.
std::span<const int> TestPanelIds();
std::span<const int> CalibrationPanelIds();
std::span<const int> MainControlIds();

}  // namespace FactoryView
