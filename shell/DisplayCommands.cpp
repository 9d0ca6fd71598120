// The display and option commands: dBm/dBc, the DUT serial field, skins, histogram, the
// window layouts and image-only view, the alarm, stamp and beep switches, the shown sweep
// group and the two information boxes, with their menu ticks and flag files.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "common/AlarmLimitFile.h"
#include "common/Compensation.h"
#include "common/DisplaySettings.h"
#include "common/InstrumentIdentity.h"
#include "common/NumberFormat.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/ShellSettings.h"
#include "measure/CKesmarFormView.h"
#include "measure/FormLayout.h"
#include "platform/ActionTable.h"
#include "platform/MessageBoxes.h"
#include "platform/Skin.h"
#include "settings/AlarmLimitBounds.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
#include "shell/ConfigGuards.h"
#include "shell/DisplayRules.h"
#include "shell/ShownResult.h"
#include "shell/StartFlags.h"

namespace {

constexpr const char* kSelectBandText = "请选择频带";
constexpr const char* kUnequalTonesText = "Tone 1 和 Tone 2 的功率不同，不能设置 dBc";
constexpr const char* kLimitOutsideText = "告警门限换算为 %1 后不在 0 ~ -200 之间，请先修改告警门限";
constexpr const char* kCalibrationIdleText = "校准";
constexpr int kMarkerRefreshAsked = 10;
constexpr int kSkinWindowHeightLoss = 50;  // the skinned window keeps room for the task bar
constexpr int kPowerFileBytes = 16 * 5;

struct LayoutCommand {
    int commandId;
    int code;
};
constexpr LayoutCommand kLayoutCommands[] = {
    {ID_FIT_SCREEN, LAYOUT_SCREEN},        {ID_RES_1600X1200, LAYOUT_1600X1200},
    {ID_RES_1024X768, LAYOUT_1024X768},    {ID_RES_1920X1200, LAYOUT_1920X1200},
    {ID_RES_1440X900, LAYOUT_1440X900},    {ID_RES_1280X800, LAYOUT_1280X800},
    {ID_RES_1280X1024, LAYOUT_1280X1024},  {ID_RES_1024X600, LAYOUT_1024X600},
};

struct VolumeCommand {
    int commandId;
    int beepFreq;
};
constexpr VolumeCommand kVolumeCommands[] = {
    {ID_VOLUME_LARGE, 2200}, {ID_VOLUME_MEDIUM, 1500}, {ID_VOLUME_SMALL, 500}, {ID_VOLUME_NONE, 0}};

constexpr int kUnderBeepFreq = 1900;

// The tone powers dBc stands against: a shown file's own, measured with them (its line loss
// already taken off), or else the band's power file, which the next run sends.
DisplayRules::TonePowers DbcTonePowers(const QString& bandWord)
{
    if (g_bShowingFile != 0 && g_shownTones)
        return {g_shownTones->power1, g_shownTones->power2};
    return DisplayRules::ParseTonePowers(ReadSettingText(PowerSetupFileName(bandWord), kPowerFileBytes));
}

QSize PrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

// The screen size the skin and image-only commands take for the current layout code.
QSize CommandScreenSize()
{
    std::optional<QSize> custom;
    if (IsCustomLayoutCode(g_nLayout)) {
        if (const std::optional<QByteArray> text = kResolutionCustomFile.readIfOpened())
            custom = ParseCustomSize(*text);
    }
    return DisplayRules::LayoutScreenSize(g_nLayout, PrimaryScreenSize(), custom);
}

void WriteWarningFiles()
{
    kTagWarningStampOnFile.write(CFormatBytes("%.1d", g_bWarningStampOn));
    kTagWarningOnFile.write(CFormatBytes("%.1d", g_bWarningOn));
}

// The switches' files, then the view: a verdict taken while the alarm check was off judged
// nothing against the line, so the check coming back on judges the shown result again.
void AlarmSwitched(CKesmarFormView* view, int warningBefore)
{
    WriteWarningFiles();
    if (!view)
        return;
    if (warningBefore != 0 && g_bWarningOn == 0)
        view->RejudgeVerdict();
    view->update();
}

void ShowUnitAgain(CKesmarFormView& view) { view.UpdateData(false); }

}  // namespace

