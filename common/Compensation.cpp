#include "common/Compensation.h"

#include "common/NumberFormat.h"

float g_PathLoss = 0.0f;
float g_PathLoss2 = 0.0f;
QString g_strRxLossText;
QString g_strPowerCompText2;
QString g_strPowerCompText1;
int g_SettingsChanged = 0;

bool WritePathLoss(const SettingFile& file, float loss)
{
    return file.write(CFormatBytes("%.4d", TenthsRoundedHalfUp(loss)));
}

float ReadPathLoss(const SettingFile& file)
{
    return static_cast<float>(LeadingInt(file.read()) / 10.0);
}

int CompensatedPowerTenths(const QString& power, const QString& compensation)
{
    return TenthsRoundedHalfUp(LeadingDouble(power.toLatin1()) / 10.0 + LeadingDouble(compensation.toLatin1()));
}

void ResetCompensation()
{
    g_PathLoss = 0.0f;
    g_PathLoss2 = 0.0f;
    g_strRxLossText.clear();
    g_strPowerCompText2.clear();
    g_strPowerCompText1.clear();
    g_SettingsChanged = 0;
}
