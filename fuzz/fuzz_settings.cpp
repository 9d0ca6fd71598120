// The setting-file readers: the bytes as the installation's ini file, as loss.conf, as an
// IM setup file and as the small fixed-width setting files the start-up reads.
#include "common/AlarmLimitFile.h"
#include "common/AutoSave.h"
#include "common/Compensation.h"
#include "common/FilesAndPaths.h"
#include "common/ImSetupFile.h"
#include "common/IniFile.h"
#include "common/InstallInfo.h"
#include "common/SettingFiles.h"
#include "fuzz/FuzzSupport.h"
#include "measure/RxLossTable.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::Init();
    const QByteArray bytes = FuzzSupport::Bytes(data, size);

    CIniFile ini;
    ini.Load(FuzzSupport::PutInput(QStringLiteral("setup.ini"), bytes));

    ParseRxLossTable(bytes);
    ParseImSetup(bytes);
    LeadingInt(bytes);
    LeadingDouble(bytes);

    // The same bytes as the files themselves, read through their readers.
    for (const char* name : {"loss.conf", "AlarmUp.ccz", "Install_info.ccz", "AutoSavePath.ccz"}) {
        QFile file(SettingPath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    ReadSettingText(QStringLiteral("loss.conf"), kRxLossReadChars);
    kRxLossConfFile.read();
    ReadAlarmLimitFile();
    ReadAutoSaveDir();
    return 0;
}
