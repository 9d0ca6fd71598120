#pragma once
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PrintServer;
class QPrinter;

// Printing off the window's thread. Finding the printer and handing it the job can wait a
// minute on a print server that does not answer, and the window's thread must never wait
// while a tone may be on: the look-up and the job run on a thread of their own, and the
// window's thread hears of the outcome, or of the bound passing first, as an event.
enum class PrintOutcome {
    Printed,      // the printer, or the print server, took the page
    NoPrinter,    // no default printer: nothing is printed
    Failed,       // the printer refused the job, or it could not be started
    Refused,      // the print server did not take the job: nothing is printed
    NoAnswer,     // the bound passed first; the job is given up and prints nothing after
    StillWaiting  // a job given up before has not come back yet: nothing new was started
};

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::Failed;
    QString reason;  // the print server's words on a refusal
};

// Where a job goes, as the look-up finds it: the page is drawn on `printer` (null: there is no
// printer). A print server's queue named in `queue` takes the page as a PDF file, drawn on the
// printer's page and resolution; without a queue the printer's own output is the page.
struct PrintTarget {
    PrintTarget();
    PrintTarget(std::unique_ptr<QPrinter> printer, QString queue = {});
    PrintTarget(PrintTarget&&) noexcept;
    PrintTarget& operator=(PrintTarget&&) noexcept;
    ~PrintTarget();

    std::unique_ptr<QPrinter> printer;
    QString queue;
};

// The printer to print on, as the look-up finds it. It runs on the job's thread.
using PrinterLookup = std::function<PrintTarget()>;

// The system's default printer and its queue; no printer when there is none.
PrintTarget DefaultPrinter();

// What the job needs to draw the page, taken on the window's thread.
struct PrintRequest {
    QImage picture;
    int screenDpiX = 96;
    int screenDpiY = 96;
    bool largeFonts = false;
};

class ReportPrintJobs : public QObject {
public:
    static constexpr int kDefaultBoundMs = 10000;

    explicit ReportPrintJobs(QObject* parent = nullptr);
    ~ReportPrintJobs() override;
    ReportPrintJobs(const ReportPrintJobs&) = delete;
    ReportPrintJobs& operator=(const ReportPrintJobs&) = delete;

    // Starts one job; `done` runs once on this object's thread with the result. A call while a
    // given-up job is still out answers StillWaiting at once (through `done`, before returning).
    void Start(PrinterLookup lookup, PrintRequest request, std::function<void(const PrintResult&)> done);
    bool Running() const;
    void SetBoundMs(int ms) { m_boundMs = ms; }
    // The server that takes the jobs for a queue; the system's unless a test plays one.
    void SetPrintServer(std::shared_ptr<PrintServer> server) { m_server = std::move(server); }

    struct Job;

private:
    std::shared_ptr<Job> m_job;
    std::shared_ptr<PrintServer> m_server;
    int m_boundMs = kDefaultBoundMs;
};
