#include "mixcalc/MixCalcLauncher.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include "common/SettingFiles.h"

namespace {

constexpr const char* kImageName = "MixCalc.ccz";
constexpr const char* kCopyName = "MixCalc";
constexpr int kSettleMs = 500;        // the original waited this long after the copy
constexpr int kStartWaitMs = 5000;
constexpr int kCloseWaitMs = 2000;    // time a calculator gets to close before it is killed
constexpr int kKillWaitMs = 1000;

bool Running(const QProcess& process) { return process.state() != QProcess::NotRunning; }

bool WriteCopy(const QString& image, const QString& copy)
{
    // The copy of an earlier command may still run; its file can go all the same.
    if (QFile::exists(copy) && !QFile::remove(copy))
        return false;
    if (!QFile::copy(image, copy))
        return false;
    // Executable by whoever may read the image.
    QFileDevice::Permissions permissions = QFile::permissions(image) | QFileDevice::ReadOwner |
                                           QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ExeUser;
    if (permissions & QFileDevice::ReadGroup)
        permissions |= QFileDevice::ExeGroup;
    if (permissions & QFileDevice::ReadOther)
        permissions |= QFileDevice::ExeOther;
    return QFile::setPermissions(copy, permissions);
}

}  // namespace

MixCalcLauncher::MixCalcLauncher() = default;

MixCalcLauncher::~MixCalcLauncher() { CloseCalculators(); }

QString MixCalcLauncher::ImagePath() { return SettingPath(QString::fromLatin1(kImageName)); }

QString MixCalcLauncher::CopyPath() { return SettingPath(QString::fromLatin1(kCopyName)); }

MixCalcLauncher::StartResult MixCalcLauncher::StartCalculator()
{
    const QString image = ImagePath();
    if (!QFile::exists(image))
        return StartResult::ImageMissing;
    if (!WriteCopy(image, CopyPath()))
        return StartResult::CopyFailed;
    QThread::msleep(kSettleMs);
    auto process = std::make_unique<QProcess>();
    process->setProgram(CopyPath());
    process->setArguments({});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(kStartWaitMs))
        return StartResult::StartFailed;
    std::erase_if(m_started, [](const std::unique_ptr<QProcess>& p) { return !Running(*p); });
    m_started.push_back(std::move(process));
    return StartResult::Started;
}

void MixCalcLauncher::CloseCalculators()
{
    for (const std::unique_ptr<QProcess>& process : m_started)
        if (Running(*process))
            process->terminate();
    for (const std::unique_ptr<QProcess>& process : m_started) {
        if (Running(*process) && !process->waitForFinished(kCloseWaitMs)) {
            process->kill();
            process->waitForFinished(kKillWaitMs);
        }
    }
    m_started.clear();
}

bool MixCalcLauncher::DeleteCalculatorCopy()
{
    const QString copy = CopyPath();
    return !QFile::exists(copy) || QFile::remove(copy);
}

int MixCalcLauncher::RunningCount() const
{
    int count = 0;
    for (const std::unique_ptr<QProcess>& process : m_started)
        count += Running(*process) ? 1 : 0;
    return count;
}
