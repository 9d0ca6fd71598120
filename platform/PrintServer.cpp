#include "platform/PrintServer.h"

#include <cups/cups.h>

namespace {

// A queue's name as the printer list gives it: "name" or "name/instance" (an instance is the
// same queue with options of its own).
struct QueueName {
    QByteArray name;
    QByteArray instance;
};

QueueName SplitQueue(const QString& queue)
{
    const qsizetype slash = queue.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {queue.toLocal8Bit(), {}};
    return {queue.left(slash).toLocal8Bit(), queue.mid(slash + 1).toLocal8Bit()};
}

QString LastReason()
{
    const char* text = cupsLastErrorString();
    if (text && *text)
        return QString::fromLocal8Bit(text);
    return QString::fromLatin1(ippErrorString(cupsLastError()));
}

class CupsPrintServer : public PrintServer {
public:
    PrintServerAnswer Submit(const QString& queue, const QString& path, const QString& title) override
    {
        const QueueName q = SplitQueue(queue);
        // The queue's options as the print dialogs of this account would take them.
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, q.name.constData(),
                                             q.instance.isEmpty() ? nullptr : q.instance.constData());
        const int optionCount = dest ? dest->num_options : 0;
        cups_option_t* options = dest ? dest->options : nullptr;
        PrintServerAnswer answer;
        answer.jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, q.name.constData(), path.toLocal8Bit().constData(),
                                      title.toLocal8Bit().constData(), optionCount, options);
        if (!answer.Accepted())
            answer.reason = LastReason();
        if (dest)
            cupsFreeDests(1, dest);
        return answer;
    }

    void Cancel(const QString& queue, int jobId) override
    {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, SplitQueue(queue).name.constData(), jobId, 0);
    }
};

}  // namespace

std::shared_ptr<PrintServer> SystemPrintServer() { return std::make_shared<CupsPrintServer>(); }
