// The band menu: each select command checks the run state, the start-up dialogue, the
// installation number and the analyzer's model and firmware, queues the band-path command
// and sets the band up. One routine serves all of them, driven by the command's record.
#include <QString>

#include <algorithm>

#include "common/BandTable.h"
#include "common/CurveMarkers.h"
#include "common/DeviceCommandQueue.h"
#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "common/InstallInfo.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/PanelTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/ActionTable.h"
#include "platform/MessageBoxes.h"
#include "shell/BandSelectTable.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
#include "shell/ConfigGuards.h"

namespace {

constexpr char kAfterStartUp[] = "请在初始化完成后选择频带.";
constexpr char kModelRefused[] = "此机型不能选择此频带";
constexpr char kPcsQuestion[] = "选择PCS频段？ 是--PCS，否--AWS";
constexpr char kPcsCaption[] = "确认频段PCS/AWS";
constexpr char kNoLimitModel[] = "QX-1100";
constexpr double kQueueResetAbove = 5.9;
constexpr float kWcsFirmwareFloor = 6.14f;  // WCS needs firmware 6.2 or later

// Whether a zero installation number makes the command rescan the port.
enum class InstallTest {
    SkipQx1100,  // not read for a QX-1100
    AllModels,
    NotTested,
    ScanAndGoOn,  // the port scan starts and the command goes on
};

// When the queue and the run's data are cleared before the band-path command.
enum class QueueReset {
    AboveFirmware59,
    Range4Only,  // firmware 6.0 and later; the point tables stay
    Always,      // the point tables stay
};

enum BandFlags : unsigned {
    kNoFlags = 0,
    kAsksPcsOrAws = 1,     // the PCS item: PCS or AWS on the same band path
    kPcsPathIsAws = 2,     // the 1900 MHz band path serves as AWS once the band is chosen
    kWcsFloor = 4,         // refused below firmware 6.14
    kForcesIm3Fixed = 8,   // TD-SCDMA-A measures IM3 in fixed mode only
};

struct BandCommand {
    int commandId;
    int band;
    InstallTest install;
    QueueReset reset;
    unsigned flags;
};

constexpr BandCommand kBandCommands[] = {
    {ID_AMPS_SEL, BAND_AMPS, InstallTest::SkipQx1100, QueueReset::AboveFirmware59, kNoFlags},
    {ID_EGSM_SEL, BAND_EGSM, InstallTest::SkipQx1100, QueueReset::AboveFirmware59, kNoFlags},
    {ID_LTE_SEL, BAND_LTE700, InstallTest::SkipQx1100, QueueReset::AboveFirmware59, kNoFlags},
    {ID_DCS_SEL, BAND_DCS, InstallTest::AllModels, QueueReset::AboveFirmware59, kNoFlags},
    {ID_UMTS_SEL, BAND_UMTS, InstallTest::AllModels, QueueReset::AboveFirmware59, kNoFlags},
    {ID_PCS_SEL, BAND_PCS, InstallTest::AllModels, QueueReset::AboveFirmware59, kAsksPcsOrAws},
    {ID_WIMAX_SEL, BAND_WIMAX, InstallTest::AllModels, QueueReset::AboveFirmware59, kNoFlags},
    {ID_TDA_SEL, BAND_TDA, InstallTest::AllModels, QueueReset::AboveFirmware59, kForcesIm3Fixed},
    {ID_TDF_SEL, BAND_TDF, InstallTest::AllModels, QueueReset::AboveFirmware59, kNoFlags},
    {ID_UMTS2_SEL, BAND_UMTS2, InstallTest::AllModels, QueueReset::AboveFirmware59, kNoFlags},
    {ID_DIGDIV_SEL, BAND_DIGDIV, InstallTest::NotTested, QueueReset::AboveFirmware59, kNoFlags},
    {ID_AWS_SEL, BAND_AWS, InstallTest::AllModels, QueueReset::Range4Only, kPcsPathIsAws},
    {ID_TDE_SEL, BAND_TDE, InstallTest::AllModels, QueueReset::AboveFirmware59, kNoFlags},
    {ID_WIFI_SEL, BAND_WIFI, InstallTest::AllModels, QueueReset::AboveFirmware59, kNoFlags},
    {ID_TETRA390_SEL, BAND_TETRA390, InstallTest::ScanAndGoOn, QueueReset::AboveFirmware59, kNoFlags},
    {ID_TETRA392_SEL, BAND_TETRA392, InstallTest::ScanAndGoOn, QueueReset::AboveFirmware59, kNoFlags},
    {ID_LTE700L_SEL, BAND_LTE700L, InstallTest::NotTested, QueueReset::AboveFirmware59, kNoFlags},
    {ID_LTE700U_SEL, BAND_LTE700U, InstallTest::NotTested, QueueReset::AboveFirmware59, kNoFlags},
    {ID_WCS_SEL, BAND_WCS, InstallTest::AllModels, QueueReset::Always, kPcsPathIsAws | kWcsFloor},
};

const BandCommand* FindCommand(int commandId)
{
    for (const BandCommand& command : kBandCommands) {
        if (command.commandId == commandId)
            return &command;
    }
    return nullptr;
}

void Show(const char* message) { AfxMessageBox(QString::fromUtf8(message)); }

// True when a zero installation number ends the command (after starting the port scan).
bool InstallNumberStops(const BandCommand& command, CKesmarFormView& view, const QString& model)
{
    if (command.install == InstallTest::NotTested)
        return false;
    if (command.install == InstallTest::SkipQx1100 && model == QLatin1String(kNoLimitModel))
        return false;
    const std::optional<InstallInfo> info = ReadInstallInfo(kInstallInfoFull);
    if (!info || !info->IsInstallNumberZero())
        return false;
    view.ScanComm();
    if (command.install == InstallTest::ScanAndGoOn)
        return false;
    view.UpdateData(false);
    return true;
}

bool QueueResetRuns(QueueReset reset)
{
    switch (reset) {
    case QueueReset::AboveFirmware59:
        return FirmVersion > kQueueResetAbove;
    case QueueReset::Range4Only:
        return FirmwareRangeOf(FirmVersion) == FirmwareRange::V4;
    case QueueReset::Always:
        return true;
    }
    return false;
}

// The queue and the run's data start afresh; the tones-off of a stop still go out first. The
// command in flight is left alone: its reply is still read as the reply of what was sent.
void ResetQueueAndRunData(bool clearPointTables)
{
    ResetQueueKeepingStops();
    std::fill(std::begin(fimStd), std::end(fimStd), 0.0f);
    if (clearPointTables)
        std::fill(std::begin(fimSWeepStdPoint), std::end(fimSWeepStdPoint), 0);
    std::fill(std::begin(StoreData), std::end(StoreData), 0.0f);
    g_nResultStatus = RESULT_NONE;
}

}  // namespace

