// The Data menu's report commands: single and batch PDF, JPG and BMP reports over the loaded
// files, the curve picture, the logo import, printing and the automatic PDF after a run.
#include "tests/shell/ResultFrameFixture.h"

#include <QFileInfo>
#include <QImage>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QApplication>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "common/SettingFiles.h"
#include "measure/TimerId.h"
#include "platform/ActionTable.h"
#include "platform/PrintServer.h"
#include "platform/Translate.h"
#include "results/BmpFile.h"
#include "results/ReportFiles.h"
#include "results/CPrintPreviewDlg.h"
#include "results/ReportPicture.h"
#include "results/ReportPrintJob.h"
#include "shell/CommandIds.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/WaitFor.h"

// A print server the test plays: it takes every job, or refuses every one with its words, and
// keeps what it was handed. It is called on the job's thread.
class PlayedPrintServer : public PrintServer {
public:
    struct Handed {
        QString queue;
        QString path;
        QString title;
        QByteArray page;
    };

    explicit PlayedPrintServer(QString refusal = {}) : m_refusal(std::move(refusal)) {}

    // The server holds each job until Release (it answers late).
    void HoldJobs() { m_holding = true; }
    bool WaitUntilHolding()
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::milliseconds(kEventBoundMs), [this] { return m_held; });
    }
    void Release()
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_holding = false;
        m_changed.notify_all();
    }

    PrintServerAnswer Submit(const QString& queue, const QString& path, const QString& title) override
    {
        QFile file(path);
        const QByteArray page = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        std::unique_lock<std::mutex> guard(m_lock);
        m_held = true;
        m_changed.notify_all();
        m_changed.wait_for(guard, std::chrono::milliseconds(kEventBoundMs), [this] { return !m_holding; });
        m_handed.push_back({queue, path, title, page});
        if (!m_refusal.isEmpty())
            return {0, m_refusal};
        return {int(m_handed.size()), {}};
    }
    void Cancel(const QString&, int jobId) override
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_cancelled.push_back(jobId);
    }
    std::vector<Handed> HandedJobs() const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_handed;
    }
    std::vector<int> Cancelled() const
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        return m_cancelled;
    }

private:
    const QString m_refusal;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_holding = false;
    bool m_held = false;
    std::vector<Handed> m_handed;
    std::vector<int> m_cancelled;
};

class ReportCommandsTest : public ResultFrameTest {
protected:
    // A printer that writes its page into a PDF file.
    static std::unique_ptr<QPrinter> PdfPrinter(const QString& out)
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out);
        return printer;
    }
    // The print job's thread has come back and its outcome has been told.
    bool printJobEnded()
    {
        const bool ended = QTest::qWaitFor([this] { return !frame().PrintJobs().Running(); }, kEventBoundMs);
        QCoreApplication::processEvents();
        return ended;
    }
    // Three saved sweep runs a.dat, b.dat, c.dat with different worst levels, loaded
    // together; the strip shows them.
    void loadThree()
    {
        prepareSweepRun();
        const char* names[] = {"a.dat", "b.dat", "c.dat"};
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            StoreData[2] = -89.5f - float(i);
            paths.append(resultPath(QString::fromLatin1(names[i])));
            QFile::remove(paths.back());
            frame().DataSave(paths.back());
        }
        FileDialogScript::AnswerFiles(paths);
        frame().Actions().Trigger(ID_LOAD_DATA);
        ASSERT_EQ(g_bFileStripShown, 1);
        QDir(m_root.path()).mkpath(QStringLiteral("out"));
        MessageBoxScript::Clear();
    }
    QString outPath(const QString& name) const { return m_root.path() + QStringLiteral("/out/") + name; }

    // Runs a batch timer until it stops, with a generous bound on the ticks.
    void runBatch(int timerId)
    {
        for (int tick = 0; tick < 100 && view().Timers().IsRunning(timerId); ++tick)
            view().Timers().Fire(timerId);
        ASSERT_FALSE(view().Timers().IsRunning(timerId));
    }
};