void CMainFrame::RegisterDisplayCommands()
{
    m_actions->SetHandler(ID_DBM_DBC, [this] { OnDbmDbc(); });
    m_actions->SetUpdater(ID_DBM_DBC, [] { return g_DbcMode == 1; });
    m_actions->SetHandler(ID_SERIAL_NUMBER_FIELD, [this] { OnSerialNumberField(); });
    m_actions->SetHandler(ID_SKIN_VIVID, [this] { OnSkinVivid(); });
    m_actions->SetUpdater(ID_SKIN_VIVID, [this] { return m_skin == SKIN_VIVID; });
    m_actions->SetHandler(ID_SKIN_BLUEGRAY, [this] { OnSkinBlueGray(); });
    m_actions->SetUpdater(ID_SKIN_BLUEGRAY, [this] { return m_skin == SKIN_BLUEGREY; });
    m_actions->SetHandler(ID_SKIN_DYNAMIC, [this] { OnSkinDynamic(); });
    m_actions->SetUpdater(ID_SKIN_DYNAMIC, [this] { return m_skin == SKIN_DYNAMIC; });
    m_actions->SetHandler(ID_HISTOGRAM, [this] { OnHistogram(); });
    m_actions->SetUpdater(ID_HISTOGRAM, [] { return g_bHistogram == 1; });
    for (const LayoutCommand& command : kLayoutCommands) {
        const int code = command.code;
        m_actions->SetHandler(command.commandId, [this, code] {
            if (!RefuseLayoutChange())
                ApplyLayoutCode(code);
        });
        m_actions->SetUpdater(command.commandId, [code] { return g_nLayout == code; });
    }
    m_actions->SetHandler(ID_IMAGE_ONLY, [this] { OnImageOnly(); });
    m_actions->SetUpdater(ID_IMAGE_ONLY, [] { return g_bImageOnly == 1; });
    m_actions->SetHandler(ID_ALARM_ON_OFF, [this] { OnAlarmOnOff(); });
    m_actions->SetUpdater(ID_ALARM_ON_OFF, [] { return g_bWarningOn == 0; });
    m_actions->SetHandler(ID_ALARM_STAMP_ON_OFF, [this] { OnAlarmStampOnOff(); });
    m_actions->SetUpdater(ID_ALARM_STAMP_ON_OFF, [] { return g_bWarningStampOn == 0; });
    for (const VolumeCommand& command : kVolumeCommands) {
        const int freq = command.beepFreq;
        m_actions->SetHandler(command.commandId, [this, freq] { OnVolume(freq); });
        m_actions->SetUpdater(command.commandId, [freq] { return g_nBeepFreq == freq; });
    }
    m_actions->SetHandler(ID_UNDER_ALARM_BEEP, [this] { OnUnderAlarmBeep(); });
    m_actions->SetUpdater(ID_UNDER_ALARM_BEEP, [] { return g_nUnderBeepFreq != 0; });
    for (int group = 1; group <= DisplayRules::kMenuSweepGroups; ++group) {
        const int commandId = group == 10 ? int(ID_SWEEP_GROUP_10) : ID_SWEEP_GROUP_1 + group - 1;
        m_actions->SetHandler(commandId, [this, group] { OnSweepGroup(group); });
        m_actions->SetUpdater(commandId, [group] { return g_nShowSweepGroup == group; });
    }
    m_actions->SetHandler(ID_SHOW_DEVICE_SERIAL, [this] { OnShowDeviceSerial(); });
    m_actions->SetHandler(ID_SHOW_DEVICE_NAME, [this] { OnShowDeviceName(); });
}

