#pragma once
#include <QString>

#include <memory>

// The print server that takes a finished page file into a printer's queue. Its answer is the
// only word the program gets on a print: a refused job prints nothing, and the server says why.
// The calls block until the server answered, so they run off the window's thread.

struct PrintServerAnswer {
    int jobId = 0;   // the server's number of the job it took; 0 when it took none
    QString reason;  // the server's words when it took none
    bool Accepted() const { return jobId > 0; }
};

class PrintServer {
public:
    virtual ~PrintServer() = default;
    // Hands the PDF file `path` to the queue `queue` as the job `title`, with the queue's
    // default options as the operator set them for this account.
    virtual PrintServerAnswer Submit(const QString& queue, const QString& path, const QString& title) = 0;
    // Takes back a job the server took (a job the program gave up on must not print later).
    virtual void Cancel(const QString& queue, int jobId) = 0;
};

// The system's print server (CUPS). Without a running server every submission is refused with
// its reason; nothing here needs a printer to exist.
std::shared_ptr<PrintServer> SystemPrintServer();