TEST_F(ReportCommandsTest, JpgAndPdfBatchesWriteOneReportPerLoadedFile)
{
    loadThree();
    g_nStripSelected = 1;  // b.dat is the selected file
    MessageBoxScript::Answer(IDYES);  // "保存所有文件？"
    FileDialogScript::Answer(outPath(QStringLiteral("a.jpg")));
    frame().Actions().Trigger(ID_SAVE_REPORT_JPG);
    EXPECT_EQ(MessageBoxScript::Shown().at(0).text, QStringLiteral("保存所有文件？"));
    EXPECT_EQ(FileDialogScript::Asked().back().directory, QStringLiteral("a.jpg"));
    ASSERT_TRUE(view().Timers().IsRunning(TimerId::SaveJpgTimer));
    EXPECT_EQ(view().Timers().Period(TimerId::SaveJpgTimer), 1);
    // While the batch runs, the load command and the strip keep still.
    FileDialogScript::AnswerFiles({resultPath(QStringLiteral("c.dat"))});
    frame().Actions().Trigger(ID_LOAD_DATA);
    EXPECT_EQ(g_strLoadedFiles[1], QStringLiteral("b.dat"));
    EXPECT_EQ(FileDialogScript::Asked().size(), 2u);  // the load did not ask
    FileDialogScript::Begin();                        // its answer is not wanted
    runBatch(TimerId::SaveJpgTimer);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        const QImage jpg(outPath(QString::fromLatin1(name)), "JPG");
        EXPECT_EQ(jpg.size(), QSize(956, 1212)) << name;
    }
    EXPECT_EQ(g_strLastJpgPath, outPath(QStringLiteral("a.jpg")));
    EXPECT_EQ(fileBytes(QStringLiteral("LastJpgPath.ccz")), outPath(QStringLiteral("a.jpg")).toLocal8Bit());
    EXPECT_EQ(g_nBatchIndex, 0);
    EXPECT_EQ(g_bBatchLoadNext, 1);
    // The selected file is shown again, with nothing left of the last report's worst point.
    EXPECT_TRUE(g_strReport[21].isEmpty());
    view().FinishShownLoad();
    EXPECT_EQ(view().m_worstLevelText, QStringLiteral("-90.5"));

    MessageBoxScript::Answer(IDYES);
    FileDialogScript::Answer(outPath(QStringLiteral("a.pdf")));
    frame().Actions().Trigger(ID_SAVE_REPORT_PDF);
    EXPECT_EQ(FileDialogScript::Asked().back().directory, QStringLiteral("a.pdf"));  // folder still empty
    EXPECT_EQ(g_strLastPdfPath, m_root.path() + QStringLiteral("/out"));
    EXPECT_EQ(fileBytes(QStringLiteral("LastPdfPath.ccz")), (m_root.path() + QStringLiteral("/out")).toLocal8Bit());
    runBatch(TimerId::SavePdfTimer);
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) {
        QFile pdf(outPath(QString::fromLatin1(name)));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(pdf.read(8).startsWith("%PDF-1.4")) << name;
    }
    view().FinishShownLoad();
    EXPECT_EQ(view().m_worstLevelText, QStringLiteral("-90.5"));
}

TEST_F(ReportCommandsTest, BatchAsksBeforeOverwritingAndStopsOnAnError)
{
    loadThree();
    QFile old(outPath(QStringLiteral("b.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep");
    old.close();
    MessageBoxScript::Answer(IDYES);  // save all
    MessageBoxScript::Answer(IDNO);   // do not overwrite b.pdf
    FileDialogScript::Answer(outPath(QStringLiteral("a.pdf")));
    frame().Actions().Trigger(ID_SAVE_REPORT_PDF);
    runBatch(TimerId::SavePdfTimer);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("keep"));
    old.close();
    EXPECT_TRUE(QFile::exists(outPath(QStringLiteral("c.pdf"))));
    EXPECT_TRUE(MessageBoxScript::Shown().at(1).text.startsWith(QStringLiteral("文件已存在，是否覆盖？")));

    // A folder that cannot be written: "打开文件错误", the batch stops and starts afresh.
    MessageBoxScript::Clear();
    MessageBoxScript::Answer(IDYES);
    FileDialogScript::Answer(m_root.path() + QStringLiteral("/missing/a.pdf"));
    frame().Actions().Trigger(ID_SAVE_REPORT_PDF);
    runBatch(TimerId::SavePdfTimer);
    bool openError = false;
    for (const ShownMessage& m : MessageBoxScript::Shown())
        openError |= m.text.startsWith(QStringLiteral("打开文件错误"));
    EXPECT_TRUE(openError);
    EXPECT_EQ(g_nBatchIndex, 0);
    EXPECT_EQ(g_bBatchLoadNext, 1);
}

TEST_F(ReportCommandsTest, BmpBatchAndSingleReports)
{
    loadThree();
    MessageBoxScript::Answer(IDYES);
    FileDialogScript::Answer(outPath(QStringLiteral("a.bmp")));
    frame().Actions().Trigger(ID_SAVE_REPORT_BMP);
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
        EXPECT_EQ(QFileInfo(outPath(QString::fromLatin1(name))).size(), 2317398) << name;
    EXPECT_EQ(g_strLastBmpPath, outPath(QStringLiteral("a.bmp")));

    // No: the shown file only, through the picture's own dialog.
    MessageBoxScript::Answer(IDNO);
    FileDialogScript::Answer(outPath(QStringLiteral("one")));
    frame().Actions().Trigger(ID_SAVE_REPORT_BMP);
    EXPECT_EQ(QFileInfo(outPath(QStringLiteral("one.bmp"))).size(), 2317398);
    EXPECT_EQ(g_strLastBmpPath, QStringLiteral("one.bmp"));
}

TEST_F(ReportCommandsTest, SinglePdfAndJpgAndCurve)
{
    prepareSweepRun();
    view().m_graph.LoadSweepIntoCurves();
    FileDialogScript::Answer(outPath(QStringLiteral("r")));
    QDir(m_root.path()).mkpath(QStringLiteral("out"));
    frame().Actions().Trigger(ID_SAVE_REPORT_PDF);
    EXPECT_TRUE(QFile::exists(outPath(QStringLiteral("r.pdf"))));
    EXPECT_EQ(FileDialogScript::Asked().back().caption, QStringLiteral("保存数据文件"));
    FileDialogScript::Answer(outPath(QStringLiteral("r.jpg")));
    frame().Actions().Trigger(ID_SAVE_REPORT_JPG);
    EXPECT_EQ(QImage(outPath(QStringLiteral("r.jpg"))).size(), QSize(956, 1212));
    // The curve export proposes the name chosen last.
    FileDialogScript::Answer(outPath(QStringLiteral("c.jpg")));
    frame().Actions().Trigger(ID_SAVE_CURVE_PICTURE);
    EXPECT_EQ(QImage(outPath(QStringLiteral("c.jpg"))).size(), QSize(956, 606));
    EXPECT_EQ(frame().m_curveJpgName, QStringLiteral("c.jpg"));
    FileDialogScript::Answer(QString());
    frame().Actions().Trigger(ID_SAVE_CURVE_PICTURE);
    EXPECT_EQ(FileDialogScript::Asked().back().directory, QStringLiteral("c.jpg"));
    // A PDF that cannot be written says so.
    MessageBoxScript::Clear();
    FileDialogScript::Answer(m_root.path() + QStringLiteral("/nowhere/r.pdf"));
    frame().Actions().Trigger(ID_SAVE_REPORT_PDF);
    EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("文件保存失败")));
}