void CMainFrame::RegisterBandCommands()
{
    for (const BandCommand& command : kBandCommands) {
        const int id = command.commandId;
        const int band = command.band;
        m_actions->SetHandler(id, [this, id] { OnBandCommand(id); });
        if (band == BAND_PCS)  // the item stands for both uses of the 1900 MHz band path
            m_actions->SetUpdater(id, [this] { return TickedBand() == BAND_PCS || TickedBand() == BAND_AWS; });
        else
            m_actions->SetUpdater(id, [this, band] { return TickedBand() == band; });
    }
}

void CMainFrame::OnBandCommand(int commandId)
{
    const BandCommand* command = FindCommand(commandId);
    if (!command)
        return;
    // The flag changes only with a band actually chosen: a refused command leaves the
    // reply parser reading the band path as the band in use.
    bool pcsPathIsAws = (command->flags & kPcsPathIsAws) != 0;
    if (command->flags & kAsksPcsOrAws) {
        const int answer = MessageBoxWithCaption(this, QString::fromUtf8(kPcsQuestion),
                                                 QString::fromUtf8(kPcsCaption), MB_YESNOCANCEL);
        if (answer == IDNO)
            OnBandCommand(ID_AWS_SEL);
        if (answer != IDYES)
            return;
        pcsPathIsAws = false;
    }

    CKesmarFormView* view = GetActiveView();
    if (!view || ConfigGuards::RefuseWhileRunning(*view) || ConfigGuards::RefuseUntilStopAnswered(*view))
        return;
    if (ConfigGuards::UnlitLampShown(*view)) {
        Show(kAfterStartUp);
        return;
    }
    // The lamp turns green at the band set-up's first answer, before the dialogue's status.
    if (ConfigGuards::RefuseUntilDialogueEnds(*view))
        return;
    // Only the band in use, ticked as such, is dropped; a band the tick does not show is
    // chosen (the band in use too, while the tick shows a TETRA set-up), and so is a shown
    // result's band that the analyzer is not on.
    const bool inUse = !m_bandOfShownFile || command->band == g_nAnalyzerBand;
    if (inUse && m_bandIndex == command->band && TickedBand() == command->band) {
        SelectBand(BAND_NONE);
        g_nAnalyzerBand = BAND_NONE;  // the path's next report names the band again
        g_strAnalyzerBandModel.clear();
        view->m_Band_sel = BandTextOf(BAND_NONE);
        view->UpdateData(false);
        return;
    }
    const QString model = view->m_devType;
    if (InstallNumberStops(*command, *view, model))
        return;
    if ((command->flags & kWcsFloor) && FirmVersion < kWcsFirmwareFloor) {
        Show(kModelRefused);
        return;
    }
    const std::optional<int> path = BandPathFor(command->band, model, FirmVersion);
    if (!path) {
        Show(kModelRefused);
        return;
    }
    if (QueueResetRuns(command->reset))
        ResetQueueAndRunData(command->reset == QueueReset::AboveFirmware59);
    g_strSabCommand = Protocol::BandPathCommand(*path);
    PushCommand(g_strSabCommand);

    SelectBand(command->band);
    g_nAnalyzerBand = command->band;
    g_strAnalyzerBandModel = model;
    view->m_Band_sel = BandTextOf(command->band);
    if (command->flags & (kAsksPcsOrAws | kPcsPathIsAws))
        g_bPcsPathIsAws = pcsPathIsAws ? 1 : 0;
    if (command->flags & kForcesIm3Fixed)
        LinkView::ForceIm3Fixed(this, *view);
    ResetMeasurementView();
    view->UpdateData(false);
}

void CMainFrame::ResetMeasurementView()
{
    CKesmarFormView* view = GetActiveView();
    if (!view)
        return;
    if (g_bFileStripShown)
        view->ToggleFileStrip();
    ClearMarkerTexts();
    ClearLoadedFiles();
    ClearRunProgress();
    view->ClearStoredCurves();
    view->HardBandInit();
}
