#include "results/ReportPrintJob.h"

#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTimer>

#include <mutex>
#include <thread>

#include "results/ReportPrinting.h"

// One job, shared by the window's side and the job's thread. The window's side hears of the
// end through a queued call on `receiver`, which it clears (under the lock) when it goes, so
// the job's thread never calls into a deleted object.
struct ReportPrintJobs::Job {
    std::mutex lock;
    QObject* receiver = nullptr;
    bool givenUp = false;    // the bound passed: draw nothing any more
    bool finished = false;   // the job's thread is done
    bool answered = false;   // `done` has run
    std::function<void(PrintOutcome)> done;
};

namespace {

PrintOutcome PrintOn(const std::shared_ptr<ReportPrintJobs::Job>& job, const PrinterLookup& lookup,
                     const PrintRequest& request)
{
    std::unique_ptr<QPrinter> printer = lookup();
    if (!printer)
        return PrintOutcome::NoPrinter;
    {
        const std::lock_guard<std::mutex> guard(job->lock);
        if (job->givenUp)
            return PrintOutcome::NoAnswer;
    }
    return PrintReportImage(*printer, request.picture, request.screenDpiX, request.screenDpiY, request.largeFonts)
        ? PrintOutcome::Printed
        : PrintOutcome::Failed;
}

void Answer(const std::shared_ptr<ReportPrintJobs::Job>& job, PrintOutcome outcome)
{
    std::function<void(PrintOutcome)> done;
    {
        const std::lock_guard<std::mutex> guard(job->lock);
        if (job->answered)
            return;
        job->answered = true;
        done = std::move(job->done);
    }
    if (done)
        done(outcome);
}

}  // namespace

ReportPrintJobs::ReportPrintJobs(QObject* parent) : QObject(parent) {}

ReportPrintJobs::~ReportPrintJobs()
{
    if (m_job) {
        const std::lock_guard<std::mutex> guard(m_job->lock);
        m_job->receiver = nullptr;
        m_job->givenUp = true;
    }
}

bool ReportPrintJobs::Running() const
{
    if (!m_job)
        return false;
    const std::lock_guard<std::mutex> guard(m_job->lock);
    return !m_job->finished;
}

void ReportPrintJobs::Start(PrinterLookup lookup, PrintRequest request, std::function<void(PrintOutcome)> done)
{
    if (Running()) {
        done(PrintOutcome::StillWaiting);
        return;
    }
    auto job = std::make_shared<Job>();
    job->receiver = this;
    job->done = std::move(done);
    m_job = job;
    QTimer::singleShot(m_boundMs, this, [job] {
        {
            const std::lock_guard<std::mutex> guard(job->lock);
            if (job->finished)
                return;
            job->givenUp = true;
        }
        Answer(job, PrintOutcome::NoAnswer);
    });
    // Detached: a job that hangs in the print server ends with it, or with the program.
    std::thread([job, lookup = std::move(lookup), request = std::move(request)] {
        const PrintOutcome outcome = PrintOn(job, lookup, request);
        const std::lock_guard<std::mutex> guard(job->lock);
        job->finished = true;
        if (job->receiver)
            QMetaObject::invokeMethod(job->receiver, [job, outcome] { Answer(job, outcome); }, Qt::QueuedConnection);
    }).detach();
}
