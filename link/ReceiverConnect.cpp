// Connecting the external receiver: stored address, address scan, USB sensor, identity and
// set-up; and the reconnect that asks the operator first.
#include "common/Edition.h"
#include "common/ExternalReceiver.h"
#include "common/TraceOut.h"
#include "link/AnalyzerSetup.h"
#include "link/ExternalReceivers.h"
#include "platform/MessageBoxes.h"
#include "platform/PowerSensor.h"
#include "platform/Visa.h"

namespace {

constexpr char kAskRetryText[] = "与 R&S 频谱仪通信失败 \n重试";
constexpr char kAskRetryCaption[] = "扫描 R&S 频谱仪设备";
constexpr char kNoResourceManagerText[] = "无法开启 VISA 资源管理器的任务！\n";
constexpr char kNoInstrumentText[] = "无法开启设备\n";
constexpr char kNoParametersText[] = "无法设置设备参数\n";

constexpr double kSensorApertureS = 0.01;
constexpr double kSensorNoiseRatio = 0.1;
constexpr double kSensorTimeLimitS = 64.0;

bool OpenResourceManager()
{
    ViSession rm = VI_NULL;
    g_nVisaStatus = viOpenDefaultRM(&rm);
    g_hVisaRM = rm;
    return g_nVisaStatus >= VI_SUCCESS;
}

// Opens the resource into g_hVisaInstr and writes the probe. A session that did not take it
// is closed again, so a scan leaves nothing open behind it.
ViStatus OpenAndProbe(const QString& resource)
{
    ViSession vi = VI_NULL;
    g_nVisaStatus = viOpen(g_hVisaRM, resource.toLatin1().constData(), VI_NO_LOCK, 0, &vi);
    g_hVisaInstr = vi;
    if (g_nVisaStatus < VI_SUCCESS)
        return g_nVisaStatus;
    g_nVisaStatus = viWrite(g_hVisaInstr, kProbeCommand, sizeof kProbeCommand - 1, &g_nVisaRetCount);
    if (g_nVisaStatus != VI_SUCCESS) {
        viClose(g_hVisaInstr);
        g_hVisaInstr = VI_NULL;
    }
    return g_nVisaStatus;
}

// The stored address answers, or the scan finds one.
bool FindInstrument()
{
    const auto address = ReceiverAddress();
    if (address && OpenAndProbe(*address) == VI_SUCCESS)
        return true;
    if (!address)
        g_nVisaStatus = VI_ERROR_INV_RSRC_NAME;
    return ScanGpibAddresses();
}

void CloseSensorSession()
{
    if (g_hNrpSession == 0)
        return;
    rsnrpz_close(g_hNrpSession);
    g_hNrpSession = 0;
}

void ConnectSensor()
{
    CloseSensorSession();
    NrpSession session = 0;
    if (rsnrpz_init(kSensorResource, true, true, &session) != NRP_SUCCESS)
        return;
    g_hNrpSession = session;
    g_nReceiverType = RX_NRPZ;
    rsnrpz_chan_setContAvAperture(session, kSensorChannel, kSensorApertureS);
    rsnrpz_chan_setContAvSmoothingEnabled(session, kSensorChannel, true);
    rsnrpz_avg_configureAvgNSRatio(session, kSensorChannel, kSensorNoiseRatio, kSensorTimeLimitS);
    rsnrpz_chans_initiate(session);
}

int TypeOfIdentity(const QString& identity)
{
    if (identity.contains(QLatin1String("NRV")))
        return RX_NRV;
    if (identity.contains(QLatin1String("NRP")))
        return RX_NRP;
    return RX_ANALYZER;
}

// A connection replaces the sessions of the last one instead of leaving them open (an
// instrument on a socket may take one connection only), and starts without the last one's
// error: a stale error would reconnect after the identity query and drop its reply.
void StartCleanConnection()
{
    CloseVisaSessions();
    g_bVisaError = 0;
}

void SendCommands(const QStringList& commands)
{
    for (const QString& command : commands)
        VisaWriteRead(command);
}

}  // namespace

std::optional<QString> ReceiverAddress()
{
    const auto stored = kGpibAddrFile.readIfOpened();
    if (!stored || stored->isEmpty())
        return QString::fromLatin1(kDefaultGpibResource);
    return StoredGpibResource(*stored);
}

bool ScanGpibAddresses()
{
    for (int board = 0; board < kScanBoards; ++board) {
        for (int address = 1; address <= kScanLastAddress; ++address) {
            const QString resource = QStringLiteral("GPIB%1::%2::INSTR").arg(board).arg(address);
            if (OpenAndProbe(resource) != VI_SUCCESS)
                continue;
            if (!kGpibAddrFile.write(resource.toLatin1()))
                TraceOut("%s could not be written\n", kGpibAddrFile.name);
            return true;
        }
    }
    return false;
}

void ConnectExternalReceiver()
{
    if (!ExternalReceiverBuilt())
        return;  // the variant has none, whatever receivers.ccz and the alias files name
    StartCleanConnection();
    if (!OpenResourceManager())
        return;
    if (!FindInstrument()) {
        ConnectSensor();
        return;
    }
    CloseSensorSession();
    VisaWriteRead(QString::fromLatin1(kIdentityQuery));
    const int type = TypeOfIdentity(VisaWriteRead(QString()));
    g_nReceiverType = type;
    ApplyReceiverSessionSetup(type);  // a failure leaves its status, and no set-up follows
    if (g_nVisaStatus >= VI_SUCCESS)
        RunAnalyzerSetup();
}

void ResendAnalyzerSetup()
{
    const auto text = kAnalyzerSetupFile.readIfOpened();
    if (text && !text->isEmpty())
        SendCommands(AnalyzerSetupCommands(ParseAnalyzerSetup(*text)));
}

void RunAnalyzerSetup()
{
    if (!ExternalReceiverBuilt() || g_nReceiverType != RX_ANALYZER)
        return;
    if (const auto text = kAnalyzerSetupFile.readIfOpened()) {
        SendCommands(text->isEmpty() ? DefaultAnalyzerSetupCommands()
                                     : AnalyzerSetupCommands(ParseAnalyzerSetup(*text)));
    }
    if (g_bVisaError == 1 && g_nReceiverPort == RXPORT_EXTERNAL && AskedReconnect())
        ResendAnalyzerSetup();
}

AskedReconnectResult AskReconnect()
{
    g_bVisaError = 0;
    const int answer = MessageBoxWithCaption(nullptr, QString::fromUtf8(kAskRetryText),
                                             QString::fromUtf8(kAskRetryCaption), MB_YESNO);
    if (answer != IDYES)
        return AskedReconnectResult::Declined;
    StartCleanConnection();
    const char* failure = nullptr;
    if (!OpenResourceManager())
        failure = kNoResourceManagerText;
    else if (!FindInstrument())
        failure = kNoInstrumentText;
    else if (ApplyReceiverSessionSetup(g_nReceiverType) < VI_SUCCESS)
        failure = kNoParametersText;
    if (failure == nullptr)
        return AskedReconnectResult::Reconnected;
    AfxMessageBox(QString::fromUtf8(failure));
    return AskedReconnectResult::Failed;
}

bool AskedReconnect() { return AskReconnect() == AskedReconnectResult::Reconnected; }
