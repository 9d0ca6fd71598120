#include "settings/LossDialogs.h"

#include "common/BandTable.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DisplaySettings.h"
#include "common/ImSetupFile.h"
#include "common/InstallInfo.h"
#include "common/MeasurementSetup.h"
#include "common/ReportTexts.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/WinTypes.h"
#include "settings/AlarmLimitBounds.h"
#include "settings/SettingsRules.h"

namespace {

constexpr int kPowerFileBytes = 2 * kSetupFieldWidth;  // tone 1, then tone 2
constexpr int kOutputPowerReport = 17;                 // g_strReport entry of the powers
constexpr int kMarkerRefreshAsked = 10;
constexpr char kNoBandText[] = "请选择频带";

QByteArray PowerFileText(const QString& name)
{
    return name.isEmpty() ? QByteArray() : ReadSettingText(name, kPowerFileBytes);
}

}  // namespace

QString LineLossPowerFile(int bandIndex)
{
    if (bandIndex < BAND_AMPS || bandIndex > BAND_TDE)
        return {};
    return PowerSetupFileName(BandFileWord(bandIndex));
}

CLineLossDlg::CLineLossDlg(int bandIndex, std::function<void(float)> rebaseView,
                           std::function<void()> redrawCurve, QWidget* parent)
    : SmallDialog("线路损耗设置", parent),
      m_fLoss1(g_PathLoss),
      m_fLoss2(g_PathLoss2),
      m_bandIndex(bandIndex),
      m_rebaseView(std::move(rebaseView)),
      m_redrawCurve(std::move(redrawCurve))
{
    AddEdit(IDC_LOSS1, QStringLiteral("端口1到DUT 线损："), QStringLiteral("dB"));
    AddEdit(IDC_LOSS2, QStringLiteral("端口2到DUT 线损："), QStringLiteral("dB"), IDC_LOSS2_LABEL,
            IDC_LOSS2_UNIT);
    AddOkCancel();
}

void CLineLossDlg::DoDataExchange(DataExchange& dx)
{
    dx.Float(IDC_LOSS1, m_fLoss1, 0.0, kMaxLossDb);
    dx.Float(IDC_LOSS2, m_fLoss2, 0.0, kMaxLossDb);
}

void CLineLossDlg::OnInitDialog()
{
    // An installation number of 0 has no usable port 2.
    const std::optional<InstallInfo> install = ReadInstallInfo(kInstallInfoShort);
    if (install && install->IsInstallNumberZero()) {
        for (int id : {IDC_LOSS2, IDC_LOSS2_LABEL, IDC_LOSS2_UNIT})
            EnableControl(id, false);
    }
    UpdateData(false);
}

void CLineLossDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // The files hold tenths: the losses in force are the ones a restart reads back.
    m_fLoss1 = StoredPathLoss(m_fLoss1);
    m_fLoss2 = StoredPathLoss(m_fLoss2);
    const bool dbc = g_DbcMode == 1;
    float newReference = g_DbcReference;
    if (dbc) {
        const QString file = LineLossPowerFile(m_bandIndex);
        if (file.isEmpty()) {
            AfxMessageBox(QString::fromUtf8(kNoBandText));
            return;
        }
        newReference = ToneOnePower(PowerFileText(file)) - m_fLoss1;
        if (RefuseLimitOutsideBounds(DbcLimitAfterReference(newReference), "dBc"))
            return;
    }
    g_PathLoss = m_fLoss1;
    g_PathLoss2 = m_fLoss2;
    if (dbc) {
        // Shown dBc values keep their dBm value: they move by the change of the reference.
        const float shift = ChangeDbcReference(newReference);
        if (m_rebaseView)
            m_rebaseView(shift);
    }
    if (m_redrawCurve)
        m_redrawCurve();
    g_nMarkerRefresh = kMarkerRefreshAsked;
    WritePathLoss(kPathLossFile, g_PathLoss);
    WritePathLoss(kPathLoss2File, g_PathLoss2);
    done(IDOK);
}

CRxLossDlg::CRxLossDlg(QWidget* parent)
    : SmallDialog("接收线路损耗补偿", parent), m_strLoss(g_strRxLossText)
{
    AddEdit(IDC_LOSS, QStringLiteral("接收线路损耗补偿:"), QStringLiteral("dB"), IDC_LABEL, IDC_UNIT);
    AddOkCancel();
}

void CRxLossDlg::DoDataExchange(DataExchange& dx) { dx.Text(IDC_LOSS, m_strLoss); }

void CRxLossDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // Read whole: "-1 dB" is no number, not a negative loss.
    const std::optional<double> typed = ParseNumberField(m_strLoss);
    if (typed && *typed < 0.0) {
        AfxMessageBox(QString::fromUtf8(kRxLossBelowZero));
        return;
    }
    // Above the line loss's range, or no number at all: the exchange's own prompt.
    float loss = 0.0f;
    const bool inRange = ::UpdateData([this](int id) { return Control(id); }, true,
                                      [&loss](DataExchange& dx) {
                                          dx.Float(IDC_LOSS, loss, 0.0, kMaxLossDb);
                                      });
    if (!inRange)
        return;
    g_PathLoss2 = loss;
    g_strRxLossText = m_strLoss;
    done(IDOK);
}

CPowerCompDlg::CPowerCompDlg(int bandIndex, QWidget* parent)
    : SmallDialog("功率补偿设置", parent),
      m_strComp1(g_strPowerCompText2),
      m_strComp2(g_strPowerCompText1),
      m_bandIndex(bandIndex)
{
    AddEdit(IDC_COMP1, QStringLiteral("f1功率补偿:"), QStringLiteral("dB"));
    AddEdit(IDC_COMP2, QStringLiteral("f2功率补偿:"), QStringLiteral("dB"));
    AddOkCancel();
}

void CPowerCompDlg::DoDataExchange(DataExchange& dx)
{
    dx.Text(IDC_COMP1, m_strComp1);
    dx.Text(IDC_COMP2, m_strComp2);
}

void CPowerCompDlg::OnOK()
{
    // An empty field is no compensation (0 dB); anything else must read as a number.
    if (!NonBlankFieldsAreNumbers({IDC_COMP1, IDC_COMP2}) || !UpdateData(true))
        return;
    // The selected band's powers: its file's when it holds them, else those it sends now.
    // A file holding a tone the power dialog refuses stands for the 43.0 dBm the band set-up
    // sends in its place.
    QString power1 = strpow1;
    QString power2 = strpow2;
    const QString band = BandFileWord(m_bandIndex);
    const QByteArray file = PowerFileText(band.isEmpty() ? QString() : PowerSetupFileName(band));
    if (!file.isEmpty()) {
        bool refused = false;
        const TonePowerTexts inForce = CheckedTonePowers(file, refused);
        power1 = inForce.tone1;
        power2 = inForce.tone2;
    }
    const CompCheck check = CheckPowerCompensation(m_strComp1, m_strComp2, power1, power2);
    if (check != CompCheck::Accepted) {
        AfxMessageBox(PowerCompMessage(check));
        return;
    }
    const double p1 = LeadingInt(power1.toLatin1()) / 10.0;
    const double p2 = LeadingInt(power2.toLatin1()) / 10.0;
    strpow1 = power1;
    strpow2 = power2;
    g_strReport[kOutputPowerReport] = OutputPowerReportText(p1, p2, g_PathLoss);
    g_strPowerCompText2 = m_strComp1;
    g_strPowerCompText1 = m_strComp2;
    done(IDOK);
}
