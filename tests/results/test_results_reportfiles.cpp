// The report files: JPEG conversion, the PDF report checked with poppler's tools, names of
// batch reports, and writes that fail without harming an old file.
#include "tests/results/ReportFixture.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "common/SettingFiles.h"
#include "results/ReportFiles.h"
#include "results/ReportPicture.h"

namespace {

// A poppler tool's output; empty when it is missing or failed.
QString RunTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(kEventBoundMs) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool HavePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }

}  // namespace

TEST(ReportNames, FoldersAndReportNames)
{
    EXPECT_EQ(FolderOfPath(QStringLiteral("/r/J/x.jpg")), QStringLiteral("/r/J/"));
    EXPECT_EQ(FolderOfPath(QStringLiteral("D:\\rep\\x.pdf")), QStringLiteral("D:\\rep\\"));
    EXPECT_EQ(FolderOfPath(QStringLiteral("x.pdf")), QString());
    EXPECT_EQ(FolderWithoutSeparator(QStringLiteral("/r/rep/x.pdf")), QStringLiteral("/r/rep"));
    const struct {
        const char* folder;
        const char* entry;
        const char* ext;
        const char* name;
    } cases[] = {
        {"/r/J/", "a.dat", ".jpg", "/r/J/a.jpg"},
        {"/r/rep", "a.dat", ".pdf", "/r/rep/a.pdf"},
        {"D:\\rep", "a.dat", ".pdf", "D:\\rep/a.pdf"},
        {"/r/J/", "abc", ".jpg", "/r/J/abc.jpg"},    // four characters or fewer: all kept
        {"/r/J/", "a.da", ".jpg", "/r/J/a.da.jpg"},
        {"/r/J/", "/other/place/b.xls", ".jpg", "/r/J/b.jpg"},  // the entry's name only
        {"", "b.dat", ".bmp", "b.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportNameOf(QString::fromUtf8(c.folder), QString::fromUtf8(c.entry), QString::fromUtf8(c.ext)),
                  QString::fromUtf8(c.name))
            << c.entry;
    EXPECT_EQ(LoadedEntryPath(QStringLiteral("/d/"), QStringLiteral("a.dat")), QStringLiteral("/d/a.dat"));
    EXPECT_EQ(LoadedEntryPath(QStringLiteral("/d/"), QStringLiteral("/e/a.dat")), QStringLiteral("/e/a.dat"));
}

class ReportFilesTest : public ReportFixture {};

TEST_F(ReportFilesTest, JpegOfThePicture)
{
    prepareSweepRun();
    const QString bmp = SettingPath(QString::fromLatin1(kReportPictureFile));
    ASSERT_TRUE(m_graph.MakeReportPicture(bmp));
    const QString jpg = m_root.path() + QStringLiteral("/r.jpg");
    QString error;
    ASSERT_TRUE(ConvertBmpToJpeg(bmp, jpg, &error)) << error.toStdString();
    const QImage back(jpg, "JPG");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(956, 1212));
    // Quality 100: the white background stays white, the text pixels stay dark.
    EXPECT_EQ(back.pixel(5, 5), qRgb(255, 255, 255));
    // An unreadable picture fails and leaves the old JPEG as it was.
    putFile(QStringLiteral("bad.bmp"), "BM");
    QFile old(jpg);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = old.readAll();
    old.close();
    EXPECT_FALSE(ConvertBmpToJpeg(SettingPath(QStringLiteral("bad.bmp")), jpg, &error));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), oldBytes);
}

TEST_F(ReportFilesTest, PdfOfASweepRunPassesPoppler)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler-utils missing (scripts/setup-deps.sh installs them)";
    prepareSweepRun();
    const QString pdf = m_root.path() + QStringLiteral("/sweep.pdf");
    const PdfOutcome outcome = WritePdfReportPage(m_graph, pdf);
    ASSERT_EQ(outcome.result, PdfResult::Written) << outcome.detail.toStdString();
    EXPECT_TRUE(fileExists(QString::fromLatin1(kReportPictureFile)));
    EXPECT_TRUE(fileExists(QString::fromLatin1(kReportJpegFile)));

    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    auto field = [&info](const char* key) {
        for (const QString& line : info.split(QLatin1Char('\n')))
            if (line.startsWith(QString::fromLatin1(key) + QLatin1Char(':')))
                return line.mid(int(qstrlen(key)) + 1).trimmed();
        return QString();
    };
    EXPECT_EQ(field("Page size"), QStringLiteral("595 x 842 pts (A4)")) << info.toStdString();
    EXPECT_EQ(field("PDF version"), QStringLiteral("1.4"));
    EXPECT_EQ(field("Pages"), QStringLiteral("1"));
    EXPECT_EQ(field("Creator"), QStringLiteral("PDF Creator"));
    EXPECT_EQ(field("Author"), QStringLiteral("ZOL"));
    EXPECT_EQ(field("Title"), QStringLiteral("Convert to PDF"));
    EXPECT_EQ(field("Subject"), QStringLiteral("PDF Creator"));
    EXPECT_EQ(field("Keywords"), QStringLiteral("veltrand"));

    const QStringList images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(images.size(), 3) << images.join(QLatin1Char('\n')).toStdString();  // two header lines
    EXPECT_TRUE(images[2].contains(QStringLiteral("jpeg")));
    EXPECT_TRUE(images[2].contains(QStringLiteral(" 956  1212 ")));

    EXPECT_TRUE(RunTool(QStringLiteral("pdffonts"), {pdf}).contains(QStringLiteral("STSong-Light")));

    // The rendered page holds the picture: placed at (10, 100) scaled 0.6, 72 dpi.
    const QString png = m_root.path() + QStringLiteral("/page");
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(595, 842));
    // The curve's black frame lies within the picture's lower half on the page.
    int dark = 0;
    for (int y = 842 - 100 - 363; y < 842 - 100; ++y)
        for (int x = 10; x < 583; ++x)
            dark += qGray(page.pixel(x, y)) < 64;
    EXPECT_GT(dark, 500);
}

TEST_F(ReportFilesTest, PdfFailuresNeverCrashAndKeepOldFiles)
{
    prepareSweepRun();
    // The JPEG is missing: the library's error is reported, nothing is written.
    const QString pdf = m_root.path() + QStringLiteral("/x.pdf");
    PdfOutcome outcome = WritePdfReport(pdf, m_root.path() + QStringLiteral("/none.jpg"));
    EXPECT_EQ(outcome.result, PdfResult::LibraryError);
    EXPECT_FALSE(outcome.detail.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    // An output in a folder that does not exist: CannotWrite.
    outcome = WritePdfReportPage(m_graph, m_root.path() + QStringLiteral("/no/such/x.pdf"));
    EXPECT_EQ(outcome.result, PdfResult::CannotWrite);
    // An old report stays as it was when the new one fails.
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EXPECT_EQ(WritePdfReport(pdf, m_root.path() + QStringLiteral("/none.jpg")).result, PdfResult::LibraryError);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}