// ---- dBm / dBc ----

void CMainFrame::OnDbmDbc()
{
    // A run, a calibration or a read-back holds its limit (or the operator's, kept aside for its
    // end) in the unit it started in: the unit waits for its end, as the set-up does.
    CKesmarFormView* view = GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view))
        return;
    if (g_DbcMode == 1) {
        if (RefuseLimitOutsideBounds(g_AlarmLimit + g_DbcReference, "dBm", kLimitOutsideText))
            return;
        ShowUnitLabels(*view, false);
        g_DbcMode = 0;
        kUnitFlag.write("0");
        ShiftViewReadouts(*view, g_DbcReference);
        view->ShiftAlarmLevel(g_DbcReference);
        g_AlarmLimit += g_DbcReference;
        ShowUnitAgain(*view);
    } else {
        if (!DisplayRules::BandEntersDbc(m_bandIndex)) {
            AfxMessageBox(QString::fromUtf8(kSelectBandText));
            return;
        }
        const DisplayRules::TonePowers tones = DbcTonePowers(BandWord());
        g_DbcReference = tones.tone1;
        if (!DisplayRules::TonesEqualForDbc(tones)) {
            AfxMessageBox(QString::fromUtf8(kUnequalTonesText));
            return;
        }
        if (RefuseLimitOutsideBounds(g_AlarmLimit - (tones.tone1 - ShownPathLoss()), "dBc", kLimitOutsideText))
            return;
        g_DbcMode = 1;
        kUnitFlag.write("1");
        ShowUnitLabels(*view, true);
        g_DbcReference = tones.tone1 - ShownPathLoss();
        ShiftViewReadouts(*view, -g_DbcReference);
        view->ShiftAlarmLevel(-g_DbcReference);
        g_AlarmLimit -= g_DbcReference;
        ShowUnitAgain(*view);
    }
    view->m_graph.update();
    g_nMarkerRefresh = kMarkerRefreshAsked;
}

// ---- the DUT serial field ----

void CMainFrame::OnSerialNumberField()
{
    CKesmarFormView* view = GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view))
        return;
    ShowSerialField(*view, g_bShowSerialNo == 0);
    view->UpdateData(false);
}

// ---- skins ----

void CMainFrame::OnSkinVivid()
{
    if (m_skin != SKIN_VIVID) {
        m_skin = SKIN_VIVID;
        LoadSkin(SkinPath(SKIN_VIVID));
        PlaceSkinnedWindow();
    }
    kSkinFile.write(CFormatBytes("%.7d", m_skin));
}

void CMainFrame::OnSkinBlueGray() { ToggleSkin(SKIN_BLUEGREY); }
void CMainFrame::OnSkinDynamic() { ToggleSkin(SKIN_DYNAMIC); }

// The blue-grey and dynamic commands switch their skin on, or back to the vivid one when it
// is already on.
void CMainFrame::ToggleSkin(int skin)
{
    m_skin = m_skin == skin ? int(SKIN_VIVID) : skin;
    LoadSkin(SkinPath(m_skin));
    PlaceSkinnedWindow();
    kSkinFile.write(CFormatBytes("%.7d", m_skin));
}

// The frame is drawn again in the new skin: hidden and shown at its place, then sized for
// the current layout's screen.
void CMainFrame::PlaceSkinnedWindow()
{
    const QRect placement = normalGeometry();
    hide();
    setGeometry(placement);
    showNormal();
    const QSize screen = CommandScreenSize();
    if (DisplayRules::FitsSkinnedWindow(screen)) {
        g_bTrackCustomSize = 0;
        const QScreen* primary = QGuiApplication::primaryScreen();
        move(primary ? primary->geometry().topLeft() : QPoint());
        resize(screen.width(), screen.height() - kSkinWindowHeightLoss);
        repaint();
    } else {
        ApplyLayoutCode(LAYOUT_SCREEN);
    }
}

