#pragma once
class CKesmarFormView;

// The refusals that the set-up commands share. Each shows its message and returns true when
// the command must end.
namespace ConfigGuards {

// A run (button 1023 reads "停止测量") or a calibration (button 1232 does not read "校准"):
// "\n请先停止测量！"; any other factory sequence that runs: its own message.
bool RefuseWhileRunning(const CKesmarFormView& view);
// A factory panel holds the window at its own layout: "不能设置" while one is shown.
bool RefuseWhileFactoryPanelShown(const CKesmarFormView& view);

// A stop's tones-off still queued or awaiting its answer: "正在停止测量，请稍等!".
// What changes the band, the mode or the layout waits for the analyzer to be quiet first.
bool RefuseUntilStopAnswered(const CKesmarFormView& view);

// The unlit status lamp 1144 is shown until the start-up dialogue turns the green lamp on.
bool UnlitLampShown(const CKesmarFormView& view);

// The unlit lamp together with a loaded result file shown: "不能设置".
bool RefuseWhileFileShown(const CKesmarFormView& view);

// The start-up dialogue's status reply, which empties the queue, is still to come:
// "正在初始化，请稍等!" (LinkView::RefuseUntilDialogueEnds, the one refusal the view's own
// boxes and the dialogs' hosts give too). Every command that would queue a setting for the
// analyzer waits, so the setting shown is never one that was dropped.
bool RefuseUntilDialogueEnds(const CKesmarFormView& view);

// The analyzer's port is closed: "请先连接设备".
bool RefuseWhilePortClosed(const CKesmarFormView& view);

}  // namespace ConfigGuards
