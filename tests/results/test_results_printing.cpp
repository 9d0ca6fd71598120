// Printing and preview geometry, a page on a PDF-mode printer, and the report-language and
// print-preview dialogs.
#include "tests/results/ReportFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "common/SettingFiles.h"
#include "platform/Skin.h"
#include "platform/WinTypes.h"
#include "results/CPrintPreviewDlg.h"
#include "results/CReportLangDlg.h"
#include "results/ReportPrinting.h"

TEST(PrintGeometry, MagnifiesByPrinterOverScreenOverScale)
{
    PrintPage page;
    page.widthMm = 203.2;  // 8 inches
    page.heightMm = 270;
    page.pdx = page.pdy = 600;
    StretchCopy c = PrintGeometry(page, QSize(956, 1212));
    // 600 / 96 / 1.25 = 5: 4800 printer pixels take 960 picture pixels, clipped to 956.
    EXPECT_EQ(c.source, QRect(0, 0, 956, 1212));
    EXPECT_EQ(c.target, QRect(0, 0, 956 * 5, 1212 * 5));

    page.widthMm = 101.6;  // 4 inches: the page cuts the picture
    c = PrintGeometry(page, QSize(956, 1212));
    EXPECT_EQ(c.source, QRect(0, 0, 480, 1212));
    EXPECT_EQ(c.target, QRect(0, 0, 2400, 6060));

    page.largeFonts = true;  // 750 dpi counted: 6.25 times
    c = PrintGeometry(page, QSize(956, 1212));
    EXPECT_EQ(c.source, QRect(0, 0, 480, 1212));
    EXPECT_EQ(c.target, QRect(0, 0, 3000, 7575));
}

TEST(PrintGeometry, PreviewShrinksByOneAndAHalf)
{
    PreviewScreen s;
    s.widthMm = 508;  // 20 inches at 96 dpi: 1920 pixels
    s.heightPx = 1000;
    StretchCopy c = PreviewGeometry(s, QSize(956, 1212));
    EXPECT_EQ(c.source, QRect(0, 0, 956, 1212));
    EXPECT_EQ(c.target, QRect(0, 0, 637, 808));
    s.heightPx = 1200;  // the vertical scale follows the screen height
    c = PreviewGeometry(s, QSize(956, 1212));
    EXPECT_EQ(c.target.height(), int(1212 * (96 * 1200 / 1000) / 96.0 / 1.5));
}

TEST(PrintGeometry, PreviewControlRows)
{
    const struct {
        int screen, picture, top, bottom;
    } cases[] = {{1200, 0, 894, 924},   {1024, 827, 894, 924}, {900, 0, 770, 800},
                 {768, 0, 638, 668},    {600, 0, 520, 550},
                 // A picture reaching down to the row puts it 10 pixels below the picture.
                 {1200, 969, 979, 1009}, {1024, 884, 894, 924}, {1024, 885, 895, 925}};
    for (const auto& c : cases) {
        const PreviewRows rows = PreviewControlRows(c.screen, c.picture);
        EXPECT_EQ(rows.top, c.top) << c.screen;
        EXPECT_EQ(rows.buttonBottom, c.bottom) << c.screen;
        EXPECT_EQ(rows.comboBottom, c.bottom + 50) << c.screen;
    }
}

TEST(PrintGeometry, PreviewFitsAScreenTooLowForIt)
{
    EXPECT_EQ(FittedPreviewSize(QSize(637, 969), 1100), QSize(637, 969));
    EXPECT_EQ(FittedPreviewSize(QSize(637, 969), 900), QSize(591, 900));
    EXPECT_EQ(FittedPreviewSize(QSize(637, 969), 0), QSize());
}

class PrintingTest : public ReportFixture {};

TEST_F(PrintingTest, PdfModePrinterWritesOnePage)
{
    prepareSweepRun();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString out = m_root.path() + QStringLiteral("/printed.pdf");
    printer.setOutputFileName(out);
    const QImage picture = m_graph.ReportPicture();
    ASSERT_TRUE(PrintReportImage(printer, picture, 96, 96, false));
    EXPECT_EQ(printer.docName(), QStringLiteral("printer"));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>")
                  + pdf.count("/Type /Page "),
              1);
}

TEST_F(PrintingTest, ReportLanguageDialog)
{
    {
        CReportLangDlg dialog;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.m_comboLang->currentIndex(), 0);
        EXPECT_EQ(dialog.m_comboLang->itemText(1), QStringLiteral("English"));
        dialog.m_comboLang->setCurrentIndex(1);
        LoadSkin(QString());
        dialog.OnOK();
        EXPECT_EQ(g_nReportLang, 1);
        EXPECT_EQ(fileBytes(QStringLiteral("ReportLang.ccz")), QByteArray("1"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        // The close box ends it cancelled and stores nothing.
        CReportLangDlg dialog;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.m_comboLang->currentIndex(), 1);
        dialog.m_comboLang->setCurrentIndex(0);
        dialog.show();
        dialog.close();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(g_nReportLang, 1);
        EXPECT_EQ(fileBytes(QStringLiteral("ReportLang.ccz")), QByteArray("1"));
    }
}