// ---- histogram, layouts, image only ----

void CMainFrame::OnHistogram()
{
    CKesmarFormView* view = GetActiveView();
    if (!view)
        return;
    g_bHistogram = g_bHistogram ? 0 : 1;
    kHistogramFlag.write(QByteArray::number(g_bHistogram));
    view->m_graph.update();
}

// A run's time base is fixed at its start; the layout commands wait for the run and its stop to
// be over, as the other configuration commands do, and for the factory panels to close.
bool CMainFrame::RefuseLayoutChange()
{
    CKesmarFormView* view = GetActiveView();
    return view && (ConfigGuards::RefuseWhileRunning(*view) || ConfigGuards::RefuseUntilStopAnswered(*view) ||
                    ConfigGuards::RefuseWhileFactoryPanelShown(*view));
}

void CMainFrame::ApplyLayoutCode(int code)
{
    g_nLayout = code;
    if (CKesmarFormView* view = GetActiveView()) {
        g_bTrackCustomSize = 0;
        view->LayoutControls();
        g_nLayout = code;  // the layout's own size handling may have chosen another code
    }
}

void CMainFrame::OnImageOnly()
{
    const QSize screen = DisplayRules::ImageOnlyScreenSize(g_nLayout, CommandScreenSize());
    CKesmarFormView* view = GetActiveView();
    if (!DisplayRules::FitsSkinnedWindow(screen) || !view ||
        view->ControlCaption(IDC_CAL_PANEL) != QString::fromUtf8(kCalibrationIdleText))
        return;
    g_bTrackCustomSize = 0;
    g_bImageOnly = g_bImageOnly ? 0 : 1;
    view->LayoutControls();
    kTagImageOnlyFile.write(g_bImageOnly ? "1" : "0");
}

// ---- alarm, stamp and beeps ----

void CMainFrame::OnAlarmOnOff()
{
    const int warningBefore = g_bWarningOn;
    if (g_bWarningOn == 1) {
        g_bWarningOn = 0;
    } else {
        g_bWarningOn = 1;
        g_bWarningStampOn = 1;  // the stamp goes off with the alarm
    }
    AlarmSwitched(GetActiveView(), warningBefore);
}

void CMainFrame::OnAlarmStampOnOff()
{
    const int warningBefore = g_bWarningOn;
    if (g_bWarningStampOn == 1) {
        g_bWarningStampOn = 0;
        g_bWarningOn = 0;  // the stamp needs the alarm check
    } else {
        g_bWarningStampOn = 1;
    }
    AlarmSwitched(GetActiveView(), warningBefore);
}

void CMainFrame::OnVolume(int beepFreq)
{
    g_nBeepFreq = beepFreq;
    kBeepVolumeFile.write(CFormatBytes("%.4d", beepFreq));
}

void CMainFrame::OnUnderAlarmBeep()
{
    g_nUnderBeepFreq = g_nUnderBeepFreq == 0 ? kUnderBeepFreq : 0;
    kUnderBeepVolumeFile.write(CFormatBytes("%.4d", g_nUnderBeepFreq));
}

// ---- the shown sweep group ----

// The verdict belongs to the run, not to the group shown: it stays as it is.
void CMainFrame::OnSweepGroup(int group)
{
    if (!DisplayRules::SweepGroupReacts(group, g_nSweepTimes))
        return;
    CKesmarFormView* view = GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view))
        return;
    g_nShowSweepGroup = g_nShowSweepGroup == group ? 0 : group;
    view->m_graph.update();
}

// ---- information boxes ----

void CMainFrame::OnShowDeviceSerial() { AfxMessageBox(DeviceSN); }

void CMainFrame::OnShowDeviceName()
{
    if (GetActiveView())
        AfxMessageBox(g_strModelDesc);
}
