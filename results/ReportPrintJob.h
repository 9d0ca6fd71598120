#pragma once
#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

class QPrinter;

// Printing off the window's thread. Finding the printer and handing it the job can wait a
// minute on a print server that does not answer, and the window's thread must never wait
// while a tone may be on: the look-up and the job run on a thread of their own, and the
// window's thread hears of the outcome, or of the bound passing first, as an event.
enum class PrintOutcome {
    Printed,
    NoPrinter,    // no default printer: nothing is printed
    Failed,       // the printer refused the job, or it could not be started
    NoAnswer,     // the bound passed first; the job is given up and prints nothing after
    StillWaiting  // a job given up before has not come back yet: nothing new was started
};

// The printer to print on, as the look-up finds it (null: none). It runs on the job's thread.
using PrinterLookup = std::function<std::unique_ptr<QPrinter>()>;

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

    // Starts one job; `done` runs once on this object's thread with the outcome. A call while a
    // given-up job is still out answers StillWaiting at once (through `done`, before returning).
    void Start(PrinterLookup lookup, PrintRequest request, std::function<void(PrintOutcome)> done);
    bool Running() const;
    void SetBoundMs(int ms) { m_boundMs = ms; }

    struct Job;

private:
    std::shared_ptr<Job> m_job;
    int m_boundMs = kDefaultBoundMs;
};
