// The view's start-up: fonts, button pictures, the start-up setting files, the automatic-save
// folder, the receive-loss table and the two timers that drive everything afterwards.
#include <QDir>
#include <QLineEdit>

#include <algorithm>

#include "common/AccessModes.h"
#include "common/AlarmLimitFile.h"
#include "common/AutoSave.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "common/InstallInfo.h"
#include "common/InstrumentLinkState.h"
#include "common/RunSettings.h"
#include "common/SettingBounds.h"
#include "measure/CKesmarFormView.h"
#include "measure/FormPictures.h"
#include "measure/FormTemplate.h"
#include "measure/PanelFonts.h"
#include "measure/SettingFileChecks.h"
#include "platform/Skin.h"

namespace {

// Pictures the buttons keep from the start.
constexpr int kStartPicture = 179;
constexpr int kExitPicture = 212;
constexpr int kScanPicture = 213;

constexpr int kFreqFontControls[] = {1051, 1050, 1017, 1016, 1125, 1019};
constexpr int kTextFontControls[] = {1032, 1031, 1035, 1034, 1038, 1037, 1055, 1027,
                                     1012, 1010, 1000, 1078, 1011, 1377, 1013};
constexpr int kLabelFontControls[] = {1368, 1370, 1374, 1375, 1376, 1371, 1014, 1130, 1015, 1131,
                                      1136, 1135, 1138, 1137, 1140, 1139, 1141, 1078, 1023, 1000};
constexpr int kResultFontControls[] = {1022};
constexpr int kCompensationLabels[] = {1368, 1370, 1371, 1374, 1375, 1376};
constexpr int kCompensationEdits[] = {1369, 1372, 1373};
constexpr int kSmallButtons[] = {1045, 1126, 1127, 1128, 1129, 1272, 1273, 1274, 1275, 1276};

template <typename Apply>
void IfOpened(const SettingFile& file, Apply apply)
{
    if (const std::optional<QByteArray> text = file.readIfOpened())
        apply(*text);
}

// The whole number a number file holds as its writer writes it (an empty file reads 0); a
// text that is no such number is refused and its file named, so that no letters or stray
// bytes are taken for a 0 the operator never set.
std::optional<int> CheckedInteger(const SettingFile& file, const QByteArray& text)
{
    if (text.isEmpty())
        return 0;
    if (HoldsWholeNumber(text))
        return LeadingInt(text);
    ReportRefusedSettingFile(QString::fromLatin1(file.name));
    return std::nullopt;
}

void ReadYAxisRange()
{
    IfOpened(kDbmSetFile, [](const QByteArray& text) {
        const int lineEnd = text.indexOf('\n');
        const QByteArray bottomLine = lineEnd < 0 ? text : text.left(lineEnd);
        const QByteArray topLine = lineEnd < 0 ? QByteArray() : text.mid(lineEnd + 1);
        if (!HoldsNumberOrNothing(bottomLine) || !HoldsNumberOrNothing(topLine)) {
            ReportRefusedSettingFile(QString::fromLatin1(kDbmSetFile.name), SettingRefusal::NotNumber);
            return;
        }
        const double bottom = LeadingDouble(bottomLine);
        const double top = LeadingDouble(topLine);
        const bool unset = bottom == 0.0 && top == 0.0;
        g_YAxisBottom = unset ? -150.0f : float(bottom);
        g_YAxisTop = unset ? -60.0f : float(top);
    });
}

void ReadTwoToneTime()
{
    IfOpened(kTwoToneTimeFile, [](const QByteArray& text) {
        bool refused = false;
        if (const std::optional<int> ms = TwoToneTimeMsFromFile(text, refused))
            g_nTwoToneTimeMs = *ms;
        if (refused)
            ReportRefusedSettingFile(QString::fromLatin1(kTwoToneTimeFile.name));
    });
}

// A line loss the loss dialogs would not take is refused: no loss is added then.
float CheckedPathLoss(const SettingFile& file)
{
    const std::optional<int> tenths = CheckedInteger(file, file.read());
    if (!tenths)
        return 0.0f;
    const float loss = static_cast<float>(*tenths / 10.0);
    if (loss >= 0.0f && double(loss) <= kMaxLossDb)
        return loss;
    ReportRefusedSettingFile(QString::fromLatin1(file.name));
    return 0.0f;
}

void ReadLineLosses()
{
    IfOpened(kTagImageOnlyFile, [](const QByteArray& text) { g_bImageOnly = text == "1" ? 1 : 0; });
    g_PathLoss = CheckedPathLoss(kPathLossFile);
    g_PathLoss2 = CheckedPathLoss(kPathLoss2File);
    const std::optional<InstallInfo> install = ReadInstallInfo(kInstallInfoShort);
    if (install && install->IsInstallNumberZero())
        g_PathLoss2 = 0.0f;
}

void ReadFolders()
{
    g_strLastBmpPath = ReadLastPath(kLastBmpPathFile).value_or(QString());
    g_strLastJpgPath = ReadLastPath(kLastJpgPathFile).value_or(QString());
    g_strLastPdfPath = ReadLastPath(kLastPdfPathFile).value_or(QString());
    ReadAutoSaveDir();
    // Stored folders may use either separator.
    QDir().mkdir(QString(g_AutoSaveDir).replace(QLatin1Char('\\'), QLatin1Char('/')));
    LastLoadPath = ReadLastPath(kLastLoadPathFile).value_or(QString());
}

// The whole number a number file holds, given to `apply` unless the file was refused.
template <typename Apply>
void IfInteger(const SettingFile& file, Apply apply)
{
    IfOpened(file, [&file, &apply](const QByteArray& text) {
        if (const std::optional<int> value = CheckedInteger(file, text))
            apply(*value);
    });
}

void ReadIntegerFile(const SettingFile& file, int& value)
{
    IfInteger(file, [&value](int read) { value = read; });
}

void ReadReportAndSweepFiles()
{
    IfInteger(kReportLangFile, [](int language) { g_nReportLang = language != 0 ? 1 : 0; });
    IfInteger(kSweepTimesFile, [](int sweeps) {
        if (sweeps > kMaxSweepTimes)
            ReportRefusedSettingFile(QString::fromLatin1(kSweepTimesFile.name));  // the one sweep stays
        else
            g_nSweepTimes = std::max(sweeps, 1);
    });
    IfInteger(kSweepIntervalFile, [](int interval) { g_nSweepInterval = g_nSweepIntervalSet = std::max(interval, 0); });
}

void SelectFirstSweepGroupForMarkers()
{
    for (int* selection : {g_nMarkerUpSel1, g_nMarkerUpSel2, g_nMarkerUpSel3, g_nMarkerDownSel1,
                           g_nMarkerDownSel2, g_nMarkerDownSel3})
        selection[0] = 1;
}

}  // namespace