TEST_F(ReportCommandsTest, LogoImportReplacesOnlyWithAGoodPicture)
{
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString good = outPath(QStringLiteral("logo.bmp"));
    QDir(m_root.path()).mkpath(QStringLiteral("out"));
    ASSERT_TRUE(logo.save(good, "BMP"));
    FileDialogScript::Answer(good);
    frame().Actions().Trigger(ID_IMPORT_LOGO);
    EXPECT_EQ(LoadPicture(SettingPath(QStringLiteral("bitmap3.bmp"))).size(), QSize(120, 40));
    // A file that is no picture: the message, the old logo stays.
    const QString bad = outPath(QStringLiteral("bad.bmp"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no picture");
    f.close();
    FileDialogScript::Answer(bad);
    frame().Actions().Trigger(ID_IMPORT_LOGO);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("没有足够的资源显示BMP图像，请裁切图像尺寸"));
    EXPECT_EQ(LoadPicture(SettingPath(QStringLiteral("bitmap3.bmp"))).size(), QSize(120, 40));
}

TEST_F(ReportCommandsTest, PrintingOnAPdfPrinterAndWithoutAPrinter)
{
    prepareSweepRun();
    const QString out = m_root.path() + QStringLiteral("/printed.pdf");
    frame().SetPrinterSource([out] { return PdfPrinter(out); });
    frame().Actions().Trigger(ID_PRINT_DIRECT);
    EXPECT_TRUE(fileExists(QStringLiteral("datacurveReport.bmp")));
    EXPECT_TRUE(printJobEnded());
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    // No default printer: nothing happens, nothing is said.
    QFile::remove(out);
    MessageBoxScript::Clear();
    frame().SetPrinterSource([] { return std::unique_ptr<QPrinter>(); });
    frame().Actions().Trigger(ID_PRINT_DIRECT);
    EXPECT_TRUE(printJobEnded());
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    // A printer that refuses the job: said once.
    frame().SetPrinterSource([this] { return PdfPrinter(m_root.path() + QStringLiteral("/no/such/folder/printed.pdf")); });
    frame().Actions().Trigger(ID_PRINT_DIRECT);
    EXPECT_TRUE(QTest::qWaitFor([] { return !MessageBoxScript::Shown().empty(); }, kEventBoundMs));
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("打印失败"));
}

