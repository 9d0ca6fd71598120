// The system's print server layer where no print server answers: a job is refused with the
// reason, never taken for printed, and a cancel of a job it never took is harmless.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/PrintServer.h"

TEST(PrintServer, WithoutAServerAJobIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A server address where nothing listens, whatever print server the machine runs.
    qputenv("CUPS_SERVER", (dir.path() + QStringLiteral("/no-server.sock")).toLocal8Bit());
    const QString page = dir.path() + QStringLiteral("/page.pdf");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n%%EOF\n");
    file.close();

    const std::shared_ptr<PrintServer> server = SystemPrintServer();
    const PrintServerAnswer answer = server->Submit(QStringLiteral("Office"), page, QStringLiteral("printer"));
    EXPECT_FALSE(answer.Accepted());
    EXPECT_EQ(answer.jobId, 0);
    EXPECT_FALSE(answer.reason.isEmpty());
    // An instance of the queue goes the same way.
    EXPECT_FALSE(server->Submit(QStringLiteral("Office/draft"), page, QStringLiteral("printer")).Accepted());
    server->Cancel(QStringLiteral("Office"), 1);
    EXPECT_TRUE(QFile::exists(page));  // the file is the caller's
    qunsetenv("CUPS_SERVER");
}
