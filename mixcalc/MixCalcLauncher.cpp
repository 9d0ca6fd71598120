#include "mixcalc/MixCalcLauncher.h"

#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>

#include "common/SettingFiles.h"
#include "common/TraceOut.h"

namespace {

constexpr const char* kImageName = "MixCalc.ccz";
constexpr const char* kCopyName = "MixCalc";
constexpr int kSettleMs = 500;        // the original waited this long after the copy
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
    auto process = std::make_unique<QProcess>();
    process->setProgram(CopyPath());
    process->setArguments({});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QProcess* pending = process.get();
    m_pending.push_back(std::move(process));
    // The copy settles as the original let it, on a timer: the window goes on answering and
    // polling meanwhile. The process is its context, so a close before then cancels the start.
    QTimer::singleShot(kSettleMs, pending, [this, pending] { StartPending(pending); });
    return StartResult::Started;
}

void MixCalcLauncher::StartPending(QProcess* pending)
{
    const auto found = std::find_if(m_pending.begin(), m_pending.end(),
                                    [pending](const std::unique_ptr<QProcess>& p) { return p.get() == pending; });
    if (found == m_pending.end())
        return;
    std::unique_ptr<QProcess> process = std::move(*found);
    m_pending.erase(found);
    // No wait for the start either: a copy that cannot start is told by the process's error.
    QObject::connect(pending, &QProcess::errorOccurred, pending, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            ++m_failedStarts;
            TraceOut("calculator not started\n");
        }
    });
    pending->start();
    std::erase_if(m_started, [](const std::unique_ptr<QProcess>& p) { return !Running(*p); });
    m_started.push_back(std::move(process));
}

void MixCalcLauncher::CloseCalculators()
{
    m_pending.clear();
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

int MixCalcLauncher::PendingCount() const { return static_cast<int>(m_pending.size()); }

int MixCalcLauncher::FailedStarts() const { return m_failedStarts; }

int MixCalcLauncher::RunningCount() const
{
    int count = 0;
    for (const std::unique_ptr<QProcess>& process : m_started)
        count += Running(*process) ? 1 : 0;
    return count;
}