// A printer of a print server's queue: the page goes to the server as a PDF file, and the server's
// answer is the job's result. A refusal says that nothing was printed and the server's words, in
// the edition's language; the shown result, its report picture and the next print lose nothing
// by it. An accepted job says nothing.
TEST_F(ReportCommandsTest, APrintServersRefusalIsToldAndAnAcceptedJobIsNot)
{
    prepareSweepRun();
    view().m_graph.LoadSweepIntoCurves();
    const std::vector<float> shownBefore(StoreData, StoreData + 5);
    frame().SetPrinterSource([] { return PrintTarget(std::make_unique<QPrinter>(QPrinter::HighResolution),
                                                     QStringLiteral("Office")); });
    const QString refusal = QStringLiteral("The printer or class is not accepting jobs.");
    const auto refusing = std::make_shared<PlayedPrintServer>(refusal);
    frame().PrintJobs().SetPrintServer(refusing);
    frame().PrintJobs().SetBoundMs(kEventBoundMs);  // a busy machine draws the page slowly
    const struct {
        Language edition;
        const char* lead;
    } editions[] = {
        {LANG_CHINESE, "打印失败：打印服务器没有接受打印任务，没有打印任何内容"},
        {LANG_ENGLISH, "Printing failed: the print server did not take the print job, nothing was printed"},
        {LANG_GERMAN, "Drucken fehlgeschlagen: der Druckserver hat den Druckauftrag nicht angenommen, es wurde "
                      "nichts gedruckt"},
    };
    for (const auto& e : editions) {
        SCOPED_TRACE(e.lead);
        ASSERT_TRUE(LoadEditionTranslations(e.edition));
        MessageBoxScript::Clear();
        frame().Actions().Trigger(ID_PRINT_DIRECT);
        EXPECT_TRUE(printJobEnded());
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::LastText(), QString::fromUtf8(e.lead) + QStringLiteral("\n\n") + refusal);
    }
    UnloadEditionTranslations();
    // What the server was handed: the report page as a PDF file in the named queue, gone after.
    const std::vector<PlayedPrintServer::Handed> handed = refusing->HandedJobs();
    ASSERT_EQ(handed.size(), 3u);
    for (const PlayedPrintServer::Handed& h : handed) {
        EXPECT_EQ(h.queue, QStringLiteral("Office"));
        EXPECT_EQ(h.title, QStringLiteral("printer"));
        EXPECT_TRUE(h.page.startsWith("%PDF")) << h.page.left(16).toStdString();
        EXPECT_FALSE(QFile::exists(h.path));
    }
    EXPECT_TRUE(refusing->Cancelled().empty());
    // Nothing lost: the result shown, its report picture, and the next print, which the server takes.
    EXPECT_EQ(std::vector<float>(StoreData, StoreData + 5), shownBefore);
    EXPECT_TRUE(fileExists(QStringLiteral("datacurveReport.bmp")));
    const auto accepting = std::make_shared<PlayedPrintServer>();
    frame().PrintJobs().SetPrintServer(accepting);
    MessageBoxScript::Clear();
    frame().Actions().Trigger(ID_PRINT_DIRECT);
    EXPECT_TRUE(printJobEnded());
    EXPECT_TRUE(MessageBoxScript::Shown().empty()) << MessageBoxScript::LastText().toStdString();
    ASSERT_EQ(accepting->HandedJobs().size(), 1u);
    EXPECT_TRUE(accepting->HandedJobs()[0].page.startsWith("%PDF"));
    EXPECT_TRUE(accepting->Cancelled().empty());
}

// The system's default printer where no print server answers (none on the machine, or one that
// is down): there is no printer, and a print says nothing and prints nothing.
TEST_F(ReportCommandsTest, WithoutAPrintServerAPrintFindsNoPrinterAndSaysNothing)
{
    prepareSweepRun();
    view().m_graph.LoadSweepIntoCurves();
    qputenv("CUPS_SERVER", (m_root.path() + QStringLiteral("/no-server.sock")).toLocal8Bit());
    frame().PrintJobs().SetBoundMs(kEventBoundMs);
    frame().Actions().Trigger(ID_PRINT_DIRECT);
    EXPECT_TRUE(printJobEnded());
    EXPECT_TRUE(MessageBoxScript::Shown().empty()) << MessageBoxScript::LastText().toStdString();
    qunsetenv("CUPS_SERVER");
}

// A print server that takes the job only after the job's bound passed: the operator was told the
// job was given up, so the job it took late is cancelled there, and nothing more is said.
TEST_F(ReportCommandsTest, AJobTheServerTakesAfterTheBoundIsCancelled)
{
    prepareSweepRun();
    view().m_graph.LoadSweepIntoCurves();
    frame().SetPrinterSource([] { return PrintTarget(std::make_unique<QPrinter>(QPrinter::HighResolution),
                                                     QStringLiteral("Office")); });
    const auto late = std::make_shared<PlayedPrintServer>();
    late->HoldJobs();
    frame().PrintJobs().SetPrintServer(late);
    // The bound's timer runs on this thread: it cannot pass before the job reaches the server.
    frame().PrintJobs().SetBoundMs(1);
    frame().Actions().Trigger(ID_PRINT_DIRECT);
    ASSERT_TRUE(late->WaitUntilHolding());
    EXPECT_TRUE(QTest::qWaitFor([] { return !MessageBoxScript::Shown().empty(); }, kEventBoundMs));
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("打印失败：打印机没有应答，打印已取消"));
    late->Release();
    EXPECT_TRUE(printJobEnded());
    ASSERT_EQ(late->HandedJobs().size(), 1u);
    EXPECT_EQ(late->Cancelled(), std::vector<int>{1});
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}

// The preview's print prints the picture the preview shows, even when the curve has moved on
// since it opened (a run goes on behind it).
TEST_F(ReportCommandsTest, ThePreviewPrintsThePictureItShows)
{
    prepareSweepRun();
    view().m_graph.LoadSweepIntoCurves();
    const QString out = m_root.path() + QStringLiteral("/preview.pdf");
    frame().SetPrinterSource([out] { return PdfPrinter(out); });
    QByteArray shown;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = dynamic_cast<CPrintPreviewDlg*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        poll.stop();
        shown = fileBytes(QString::fromLatin1(kPrintPictureFile));
        for (int i = 0; i < 5; ++i)
            StoreData[i] = -60.0f;  // the curve moves on behind the preview
        view().m_graph.LoadSweepIntoCurves();
        preview->OnOK();
    });
    poll.start();
    frame().Actions().Trigger(ID_PRINT_PREVIEW);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(printJobEnded());
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_EQ(fileBytes(QString::fromLatin1(kPrintPictureFile)), shown);
}