void CKesmarFormView::OnInitialUpdate()
{
    if (g_nInitialUpdateCount >= 1) {
        // The framework's later initial updates only repaint the curve.
        m_graph.update();
    } else {
        if (kUserModeFile.read() == "1")
            ShowLoginDialog();
        CreateFonts();
        ++g_nInitialUpdateCount;
        static_cast<PictureButton*>(m_btnStartStop)->SetPicture(kStartPicture);
        static_cast<PictureButton*>(Control(IDC_EXIT))->SetPicture(kExitPicture);
        static_cast<PictureButton*>(m_btnScan)->SetPicture(kScanPicture);
        StartCurvePowerTextTimer();
        ReadSettingsBeforeTimers();
        g_isSWStart = 1;
        m_timers.SetTimer(TimerId::scanCommtimer, kScanCommTimerPeriodMs);
        m_timers.SetTimer(TimerId::LayoutTimer, kLayoutTimerPeriodMs);
        SelectFirstSweepGroupForMarkers();
        ReadSettingsAfterTimers();
    }
    g_SettingsChanged = 1;
    UpdateData(false);
}

void CKesmarFormView::CreateFonts()
{
    struct FontUse {
        QFont& font;
        PanelFontRole role;
        const int* first;
        const int* last;
    };
    const FontUse uses[] = {
        {m_fontFreq, PanelFontRole::Freq, std::begin(kFreqFontControls), std::end(kFreqFontControls)},
        {m_fontText, PanelFontRole::Text, std::begin(kTextFontControls), std::end(kTextFontControls)},
        {m_fontLabel, PanelFontRole::Label, std::begin(kLabelFontControls), std::end(kLabelFontControls)},
        {m_fontResult, PanelFontRole::Result, std::begin(kResultFontControls), std::end(kResultFontControls)},
    };
    for (const FontUse& use : uses) {
        use.font = PanelFont(use.role);
        for (const int* id = use.first; id != use.last; ++id)
            SetOwnFont(Control(*id), use.font);
    }
    // The compensation line's labels share a row 13 pixels high: the label font's look at
    // the size that row holds.
    for (int id : kCompensationLabels)
        SetOwnFont(Control(id), CompensationLineFont());
    // The compensation edits are as tall as the line's row allows on a 1000-pixel screen, and
    // no taller: their text stands at their top, as the panel's other edits of that time did.
    for (int id : kCompensationEdits) {
        SetOwnFont(Control(id), CompensationLineFont());
        if (auto* edit = qobject_cast<QLineEdit*>(Control(id)))
            edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The y-range and file strip buttons are 20 pixels wide: no skin's padding may take the
    // room of their captions.
    for (int id : kSmallButtons) {
        SetOwnFont(Control(id), SmallButtonFont());
        KeepSkinPaddingOff(Control(id));
    }
    // The factory tools' buttons and their two switches keep their template widths, which
    // their captions fill in some editions.
    for (const ControlSpec& entry : FormTemplate()) {
        const bool factorySwitch = entry.id == IDC_CAL_PANEL || entry.id == IDC_FATIGUE_PANEL;
        if (entry.kind == ControlKind::PushButton && (entry.panel == FormPanel::Factory || factorySwitch))
            KeepSkinPaddingOff(Control(entry.id));
    }
}

void CKesmarFormView::ReadSettingsBeforeTimers()
{
    ReadYAxisRange();
    ReadTwoToneTime();
    ReadLineLosses();
    ReadFolders();
    ReadRxLossTable();
}

void CKesmarFormView::ReadRxLossTable()
{
    IfOpened(kRxLossConfFile, [this](const QByteArray& text) {
        if (!RxLossTableSound(text))
            ReportRefusedSettingFile(QString::fromLatin1(kRxLossConfFile.name));
        if (const std::optional<RxLossArray> losses = ParseRxLossTable(text)) {
            for (const RxLossRow& row : kRxLossRows)
                m_rxLoss[row.slot] = (*losses)[row.slot];
        }
    });
}

void CKesmarFormView::ReadSettingsAfterTimers()
{
    ReadIntegerFile(kTagWarningOnFile, g_bWarningOn);
    ReadIntegerFile(kTagWarningStampOnFile, g_bWarningStampOn);
    if (const std::optional<AlarmFileLimit> read = ReadAlarmLimitFile()) {
        // A limit the alarm dialog would not have stored is no limit: the initial one judges.
        if (read->kind == AlarmFileLimit::Value)
            g_AlarmLimit = read->limit;
        else if (read->kind != AlarmFileLimit::Empty)
            ReportRefusedSettingFile(QString::fromLatin1(kAlarmUpFile.name), read->kind == AlarmFileLimit::NotNumber
                                                                                 ? SettingRefusal::NotNumber
                                                                                 : SettingRefusal::OutOfRange);
        g_AlarmLimitCopy = g_AlarmLimit;
    }
    SetAlarmLevel(g_AlarmLimit);
    ReadIntegerFile(kBeepVolumeFile, g_nBeepFreq);
    ReadIntegerFile(kUnderBeepVolumeFile, g_nUnderBeepFreq);
    ReadReportAndSweepFiles();
}
