#include "mixcalc/MixCalcLauncher.h"

#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QVariant>


#include "common/SettingFiles.h"
#include "common/TraceOut.h"

namespace {

constexpr const char* kImageName = "MixCalc.ccz";
constexpr const char* kCopyName = "MixCalc";
constexpr int kSettleMs = 500;        // the original waited this long after the copy
constexpr int kCloseWaitMs = 2000;    // time a calculator gets to close before it is killed
constexpr int kKillWaitMs = 1000;

// A copy written whose start is still to come carries this property until its timer fires.
constexpr const char* kPendingStart = "zolPendingStart";

bool Running(const QProcess& process) { return process.state() != QProcess::NotRunning; }
bool Pending(const QProcess& process) { return process.property(kPendingStart).toBool(); }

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
    auto process = std::make_unique<QProcess>();
    process->setProgram(CopyPath());
    process->setArguments({});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // No wait for the start either: a copy that cannot start is told by the process's error.
    QObject::connect(process.get(), &QProcess::errorOccurred, process.get(), [](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            TraceOut("calculator not started\n");
    });
    // The copy settles as the original let it, on a timer: the window goes on answering and
    // polling meanwhile. The process is the timer's context, so a close before then cancels it.
    QProcess* pending = process.get();
    pending->setProperty(kPendingStart, true);
    QTimer::singleShot(kSettleMs, pending, [pending] {
        pending->setProperty(kPendingStart, false);
        pending->start();
    });
    std::erase_if(m_started, [](const std::unique_ptr<QProcess>& p) { return !Running(*p) && !Pending(*p); });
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