// While a run goes on, its curve is no finished result: every report, print and preview is
// refused with the launchers' message, and no report picture is made.
TEST_F(ReportCommandsTest, NoReportPrintOrPreviewOfARunInProgress)
{
    prepareSweepRun();
    const QString out = m_root.path() + QStringLiteral("/printed.pdf");
    frame().SetPrinterSource([out] { return PdfPrinter(out); });
    view().m_btnStartStop->setText(QStringLiteral("停止测量"));
    for (const int command : {ID_PRINT_PREVIEW, ID_PRINT_DIRECT, ID_SAVE_REPORT_PDF, ID_SAVE_REPORT_JPG, ID_SAVE_REPORT_BMP}) {
        SCOPED_TRACE(command);
        MessageBoxScript::Clear();
        FileDialogScript::AnswerFiles({outPath(QStringLiteral("report"))});
        frame().Actions().Trigger(command);
        EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("\n请先停止测量！"));
        EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_FALSE(fileExists(QString::fromLatin1(kPrintPictureFile)));
        EXPECT_FALSE(frame().PrintJobs().Running());
    }
    EXPECT_FALSE(QFile::exists(out));
}

// A printer look-up that does not come back within the job's bound: the operator is told
// once, and the job, given up, prints nothing when the look-up comes back late.
TEST_F(ReportCommandsTest, APrinterThatDoesNotAnswerIsGivenUpAndSaidOnce)
{
    prepareSweepRun();
    const QString out = m_root.path() + QStringLiteral("/late.pdf");
    auto release = std::make_shared<std::atomic<bool>>(false);
    frame().SetPrinterSource([out, release] {
        QElapsedTimer clock;
        clock.start();
        while (!release->load() && clock.elapsed() < kEventBoundMs)
            QThread::msleep(1);
        return PdfPrinter(out);
    });
    frame().PrintJobs().SetBoundMs(1);
    frame().Actions().Trigger(ID_PRINT_DIRECT);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MessageBoxScript::Shown().empty(); }, kEventBoundMs));
    const QString noAnswer = QStringLiteral("打印失败：打印机没有应答，打印已取消");
    EXPECT_EQ(MessageBoxScript::LastText(), noAnswer);
    // A second print while the first still hangs starts nothing and says the same.
    frame().Actions().Trigger(ID_PRINT_DIRECT);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::LastText(), noAnswer);
    release->store(true);
    EXPECT_TRUE(printJobEnded());
    QCoreApplication::processEvents();
    EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_FALSE(QFile::exists(out));
    frame().PrintJobs().SetBoundMs(ReportPrintJobs::kDefaultBoundMs);
}

TEST_F(ReportCommandsTest, AutomaticSavingWritesThePdfReport)
{
    prepareSweepRun();
    g_AlarmLimit = g_AlarmLimitCopy = 0.0f;  // the run passes: its saving asks nothing
    view().m_graph.LoadSweepIntoCurves();
    QDir(m_root.path()).mkpath(QStringLiteral("out"));
    g_AutoSaveOn = 1;
    TagAutoSaveReport = 1;
    g_AutoSaveDir = m_root.path() + QStringLiteral("/out");
    g_strDutSerialText = QStringLiteral("A1 2015-11-20 ");
    g_nDutSerialNo = 7;
    view().AutoSaveResults();
    const QString pdf = outPath(QStringLiteral("A1 2015-11-20  SN 00007.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(8).startsWith("%PDF-1.4"));
    file.close();
    EXPECT_EQ(g_strLastPdfPath, g_AutoSaveDir);
    EXPECT_EQ(fileBytes(QStringLiteral("LastPdfPath.ccz")), g_AutoSaveDir.toLocal8Bit());
    EXPECT_TRUE(g_strAutoSaveName[3].endsWith(QStringLiteral("00008.pdf")));
    EXPECT_EQ(g_nAutoSaveSeq[1], 8);
    EXPECT_TRUE(view().Timers().IsRunning(TimerId::commsendTimer));

    // The same serial again, the file exists, answer No: no report, the number stays.
    g_nDutSerialNo = 7;
    g_nAutoSaveSeq[1] = 0;
    MessageBoxScript::Answer(IDNO);
    const qint64 before = QFileInfo(pdf).lastModified().toMSecsSinceEpoch();
    view().AutoSaveResults();
    EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("文件已存在，是否覆盖？")));
    EXPECT_EQ(g_nAutoSaveSeq[1], 0);
    EXPECT_EQ(QFileInfo(pdf).lastModified().toMSecsSinceEpoch(), before);

    // A folder that is not there: "文件保存失败", the sender runs again.
    g_AutoSaveDir = m_root.path() + QStringLiteral("/none");
    view().AutoSaveResults();
    EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("文件保存失败")));
    EXPECT_TRUE(view().Timers().IsRunning(TimerId::commsendTimer));
}

