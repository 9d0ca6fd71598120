// The view's start-up: fonts, button pictures, the start-up setting files, the automatic-save
// folder, the receive-loss table and the two timers that drive everything afterwards.
#include <QDir>
#include <QFontMetrics>

#include <algorithm>
#include <climits>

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
#include "measure/CKesmarFormView.h"
#include "measure/FormPictures.h"

namespace {

constexpr long long kMsPerSecond = 1000;
const QString kFaceName = QStringLiteral("Arial Black");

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

// The panel's face in a character cell `height` pixels high with characters `width` pixels
// wide on average. The face has only a black weight, so every panel font is drawn black.
QFont PanelFont(int height, int width)
{
    QFont font(kFaceName);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Black);
    font.setPixelSize(height);
    const int cell = QFontMetrics(font).height();
    if (cell > 0)
        font.setPixelSize(std::max(1, height * height / cell));
    const int average = QFontMetrics(font).averageCharWidth();
    if (average > 0)
        font.setStretch(std::clamp(100 * width / average, 1, 4000));
    return font;
}

template <typename Apply>
void IfOpened(const SettingFile& file, Apply apply)
{
    if (const std::optional<QByteArray> text = file.readIfOpened())
        apply(*text);
}

void ReadYAxisRange()
{
    IfOpened(kDbmSetFile, [](const QByteArray& text) {
        const int lineEnd = text.indexOf('\n');
        const double bottom = LeadingDouble(lineEnd < 0 ? text : text.left(lineEnd));
        const double top = lineEnd < 0 ? 0.0 : LeadingDouble(text.mid(lineEnd + 1));
        const bool unset = bottom == 0.0 && top == 0.0;
        g_YAxisBottom = unset ? -150.0f : float(bottom);
        g_YAxisTop = unset ? -60.0f : float(top);
    });
}

void ReadTwoToneTime()
{
    IfOpened(kTwoToneTimeFile, [](const QByteArray& text) {
        if (text.isEmpty())
            return;
        // Seven digits of seconds reach past the int range in milliseconds.
        const long long ms = LeadingInt(text) * kMsPerSecond;
        g_nTwoToneTimeMs = int(std::clamp<long long>(ms, 1, INT_MAX));
    });
}

void ReadLineLosses()
{
    IfOpened(kTagImageOnlyFile, [](const QByteArray& text) { g_bImageOnly = text == "1" ? 1 : 0; });
    g_PathLoss = ReadPathLoss(kPathLossFile);
    g_PathLoss2 = ReadPathLoss(kPathLoss2File);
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

void ReadIntegerFile(const SettingFile& file, int& value)
{
    IfOpened(file, [&value](const QByteArray& text) { value = LeadingInt(text); });
}

void ReadReportAndSweepFiles()
{
    IfOpened(kReportLangFile, [](const QByteArray& text) { g_nReportLang = LeadingInt(text) != 0 ? 1 : 0; });
    IfOpened(kSweepTimesFile, [](const QByteArray& text) { g_nSweepTimes = std::max(LeadingInt(text), 1); });
    IfOpened(kSweepIntervalFile, [](const QByteArray& text) {
        g_nSweepInterval = g_nSweepIntervalSet = std::max(LeadingInt(text), 0);
    });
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
        int height;
        int width;
        const int* first;
        const int* last;
    };
    const FontUse uses[] = {
        {m_fontFreq, 32, 12, std::begin(kFreqFontControls), std::end(kFreqFontControls)},
        {m_fontText, 20, 9, std::begin(kTextFontControls), std::end(kTextFontControls)},
        {m_fontLabel, 25, 10, std::begin(kLabelFontControls), std::end(kLabelFontControls)},
        {m_fontResult, 140, 45, std::begin(kResultFontControls), std::end(kResultFontControls)},
    };
    for (const FontUse& use : uses) {
        use.font = PanelFont(use.height, use.width);
        for (const int* id = use.first; id != use.last; ++id)
            Control(*id)->setFont(use.font);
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
    if (const std::optional<float> limit = ReadAlarmLimitFile()) {
        g_AlarmLimit = *limit;
        g_AlarmLimitCopy = *limit;
    }
    m_alarmLevel = g_AlarmLimit;
    ShowAlarmLevel();
    ReadIntegerFile(kBeepVolumeFile, g_nBeepFreq);
    ReadIntegerFile(kUnderBeepVolumeFile, g_nUnderBeepFreq);
    ReadReportAndSweepFiles();
}