TEST_F(PrintingTest, PreviewSwitchesLanguageAndPrints)
{
    prepareSweepRun();
    int printed = 0;
    CPrintPreviewDlg dialog(&m_graph, [&printed] { ++printed; });
    dialog.OnInitDialog();
    dialog.resize(700, 900);
    QImage shown(dialog.size(), QImage::Format_RGB32);
    dialog.render(&shown);
    EXPECT_TRUE(fileExists(QStringLiteral("datacurveReport.bmp")));
    EXPECT_EQ(g_strReport[0], QStringLiteral("     PIM 测量结果报告           "));

    dialog.m_comboLang->setCurrentIndex(1);
    dialog.OnSelchangeLang();
    EXPECT_EQ(g_nReportLang, 1);
    EXPECT_EQ(fileBytes(QStringLiteral("ReportLang.ccz")), QByteArray("1"));
    dialog.render(&shown);
    EXPECT_EQ(g_strReport[0], QStringLiteral("      PIM Test Results"));
    // The picture, shrunk by 1.5, fills the dialog's top left: the top left is white paper.
    EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 255, 255));

    // Choosing the language in force stores it again and changes nothing.
    putFile(QStringLiteral("ReportLang.ccz"), "");
    dialog.OnSelchangeLang();
    EXPECT_EQ(g_nReportLang, 1);
    EXPECT_EQ(fileBytes(QStringLiteral("ReportLang.ccz")), QByteArray("1"));

    dialog.OnOK();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A picture that cannot be made: its one message, before any dialog is shown, and no preview
// (a paint that raised it would raise it again at every repaint, for ever).
TEST_F(PrintingTest, PreviewOfAPictureThatCannotBeWrittenIsRefusedWithOneMessage)
{
    prepareSweepRun();
    QDir(m_root.path()).mkpath(QStringLiteral("ZOL/datacurveReport.bmp/inside"));
    int printed = 0;
    CPrintPreviewDlg dialog(&m_graph, [&printed] { ++printed; });
    bool shown = false;
    // Should the dialog open after all, it is closed again, so the test cannot hang.
    QTimer::singleShot(0, &dialog, [&] {
        shown = dialog.isVisible();
        dialog.OnCancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialog.PaintCount(), 0);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("文件保存失败")));
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PrintingTest, PreviewPaintsNeverRaiseAMessage)
{
    prepareSweepRun();
    putFile(QStringLiteral("bitmap3.bmp"), "no picture");  // an unreadable logo
    CPrintPreviewDlg dialog(&m_graph, [] {});
    ASSERT_TRUE(dialog.OnInitDialog());  // the report is made without the logo
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("没有足够的资源显示BMP图像")));
    QImage shown(dialog.size(), QImage::Format_RGB32);
    for (int paint = 0; paint < 3; ++paint)
        dialog.render(&shown);
    EXPECT_GE(dialog.PaintCount(), 3);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
    // Switching the language makes the picture again: the message once more, not in a paint.
    dialog.m_comboLang->setCurrentIndex(1);
    dialog.OnSelchangeLang();
    EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
    dialog.render(&shown);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);

    // A language switch whose picture cannot be made closes the preview after its message.
    ASSERT_TRUE(QFile::remove(SettingPath(QStringLiteral("datacurveReport.bmp"))));
    ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("ZOL/datacurveReport.bmp/inside")));
    dialog.m_comboLang->setCurrentIndex(0);
    dialog.OnSelchangeLang();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("文件保存失败")));
}

namespace {

bool Reddish(const QColor& c) { return c.red() > c.green() + 60 && c.red() > c.blue() + 60; }

int ReddishPixels(const QImage& image)
{
    int reddish = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            reddish += Reddish(image.pixelColor(x, y));
    return reddish;
}

// The vertical lines of a picture: runs of neighbouring columns each holding at least
// `minDark` dark pixels (text and the curve's slopes hold far fewer).
int TallDarkColumns(const QImage& image, int minDark)
{
    int lines = 0;
    bool inLine = false;
    for (int x = 0; x < image.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            dark += qGray(image.pixel(x, y)) < 200;
        const bool tall = dark >= minDark;
        lines += tall && !inLine;
        inLine = tall;
    }
    return lines;
}

}  // namespace

// The preview shrinks with smoothing: the one-pixel red alarm line stays visible wherever it
// falls among the rows that a shrink by 2/3 would drop, and every vertical grid line of the
// report stays in the preview.
TEST_F(PrintingTest, PreviewKeepsThinLinesWhenItShrinks)
{
    prepareSweepRun();
    g_bWarningOn = 0;
    const float savedLimit = g_AlarmLimit;
    for (float limit : {-90.0f, -91.0f, -92.0f, -93.0f, -95.0f, -97.0f}) {
        g_AlarmLimit = limit;
        CPrintPreviewDlg dialog(&m_graph, [] {});
        ASSERT_TRUE(dialog.OnInitDialog());
        QImage shown(dialog.size(), QImage::Format_RGB32);
        dialog.render(&shown);
        EXPECT_GT(ReddishPixels(shown), 200) << limit;
        if (limit == -90.0f) {
            const QImage report = m_graph.ReportPicture();
            const int gridLines = TallDarkColumns(report, 300);
            EXPECT_GE(gridLines, 8);  // the frame's two sides and the grid between
            EXPECT_EQ(TallDarkColumns(shown, 200), gridLines);
        }
    }
    g_AlarmLimit = savedLimit;
}