// A settings folder that takes no more bytes (room for the small setting files, or for no
// file at all): each report command says once which file could not be saved, with its path,
// and writes no report; a setting it could not store on the way is named in that same box,
// and no box about it follows.
TEST_F(ReportCommandsTest, AFullDiskGivesOneMessagePerReportCommand)
{
    prepareSweepRun();
    view().m_graph.LoadSweepIntoCurves();
    QDir(m_root.path()).mkpath(QStringLiteral("out"));
    const QString curve = SettingPath(QStringLiteral("datacurve.bmp"));
    const struct {
        int command;
        const char* chosen;  // the save dialog's answer
    } cases[] = {{ID_SAVE_REPORT_PDF, "r.pdf"}, {ID_SAVE_REPORT_JPG, "r.jpg"}, {ID_SAVE_REPORT_BMP, "r.bmp"}};
    for (const rlim_t room : {rlim_t(4096), rlim_t(1)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.chosen) + " in " + std::to_string(room));
            MessageBoxScript::Clear();
            FileDialogScript::Answer(outPath(QString::fromLatin1(c.chosen)));
            {
                const FileSizeLimit limit(room);
                frame().Actions().Trigger(c.command);
            }
            view().Timers().Fire(TimerId::LayoutTimer);  // where a settings box would come
            ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
            const QString text = MessageBoxScript::Shown()[0].text;
            const QString failed = QStringLiteral("文件保存失败\n\n") + curve;
            EXPECT_TRUE(room == 1 ? text.startsWith(failed) : text == failed) << text.toStdString();
            EXPECT_FALSE(QFile::exists(outPath(QString::fromLatin1(c.chosen))));
        }
    }
    EXPECT_FALSE(fileExists(QStringLiteral("datacurve.bmp")));
    EXPECT_FALSE(fileExists(QStringLiteral("report.bmp")));

    // A print says, in that one box, that nothing was printed; no job starts.
    bool printerAsked = false;
    frame().SetPrinterSource([&printerAsked] {
        printerAsked = true;
        return std::unique_ptr<QPrinter>();
    });
    for (const rlim_t room : {rlim_t(4096), rlim_t(1)}) {
        SCOPED_TRACE(room);
        MessageBoxScript::Clear();
        {
            const FileSizeLimit limit(room);
            frame().Actions().Trigger(ID_PRINT_DIRECT);
        }
        view().Timers().Fire(TimerId::LayoutTimer);
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        const QString text = MessageBoxScript::Shown()[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("文件保存失败\n\n") + curve)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("没有打印任何内容"))) << text.toStdString();
    }
    EXPECT_FALSE(printerAsked);
}

// A batch report's marker line is the shown file's own, whatever the panel showed of the file
// before and whether or not the panel's refresh timer ran in between.
TEST_F(ReportCommandsTest, BatchReportsCarryTheMarkerOfTheirOwnFile)
{
    const QString f1 = resultPath(QStringLiteral("f1.dat"));
    const QString f2 = resultPath(QStringLiteral("f2.dat"));
    const QString s1 = resultPath(QStringLiteral("s1.dat"));
    prepareFixedRun();  // worst -88.5 at 0.3 s
    frame().DataSave(f1);
    prepareFixedRun();
    StoreData[3] = -99.0f;
    StoreData[1] = -80.0f;  // worst -80.0 at 0.1 s
    frame().DataSave(f2);
    prepareSweepRun();
    frame().DataSave(s1);
    FileDialogScript::AnswerFiles({f1, f2, s1});
    frame().Actions().Trigger(ID_LOAD_DATA);
    ASSERT_EQ(g_bFileStripShown, 1);

    // Marker 1 on the worst point; the panel shows f1's after its timer ran.
    g_nMarkerMode1 = 1;
    view().m_marker1Worst = 1;
    view().m_marker1Up = view().m_marker1Down = 0;
    ASSERT_TRUE(view().FinishShownLoad());
    for (int tick = 0; tick < 3; ++tick)
        view().Timers().Fire(TimerId::LayoutTimer);
    ASSERT_EQ(view().ReportView().markerFreq[0], QStringLiteral("0.3"));
    ASSERT_EQ(view().ReportView().markerLevel[0], QStringLiteral("-88.5"));

    // What each batch does before a report: show the file and finish its load.
    ASSERT_TRUE(frame().ShowSavedResult(f2));
    ASSERT_TRUE(view().FinishShownLoad());
    EXPECT_EQ(view().ReportView().markerFreq[0], QStringLiteral("0.1"));
    EXPECT_EQ(view().ReportView().markerLevel[0], QStringLiteral("-80.0"));
    const std::vector<ReportLine> lines = ReportSideLines(view().ReportView(), false, false, 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, QStringLiteral("Marker1: 0.1秒  -80.0dBm"));

    // A sweep has no time marker: its report carries no marker line.
    ASSERT_TRUE(frame().ShowSavedResult(s1));
    ASSERT_TRUE(view().FinishShownLoad());
    EXPECT_TRUE(view().ReportView().markerLevel[0].isEmpty());
    for (const ReportLine& line : ReportSideLines(view().ReportView(), false, false, 0))
        EXPECT_FALSE(line.text.startsWith(QStringLiteral("Marker"))) << line.text.toStdString();

    // A single report made at once after a load: its picture finishes the load first.
    ASSERT_TRUE(frame().ShowSavedResult(f1));
    ASSERT_FALSE(view().m_graph.ReportPicture().isNull());
    EXPECT_EQ(view().ReportView().markerFreq[0], QStringLiteral("0.3"));
    EXPECT_EQ(view().ReportView().markerLevel[0], QStringLiteral("-88.5"));
    EXPECT_EQ(view().m_worstLevelText, QStringLiteral("-88.5"));
}

