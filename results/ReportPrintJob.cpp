#include "results/ReportPrintJob.h"

#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <mutex>
#include <thread>

#include "platform/PrintServer.h"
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
    std::function<void(const PrintResult&)> done;
};

namespace {

// The job's title at the print server, the page's document name.
constexpr char kDocumentName[] = "printer";

bool GivenUp(ReportPrintJobs::Job& job)
{
    const std::lock_guard<std::mutex> guard(job.lock);
    return job.givenUp;
}

// The job's end, claimed before the bound passes: false when the bound passed first.
bool ClaimEnd(ReportPrintJobs::Job& job)
{
    const std::lock_guard<std::mutex> guard(job.lock);
    if (job.givenUp)
        return false;
    job.finished = true;
    return true;
}

bool DrawPage(QPrinter& printer, const PrintRequest& request)
{
    return PrintReportImage(printer, request.picture, request.screenDpiX, request.screenDpiY, request.largeFonts);
}

// A page for a print server's queue. Qt's own hand-over to the server drops the server's answer,
// so a refused job would vanish without a word: the page is drawn into a PDF file of ours on the
// printer's page and resolution, and handed to the server here, which answers whether it took it.
PrintResult PrintThroughServer(ReportPrintJobs::Job& job, PrintTarget& target, const PrintRequest& request,
                               PrintServer& server)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/zol-print-XXXXXX.pdf"));
    if (!file.open())
        return {PrintOutcome::Failed, file.errorString()};
    file.close();
    QPrinter& printer = *target.printer;
    const QPageLayout layout = printer.pageLayout();
    const int resolution = printer.resolution();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(layout);
    printer.setResolution(resolution);
    printer.setOutputFileName(file.fileName());
    if (!DrawPage(printer, request))
        return {PrintOutcome::Failed, {}};
    if (GivenUp(job))
        return {PrintOutcome::NoAnswer, {}};
    const PrintServerAnswer answer = server.Submit(target.queue, file.fileName(), QString::fromLatin1(kDocumentName));
    if (!answer.Accepted())
        return {PrintOutcome::Refused, answer.reason};
    // Told "cancelled" meanwhile: the job the server took late must not print after all.
    if (!ClaimEnd(job)) {
        server.Cancel(target.queue, answer.jobId);
        return {PrintOutcome::NoAnswer, {}};
    }
    return {PrintOutcome::Printed, {}};
}

PrintResult PrintOn(ReportPrintJobs::Job& job, const PrinterLookup& lookup, const PrintRequest& request,
                    PrintServer& server)
{
    PrintTarget target = lookup();
    if (!target.printer)
        return {PrintOutcome::NoPrinter, {}};
    if (GivenUp(job))
        return {PrintOutcome::NoAnswer, {}};
    if (!target.queue.isEmpty())
        return PrintThroughServer(job, target, request, server);
    return {DrawPage(*target.printer, request) ? PrintOutcome::Printed : PrintOutcome::Failed, {}};
}

void Answer(const std::shared_ptr<ReportPrintJobs::Job>& job, const PrintResult& result)
{
    std::function<void(const PrintResult&)> done;
    {
        const std::lock_guard<std::mutex> guard(job->lock);
        if (job->answered)
            return;
        job->answered = true;
        done = std::move(job->done);
    }
    if (done)
        done(result);
}

}  // namespace

PrintTarget::PrintTarget() = default;
PrintTarget::PrintTarget(std::unique_ptr<QPrinter> p, QString q) : printer(std::move(p)), queue(std::move(q)) {}
PrintTarget::PrintTarget(PrintTarget&&) noexcept = default;
PrintTarget& PrintTarget::operator=(PrintTarget&&) noexcept = default;
PrintTarget::~PrintTarget() = default;

PrintTarget DefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {};
    return {std::make_unique<QPrinter>(info, QPrinter::HighResolution), info.printerName()};
}

ReportPrintJobs::ReportPrintJobs(QObject* parent) : QObject(parent), m_server(SystemPrintServer()) {}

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

void ReportPrintJobs::Start(PrinterLookup lookup, PrintRequest request, std::function<void(const PrintResult&)> done)
{
    if (Running()) {
        done({PrintOutcome::StillWaiting, {}});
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
        Answer(job, {PrintOutcome::NoAnswer, {}});
    });
    // Detached: a job that hangs in the print server ends with it, or with the program.
    std::thread([job, server = m_server, lookup = std::move(lookup), request = std::move(request)] {
        const PrintResult result = PrintOn(*job, lookup, request, *server);
        const std::lock_guard<std::mutex> guard(job->lock);
        job->finished = true;
        if (job->receiver)
            QMetaObject::invokeMethod(job->receiver, [job, result] { Answer(job, result); }, Qt::QueuedConnection);
    }).detach();
}