// ---- batches over files that cannot be shown ----

class ReportBatchSkipTest : public ReportCommandsTest {
protected:
    // The messages shown since the last Clear() that begin with `start`.
    static QStringList shownStartingWith(const QString& start)
    {
        QStringList texts;
        for (const ShownMessage& m : MessageBoxScript::Shown())
            if (m.text.startsWith(start))
                texts.append(m.text);
        return texts;
    }
    void expectNoReportOf(const char* name, const char* ext)
    {
        EXPECT_FALSE(QFile::exists(outPath(QString::fromLatin1(name) + QString::fromLatin1(ext)))) << name;
    }
    // b.dat rewritten as a saved sweep without any value.
    void emptyMiddleFile()
    {
        prepareSweepRun();
        std::fill(std::begin(StoreData), std::end(StoreData), 0.0f);  // the down values too
        QFile::remove(resultPath(QStringLiteral("b.dat")));
        frame().DataSave(resultPath(QStringLiteral("b.dat")));
        MessageBoxScript::Clear();
    }
};

TEST_F(ReportBatchSkipTest, BatchesWriteNoReportOfAMissingOrEmptyFileAndGoOn)
{
    const struct {
        int command;
        int timer;  // 0: the BMP batch runs within its command
        const char* ext;
        bool emptyFile;  // b.dat holds no values instead of being removed
    } cases[] = {
        {ID_SAVE_REPORT_JPG, TimerId::SaveJpgTimer, ".jpg", false},
        {ID_SAVE_REPORT_PDF, TimerId::SavePdfTimer, ".pdf", false},
        {ID_SAVE_REPORT_BMP, 0, ".bmp", false},
        {ID_SAVE_REPORT_JPG, TimerId::SaveJpgTimer, ".jpg", true},
        {ID_SAVE_REPORT_PDF, TimerId::SavePdfTimer, ".pdf", true},
        {ID_SAVE_REPORT_BMP, 0, ".bmp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.ext)).arg(c.emptyFile).toStdString());
        loadThree();
        const QString middle = resultPath(QStringLiteral("b.dat"));
        if (c.emptyFile)
            emptyMiddleFile();
        else
            ASSERT_TRUE(QFile::remove(middle));
        for (const char* name : {"a", "b", "c"})
            QFile::remove(outPath(QString::fromLatin1(name) + QString::fromLatin1(c.ext)));
        MessageBoxScript::Answer(IDYES);  // save all
        FileDialogScript::Answer(outPath(QStringLiteral("a") + QString::fromLatin1(c.ext)));
        frame().Actions().Trigger(c.command);
        if (c.timer != 0)
            runBatch(c.timer);
        EXPECT_TRUE(QFile::exists(outPath(QStringLiteral("a") + QString::fromLatin1(c.ext))));
        expectNoReportOf("b", c.ext);
        EXPECT_TRUE(QFile::exists(outPath(QStringLiteral("c") + QString::fromLatin1(c.ext))));
        // The operator is told once which file got no report.
        const QString why = c.emptyFile ? QStringLiteral("文件中没有测量值") : QStringLiteral("打开文件错误");
        EXPECT_EQ(shownStartingWith(why), QStringList{why + QStringLiteral("\n\n") + middle});
        EXPECT_EQ(g_nBatchIndex, 0);
        EXPECT_EQ(g_bBatchLoadNext, 1);
    }
}

TEST_F(ReportBatchSkipTest, AFailedLoadKeepsTheFileBeforeAndAFileWithoutValuesShowsNone)
{
    loadThree();  // a.dat is shown
    view().FinishShownLoad();
    ASSERT_FALSE(view().m_worstLevelText.isEmpty());
    ASSERT_FALSE(g_strReport[12].isEmpty());
    view().m_showValuesTicks = 7;
    // A file that cannot be read changes nothing shown: a.dat stays as it was.
    const QString worstLevel = view().m_worstLevelText;
    const QString report12 = g_strReport[12];
    const int status = g_nResultStatus;
    ASSERT_TRUE(QFile::remove(resultPath(QStringLiteral("b.dat"))));
    EXPECT_FALSE(frame().CurrentShow(resultPath(QStringLiteral("b.dat"))));
    EXPECT_EQ(view().m_worstLevelText, worstLevel);
    EXPECT_EQ(g_strReport[12], report12);
    EXPECT_EQ(g_nResultStatus, status);

    // A file without values: timer 15 gives up with empty read-outs, not with a.dat's.
    emptyMiddleFile();
    EXPECT_TRUE(frame().CurrentShow(resultPath(QStringLiteral("a.dat"))));
    view().FinishShownLoad();
    ASSERT_FALSE(view().m_worstLevelText.isEmpty());
    EXPECT_TRUE(frame().CurrentShow(resultPath(QStringLiteral("b.dat"))));
    for (int tick = 0; tick < 100 && view().Timers().IsRunning(TimerId::ShowValuesTimer); ++tick)
        view().Timers().Fire(TimerId::ShowValuesTimer);
    EXPECT_FALSE(view().Timers().IsRunning(TimerId::ShowValuesTimer));
    EXPECT_TRUE(view().m_worstLevelText.isEmpty());
    EXPECT_TRUE(view().m_resultText.isEmpty());
}

TEST_F(ReportCommandsTest, BatchesAskOnceAboutEachExistingFile)
{
    for (const char* ext : {".pdf", ".jpg", ".bmp"}) {
        SCOPED_TRACE(ext);
        loadThree();
        for (const char* name : {"a", "b"}) {
            QFile old(outPath(QString::fromLatin1(name) + QString::fromLatin1(ext)));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        QFile::remove(outPath(QStringLiteral("c") + QString::fromLatin1(ext)));
        MessageBoxScript::Answer(IDYES);  // save all
        MessageBoxScript::Answer(IDYES);  // overwrite b
        // The save dialog asked about a itself (it asks before overwriting).
        FileDialogScript::Answer(outPath(QStringLiteral("a") + QString::fromLatin1(ext)));
        const int command = QByteArray(ext) == ".pdf"   ? ID_SAVE_REPORT_PDF
                            : QByteArray(ext) == ".jpg" ? ID_SAVE_REPORT_JPG
                                                        : ID_SAVE_REPORT_BMP;
        frame().Actions().Trigger(command);
        for (int timer : {int(TimerId::SavePdfTimer), int(TimerId::SaveJpgTimer)})
            runBatch(timer);
        QStringList questions;
        for (const ShownMessage& m : MessageBoxScript::Shown())
            if (m.text.startsWith(QStringLiteral("文件已存在，是否覆盖？")))
                questions.append(m.text);
        EXPECT_EQ(questions, QStringList{QStringLiteral("文件已存在，是否覆盖？\n\n")
                                         + outPath(QStringLiteral("b") + QString::fromLatin1(ext))});
        for (const char* name : {"a", "b", "c"})
            EXPECT_GT(QFileInfo(outPath(QString::fromLatin1(name) + QString::fromLatin1(ext))).size(), 3) << name;
    }
}

// Two loaded files of one name ("SN001.dat" and "SN001.txt") give one report name. The dialog
// asked about it for the batch's first report; the second report there would replace one this
// batch wrote, so it is asked about, and No keeps the first file's report as it was.
TEST_F(ReportCommandsTest, ABatchAsksBeforeReplacingAReportItWroteItself)
{
    const struct {
        int command;
        int timer;  // 0: the BMP batch runs within its command
        const char* ext;
    } cases[] = {
        {ID_SAVE_REPORT_PDF, TimerId::SavePdfTimer, ".pdf"},
        {ID_SAVE_REPORT_JPG, TimerId::SaveJpgTimer, ".jpg"},
        {ID_SAVE_REPORT_BMP, 0, ".bmp"},
    };
    prepareSweepRun();
    const QStringList loaded = {resultPath(QStringLiteral("SN001.dat")), resultPath(QStringLiteral("SN001.txt"))};
    for (const QString& path : loaded) {
        QFile::remove(path);
        ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
    }
    QDir(m_root.path()).mkpath(QStringLiteral("out"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext);
        FileDialogScript::AnswerFiles(loaded);
        frame().Actions().Trigger(ID_LOAD_DATA);
        ASSERT_EQ(g_bFileStripShown, 1);
        const QString report = outPath(QStringLiteral("SN001") + QString::fromLatin1(c.ext));
        QFile::remove(report);
        MessageBoxScript::Clear();
        QStringList questions;
        QByteArray reportWhenAsked;
        MessageBoxScript::WhileShown([&](const ShownMessage& m) {
            if (!m.text.startsWith(QStringLiteral("文件已存在，是否覆盖？")))
                return;
            questions.append(m.text);
            reportWhenAsked = bytesOf(report);
        });
        MessageBoxScript::Answer(IDYES);  // save all
        MessageBoxScript::Answer(IDNO);   // keep the first file's report
        FileDialogScript::Answer(report);
        frame().Actions().Trigger(c.command);
        if (c.timer != 0)
            runBatch(c.timer);
        EXPECT_EQ(questions.join(QLatin1Char('|')).toStdString(),
                  (QStringLiteral("文件已存在，是否覆盖？\n\n") + report).toStdString());
        EXPECT_FALSE(reportWhenAsked.isEmpty());
        EXPECT_TRUE(bytesOf(report) == reportWhenAsked);
    }
    MessageBoxScript::WhileShown({});
}
